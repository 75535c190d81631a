/*
 * Checks four text formatters against tables of inputs and exact strings. Many inputs sit on or
 * just beside a unit boundary, where a changed comparison or rounding would show first. The two
 * time formatters differ on purpose in which units they print, so their tables are not
 * interchangeable.
 */
#include <gtest/gtest.h>

#include <limits>

#include "deploy/transfer_texts.h"

namespace {

// The unit is chosen before rounding: 1048575 is still below 1 MiB, so it prints as 1024.00 KB/s.
TEST(TransferTexts, SpeedUsesTheLargestUnitReachedWithTwoDecimals) {
  struct Case {
    double speed;
    const wchar_t* text;
  };
  for (const Case& c : {Case{0, L"0.00 Bytes/s"}, Case{1023.5, L"1023.50 Bytes/s"}, Case{1024, L"1.00 KB/s"},
                        Case{1536, L"1.50 KB/s"}, Case{1048575, L"1024.00 KB/s"}, Case{1048576, L"1.00 MB/s"},
                        Case{1073741823, L"1024.00 MB/s"}, Case{1073741824, L"1.00 GB/s"},
                        Case{3.0 * 1073741824, L"3.00 GB/s"}}) {
    EXPECT_EQ(FormatTransferSpeed(c.speed), c.text) << c.speed;
  }
}

// Fractions of a second are cut, and zero units below the largest stay. Hours never turn into
// days: 360061 s is 100 hours, 1 minute, 1 second. Infinity and NaN give zero seconds.
TEST(TransferTexts, RemainingTimeShowsTheLargestUnitAndTheSmallerOnes) {
  struct Case {
    double seconds;
    const wchar_t* text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c : {Case{3725, L"1小时 2分钟 5秒"}, Case{3600, L"1小时 0分钟 0秒"}, Case{125, L"2分钟 5秒"},
                        Case{60, L"1分钟 0秒"}, Case{59.9, L"59秒"}, Case{1, L"1秒"}, Case{0.5, L"0秒"}, Case{0, L"0秒"},
                        Case{inf, L"0秒"}, Case{std::numeric_limits<double>::quiet_NaN(), L"0秒"},
                        Case{360000.0 + 61, L"100小时 1分钟 1秒"}}) {
    EXPECT_EQ(FormatRemainingTime(c.seconds), c.text) << c.seconds;
  }
}

// The input already counts kilobytes, so 1024 is 1 MB/s. From 1 << 30 on, the text returns to
// plain kilobytes.
TEST(TransferTexts, ByteRateInKilobytesPerSecond) {
  struct Case {
    std::uint64_t rate;
    const wchar_t* text;
  };
  for (const Case& c : {Case{0, L"0KB/s"}, Case{1023, L"1023KB/s"}, Case{1024, L"1.00MB/s"}, Case{1536, L"1.50MB/s"},
                        Case{(1u << 20) - 1, L"1024.00MB/s"}, Case{1u << 20, L"1.00GB/s"},
                        Case{1u << 30, L"1073741824KB/s"}, Case{UINT64_MAX, L"18446744073709551615KB/s"}}) {
    EXPECT_EQ(FormatByteRate(c.rate).str(), c.text) << c.rate;
  }
}

// A zero second unit is dropped, and anything smaller is cut: 3659 s is 1 hour, 0 minutes, 59
// seconds and prints as 1 hour. Zero seconds give an empty text.
TEST(TransferTexts, DurationInItsTwoLargestUnits) {
  struct Case {
    std::uint64_t seconds;
    const wchar_t* text;
  };
  for (const Case& c : {Case{0, L""}, Case{59, L"59秒"}, Case{60, L"1分钟"}, Case{65, L"1分钟5秒"}, Case{120, L"2分钟"},
                        Case{3600, L"1小时"}, Case{3659, L"1小时"}, Case{3725, L"1小时2分钟"},
                        Case{86400, L"1天"}, Case{86400 + 3599, L"1天"}, Case{90061, L"1天1小时"},
                        Case{10 * 86400 + 23 * 3600, L"10天23小时"}}) {
    EXPECT_EQ(FormatDuration(c.seconds).str(), c.text) << c.seconds;
  }
}

}  // namespace
