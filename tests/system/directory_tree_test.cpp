// Best-effort tree deletion and the Start-menu folder, on real folders.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>

#include "system/directory_tree.h"
#include "system/special_folders.h"
#include "system/start_menu_folder.h"
#include "test_env.h"

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void Write(const std::wstring& path, const char* text = "x") {
  std::ofstream(std::filesystem::path(path), std::ios::binary) << text;
}

std::wstring Fresh(const std::wstring& name) {
  const std::wstring dir = testenv::OutDir() + L"\\" + name;
  DeleteDirectoryTree(dir);
  CreateDirectoryW(dir.c_str(), nullptr);
  return dir;
}

TEST(DeleteDirectoryTree, RemovesANestedTreeAndFailsOnAMissingOne) {
  const std::wstring dir = Fresh(L"tree 中文");
  CreateDirectoryW((dir + L"\\a").c_str(), nullptr);
  CreateDirectoryW((dir + L"\\a\\b").c_str(), nullptr);
  CreateDirectoryW((dir + L"\\empty").c_str(), nullptr);
  Write(dir + L"\\top.txt");
  Write(dir + L"\\a\\b\\deep.bin");
  Write(dir + L"\\a\\no-extension");
  EXPECT_TRUE(DeleteDirectoryTree(dir));
  EXPECT_FALSE(Exists(dir));
  EXPECT_FALSE(DeleteDirectoryTree(dir));
}

TEST(DeleteDirectoryTree, AReadOnlyFileStaysAndKeepsItsFolders) {
  const std::wstring dir = Fresh(L"readonly");
  CreateDirectoryW((dir + L"\\sub").c_str(), nullptr);
  Write(dir + L"\\sub\\locked.txt");
  Write(dir + L"\\other.txt");
  SetFileAttributesW((dir + L"\\sub\\locked.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(DeleteDirectoryTree(dir));
  EXPECT_TRUE(Exists(dir + L"\\sub\\locked.txt"));
  EXPECT_FALSE(Exists(dir + L"\\other.txt"));
  SetFileAttributesW((dir + L"\\sub\\locked.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(DeleteDirectoryTree(dir));
}

// The tree made from the Linux side by tests/support/make-link-tree.sh. Under Wine a folder link is
// seen as a link but cannot be removed, so the tree stays; a file link looks like a plain file, and
// deleting it by name would delete its target. What the links point to must survive.
TEST(DeleteDirectoryTree, LinksAreNeverFollowed) {
  const std::wstring root = testenv::BuildDir() + L"\\test-links\\system";
  ASSERT_TRUE(Exists(root + L"\\tree\\inner\\folder-link")) << "made by the system.link-tree fixture";
  EXPECT_FALSE(DeleteDirectoryTree(root + L"\\tree"));
  EXPECT_TRUE(Exists(root + L"\\outside\\keep.txt"));
  EXPECT_TRUE(Exists(root + L"\\outside\\sub\\deep.txt"));
  EXPECT_FALSE(Exists(root + L"\\tree\\a.txt"));
  EXPECT_FALSE(Exists(root + L"\\tree\\inner\\b.txt"));
  EXPECT_TRUE(Exists(root + L"\\tree\\inner\\folder-link")) << "Wine cannot remove a Unix folder link";
}

// A link given as the folder itself (as the Start-menu code can hand one over) is never walked;
// Wine cannot remove it as a link, so it stays, with everything in what it points to.
TEST(DeleteDirectoryTree, ALinkGivenAsTheFolderIsNeverWalked) {
  const std::wstring root = testenv::BuildDir() + L"\\test-links\\system";
  ASSERT_TRUE(GetFileAttributesW((root + L"\\install-link").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_FALSE(DeleteDirectoryTree(root + L"\\install-link"));
  EXPECT_EQ(testenv::ReadFileBytes(root + L"\\linked-install\\app.dat"), "app\n");
  EXPECT_TRUE(Exists(root + L"\\linked-install\\Uninstall.exe"));
}

// What Wine 8 does with a Unix link deleted by its name, measured here because the tree deletion
// depends on it: DeleteFileW deletes the file the link points to and leaves the link, and
// RemoveDirectoryW removes an empty folder a link points to. So no link may be deleted by name,
// files included: the deletion checks each file's final path through its own handle.
TEST(WineLinks, DeletingALinkByNameActsOnItsTarget) {
  const std::wstring fact = testenv::BuildDir() + L"\\test-links\\system\\fact";
  ASSERT_TRUE(Exists(fact + L"\\file-target"));
  EXPECT_EQ(GetFileAttributesW((fact + L"\\file-link").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE))
      << "a link to a file looks like a plain file";
  EXPECT_TRUE(DeleteFileW((fact + L"\\file-link").c_str()));
  EXPECT_FALSE(Exists(fact + L"\\file-target")) << "the target went";
  EXPECT_TRUE(RemoveDirectoryW((fact + L"\\folder-link").c_str()));
  EXPECT_FALSE(Exists(fact + L"\\empty-target")) << "the folder it points to went";
}

TEST(CreateStartMenuFolder, MakesAnEmptyFolderReplacingAnOldOne) {
  const std::wstring programs = GetSpecialFolderPath(CSIDL_COMMON_PROGRAMS);
  ASSERT_FALSE(programs.empty());
  const std::wstring name = L"TalliskoTest 菜单";
  const std::wstring path = programs + L"\\" + name;
  DeleteDirectoryTree(path);
  EXPECT_EQ(CreateStartMenuFolder(name), path);
  Write(path + L"\\old.lnk");
  EXPECT_EQ(CreateStartMenuFolder(name), path);
  EXPECT_TRUE(Exists(path));
  EXPECT_FALSE(Exists(path + L"\\old.lnk"));
  DeleteDirectoryTree(path);
}

TEST(CreateStartMenuFolder, ANameThatIsNotOneFolderTouchesNothing) {
  const std::wstring programs = GetSpecialFolderPath(CSIDL_COMMON_PROGRAMS);
  const std::wstring marker = programs + L"\\TalliskoTest-marker.txt";
  Write(marker);
  for (const wchar_t* name : {L"", L".", L"..", L"..\\x", L"a/b", L"C:x"}) {
    EXPECT_EQ(CreateStartMenuFolder(name), L"") << testenv::Utf8(name);
  }
  EXPECT_TRUE(Exists(marker));
  DeleteFileW(marker.c_str());
}

}  // namespace
