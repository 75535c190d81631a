// minizip with password decryption and wide-character paths, on the package the tests serve.
#include <gtest/gtest.h>

// clang-format off
#include <minizip/unzip.h>
#include <minizip/iowin32.h>
// clang-format on

#include "test_env.h"

namespace {

// Keeps the result of each stage apart. After the loop, read holds the last return value: 0 at the
// end of the data, negative on an error.
struct Entry {
  int open = UNZ_OK;
  int read = 0;
  int close = UNZ_OK;
  std::string data;
};

Entry ReadEntry(const std::wstring& zip, const char* name, const char* password) {
  Entry e;
  zlib_filefunc64_def ff;
  // Installs the wide-character Win32 file functions, so the archive path is passed on as UTF-16.
  fill_win32_filefunc64W(&ff);
  unzFile z = unzOpen2_64(zip.c_str(), &ff);
  if (!z) {
    e.open = UNZ_BADZIPFILE;
    return e;
  }
  // The 1 asks for a case-sensitive name match.
  if (unzLocateFile(z, name, 1) != UNZ_OK) {
    e.open = UNZ_END_OF_LIST_OF_FILE;
  } else {
    e.open = password ? unzOpenCurrentFilePassword(z, password) : unzOpenCurrentFile(z);
    if (e.open == UNZ_OK) {
      char buf[16384];
      while ((e.read = unzReadCurrentFile(z, buf, sizeof buf)) > 0) e.data.append(buf, static_cast<size_t>(e.read));
      // minizip reports a CRC mismatch only here, once all data has been read, so this code has to
      // be checked too.
      e.close = unzCloseCurrentFile(z);
    }
  }
  unzClose(z);
  return e;
}

TEST(ZipSmoke, PasswordEntriesOfThePackageReadBackExactly) {
  std::wstring zip = testenv::PackageDir() + L"\\Tallisko.zip";
  std::string exe = testenv::ReadFileBytes(testenv::BuildDir() + L"\\tests\\standins\\Tallisko.exe");
  ASSERT_FALSE(exe.empty());
  Entry e = ReadEntry(zip, "pkg/Tallisko.exe", TALLISKO_TEST_PACKAGE_PASSWORD);
  ASSERT_EQ(e.open, UNZ_OK);
  EXPECT_EQ(e.read, 0);
  EXPECT_EQ(e.close, UNZ_OK);
  EXPECT_EQ(e.data, exe);
}

TEST(ZipSmoke, MissingOrWrongPasswordNeverYieldsTheContent) {
  std::wstring zip = testenv::PackageDir() + L"\\Tallisko.zip";
  std::string readme = "Tallisko stand-in package.\r\n";
  // The cast gives both list elements the type const char*; otherwise the list's type could not be
  // deduced.
  for (const char* pw : {static_cast<const char*>(nullptr), "wrong"}) {
    Entry e = ReadEntry(zip, "pkg/readme.txt", pw);
    // A bad password can surface at any stage: the open may fail, the garbage may not inflate, or
    // it may inflate and then fail the CRC at the close.
    bool failed = e.open != UNZ_OK || e.read < 0 || e.close != UNZ_OK;
    EXPECT_TRUE(failed) << (pw ? pw : "(none)");
    EXPECT_NE(e.data, readme);
  }
}

}  // namespace
