// The program's own folder and module, the Windows version numbers, base64 text.
#include <gtest/gtest.h>

#include <windows.h>

#include "process/base64_string.h"
#include "process/module_paths.h"
#include "process/nt_version.h"
#include "test_env.h"

namespace {

// The folder functions differ in whether the trailing backslash is kept, so each form is checked
// by joining it back to the full path.
TEST(ModulePaths, FoldersWithAndWithoutTrailingBackslash) {
  const std::wstring path = GetModulePathW();
  const std::wstring folder = GetModuleFolderW();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(L'\\', folder.back());
  EXPECT_EQ(folder + L"process_tests.exe", path);
  EXPECT_EQ(testenv::BuildDir() + L"\\tests\\process\\", folder);

  const std::string narrow = GetModuleFolderA(false);
  EXPECT_NE('\\', narrow.back());
  EXPECT_EQ(narrow + "\\", GetModuleFolderA(true));
  EXPECT_EQ(testenv::Utf8(folder), GetModuleFolderA(true));  // ASCII build path: same text

  EXPECT_EQ(GetModuleHandleW(nullptr), GetThisModuleHandle());  // in an executable: itself
  std::string name;
  // The file name comes back through the second argument, which may be null when it is not wanted,
  // as the last check shows.
  EXPECT_EQ(GetModuleFolderA(false), GetThisModuleFolderA(false, &name));
  EXPECT_EQ("process_tests.exe", name);
  EXPECT_EQ(GetModuleFolderA(true), GetThisModuleFolderA(true, nullptr));
}

TEST(NtVersion, NumbersFromNtdll) {
  // Starts above the allowed range, so a build number that was never written, or that kept flag
  // bits in its high half, fails the 0xFFFF check.
  DWORD major = 0, minor = 0, build = 0xFFFFFFFF;
  ASSERT_TRUE(GetNtVersionNumbers(&major, &minor, &build));
  EXPECT_GE(major, 6u);
  EXPECT_LE(build, 0xFFFFu);
  EXPECT_GT(build, 0u);
}

TEST(Base64DecodeString, AtlDecoding) {
  EXPECT_EQ("", Base64DecodeString(""));
  // The length is given because the result starts with a zero byte, where a plain literal would
  // end.
  EXPECT_EQ(std::string("\0\1", 2), Base64DecodeString("AAE="));
  EXPECT_EQ("foobar", Base64DecodeString("Zm9v\r\nYmFy"));
  // Nine characters with a zero in the middle: decoding stops there, so the second group is left
  // out.
  EXPECT_EQ("foo", Base64DecodeString(std::string("Zm9v\0YmFy", 9)));
}

}  // namespace
