// The folder the uninstaller's copy runs from: new each time, and closed to everybody but
// administrators and the system, also for the files put into it.
#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "system/directory_tree.h"
#include "system/private_folder.h"
#include "test_env.h"
#include "win/unique_handle.h"

namespace {

// The access list of `path` in its text form ("D:P(A;;FA;;;SY)..."); empty when it cannot be read.
std::wstring AccessOf(const std::wstring& path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                            nullptr, &descriptor) != ERROR_SUCCESS) {
    return {};
  }
  // The descriptor, and the text below, are blocks from LocalAlloc that the caller has to free.
  // The owner takes this one before the conversion is tried, so the early return on failure does
  // not leak it.
  win::UniqueLocalMemory owner(descriptor);
  wchar_t* text = nullptr;
  if (!ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                            &text, nullptr)) {
    return {};
  }
  win::UniqueLocalMemory text_owner(text);
  // The returned string is copied from the buffer before text_owner goes out of scope and frees
  // it.
  return text;
}

// Runs the test with TMP and TEMP pointing into the test's own folder.
class PrivateFolder : public ::testing::Test {
 protected:
  // Leftovers of an aborted run go first, because CreateDirectoryW does not empty a folder that
  // already exists. TMP is pointed at the folder once it is there.
  void SetUp() override {
    temp_ = testenv::OutDir() + L"\\private-folder-temp";
    DeleteDirectoryTree(temp_);
    CreateDirectoryW(temp_.c_str(), nullptr);
    UseTemp(temp_);
  }
  void TearDown() override {
    // An empty saved value stands for a TMP that was not set, and passing null removes the
    // variable again. TMP is put back before the folder it names is deleted.
    SetEnvironmentVariableW(L"TMP", saved_tmp_.empty() ? nullptr : saved_tmp_.c_str());
    DeleteDirectoryTree(temp_);
  }
  void UseTemp(const std::wstring& folder) {
    // The old value is read while none is held yet. With TMP set at the start, a second call, as
    // in NoFolderWhenTheTemporaryFolderIsMissing, therefore keeps the value from before the test
    // and not the test's own folder.
    if (saved_tmp_.empty()) {
      wchar_t value[MAX_PATH] = {};
      GetEnvironmentVariableW(L"TMP", value, MAX_PATH);
      saved_tmp_ = value;
    }
    // TMP alone is changed: Windows looks at it before TEMP when it works out the temporary
    // folder.
    SetEnvironmentVariableW(L"TMP", folder.c_str());
  }
  std::wstring temp_, saved_tmp_;
};

TEST_F(PrivateFolder, IsANewFolderUnderTheTemporaryFolderEachTime) {
  const std::wstring first = CreatePrivateTempFolder(L"Tallisko-uninstall-");
  const std::wstring second = CreatePrivateTempFolder(L"Tallisko-uninstall-");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  for (const std::wstring& folder : {first, second}) {
    EXPECT_EQ(folder.rfind(temp_ + L"\\Tallisko-uninstall-", 0), 0u) << testenv::Utf8(folder);
    // 20 is the backslash plus the 19 characters of the prefix, so the name has to go on for at
    // least 32 characters after it.
    EXPECT_GE(folder.size(), temp_.size() + 20 + 32) << "an unguessable name";
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }
}

