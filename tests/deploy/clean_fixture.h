// The clean worker's tests: the product's per-user folders, trees of files, and a fixture that
// runs the clean-up through the deploy manager and collects what it posts.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "deploy/deploy_manager.h"
#include "deploy/deploy_progress.h"
#include "folders.h"
#include "message_collector.h"
#include "system/directory_entries.h"
#include "win/unique_handle.h"

inline VideViduDeployManager* Manager() { return VideViduDeployManager::Instance(); }

inline std::wstring ShellFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

inline std::wstring LocalAppData(const wchar_t* name) { return ShellFolder(CSIDL_LOCAL_APPDATA) + L"\\" + name; }

// The product's per-user folders, as the uninstaller must know them.
inline std::vector<std::wstring> PerUserFolders() {
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  const std::wstring local = ShellFolder(CSIDL_LOCAL_APPDATA), roaming = ShellFolder(CSIDL_APPDATA), profile = ShellFolder(CSIDL_PROFILE);
  return {local + L"\\dorvask",  local + L"\\Vantor",   local + L"\\Tallisko",   roaming + L"\\dorvask",
          roaming + L"\\Vantor", roaming + L"\\Tallisko", std::wstring(windows) + L"\\.videvidu",
          profile + L"\\dorvask", profile + L"\\Vantor", profile + L"\\Tallisko", profile + L"\\.videvidu"};
}

// Creates `folder` with the files named (relative, "\" between parts), each holding its own name.
inline void MakeTree(const std::wstring& folder, std::initializer_list<const wchar_t*> files) {
  SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
  for (const wchar_t* f : files) {
    const std::wstring path = folder + L"\\" + f;
    SHCreateDirectoryExW(nullptr, path.substr(0, path.rfind(L'\\')).c_str(), nullptr);
    ASSERT_TRUE(WriteFile(path, testenv::Utf8(f))) << testenv::Utf8(path);
  }
}

// The path of a file that the file system lists after "Uninstall.exe" in `install` (the file
// itself, or "part.bin" in a listed folder), which a clean-up therefore meets after the
// uninstaller; empty when the uninstaller is listed last.
inline std::wstring FileListedAfterTheUninstaller(const std::wstring& install) {
  std::vector<std::wstring> order;
  ForEachDirectoryEntry(install, [&order](const DirectoryEntry& e) {
    order.push_back(e.name);
    return true;
  });
  const auto uninstaller = std::find(order.begin(), order.end(), L"Uninstall.exe");
  if (uninstaller == order.end() || uninstaller + 1 == order.end()) return {};
  const std::wstring next = install + L"\\" + *(uninstaller + 1);
  return (GetFileAttributesW(next.c_str()) & FILE_ATTRIBUTE_DIRECTORY) ? next + L"\\part.bin" : next;
}

class CleanWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& f : PerUserFolders()) DeleteDirectoryTree(f);
  }
  void TearDown() override {
    for (const auto& f : PerUserFolders()) DeleteDirectoryTree(f);
  }

  // Starts the clean-up of `folder` and waits for its final code.
  std::vector<PostedMessage> Clean(const std::wstring& folder, int expect_start = kDeployCleaning) {
    const size_t before = window_.messages().size();
    EXPECT_EQ(Manager()->StartClean(folder, window_.hwnd()), expect_start);
    if (expect_start == kDeployCleaning) {
      EXPECT_TRUE(window_.WaitForFinal(before));
    }
    return window_.messages();
  }

  // Fills `install` with an install's files, holds open one that the clean-up meets after the
  // uninstaller, and cleans up: the uninstall must fail and keep its uninstaller for another try.
  // Returns the held file's path.
  std::wstring FailWithAFileHeldAfterTheUninstaller(const std::wstring& install) {
    MakeTree(install, {L"Uninstall.exe", L"Tallisko.exe"});
    for (const wchar_t* name : {L"assets", L"bin", L"locales", L"web", L"zh-CN"}) {
      MakeTree(install + L"\\" + name, {L"part.bin"});
    }
    const std::wstring held = FileListedAfterTheUninstaller(install);
    EXPECT_FALSE(held.empty()) << "the uninstaller is listed last: nothing to show";
    win::UniqueHandle lock = win::FromFileHandle(
        CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(lock);
    const auto got = Clean(install);
    EXPECT_EQ(got.back().code, kDeployCleanFailed);
    EXPECT_TRUE(Exists(install + L"\\Uninstall.exe")) << "the uninstaller stays for another try";
    return held;
  }

  MessageCollector window_;
};
