// Texts that describe a transfer: speed and remaining time.
#pragma once

#include <cstdint>
#include <string>

#include "kit/sstring.h"

// Bytes per second with two decimals in the largest fitting unit: "1.00 GB/s", "1.50 MB/s",
// "1.00 KB/s", "1023.50 Bytes/s" (thresholds 2^30, 2^20, 1024, each inclusive).
std::wstring FormatTransferSpeed(double bytes_per_second);

// Whole hours, minutes and seconds left: "1小时 2分钟 5秒", "2分钟 5秒", "59秒", and "0秒" when less
// than a second (or nothing) is left.
std::wstring FormatRemainingTime(double seconds);

// Kilobytes per second: "1023KB/s" below 1024, "1.00MB/s" below 2^20, "1.00GB/s" below 2^30, and
// in KB/s again from 2^30 on ("1073741824KB/s").
SOUI::SStringW FormatByteRate(std::uint64_t kilobytes_per_second);

// A duration in its two largest units, without separators: "1天1小时", "1天", "1小时2分钟",
// "2分钟", "59秒", "1分钟5秒"; empty for 0.
SOUI::SStringW FormatDuration(std::uint64_t seconds);
