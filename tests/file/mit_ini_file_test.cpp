// CMitIniFile through the Windows private-profile functions.
#include "file/mit_ini_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "scratch_dir.h"

namespace {

// The file SetFile makes is empty, so the system writes it in the ANSI code page (1252 here).
TEST(MitIniFile, WritesReadsAndDeletes) {
  const std::wstring dir = scratch::FreshDir();
  CMitIniFile ini;
  ASSERT_TRUE(ini.SetFile(dir + L"\\conf.ini"));
  EXPECT_TRUE(scratch::Exists(dir + L"\\conf.ini"));
  EXPECT_EQ(dir + L"\\conf.ini", ini.GetFile());

  EXPECT_TRUE(ini.WriteString(L"settings", L"scale", L"1.5"));
  EXPECT_TRUE(ini.WriteString(L"settings", L"name", L"caf\u00E9"));
  EXPECT_TRUE(ini.WriteString(L"s", L"empty", L""));
  EXPECT_EQ(L"1.5", ini.ReadString(L"settings", L"scale", L"d"));
  EXPECT_EQ(L"caf\u00E9", ini.ReadString(L"settings", L"name", L"d"));
  EXPECT_EQ(L"d", ini.ReadString(L"settings", L"missing", L"d"));
  EXPECT_EQ(L"d", ini.ReadString(L"s", L"empty", L"d"));  // an empty value reads as the default

  EXPECT_TRUE(ini.WriteString(L"s", L"long", std::wstring(600, L'v')));
  EXPECT_EQ(std::wstring(511, L'v'), ini.ReadString(L"s", L"long", L""));

  EXPECT_TRUE(ini.DeleteKey(L"settings", L"scale"));
  EXPECT_EQ(L"gone", ini.ReadString(L"settings", L"scale", L"gone"));
  EXPECT_EQ(L"caf\u00E9", ini.ReadString(L"settings", L"name", L"d"));
  EXPECT_TRUE(ini.DeleteSection(L"settings"));
  EXPECT_EQ(L"gone", ini.ReadString(L"settings", L"name", L"gone"));
}

TEST(MitIniFile, SetFileReportsAFileThatCannotBeMade) {
  const std::wstring dir = scratch::FreshDir();
  CMitIniFile ini;
  EXPECT_FALSE(ini.SetFile(dir + L"\\no\\such\\folder.ini"));
  EXPECT_EQ(dir + L"\\no\\such\\folder.ini", ini.GetFile());
}

TEST(MitIniFile, WithoutAPathNothingReachesTheProfileFunctions) {
  // They would take the empty name for a file in the Windows folder; whenever they look for a file
  // they leave their own error code, so an untouched code shows they were not called.
  constexpr DWORD kUntouched = 0x2A2A;
  CMitIniFile ini;
  ::SetLastError(kUntouched);
  EXPECT_EQ(L"d", ini.ReadString(L"s", L"k", L"d"));
  EXPECT_FALSE(ini.WriteString(L"s", L"k", L"v"));
  EXPECT_FALSE(ini.DeleteKey(L"s", L"k"));
  EXPECT_FALSE(ini.DeleteSection(L"s"));
  EXPECT_EQ(kUntouched, ::GetLastError());
}

}  // namespace
