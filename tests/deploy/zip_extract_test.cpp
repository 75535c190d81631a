// Unpacking archives: the ones the tests write and the packages the server offers.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "deploy/ansi_path.h"
#include "deploy/inside_files.h"
#include "deploy/zip_extract.h"
#include "system/directory_tree.h"
#include "test_env.h"
#include "test_zip.h"

namespace {

const char* kPassword = TALLISKO_TEST_PACKAGE_PASSWORD;
using Entries = std::vector<std::pair<std::string, std::string>>;

bool Exists(const std::wstring& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }
std::string Read(const std::wstring& p) { return testenv::ReadFileBytes(p); }
bool WriteFileBytes(const std::wstring& p, const std::string& data) {
  std::ofstream out(std::filesystem::path(p), std::ios::binary);
  return static_cast<bool>(out << data);
}

class ZipExtractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = testenv::OutDir() + L"\\zip-" + testenv::Wide(info->name());
    DeleteDirectoryTree(root_);
    CreateDirectoryW(root_.c_str(), nullptr);
    dest_ = root_ + L"\\dest";
    CreateDirectoryW(dest_.c_str(), nullptr);
  }
  void TearDown() override { DeleteDirectoryTree(root_); }

  // Writes `entries` as an archive and unpacks it into dest_; the percents seen go to `percents`.
  bool Unpack(const Entries& entries, std::vector<int>* percents = nullptr, int stop_at_call = 0,
              const char* password = kPassword) {
    const std::wstring zip = root_ + L"\\test.zip";
    EXPECT_TRUE(WriteTestZip(zip, entries, password));
    return UnpackFile(zip, percents, stop_at_call);
  }
  bool UnpackFile(const std::wstring& zip, std::vector<int>* percents = nullptr, int stop_at_call = 0) {
    int calls = 0;
    return ExtractZipToFolder(AnsiPathFromWide(zip).c_str(), AnsiPathFromWide(dest_).c_str(), [&](int percent) {
      if (percents) percents->push_back(percent);
      return ++calls != stop_at_call;
    });
  }

  std::wstring root_, dest_;
};

TEST_F(ZipExtractTest, TheProgramsFolderIsCutAndItsOwnEntrySkipped) {
  ASSERT_TRUE(Unpack({{"pkg/", ""}, {"pkg/Tallisko.exe", "MZ program"}, {"pkg/lib/a.dll", "dll"}, {"readme.txt", "hi"}}));
  EXPECT_EQ(Read(dest_ + L"\\Tallisko.exe"), "MZ program");
  EXPECT_EQ(Read(dest_ + L"\\lib\\a.dll"), "dll");
  EXPECT_EQ(Read(dest_ + L"\\readme.txt"), "hi");
  EXPECT_FALSE(Exists(dest_ + L"\\pkg"));
}

