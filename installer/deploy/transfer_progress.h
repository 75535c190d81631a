// What the download reports while bytes arrive: a record at most every 100 ms with the percent
// (0 to 50), the speed since the last record and the time left, plus one whenever the count
// reaches the total.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "deploy/deploy_progress.h"

class TransferProgress {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{100};

  // Forgets the previous download: no report time, byte count 0.
  void Reset();

  // The record to post for `count` of `total` bytes at time `now`, or null when there is nothing to
  // post: the total is not known yet (0), or less than kInterval passed since the last record with
  // a speed. The first call that gets that far only starts the clock. At count == total the record
  // has percent 50 and both texts empty, and the clock and byte count stay as they were.
  std::unique_ptr<DeployProgressRecord> Update(std::int64_t total, std::int64_t count, Clock::time_point now);

 private:
  std::optional<Clock::time_point> last_report_;
  std::int64_t last_count_ = 0;
};
