// Posting a worker's final code: it arrives, and a window that is gone or a stop never holds the
// worker. (Windows keeps at most 10,000 posted messages in a queue and refuses more; Wine 8 has no
// such limit, measured with 200,000 posts, so the retry itself cannot be made to run here.)
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "deploy/deploy_progress.h"
#include "message_collector.h"

namespace {

TEST(FinalDeployProgress, ArrivesWithItsRecordAndNeverWaitsForAWindowThatIsGone) {
  std::atomic<bool> stop{false};
  MessageCollector window;
  auto record = std::make_unique<DeployProgressRecord>();
  record->percent = 100;
  record->second = L"清理完成";
  ASSERT_TRUE(PostFinalDeployProgress(window.hwnd(), kDeployCleanDone, std::move(record), stop));
  ASSERT_TRUE(window.WaitForFinal(0, 5000));
  EXPECT_EQ(window.messages().back().second, L"清理完成");

  HWND gone = nullptr;
  {
    MessageCollector closed;
    gone = closed.hwnd();
  }
  EXPECT_FALSE(PostFinalDeployProgress(gone, kDeployCleanFailed, std::make_unique<DeployProgressRecord>(), stop));
  stop = true;
  EXPECT_FALSE(PostFinalDeployProgress(gone, kDeployDownloadFailed, nullptr, stop));
}

}  // namespace
