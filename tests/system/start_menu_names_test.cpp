// Start-menu folder names that the system rewrites to nothing: dots and spaces at the end of a name
// are dropped, so "...", " " or ". ." name the Start menu's programs folder itself, and the
// replacement of an old folder then deletes every program's Start-menu entry.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include "system/special_folders.h"
#include "system/start_menu_folder.h"
#include "test_env.h"

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Names Windows reads as the programs folder itself must be refused before anything is deleted:
// the marker beside them must survive every one.
TEST(CreateStartMenuFolder, ANameOfOnlyDotsAndSpacesTouchesNothing) {
  const std::wstring programs = GetSpecialFolderPath(CSIDL_COMMON_PROGRAMS);
  ASSERT_FALSE(programs.empty());
  const std::wstring marker = programs + L"\\TalliskoTest-marker";
  ASSERT_TRUE(CreateDirectoryW(marker.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  for (const wchar_t* name : {L"...", L" ", L". .", L".. ", L"   "}) {
    EXPECT_EQ(CreateStartMenuFolder(name), L"") << testenv::Utf8(name);
    EXPECT_TRUE(Exists(marker)) << testenv::Utf8(name);
    CreateDirectoryW(marker.c_str(), nullptr);
  }
  RemoveDirectoryW(marker.c_str());
}

}  // namespace
