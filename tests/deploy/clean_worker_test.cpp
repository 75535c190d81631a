// The clean worker through the deploy manager: what it deletes, what it must leave, and what it
// posts, on the real folders of this Wine prefix.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "clean_fixture.h"
#include "deploy/uninstall_targets.h"
#include "product_process.h"
#include "system/directory_entries.h"
#include "system/special_folders.h"

namespace {

TEST_F(CleanWorkerTest, ProgressRunsOverAllFoldersTogetherAndEndsInSuccess) {
  MakeTree(LocalAppData(L"dorvask"), {L"a.txt", L"b.txt", L"cache\\c.bin", L"cache\\deeper\\d.bin"});
  const std::wstring install = FreshFolder(L"clean-progress");
  MakeTree(install, {L"Uninstall.exe", L"Tallisko.exe", L"lib\\1.dll", L"lib\\2.dll", L"lib\\3.dll", L"readme.txt"});
  CreateDirectoryW((install + L"\\empty").c_str(), nullptr);

  auto got = Clean(install);
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got.front().code, kDeployCleaning);
  EXPECT_FALSE(got.front().has_record) << "the first message has no record";
  std::vector<int> percents;
  for (size_t i = 1; i + 1 < got.size(); ++i) {
    EXPECT_EQ(got[i].code, kDeployCleaning);
    EXPECT_EQ(got[i].first, L"清理中...");
    EXPECT_EQ(got[i].second, L"请勿关闭");
    percents.push_back(got[i].percent);
  }
  EXPECT_EQ(percents, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  const PostedMessage& last = got.back();
  EXPECT_EQ(last.code, kDeployCleanDone);
  EXPECT_EQ(last.percent, 100);
  EXPECT_EQ(last.first, L"完成");
  EXPECT_EQ(last.second, L"清理完成");
  EXPECT_FALSE(Exists(install));
  EXPECT_FALSE(Exists(LocalAppData(L"dorvask")));
}

TEST_F(CleanWorkerTest, AMissingFolderStartsNothing) {
  auto got = Clean(testenv::OutDir() + L"\\clean-no-such-folder", kDeployCleanFailed);
  window_.Drain(300);
  EXPECT_TRUE(window_.messages().empty());
}

TEST_F(CleanWorkerTest, ALockedFileFailsItsFolderAndTheOthersStillGo) {
  MakeTree(LocalAppData(L"Tallisko"), {L"sub\\locked.txt", L"sub\\other.txt"});
  const std::wstring install = FreshFolder(L"clean-locked");
  MakeTree(install, {L"Uninstall.exe", L"Tallisko.exe"});
  const std::wstring locked = LocalAppData(L"Tallisko\\sub\\locked.txt");
  HANDLE lock = CreateFileW(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);

  auto got = Clean(install);
  CloseHandle(lock);
  EXPECT_EQ(got.back().code, kDeployCleanFailed);
  EXPECT_TRUE(got.back().has_record);
  EXPECT_TRUE(Exists(locked));
  EXPECT_FALSE(Exists(install + L"\\Tallisko.exe")) << "a later folder is still emptied";
  EXPECT_TRUE(Exists(install + L"\\Uninstall.exe"))
      << "the uninstall failed: its entry stays, and so does the uninstaller it names";
}

// Progress is posted only when its percent moves: the bar looks the same, and an uninstall of many
// thousand files cannot fill the window's message queue.
TEST_F(CleanWorkerTest, ProgressIsPostedOnlyWhenItsPercentMoves) {
  const std::wstring install = FreshFolder(L"clean-many");
  MakeTree(install, {L"Uninstall.exe"});
  for (int i = 0; i < 349; ++i) ASSERT_TRUE(WriteFile(install + L"\\f" + std::to_wstring(i) + L".txt", "x"));
  auto got = Clean(install);
  ASSERT_EQ(got.back().code, kDeployCleanDone);
  std::vector<int> percents;
  for (const PostedMessage& m : got) {
    if (m.code == kDeployCleaning && m.has_record) percents.push_back(m.percent);
  }
  ASSERT_FALSE(percents.empty());
  EXPECT_TRUE(std::adjacent_find(percents.begin(), percents.end(), std::greater_equal<int>()) == percents.end())
      << "each record moves the bar forward";
  EXPECT_EQ(percents.front(), 0) << "1 of 350 files";
  EXPECT_EQ(percents.back(), 100);
  EXPECT_GE(percents.size(), 99u) << "every percent the bar passes is shown";
}

// A failed uninstall must leave the uninstaller in place, so that the user can start it again from
// the list of programs once the file is free.
TEST_F(CleanWorkerTest, AFailedUninstallKeepsTheUninstallerAndCanBeRetried) {
  const std::wstring install = FreshFolder(L"clean-retry");
  const std::wstring held = FailWithAFileHeldAfterTheUninstaller(install);
  EXPECT_TRUE(Exists(held));

  const auto got = Clean(install);
  EXPECT_EQ(got.back().code, kDeployCleanDone);
  EXPECT_FALSE(Exists(install));
}

// A folder picked for the install where the product keeps its per-user data (the profile, the
// local application data) is that per-user folder too: it still goes once, last, its uninstaller
// kept while anything else is left, and the bar still reaches its end.
TEST_F(CleanWorkerTest, AnInstallFolderThatIsAlsoAPerUserFolderGoesOnceAndLast) {
  for (const std::wstring& install : {LocalAppData(L"Tallisko"), ShellFolder(CSIDL_PROFILE) + L"\\Tallisko"}) {
    SCOPED_TRACE(testenv::Utf8(install));
    FailWithAFileHeldAfterTheUninstaller(install);

    const size_t before = window_.messages().size();
    const auto got = Clean(install);
    EXPECT_EQ(got.back().code, kDeployCleanDone);
    EXPECT_FALSE(Exists(install));
    int last_percent = -1;
    for (size_t i = before; i < got.size(); ++i) {
      if (got[i].code == kDeployCleaning && got[i].has_record) last_percent = got[i].percent;
    }
    EXPECT_EQ(last_percent, 100) << "each file counted once";
  }
}

// The same for an install folder picked inside such a per-user folder ("Tallisko" in the local
// application data, picked as the place to install into): that per-user folder goes after it.
TEST_F(CleanWorkerTest, AnInstallFolderInsideAPerUserFolderKeepsItsUninstallerForAnotherTry) {
  const std::wstring install = LocalAppData(L"Tallisko\\Tallisko");
  MakeTree(LocalAppData(L"Tallisko"), {L"settings.json"});
  FailWithAFileHeldAfterTheUninstaller(install);
  EXPECT_TRUE(Exists(LocalAppData(L"Tallisko\\settings.json"))) << "it waits for the install folder";
  const auto got = Clean(install);
  EXPECT_EQ(got.back().code, kDeployCleanDone);
  EXPECT_FALSE(Exists(LocalAppData(L"Tallisko")));
}

// The tree made from the Linux side by tests/support/make-link-tree.sh: a folder link inside the
// install folder. Wine shows it as a link but cannot remove it, so the uninstall fails; what the
// links point to must survive.
TEST_F(CleanWorkerTest, LinksInsideTheInstallFolderAreNeverFollowed) {
  const std::wstring root = testenv::BuildDir() + L"\\test-links\\deploy";
  ASSERT_TRUE(Exists(root + L"\\tree\\inner\\folder-link")) << "made by the deploy.link-tree fixture";
  auto got = Clean(root + L"\\tree");
  EXPECT_EQ(got.back().code, kDeployCleanFailed);
  EXPECT_EQ(testenv::ReadFileBytes(root + L"\\outside\\keep.txt"), "keep\n");
  EXPECT_EQ(testenv::ReadFileBytes(root + L"\\outside\\sub\\deep.txt"), "deep\n");
}

// A link given as the install folder goes as a link, never through it; under Wine it cannot be
// removed, so the uninstall fails.
TEST_F(CleanWorkerTest, AnInstallFolderThatIsALinkIsNeverFollowed) {
  const std::wstring root = testenv::BuildDir() + L"\\test-links\\deploy";
  ASSERT_TRUE(GetFileAttributesW((root + L"\\install-link").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
  auto got = Clean(root + L"\\install-link");
  EXPECT_EQ(got.back().code, kDeployCleanFailed);
  EXPECT_EQ(testenv::ReadFileBytes(root + L"\\linked-install\\app.dat"), "app\n");
  EXPECT_TRUE(Exists(root + L"\\linked-install\\Uninstall.exe"));
}

TEST_F(CleanWorkerTest, TheRunningProductIsStoppedSoItsFilesCanGo) {
  const std::wstring install = FreshFolder(L"clean-stop-product");
  MakeTree(install, {L"Uninstall.exe"});
  ProductProcess product(install + L"\\bin\\Tallisko.exe");
  ASSERT_TRUE(product.started());
  auto got = Clean(install);
  EXPECT_EQ(got.back().code, kDeployCleanDone);
  EXPECT_TRUE(product.Ended());
  EXPECT_EQ(product.ExitCode(), 0u);
  EXPECT_FALSE(Exists(install));
}

TEST_F(CleanWorkerTest, ARelativeFolderMeansTheFolderWhereItWasGiven) {
  FreshFolder(L"clean-relative");
  MakeTree(testenv::OutDir() + L"\\clean-relative", {L"Uninstall.exe", L"x.txt"});
  ASSERT_TRUE(SetCurrentDirectoryW(testenv::OutDir().c_str()));
  auto got = Clean(L"clean-relative");
  EXPECT_EQ(got.back().code, kDeployCleanDone);
  EXPECT_FALSE(Exists(testenv::OutDir() + L"\\clean-relative"));
  wchar_t cwd[MAX_PATH], temp[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, cwd);
  GetTempPathW(MAX_PATH, temp);
  EXPECT_EQ(std::wstring(cwd) + L"\\", temp) << "the worker works from the temporary folder";
}

TEST_F(CleanWorkerTest, StartCleanWhileUnpackingStopsTheDownloadFirst) {
  const std::wstring install = FreshFolder(L"clean-while-unpacking");
  MakeTree(install, {L"Uninstall.exe"});
  ASSERT_EQ(Manager()->StartDownload(testenv::ServerUrl("/files/Tallisko-many.zip"), install, window_.hwnd()),
            kDeployProgress);
  ASSERT_TRUE(window_.WaitUntil([](const auto& all) {
    return std::any_of(all.begin(), all.end(), [](const PostedMessage& m) { return m.second == L"请稍候"; });
  }));
  ASSERT_EQ(Manager()->StartClean(install, window_.hwnd()), kDeployCleaning);
  ASSERT_TRUE(window_.WaitUntil([](const auto& all) {
    return std::any_of(all.begin(), all.end(),
                       [](const PostedMessage& m) { return m.code == kDeployCleanDone || m.code == kDeployCleanFailed; });
  }));
  const auto& got = window_.messages();
  std::vector<int> finals;
  size_t unzip_failed = 0, first_clean = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    if (IsFinalDeployCode(got[i].code)) finals.push_back(got[i].code);
    if (got[i].code == kDeployUnzipFailed) unzip_failed = i;
    if (got[i].code == kDeployCleaning && first_clean == 0) first_clean = i;
  }
  EXPECT_EQ(finals, (std::vector<int>{kDeployUnzipFailed, kDeployCleanDone}));
  EXPECT_LT(unzip_failed, first_clean) << "the download ends before the clean-up begins";
  EXPECT_FALSE(got[first_clean].has_record);
  EXPECT_FALSE(Exists(install));
}

TEST(UninstallTargets, PerUserFoldersInOrderThenTheInstallFolder) {
  std::vector<std::wstring> expected = PerUserFolders();
  expected.push_back(L"D:\\Apps\\Tallisko");
  EXPECT_EQ(UninstallTargets(L"D:\\Apps\\Tallisko"), expected);
}

}  // namespace
