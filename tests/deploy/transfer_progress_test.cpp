// Download progress records: percent, throttle, speed and time left, driven by a fake clock.
#include <gtest/gtest.h>

#include "deploy/transfer_progress.h"

namespace {

using namespace std::chrono_literals;
using Clock = TransferProgress::Clock;

// Flat copy of one optional record. When `posted` is false the other fields are only zero and
// empty.
struct Post {
  bool posted;
  int percent;
  std::wstring first, second;
};

Post Step(TransferProgress& p, std::int64_t total, std::int64_t count, Clock::time_point at) {
  auto r = p.Update(total, count, at);
  if (!r) return {false, 0, {}, {}};
  return {true, r->percent, r->first.str(), r->second.str()};
}

TEST(TransferProgress, UnknownTotalPostsNothing) {
  TransferProgress p;
  // An hour past the epoch keeps t0 distinct from a default-constructed time_point.
  const auto t0 = Clock::time_point{} + 1h;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Step(p, 0, i * 1000, t0 + i * 1s).posted);
}

TEST(TransferProgress, FirstCallStartsTheClockAndLaterOnesAreThrottledTo100Ms) {
  TransferProgress p;
  const auto t0 = Clock::time_point{} + 1h;
  const std::int64_t total = 10 * 1048576;
  EXPECT_FALSE(Step(p, total, 0, t0).posted) << "the first call only starts the clock";
  EXPECT_FALSE(Step(p, total, 1000, t0 + 99ms).posted);
  // 1 MiB in 100 ms: 10 MiB/s, 9 MiB left: 0.9 s.
  Post a = Step(p, total, 1048576, t0 + 100ms);
  ASSERT_TRUE(a.posted) << "exactly 100 ms is enough";
  // The download fills only half of the scale: 1 of 10 MiB is a tenth of 50. The 0.9 s left is cut
  // to 0, not rounded up.
  EXPECT_EQ(a.percent, 5);
  EXPECT_EQ(a.first, L"10.00 MB/s");
  EXPECT_EQ(a.second, L"0秒");
  EXPECT_FALSE(Step(p, total, 2 * 1048576, t0 + 150ms).posted) << "the interval counts from the last record";
  // 2 MiB more in 2 s since the last record: 1 MiB/s, 7 MiB left: 7 s.
  Post b = Step(p, total, 3 * 1048576, t0 + 2100ms);
  ASSERT_TRUE(b.posted);
  EXPECT_EQ(b.percent, 15);
  EXPECT_EQ(b.first, L"1.00 MB/s");
  EXPECT_EQ(b.second, L"7秒");
}

TEST(TransferProgress, ReachingTheTotalPostsFiftyWithEmptyTextsEveryTime) {
  TransferProgress p;
  const auto t0 = Clock::time_point{} + 1h;
  const std::int64_t total = 3000;
  for (int i = 0; i < 3; ++i) {
    Post done = Step(p, total, total, t0 + i * 1ms);
    ASSERT_TRUE(done.posted);
    EXPECT_EQ(done.percent, 50);
    EXPECT_TRUE(done.first.empty());
    EXPECT_TRUE(done.second.empty());
  }
  // The records at the total neither started the clock nor moved the byte count.
  EXPECT_FALSE(Step(p, total, 1500, t0 + 1s).posted);
  Post half = Step(p, total, 1500, t0 + 2s);
  ASSERT_TRUE(half.posted);
  EXPECT_EQ(half.percent, 25);
  // 1500 bytes in the second since the clock started: 1500 / 1024 = 1.46 KB/s, and the other 1500
  // bytes need 1 s. A byte count already moved to 3000 would give no such speed.
  EXPECT_EQ(half.first, L"1.46 KB/s");
  EXPECT_EQ(half.second, L"1秒");
  Post still = Step(p, total, 1500, t0 + 3s);
  ASSERT_TRUE(still.posted);
  EXPECT_EQ(still.first, L"0.00 Bytes/s") << "no byte since the last record";
  EXPECT_EQ(still.second, L"0秒") << "no speed gives no time";
}

TEST(TransferProgress, PercentIsTruncatedAndSlowSpeedsGiveHours) {
  TransferProgress p;
  const auto t0 = Clock::time_point{} + 1h;
  const std::int64_t total = 3 * 3600 * 1000 + 1000;  // at 1000 B/s: 3 h left after the first second
  // The result is ignored because this call only starts the clock for the next one.
  Step(p, total, 0, t0);
  Post a = Step(p, total, 1000, t0 + 1s);
  ASSERT_TRUE(a.posted);
  // 1000 of 10801000 bytes is about 0.005 on the scale of 50, cut to 0. The 10800000 bytes left at
  // 1000 B/s take 10800 s, exactly 3 hours, and the zero minutes and seconds are still shown.
  EXPECT_EQ(a.percent, 0);
  EXPECT_EQ(a.first, L"1000.00 Bytes/s");
  EXPECT_EQ(a.second, L"3小时 0分钟 0秒");
  // Total and count both shrink here. The percent follows this call's two numbers alone, whatever
  // was reported before.
  Post b = Step(p, 3, 2, t0 + 2s);  // 2/3 of 50 = 33.3
  EXPECT_EQ(b.percent, 33);
}

TEST(TransferProgress, ResetStartsANewDownloadFromScratch) {
  TransferProgress p;
  const auto t0 = Clock::time_point{} + 1h;
  Step(p, 1000, 0, t0);
  ASSERT_TRUE(Step(p, 1000, 500, t0 + 1s).posted);
  p.Reset();
  EXPECT_FALSE(Step(p, 1000, 100, t0 + 1h).posted) << "an hour-old report time would be used after no reset";
  Post a = Step(p, 1000, 200, t0 + 1h + 1s);
  ASSERT_TRUE(a.posted);
  // The 100 bytes of the call that started the clock are not taken as a base: 200 bytes in 1 s
  // give 200, not 100.
  EXPECT_EQ(a.first, L"200.00 Bytes/s") << "bytes count from 0 again";
}

}  // namespace
