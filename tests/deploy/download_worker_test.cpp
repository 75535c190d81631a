// The download worker through the deploy manager, against the loopback package server and its
// faults, with a message-only window collecting what is posted.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "deploy/deploy_manager.h"
#include "deploy/deploy_progress.h"
#include "folders.h"
#include "message_collector.h"
#include "test_env.h"

namespace {

VideViduDeployManager* Manager() { return VideViduDeployManager::Instance(); }

std::string Url(const std::string& path, int port = 8443) { return testenv::ServerUrl(path, port); }

// The codes of a finished run, checked to hold exactly one final code, at the end.
int FinalCode(const MessageCollector& window) {
  const std::vector<int> codes = window.Codes();
  const auto finals = std::count_if(codes.begin(), codes.end(), IsFinalDeployCode);
  EXPECT_EQ(finals, 1) << "exactly one final code";
  return codes.empty() ? -1 : codes.back();
}

// Stops the running download and says whether the stop ended it in well under the client's own
// stall limit (60 s without a byte). The peer's stalling faults hold the connection for 120 s, so
// a stop that did nothing would be seen here, not hidden by the stall limit giving up.
bool StopEndsTheTransfer() {
  constexpr auto kLimit = std::chrono::seconds(20);
  const auto start = std::chrono::steady_clock::now();
  Manager()->StopDownload();
  return std::chrono::steady_clock::now() - start < kLimit;
}

bool IsUnpackRecord(const PostedMessage& m) {
  return m.code == kDeployProgress && m.has_record && m.first == L"解压中..." && m.second == L"请稍候";
}

TEST(DownloadWorker, InstallsThePackageWithProgressIntoALatinFolder) {
  const std::wstring folder = FreshFolder(L"dl-Programme Été");
  MessageCollector window;
  ASSERT_EQ(Manager()->StartDownload(Url(testenv::kPackagePath), folder, window.hwnd()), kDeployProgress);
  ASSERT_TRUE(window.WaitForFinal());
  ASSERT_EQ(FinalCode(window), kDeployDone);

  const auto& all = window.messages();
  const PostedMessage& done = all.back();
  EXPECT_TRUE(done.has_record);
  EXPECT_EQ(done.percent, 100);
  EXPECT_EQ(done.first, L"0 KB/s");
  EXPECT_EQ(done.second, L"完成");

  std::vector<int> transfer, unpack;
  bool reached_total = false;
  for (size_t i = 0; i + 1 < all.size(); ++i) {
    const PostedMessage& m = all[i];
    ASSERT_EQ(m.code, kDeployProgress);
    ASSERT_TRUE(m.has_record);
    if (IsUnpackRecord(m)) {
      unpack.push_back(m.percent);
    } else {
      EXPECT_TRUE(unpack.empty()) << "the transfer's records come before the unpack's";
      transfer.push_back(m.percent);
      if (m.percent == 50 && m.first.empty() && m.second.empty()) reached_total = true;
    }
  }
  EXPECT_TRUE(std::is_sorted(transfer.begin(), transfer.end()));
  EXPECT_TRUE(transfer.empty() || (transfer.front() >= 0 && transfer.back() <= 50));
  EXPECT_TRUE(reached_total) << "a record with 50 and empty texts when the count reaches the total";
  // Eight entries: 12, 25, 37, 50, 62, 75, 87 and 100 percent, halved and moved up by 50.
  EXPECT_EQ(unpack, (std::vector<int>{56, 62, 68, 75, 81, 87, 93, 100}));

  EXPECT_EQ(testenv::ReadFileBytes(folder + L"\\Tallisko.exe"), testenv::ReadFileBytes(StandInProduct()));
  EXPECT_TRUE(Exists(folder + L"\\lib\\plugins\\empty.txt"));
  EXPECT_FALSE(Exists(folder + L"\\Vantor.tmp")) << "the temporary package is deleted";
}

TEST(DownloadWorker, WithoutAKnownLengthOnlyTheUnpackReports) {
  const std::wstring folder = FreshFolder(L"dl-nolength");
  MessageCollector window;
  ASSERT_EQ(Manager()->StartDownload(Url("/fault/nolength/Tallisko.zip"), folder, window.hwnd()), kDeployProgress);
  ASSERT_TRUE(window.WaitForFinal());
  EXPECT_EQ(FinalCode(window), kDeployDone);
  const auto& all = window.messages();
  EXPECT_TRUE(std::all_of(all.begin(), all.end() - 1, IsUnpackRecord));
  EXPECT_TRUE(Exists(folder + L"\\Tallisko.exe"));
}

TEST(DownloadWorker, EveryFailureEndsInItsCodeAndKeepsTheTemporaryFile) {
  struct Case {
    std::string url;
    int code;
    const char* temp;  // what "Vantor.tmp" holds afterwards, when checked
  };
  const std::vector<Case> cases = {
      {Url("/fault/404/x"), kDeployDownloadFailed, "404\n"},
      {Url("/fault/500/x"), kDeployDownloadFailed, "500\n"},
      {Url(testenv::kPackagePath, 8444), kDeployDownloadFailed, ""},  // certificate from an untrusted CA
      {Url(testenv::kPackagePath, 8445), kDeployDownloadFailed, ""},  // certificate for another host
      {Url(testenv::kPackagePath, 8446), kDeployDownloadFailed, ""},  // no server
      {Url("/fault/redirect-http/x"), kDeployDownloadFailed, ""},
      // Schemes beyond http and https are kept out by the request's protocol list itself
      // (https_policy_test): this libcurl knows no other, so no redirect here could show it.
      {Url("/fault/cut/Tallisko.zip"), kDeployUnzipFailed, ""},
      {Url("/fault/reset/Tallisko.zip"), kDeployUnzipFailed, nullptr},
      {Url("/files/Tallisko-wrongpw.zip"), kDeployUnzipFailed, nullptr},
      {Url("/files/Tallisko-damaged.zip"), kDeployUnzipFailed, nullptr},
      {Url("/files/Tallisko-badcrc.zip"), kDeployUnzipFailed, nullptr},
      {Url("/files/Tallisko-escape.zip"), kDeployUnzipFailed, nullptr},
      {Url("/files/Tallisko-absolute.zip"), kDeployUnzipFailed, nullptr},
      {Url("/files/Tallisko-notzip.zip"), kDeployUnzipFailed, nullptr},
      {Url("/fault/redirect-https/Tallisko.zip"), kDeployDone, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::wstring folder = FreshFolder(L"dl-case-" + std::to_wstring(++n)) ;
    MessageCollector window;
    ASSERT_EQ(Manager()->StartDownload(c.url, folder, window.hwnd()), kDeployProgress) << c.url;
    ASSERT_TRUE(window.WaitForFinal()) << c.url;
    EXPECT_EQ(FinalCode(window), c.code) << c.url;
    if (c.code != kDeployDone) {
      EXPECT_TRUE(Exists(folder + L"\\Vantor.tmp")) << c.url;
      EXPECT_FALSE(window.messages().back().has_record) << c.url;
    }
    if (c.temp) {
      EXPECT_EQ(testenv::ReadFileBytes(folder + L"\\Vantor.tmp"), c.temp) << c.url;
    }
  }
  EXPECT_FALSE(Exists(testenv::OutDir() + L"\\escaped.txt"));
  EXPECT_FALSE(Exists(testenv::BuildDir() + L"\\escaped.txt"));
  EXPECT_FALSE(Exists(L"C:\\escaped.txt"));
}

// What a failed install leaves behind must not stand in the way of the next try, and an install
// over an older one replaces its files.
TEST(DownloadWorker, AnotherTryIntoTheSameFolderInstallsOverWhatWasLeft) {
  const std::wstring folder = FreshFolder(L"dl-retry");
  const auto install = [&folder](const std::string& path) {
    MessageCollector window;
    EXPECT_EQ(Manager()->StartDownload(Url(path), folder, window.hwnd()), kDeployProgress);
    EXPECT_TRUE(window.WaitForFinal());
    return FinalCode(window);
  };
  ASSERT_EQ(install("/fault/cut/Tallisko.zip"), kDeployUnzipFailed);
  ASSERT_TRUE(Exists(folder + L"\\Vantor.tmp"));

  ASSERT_EQ(install(testenv::kPackagePath), kDeployDone);
  EXPECT_EQ(testenv::ReadFileBytes(folder + L"\\Tallisko.exe"), testenv::ReadFileBytes(StandInProduct()));
  EXPECT_FALSE(Exists(folder + L"\\Vantor.tmp"));

  ASSERT_TRUE(WriteFile(folder + L"\\Tallisko.exe", "an older version"));
  ASSERT_EQ(install(testenv::kPackagePath), kDeployDone);
  EXPECT_EQ(testenv::ReadFileBytes(folder + L"\\Tallisko.exe"), testenv::ReadFileBytes(StandInProduct()));
  EXPECT_TRUE(Exists(folder + L"\\lib\\plugins\\empty.txt"));
}

TEST(DownloadWorker, AStopBeforeAnyAnswerPostsNothing) {
  const std::wstring folder = FreshFolder(L"dl-silent");
  MessageCollector window;
  ASSERT_EQ(Manager()->StartDownload(Url("/fault/silent/x"), folder, window.hwnd()), kDeployProgress);
  window.Drain(1000);  // the request is out by now, or the stop meets it at its start
  EXPECT_TRUE(StopEndsTheTransfer());
  window.Drain(300);
  EXPECT_TRUE(window.messages().empty());
}

TEST(DownloadWorker, AStopDuringTheTransferPostsUnzipFailed) {
  const std::wstring folder = FreshFolder(L"dl-stall");
  MessageCollector window;
  ASSERT_EQ(Manager()->StartDownload(Url("/fault/stall/Tallisko.zip"), folder, window.hwnd()), kDeployProgress);
  // A progress record shows that the answer's headers arrived.
  ASSERT_TRUE(window.WaitUntil([](const auto& all) { return !all.empty(); }));
  EXPECT_TRUE(StopEndsTheTransfer());
  window.Drain(300);
  EXPECT_EQ(FinalCode(window), kDeployUnzipFailed);
}

TEST(DownloadWorker, AStopDuringTheUnpackPostsUnzipFailed) {
  const std::wstring folder = FreshFolder(L"dl-stop-unpack");
  MessageCollector window;
  ASSERT_EQ(Manager()->StartDownload(Url("/files/Tallisko-many.zip"), folder, window.hwnd()), kDeployProgress);
  ASSERT_TRUE(window.WaitUntil([](const auto& all) { return std::any_of(all.begin(), all.end(), IsUnpackRecord); }));
  Manager()->StopDownload();
  window.Drain(300);
  EXPECT_EQ(FinalCode(window), kDeployUnzipFailed);
  std::vector<int> unpack;
  for (const auto& m : window.messages()) {
    if (IsUnpackRecord(m)) unpack.push_back(m.percent);
  }
  ASSERT_FALSE(unpack.empty());
  EXPECT_LT(unpack.back(), 100) << "stopped before the last of 3,000 entries";
  EXPECT_TRUE(std::adjacent_find(unpack.begin(), unpack.end(), std::greater_equal<int>()) == unpack.end())
      << "a record only when the bar moves, not one per entry";
  EXPECT_TRUE(Exists(folder + L"\\Vantor.tmp"));
  int written = 0;
  for (int i = 0; i < 3000; ++i) written += Exists(folder + L"\\many\\f" + std::to_wstring(10000 + i).substr(1) + L".txt");
  EXPECT_LT(written, 3000);
}

TEST(DownloadWorker, ANewStartWithAMissingFolderStopsTheRunningDownload) {
  const std::wstring folder = FreshFolder(L"dl-replaced");
  MessageCollector window;
  ASSERT_EQ(Manager()->StartDownload(Url("/fault/stall/Tallisko.zip"), folder, window.hwnd()), kDeployProgress);
  ASSERT_TRUE(window.WaitUntil([](const auto& all) { return !all.empty(); }));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Manager()->StartDownload(Url(testenv::kPackagePath), folder + L"\\missing", window.hwnd()),
            kDeployFolderMissing);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20))
      << "the new start stopped the stalled transfer, long before the client's own stall limit";
  window.Drain(500);
  EXPECT_EQ(FinalCode(window), kDeployUnzipFailed) << "the stopped download's code, and nothing after it";
}

