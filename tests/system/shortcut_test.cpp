// Shell links written for real and read back through the shell's own link object.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>
#include <wrl/client.h>

#include "system/product_shortcut.h"
#include "system/shell_link.h"
#include "system/special_folders.h"
#include "test_env.h"

namespace {

using Microsoft::WRL::ComPtr;

// loaded tells a link that could not be read from one whose fields are empty. icon_index starts at
// -1 so that a 0 in a test must have come from the link.
struct Link {
  bool loaded = false;
  std::wstring path, arguments, folder, description, icon;
  int icon_index = -1;
  int show = 0;
};

// Needs COM initialised on the calling thread, which ShortcutTest::SetUp does. Without it
// CoCreateInstance fails and the link comes back as not loaded.
Link ReadLink(const std::wstring& file) {
  Link l;
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link)))) return l;
  ComPtr<IPersistFile> persist;
  if (FAILED(link.As(&persist)) || FAILED(persist->Load(file.c_str(), STGM_READ))) return l;
  wchar_t buf[1024];
  l.loaded = true;
  // SLGP_RAWPATH asks for the path as it was stored. The one buffer serves all the calls, so each
  // text is copied into its own string before the next call overwrites it.
  if (SUCCEEDED(link->GetPath(buf, 1024, nullptr, SLGP_RAWPATH))) l.path = buf;
  if (SUCCEEDED(link->GetArguments(buf, 1024))) l.arguments = buf;
  if (SUCCEEDED(link->GetWorkingDirectory(buf, 1024))) l.folder = buf;
  if (SUCCEEDED(link->GetDescription(buf, 1024))) l.description = buf;
  if (SUCCEEDED(link->GetIconLocation(buf, 1024, &l.icon_index))) l.icon = buf;
  link->GetShowCmd(&l.show);
  return l;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class ShortcutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Paired with CoUninitialize in TearDown, which googletest runs even when the assertion below
    // stops SetUp. ReadLink's COM pointers are local to it and so are released by then.
    CoInitialize(nullptr);
    desktop_ = GetCommonDesktopPath();
    ASSERT_FALSE(desktop_.empty());
    product_link_ = desktop_ + L"\\鹬灯Redo.lnk";
    // The link lies on the real common desktop. Deleting it first makes sure that a link found
    // later was written by the test.
    DeleteFileW(product_link_.c_str());
  }
  void TearDown() override {
    DeleteFileW(product_link_.c_str());
    CoUninitialize();
  }
  std::wstring desktop_, product_link_;
};

TEST_F(ShortcutTest, ProductShortcutStartsTheProgramWithItsArgumentInItsFolder) {
  // No result is looked at here: the link read back from the desktop is what shows that the call
  // worked.
  CreateProductShortcut(L"C:\\Program Files (x86)\\Tallisko");
  Link l = ReadLink(product_link_);
  ASSERT_TRUE(l.loaded);
  EXPECT_EQ(l.path, L"C:\\Program Files (x86)\\Tallisko\\Tallisko.exe");
  EXPECT_EQ(l.arguments, L"-e=1");
  EXPECT_EQ(l.folder, L"C:\\Program Files (x86)\\Tallisko");
  EXPECT_EQ(l.show, SW_SHOWNORMAL);
  EXPECT_EQ(l.description, L"");
  EXPECT_EQ(l.icon, L"");
  EXPECT_EQ(l.icon_index, 0);
}

TEST_F(ShortcutTest, AnOldProductShortcutIsReplacedAndDeletionIsHarmlessTwice) {
  CreateProductShortcut(L"C:\\Old");
  // Wine keeps a link's texts in the ANSI code page (1252 here): Latin letters only.
  CreateProductShortcut(L"D:\\Été Apps\\Tallisko");
  Link l = ReadLink(product_link_);
  ASSERT_TRUE(l.loaded);
  EXPECT_EQ(l.path, L"D:\\Été Apps\\Tallisko\\Tallisko.exe");
  EXPECT_EQ(l.folder, L"D:\\Été Apps\\Tallisko");
  DeleteProductShortcut();
  EXPECT_FALSE(Exists(product_link_));
  // The second call finds no file and must pass quietly.
  DeleteProductShortcut();
  EXPECT_FALSE(Exists(product_link_));
}

TEST_F(ShortcutTest, GeneralLinksKeepTheirFieldsAndATargetWithoutFolderIsItsOwnFolder) {
  const std::wstring file = testenv::OutDir() + L"\\general.lnk";
  DeleteFileW(file.c_str());
  ASSERT_TRUE(CreateShortcut(L"notepad.exe", file, L"Beschreibung ü", L"/a \"b c\"", L"C:\\icons\\x.ico"));
  Link l = ReadLink(file);
  ASSERT_TRUE(l.loaded);
  // "notepad.exe" has no folder part to cut off, so the whole target ends up as the working
  // folder.
  EXPECT_EQ(l.folder, L"notepad.exe");
  EXPECT_EQ(l.arguments, L"/a \"b c\"");
  EXPECT_EQ(l.description, L"Beschreibung ü");
  EXPECT_EQ(l.icon, L"C:\\icons\\x.ico");
  DeleteFileW(file.c_str());

  // The folder for the link is not created on demand: saving into a missing one makes the call
  // return false.
  EXPECT_FALSE(CreateShortcut(L"C:\\x.exe", testenv::OutDir() + L"\\no-such-folder\\x.lnk", L"", L"", L""));
}

TEST_F(ShortcutTest, DesktopShortcutsByName) {
  const std::wstring name = L"TalliskoTest 链接";
  const std::wstring file = desktop_ + L"\\" + name + L".lnk";
  DeleteFileW(file.c_str());
  ASSERT_TRUE(CreateDesktopShortcut(name, L"C:\\a\\b.exe", L"", L"-x", L""));
  // The same name gives the same file, so the second call must overwrite the first link. Reading
  // back d.exe, not b.exe, shows that it did.
  ASSERT_TRUE(CreateDesktopShortcut(name, L"C:\\c\\d.exe", L"", L"-y", L""));
  EXPECT_EQ(ReadLink(file).path, L"C:\\c\\d.exe");
  EXPECT_TRUE(DeleteDesktopShortcut(name));
  EXPECT_FALSE(Exists(file));
  EXPECT_FALSE(DeleteDesktopShortcut(name)) << "nothing was there to delete";
}

// This test does not use ShortcutTest, so it makes the folder lookups without initialising COM for
// them.
TEST(SpecialFolders, KnownFoldersHaveTheirPathsOthersNone) {
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  EXPECT_EQ(GetSpecialFolderPath(CSIDL_WINDOWS), windows);
  const std::wstring desktop = GetCommonDesktopPath();
  EXPECT_NE(GetFileAttributesW(desktop.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u) << testenv::Utf8(desktop);
  // A folder that exists in the shell but not on disk gives an empty string, the same answer as
  // for an unknown id below.
  EXPECT_EQ(GetSpecialFolderPath(CSIDL_DRIVES), L"") << "the computer folder has no file-system path";
  EXPECT_EQ(GetSpecialFolderPath(0x7F), L"") << "no such folder id";
}

}  // namespace
