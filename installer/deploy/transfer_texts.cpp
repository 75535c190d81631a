/*
 * Formats transfer speeds and times as display text, each function working from its argument
 * alone. The two std::wstring functions take floating-point bytes per second and seconds, while
 * the two SStringW ones take whole kilobytes per second and seconds.
 */
#include "deploy/transfer_texts.h"

#include <fmt/xchar.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

std::wstring FormatTransferSpeed(double s) {
  constexpr double kKB = 1024.0, kMB = 1048576.0, kGB = 1073741824.0;
  if (s >= kGB) return fmt::format(L"{:.2f} GB/s", s / kGB);
  if (s >= kMB) return fmt::format(L"{:.2f} MB/s", s / kMB);
  if (s >= kKB) return fmt::format(L"{:.2f} KB/s", s / kKB);
  return fmt::format(L"{:.2f} Bytes/s", s);
}

std::wstring FormatRemainingTime(double r) {
  // No speed gives an endless time; like any time below a second it reads as nothing left.
  if (!std::isfinite(r) || r < 1) return L"0秒";
  r = std::min(r, 9.2e18);  // whole seconds must fit the integer arithmetic below
  // For 3725.9, h is 1, m is 125.9 / 60 cut to 2, and s is 3725 % 60 = 5.
  const auto h = static_cast<std::int64_t>(r / 3600);
  const auto m = static_cast<std::int64_t>((r - static_cast<double>(h) * 3600) / 60);
  const auto s = static_cast<std::int64_t>(r) % 60;
  if (h > 0) return fmt::format(L"{}小时 {}分钟 {}秒", h, m, s);
  if (m > 0) return fmt::format(L"{}分钟 {}秒", m, s);
  if (s > 0) return fmt::format(L"{}秒", s);
  return L"0秒";
}

SOUI::SStringW FormatByteRate(std::uint64_t rate) {
  SOUI::SStringW text;
  // The rate is already in kilobytes, so 1024 means one megabyte: 1536 gives "1.50MB/s".
  if (rate >= 1024 && rate < (std::uint64_t{1} << 20)) {
    text.Format(L"%0.2fMB/s", static_cast<double>(rate) / 1024);
  } else if (rate >= (std::uint64_t{1} << 20) && rate < (std::uint64_t{1} << 30)) {
    text.Format(L"%0.2fGB/s", static_cast<double>(rate) / (1 << 20));
  } else {
    text.Format(L"%I64uKB/s", rate);
  }
  return text;
}

SOUI::SStringW FormatDuration(std::uint64_t seconds) {
  SOUI::SStringW text;
  if (seconds == 0) return text;
  const std::uint64_t days = seconds / 86400;
  if (days > 0) {
    text.Format(L"%I64u天", days);
    // Minutes and seconds are dropped once there are days: 90061 gives "1天1小时", and 86460 just
    // "1天".
    const std::uint64_t rest = seconds % 86400;
    if (rest >= 3600) text.AppendFormat(L"%I64u小时", rest / 3600);
    return text;
  }
  const std::uint64_t hours = seconds / 3600;
  if (hours > 0) {
    text.Format(L"%I64u小时", hours);
    // Leftover seconds are dropped here: 3605 has 5 / 60 = 0 minutes and gives "1小时".
    const std::uint64_t minutes = seconds % 3600 / 60;
    if (minutes != 0) text.AppendFormat(L"%I64u分钟", minutes);
    return text;
  }
  const std::uint64_t minutes = seconds / 60, rest = seconds % 60;
  if (minutes > 0) text.Format(L"%I64u分钟", minutes);
  // Appends to the minutes, or to a still empty text: 65 gives "1分钟5秒", 120 stays "2分钟".
  if (rest > 0 || minutes == 0) text.AppendFormat(L"%I64u秒", rest);
  return text;
}