// The access entries of a text form that name an ordinary user's groups (everyone, users,
// authenticated or interactive users) and grant them `rights` (any of them).
std::vector<std::wstring> GrantsToOrdinaryUsers(const std::wstring& access, DWORD rights) {
  std::vector<std::wstring> found;
  // Each pair of parentheses holds one entry: type;flags;rights;object;inherited object;account.
  // "(A;;FA;;;SY)" splits into the six fields A, empty, FA, empty, empty, SY. Whatever stands
  // before the first parenthesis, such as "D:P", is skipped.
  for (size_t open = access.find(L'('); open != std::wstring::npos; open = access.find(L'(', open + 1)) {
    const std::wstring ace = access.substr(open + 1, access.find(L')', open) - open - 1);
    std::vector<std::wstring> fields;
    for (size_t from = 0;;) {
      const size_t semicolon = ace.find(L';', from);
      // At the last field semicolon is npos, so the length is a huge number that substr cuts down
      // to the end of the entry.
      fields.push_back(ace.substr(from, semicolon - from));
      if (semicolon == std::wstring::npos) break;
      from = semicolon + 1;
    }
    // Entries of another type, such as a deny entry (D), give nobody access and do not count as
    // grants.
    if (fields.size() < 6 || fields[0] != L"A") continue;
    const std::wstring& sid = fields[5];
    // In this field WD is the account "everyone"; the same two letters in the rights field below
    // mean WRITE_DAC.
    if (sid != L"WD" && sid != L"BU" && sid != L"AU" && sid != L"IU") continue;
    const std::wstring& mask = fields[2];
    DWORD granted = 0;
    // The rights come either as one hexadecimal number or as two-letter codes. 0x1200a9, read and
    // execute, shares no bit with kChangeRights and passes that check, while 0x1301bf is caught by
    // its write and delete bits.
    if (mask.rfind(L"0x", 0) == 0) {
      granted = wcstoul(mask.c_str(), nullptr, 16);
    } else {
      // The codes stand side by side without a separator: "FRFX" is read as FR at 0 and FX at 2,
      // and their bits are joined.
      for (size_t i = 0; i + 1 < mask.size(); i += 2) {
        const std::wstring right = mask.substr(i, 2);
        if (right == L"FA" || right == L"GA") granted |= FILE_ALL_ACCESS;
        if (right == L"FW" || right == L"GW") granted |= FILE_GENERIC_WRITE;
        if (right == L"FR" || right == L"GR") granted |= FILE_GENERIC_READ;
        if (right == L"FX" || right == L"GX") granted |= FILE_GENERIC_EXECUTE;
        if (right == L"SD") granted |= DELETE;
        if (right == L"WD") granted |= WRITE_DAC;
        if (right == L"WO") granted |= WRITE_OWNER;
      }
    }
    if (granted & rights) found.push_back(ace);
  }
  return found;
}

constexpr DWORD kAnyRight = 0xFFFFFFFF;
// The bits are listed singly because FILE_GENERIC_WRITE also holds READ_CONTROL and SYNCHRONIZE,
// which FILE_GENERIC_READ has too. With it in this mask, an entry that merely allows reading would
// be reported as a right to change.
constexpr DWORD kChangeRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES | DELETE |
                                WRITE_DAC | WRITE_OWNER | FILE_DELETE_CHILD;

TEST_F(PrivateFolder, OrdinaryUsersHaveNoAccessToItNorCanChangeItsFiles) {
  // What an ordinary folder there gives: the check below can see a grant to ordinary users.
  const std::wstring plain = temp_ + L"\\plain";
  ASSERT_TRUE(CreateDirectoryW(plain.c_str(), nullptr));
  const std::wstring plain_access = AccessOf(plain);
  ASSERT_FALSE(plain_access.empty());

  const std::wstring folder = CreatePrivateTempFolder(L"Tallisko-uninstall-");
  ASSERT_FALSE(folder.empty());
  const std::wstring access = AccessOf(folder);
  ASSERT_FALSE(access.empty());
  // Both folders have the same parent, so a private folder that just inherited its access list
  // would show the same text as the plain one.
  EXPECT_NE(access, plain_access);
  EXPECT_EQ(GrantsToOrdinaryUsers(access, kAnyRight), std::vector<std::wstring>{}) << testenv::Utf8(access);
  EXPECT_NE(access.find(L";;;SY)"), std::wstring::npos) << testenv::Utf8(access);

  const std::wstring source = temp_ + L"\\program.exe", file = folder + L"\\Uninstall.exe";
  std::ofstream(std::filesystem::path(source), std::ios::binary) << "MZ";
  // CopyFileW does not bring the source's access list along. The new file gets its list from the
  // folder it is put into, so this shows whether the folder's protection passes on to its files.
  ASSERT_TRUE(CopyFileW(source.c_str(), file.c_str(), TRUE));
  const std::wstring file_access = AccessOf(file);
  ASSERT_FALSE(file_access.empty());
  EXPECT_EQ(GrantsToOrdinaryUsers(file_access, kChangeRights), std::vector<std::wstring>{}) << testenv::Utf8(file_access);
}

TEST_F(PrivateFolder, NoFolderWhenTheTemporaryFolderIsMissing) {
  UseTemp(temp_ + L"\\missing");
  EXPECT_EQ(CreatePrivateTempFolder(L"Tallisko-uninstall-"), L"");
  // The missing temporary folder must not be created on the way to the failure either.
  EXPECT_EQ(GetFileAttributesW((temp_ + L"\\missing").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