// A link placed where the temporary file goes (from the Linux side, fixture deploy_zip_link_tree):
// the elevated download never writes through it.
TEST(DownloadWorker, ALinkInPlaceOfTheTemporaryFileFailsTheDownload) {
  const std::wstring root = testenv::BuildDir() + L"\\test-links\\zip";
  ASSERT_TRUE(Exists(root + L"\\install-tmp-link\\Vantor.tmp"));
  MessageCollector window;
  ASSERT_EQ(Manager()->StartDownload(Url(testenv::kPackagePath), root + L"\\install-tmp-link", window.hwnd()),
            kDeployProgress);
  ASSERT_TRUE(window.WaitForFinal());
  EXPECT_EQ(FinalCode(window), kDeployDownloadFailed);
  EXPECT_EQ(window.messages().size(), 1u) << "nothing was downloaded";
  EXPECT_EQ(testenv::ReadFileBytes(root + L"\\outside\\keep.txt"), "keep\n");
}

TEST(DownloadWorker, ATemporaryFileThatCannotBeMadeFailsTheUnpack) {
  const std::wstring folder = FreshFolder(L"dl-no-temp");
  CreateDirectoryW((folder + L"\\Vantor.tmp").c_str(), nullptr);
  MessageCollector window;
  ASSERT_EQ(Manager()->StartDownload(Url(testenv::kPackagePath), folder, window.hwnd()), kDeployProgress);
  ASSERT_TRUE(window.WaitForFinal());
  EXPECT_EQ(FinalCode(window), kDeployUnzipFailed);
  EXPECT_FALSE(Exists(folder + L"\\Tallisko.exe"));
}

// This process runs with the ANSI code page 1252, which has no form for Chinese names.
TEST(DownloadWorker, AFolderWithoutAnAnsiFormFailsAsADownloadFailure) {
  ASSERT_EQ(GetACP(), 1252u);
  const std::wstring folder = FreshFolder(L"dl-安装");
  MessageCollector window;
  ASSERT_EQ(Manager()->StartDownload(Url(testenv::kPackagePath), folder, window.hwnd()), kDeployProgress);
  ASSERT_TRUE(window.WaitForFinal());
  EXPECT_EQ(FinalCode(window), kDeployDownloadFailed);
  EXPECT_EQ(testenv::ReadFileBytes(folder + L"\\Vantor.tmp"),
            testenv::ReadFileBytes(testenv::PackageDir() + L"\\Tallisko.zip"))
      << "downloaded in full; the unpack could not name the folder";
}

TEST(DownloadWorker, AMissingFolderStartsNothing) {
  MessageCollector window;
  EXPECT_EQ(Manager()->StartDownload(Url(testenv::kPackagePath), testenv::OutDir() + L"\\no-such-folder", window.hwnd()),
            kDeployFolderMissing);
  window.Drain(500);
  EXPECT_TRUE(window.messages().empty());
}

}  // namespace