TEST_F(ZipExtractTest, TheFirstProgramEntryInAnyCaseGivesThePrefix) {
  ASSERT_TRUE(Unpack({{"a/x.txt", "x"},
                      {"a/b/TALLISKO.EXE", "exe"},
                      {"a/b/c/y.txt", "y"},
                      {"a/b/empty/", ""},
                      {"z/Tallisko.exe", "second"}}));
  EXPECT_EQ(Read(dest_ + L"\\a\\x.txt"), "x") << "outside the prefix: full name";
  EXPECT_EQ(Read(dest_ + L"\\TALLISKO.EXE"), "exe");
  EXPECT_EQ(Read(dest_ + L"\\c\\y.txt"), "y");
  EXPECT_TRUE(GetFileAttributesW((dest_ + L"\\empty").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(Read(dest_ + L"\\z\\Tallisko.exe"), "second");
}

TEST_F(ZipExtractTest, WithoutAProgramEveryEntryKeepsItsName) {
  ASSERT_TRUE(Unpack({{"pkg/", ""}, {"pkg/tool.exe", "t"}, {"pkg/sub/", ""}, {"pkg/sub/d.txt", "d"}}));
  EXPECT_EQ(Read(dest_ + L"\\pkg\\tool.exe"), "t");
  EXPECT_EQ(Read(dest_ + L"\\pkg\\sub\\d.txt"), "d");
}

TEST_F(ZipExtractTest, TheCallbackSeesEachEntryBeforeItIsReadAndCanStop) {
  const Entries four = {{"1.txt", "1"}, {"2.txt", "2"}, {"3.txt", "3"}, {"4.txt", "4"}};
  std::vector<int> percents;
  ASSERT_TRUE(Unpack(four, &percents));
  EXPECT_EQ(percents, (std::vector<int>{25, 50, 75, 100}));

  DeleteDirectoryTree(dest_);
  CreateDirectoryW(dest_.c_str(), nullptr);
  percents.clear();
  EXPECT_FALSE(Unpack(four, &percents, 2));
  EXPECT_EQ(percents, (std::vector<int>{25, 50}));
  EXPECT_TRUE(Exists(dest_ + L"\\1.txt"));
  EXPECT_FALSE(Exists(dest_ + L"\\2.txt"));

}

TEST_F(ZipExtractTest, AnArchiveWithoutEntriesUnpacksWithoutCallbacks) {
  // minizip finds no archive whose end record is the file's first byte, so the empty archive
  // here follows a few bytes of stub, as a self-extracting archive's would.
  const std::wstring zip = root_ + L"\\empty.zip";
  std::ofstream(std::filesystem::path(zip), std::ios::binary) << "stub" << std::string("PK\x05\x06", 4)
                                                              << std::string(18, '\0');
  std::vector<int> percents;
  EXPECT_TRUE(UnpackFile(zip, &percents));
  EXPECT_TRUE(percents.empty());
}

TEST_F(ZipExtractTest, NamesLeavingTheFolderFailWithoutWritingThere) {
  for (const char* name : {"../x.dll", "pkg/../../x.dll", "C:/x.dll", "/x.dll", "a\\..\\..\\x.dll"}) {
    EXPECT_FALSE(Unpack({{"pkg/Tallisko.exe", "exe"}, {name, "bad"}})) << name;
    EXPECT_FALSE(Exists(root_ + L"\\x.dll")) << name;
    EXPECT_FALSE(Exists(L"C:\\x.dll")) << name;
  }
}

TEST_F(ZipExtractTest, LargeEntriesArriveWholeAndInOrder) {
  // Sizes around the chunks the data is read in (1 KiB) and written in (256 KiB).
  const size_t sizes[] = {0, 1, 1023, 1024, 1025, 256 * 1024 - 1, 256 * 1024, 256 * 1024 + 1, 600001};
  Entries entries = {{"pkg/Tallisko.exe", "exe"}};
  std::uint32_t x = 12345;
  for (size_t size : sizes) {
    std::string data(size, '\0');
    for (char& c : data) {
      x = x * 1103515245u + 12345u;
      c = static_cast<char>(x >> 24);
    }
    entries.emplace_back("pkg/data/" + std::to_string(size) + ".bin", std::move(data));
  }
  ASSERT_TRUE(Unpack(entries));
  for (size_t i = 1; i < entries.size(); ++i) {
    std::string name = entries[i].first.substr(4);
    std::replace(name.begin(), name.end(), '/', '\\');
    EXPECT_EQ(Read(dest_ + L"\\" + testenv::Wide(name)), entries[i].second) << name;
  }
}

// Entries are read ahead of the one being written, on several threads; a damaged entry still ends
// the unpack exactly where one reader walking the archive would stop: the callback has seen no
// later entry, the entries before it are whole, its own file is removed and nothing after it is
// made, though the entries after it were read already.
TEST_F(ZipExtractTest, ADamagedEntryEndsTheUnpackThereWhateverWasReadAhead) {
  constexpr int kEntries = 10;
  Entries entries;
  std::uint32_t x = 777;
  for (int i = 0; i < kEntries; ++i) {
    std::string data(300000 + 1000 * i, '\0');  // more than a few blocks of data each
    for (char& c : data) {
      x = x * 1103515245u + 12345u;
      c = static_cast<char>(x >> 24);
    }
    entries.emplace_back("f" + std::to_string(i) + ".bin", std::move(data));
  }
  const std::wstring zip = root_ + L"\\test.zip";
  for (int damaged : {0, 4, kEntries - 1}) {
    DeleteDirectoryTree(dest_);
    CreateDirectoryW(dest_.c_str(), nullptr);
    ASSERT_TRUE(WriteTestZip(zip, entries, kPassword));
    // One byte in the middle of the damaged entry's data, after its local header.
    std::string bytes = Read(zip);
    const size_t at = bytes.find(entries[damaged].first);
    ASSERT_NE(at, std::string::npos);
    bytes[at + entries[damaged].first.size() + 150000] ^= 0x40;
    ASSERT_TRUE(WriteFileBytes(zip, bytes));

    std::vector<int> percents;
    EXPECT_FALSE(UnpackFile(zip, &percents)) << damaged;
    std::vector<int> expected;
    for (int i = 0; i <= damaged; ++i) expected.push_back(100 * (i + 1) / kEntries);
    EXPECT_EQ(percents, expected) << damaged;
    for (int i = 0; i < kEntries; ++i) {
      const std::wstring file = dest_ + L"\\" + testenv::Wide(entries[i].first);
      if (i < damaged) {
        EXPECT_EQ(Read(file), entries[i].second) << i;
      } else {
        EXPECT_FALSE(Exists(file)) << "damaged " << damaged << ", entry " << i;
      }
    }
  }
}

TEST_F(ZipExtractTest, AWrongOrMissingPasswordFails) {
  const Entries entries = {{"pkg/Tallisko.exe", std::string(5000, 'x')}, {"pkg/b.txt", "b"}};
  EXPECT_FALSE(Unpack(entries, nullptr, 0, "not-the-password"));
  EXPECT_FALSE(Exists(dest_ + L"\\b.txt"));
}

TEST_F(ZipExtractTest, AFileThatCannotBeWrittenFails) {
  CreateDirectoryW((dest_ + L"\\taken.txt").c_str(), nullptr);  // a folder where the file should go
  EXPECT_FALSE(Unpack({{"taken.txt", "data"}, {"after.txt", "a"}}));
  EXPECT_FALSE(Exists(dest_ + L"\\after.txt"));
}

TEST_F(ZipExtractTest, NamesWithoutAnAnsiFormFail) {
  ASSERT_EQ(GetACP(), 1252u);
  EXPECT_FALSE(Unpack({{"pkg/Tallisko.exe", "exe"}, {"pkg/数据.txt", "data"}}))
      << "a name the code page cannot spell cannot be written";
  EXPECT_TRUE(Unpack({{"pkg/Tallisko.exe", "exe"}, {"pkg/Données/été.txt", "data"}}));
  EXPECT_EQ(Read(dest_ + L"\\Données\\été.txt"), "data");
}

TEST_F(ZipExtractTest, ThePackageUnpacksIntoAFolderWithLatinLetters) {
  dest_ = root_ + L"\\Dépôt Été";
  CreateDirectoryW(dest_.c_str(), nullptr);
  ASSERT_TRUE(UnpackFile(testenv::PackageDir() + L"\\Tallisko.zip"));
  EXPECT_EQ(Read(dest_ + L"\\Tallisko.exe"), Read(testenv::BuildDir() + L"\\tests\\standins\\Tallisko.exe"));
  EXPECT_EQ(Read(dest_ + L"\\readme.txt"), "Tallisko stand-in package.\r\n");
  std::string a;
  for (int i = 0; i < 64; ++i) {
    for (int b = 0; b < 256; ++b) a.push_back(static_cast<char>(b));
  }
  EXPECT_EQ(Read(dest_ + L"\\lib\\data.bin"), a);
  EXPECT_EQ(Read(dest_ + L"\\lib\\random.bin").size(), 48u * 1024);
  EXPECT_TRUE(Exists(dest_ + L"\\lib\\plugins\\empty.txt"));
  EXPECT_FALSE(Exists(dest_ + L"\\pkg"));
}

TEST_F(ZipExtractTest, EveryFaultyPackageFails) {
  for (const wchar_t* name : {L"Tallisko-wrongpw.zip", L"Tallisko-damaged.zip", L"Tallisko-badcrc.zip",
                              L"Tallisko-escape.zip", L"Tallisko-absolute.zip", L"Tallisko-notzip.zip",
                              L"no-such-package.zip"}) {
    EXPECT_FALSE(UnpackFile(testenv::PackageDir() + L"\\" + name)) << testenv::Utf8(name);
  }
  EXPECT_FALSE(Exists(testenv::OutDir() + L"\\escaped.txt"));
  EXPECT_FALSE(Exists(L"C:\\escaped.txt"));
  EXPECT_TRUE(UnpackFile(testenv::PackageDir() + L"\\Tallisko-crafted.zip")) << "the same content, well made";
}

// A failed entry's file is removed again: a damaged "Tallisko.exe" must not stay where the next try
// or the user would take it for good. The entries before it stay.
TEST_F(ZipExtractTest, AFailedEntryLeavesNoFileBehind) {
  struct Case {
    const wchar_t* package;
    const wchar_t* failed;  // the file of the failing entry
    const wchar_t* kept;    // a file of an earlier, good entry, or null
  };
  for (const Case& c : {Case{L"Tallisko-wrongpw.zip", L"Tallisko.exe", nullptr},
                        Case{L"Tallisko-checkbyte.zip", L"Tallisko.exe", nullptr},
                        Case{L"Tallisko-badcrc.zip", L"readme.txt", L"Tallisko.exe"},
                        Case{L"Tallisko-damaged.zip", L"lib\\data.bin", L"readme.txt"}}) {
    DeleteDirectoryTree(dest_);
    CreateDirectoryW(dest_.c_str(), nullptr);
    CreateDirectoryW((dest_ + L"\\lib").c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(dest_ + L"\\" + c.failed, "an older, good file")) << testenv::Utf8(c.package);
    EXPECT_FALSE(UnpackFile(testenv::PackageDir() + L"\\" + c.package)) << testenv::Utf8(c.package);
    EXPECT_FALSE(Exists(dest_ + L"\\" + c.failed)) << testenv::Utf8(c.package);
    if (c.kept) EXPECT_TRUE(Exists(dest_ + L"\\" + c.kept)) << testenv::Utf8(c.package);
  }
}

// The package password passes the one-byte check of this entry's header, though the entry was
// sealed with another; it is stored, so its wrong data reads without an error and only its
// checksum can tell.
TEST_F(ZipExtractTest, AWrongPasswordThatPassesTheHeaderCheckIsCaughtByTheChecksum) {
  const std::string zip = AnsiPathFromWide(testenv::PackageDir() + L"\\Tallisko-checkbyte.zip");
  std::vector<std::uint8_t> data;
  EXPECT_FALSE(ReadZipEntryByName(zip.c_str(), "pkg/Tallisko.exe", data, kPassword));
  std::vector<std::uint8_t> sealed;
  EXPECT_TRUE(ReadZipEntryByName(zip.c_str(), "pkg/Tallisko.exe", sealed, "not-the-password"));
  EXPECT_EQ(std::string(sealed.begin(), sealed.end()), Read(testenv::BuildDir() + L"\\tests\\standins\\Tallisko.exe"));
}

TEST_F(ZipExtractTest, SingleEntriesAndTheEntryCount) {
  const std::string zip = AnsiPathFromWide(testenv::PackageDir() + L"\\Tallisko.zip");
  std::vector<std::uint8_t> data = {'>'};
  ASSERT_TRUE(ReadZipEntryByName(zip.c_str(), "PKG/README.TXT", data, kPassword));
  EXPECT_EQ(std::string(data.begin(), data.end()), ">Tallisko stand-in package.\r\n") << "appended, not replaced";
  EXPECT_FALSE(ReadZipEntryByName(zip.c_str(), "pkg/missing.txt", data, kPassword));
  EXPECT_FALSE(ReadZipEntryByName(zip.c_str(), std::string(256, 'a').c_str(), data, kPassword));
  std::vector<std::uint8_t> garbled;
  EXPECT_FALSE(ReadZipEntryByName(zip.c_str(), "pkg/lib/data.bin", garbled, "wrong"));
  EXPECT_FALSE(ReadZipEntryByName(nullptr, "x", data, kPassword));
  int count = -1;
  ASSERT_TRUE(CountZipEntries(zip.c_str(), count));
  EXPECT_EQ(count, 8);
  EXPECT_FALSE(CountZipEntries("Z:\\no\\such.zip", count));
}

}  // namespace

// Links placed in the install folder beforehand (tests/support/make-link-tree.sh, from the Linux
// side): the unpack never writes through them, and fails.
namespace {

TEST(ZipExtractLinks, NothingIsWrittenThroughALinkInsideTheFolder) {
  const std::wstring root = testenv::BuildDir() + L"\\test-links\\zip";
  ASSERT_TRUE(Exists(root + L"\\install\\lib")) << "made by the deploy.zip-link-tree fixture";
  const std::wstring package = testenv::PackageDir() + L"\\Tallisko.zip";
  // Each folder holds a link named as one of the package's files or folders.
  for (const wchar_t* folder : {L"install-file-link", L"install-folder-link", L"install"}) {
    const std::wstring dest = root + L"\\" + folder;
    EXPECT_FALSE(ExtractZipToFolder(AnsiPathFromWide(package).c_str(), AnsiPathFromWide(dest).c_str(), {}))
        << testenv::Utf8(folder);
  }
  EXPECT_EQ(Read(root + L"\\outside\\keep.txt"), "keep\n") << "a file link's target is never written";
  EXPECT_FALSE(Exists(root + L"\\outside\\data.bin")) << "nothing is made in a folder link's target";
  EXPECT_FALSE(Exists(root + L"\\outside\\plugins"));
  EXPECT_FALSE(Exists(root + L"\\outside\\empty.txt"));
}

TEST(ZipExtractLinks, TheUninstallerIsCopiedInPlaceButNeverThroughALink) {
  const std::wstring root = testenv::BuildDir() + L"\\test-links\\zip";
  const std::wstring source = testenv::BuildDir() + L"\\tests\\standins\\Tallisko.exe";
  SetLastError(0);
  EXPECT_FALSE(InsideFolder(root + L"\\install-tmp-link").CopyInto(source, L"Uninstall.exe"));
  EXPECT_EQ(GetLastError(), kErrorReparsePointEncountered);
  EXPECT_EQ(Read(root + L"\\outside\\keep.txt"), "keep\n");

  const std::wstring folder = testenv::OutDir() + L"\\zip-copy-in-place";
  DeleteDirectoryTree(folder);
  CreateDirectoryW(folder.c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(folder + L"\\Uninstall.exe", std::string(3 << 20, 'o')));  // longer than the copy
  EXPECT_TRUE(InsideFolder(folder).CopyInto(source, L"Uninstall.exe"));
  EXPECT_EQ(Read(folder + L"\\Uninstall.exe"), Read(source)) << "replaced whole, nothing of the old file left";
}

}  // namespace
