/*
 * Turns running byte counts into progress records, keeping the time and count of the last speed
 * record so the next speed covers just the interval between them.
 */
#include "deploy/transfer_progress.h"

#include "deploy/transfer_texts.h"

void TransferProgress::Reset() {
  last_report_.reset();
  last_count_ = 0;
}

std::unique_ptr<DeployProgressRecord> TransferProgress::Update(std::int64_t total, std::int64_t count,
                                                               Clock::time_point now) {
  if (total == 0) return nullptr;
  auto record = std::make_unique<DeployProgressRecord>();
  record->percent = static_cast<std::int32_t>(static_cast<double>(count) / static_cast<double>(total) * 50.0);
  if (count == total) return record;

  if (!last_report_) last_report_ = now;
  // Past this line at least 0.1 s has elapsed, so the speed's divisor is never zero.
  if (now - *last_report_ < kInterval) return nullptr;

  const double elapsed = std::chrono::duration<double>(now - *last_report_).count();
  const double bytes = static_cast<double>(static_cast<std::uint64_t>(count - last_count_));
  last_count_ = count;
  const double speed = bytes / elapsed;
  record->first = FormatTransferSpeed(speed);
  // When no bytes arrived, the speed is 0 and the quotient infinite, which FormatRemainingTime
  // turns into "0秒".
  record->second = FormatRemainingTime(static_cast<double>(total - count) / speed);
  last_report_ = now;
  return record;
}
