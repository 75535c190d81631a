// The clean worker pointed at folders that are no install folder of the product: the root of the
// drive, the Windows folder, the profiles, Temp, ... A regression here would delete them, so this
// program runs in a throwaway copy of the Wine prefix of its own (fixture deploy_throwaway_prefix),
// never in the prefix that the other tests use.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include "clean_fixture.h"
#include "product_process.h"
#include "system/special_folders.h"

namespace {

// A wrong folder on the command line: nothing stopped, nothing deleted, the uninstall fails.
TEST_F(CleanWorkerTest, AFolderThatIsNotAnInstallFolderIsLeftWholeWithEverythingElse) {
  wchar_t windows_folder[MAX_PATH];
  GetWindowsDirectoryW(windows_folder, MAX_PATH);
  ASSERT_TRUE(Exists(std::wstring(windows_folder) + L"\\tallisko-throwaway-prefix"))
      << "runs only in the throwaway prefix that tests/support/throwaway-prefix.sh makes";
  ProductProcess running(FreshFolder(L"clean-running") + L"\\Tallisko.exe");
  ASSERT_TRUE(running.started());
  MakeTree(LocalAppData(L"Tallisko"), {L"settings.json"});

  const std::wstring no_uninstaller = FreshFolder(L"clean-no-uninstaller");
  MakeTree(no_uninstaller, {L"data.txt"});
  const std::wstring a_file = no_uninstaller + L"\\data.txt";
  std::vector<std::wstring> unsafe = {no_uninstaller, a_file, FreshFolder(L"clean-empty")};
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  for (const std::wstring& special :
       {std::wstring(L"C:\\"), std::wstring(windows), GetSpecialFolderPath(CSIDL_PROGRAM_FILESX86),
        GetSpecialFolderPath(CSIDL_PROFILE), GetSpecialFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY),
        std::wstring(temp), ShellFolder(CSIDL_PROFILE).substr(0, ShellFolder(CSIDL_PROFILE).rfind(L'\\')),
        std::wstring(windows) + L"\\"}) {
    ASSERT_FALSE(special.empty());
    unsafe.push_back(special);
  }

  for (const std::wstring& folder : unsafe) {
    const bool is_folder = GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY;
    std::wstring uninstaller, marker;
    if (is_folder && folder.find(L"clean-") == std::wstring::npos) {
      std::wstring base = folder.back() == L'\\' ? folder.substr(0, folder.size() - 1) : folder;
      uninstaller = base + L"\\Uninstall.exe";
      marker = base + L"\\TalliskoTest-marker.txt";
      ASSERT_TRUE(WriteFile(uninstaller, "u")) << testenv::Utf8(uninstaller);
      ASSERT_TRUE(WriteFile(marker, "m"));
    }
    const size_t before = window_.messages().size();
    Clean(folder);
    std::vector<int> codes;
    for (size_t i = before; i < window_.messages().size(); ++i) codes.push_back(window_.messages()[i].code);
    EXPECT_EQ(codes, (std::vector<int>{kDeployCleaning, kDeployCleanFailed})) << testenv::Utf8(folder);
    EXPECT_TRUE(Exists(folder)) << testenv::Utf8(folder);
    if (!marker.empty()) {
      EXPECT_TRUE(Exists(marker)) << testenv::Utf8(folder);
      DeleteFileW(marker.c_str());
      DeleteFileW(uninstaller.c_str());
    }
  }
  EXPECT_TRUE(Exists(a_file));
  EXPECT_TRUE(Exists(LocalAppData(L"Tallisko\\settings.json")));
  EXPECT_FALSE(running.Ended()) << "no product was stopped";
}

}  // namespace
