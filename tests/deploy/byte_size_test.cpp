/*
 * Checks FormatByteSize on both sides of each unit boundary: 1048575 gives 1023 KB because the
 * fraction is cut, not rounded, and 1048576 gives 1 MB. Sizes beyond TB stay in TB, and negative
 * ones in bytes.
 */
#include <gtest/gtest.h>

#include "deploy/byte_size.h"

namespace {

TEST(FormatByteSize, EachUnitStartsAtItsPowerOfTwoAndDropsTheFraction) {
  struct Case {
    std::int64_t bytes;
    const wchar_t* text;
  };
  for (const Case& c : {Case{0, L"0 B"}, Case{1023, L"1023 B"}, Case{1024, L"1 KB"}, Case{1048575, L"1023 KB"},
                        Case{1048576, L"1 MB"}, Case{1073741823, L"1023 MB"}, Case{1073741824, L"1 GB"},
                        Case{5368709120, L"5 GB"}, Case{1099511627775, L"1023 GB"}, Case{1099511627776, L"1 TB"},
                        Case{INT64_MAX, L"8388607 TB"}, Case{-5, L"-5 B"}, Case{INT64_MIN, L"-9223372036854775808 B"}}) {
    EXPECT_EQ(FormatByteSize(c.bytes), c.text) << c.bytes;
  }
}

}  // namespace
