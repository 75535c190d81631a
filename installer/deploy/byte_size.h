// Byte counts as short texts for the window: "5 GB", "1023 KB", "-5 B".
#pragma once

#include <cstdint>
#include <string>

// The largest unit (TB, GB, MB, KB, B, each 1024 times the next) of which `bytes` holds at least
// one, with the whole count of that unit (fraction dropped). Counts below 1024, negative ones
// included, are given in B.
std::wstring FormatByteSize(std::int64_t bytes);
