// Record lines "name,value,extra..." and the kit-string splitters.
#include <gtest/gtest.h>

#include <stdexcept>

#include "scratch_dir.h"
#include "util/file_utils.h"
#include "util/sstring_split.h"
#include "util/text_records.h"

namespace {

std::vector<char> Bytes(const std::string& s) { return std::vector<char>(s.begin(), s.end()); }

// Turns the extra fields into standard strings so that a whole list can be compared at once.
std::vector<std::string> Extra(const TextRecord& r) {
  std::vector<std::string> v;
  for (const auto& s : r.extra) v.push_back(s.str());
  return v;
}

TEST(ParseTextRecords, SkipsEmptyAndShortLinesAndKeepsFieldOrder) {
  // Of the five lines, the empty one and "beta", which has no value field, give no record. In the
  // last line the empty field between two commas is kept, while the comma at the end adds none.
  auto records = ParseTextRecords(Bytes("alpha,7,x,y\r\n\r\nbeta\r\ngamma,-3\r\n ,  +12x,,z,\n"));
  ASSERT_EQ(3u, records.size());
  EXPECT_EQ("alpha", records[0].name.str());
  EXPECT_EQ(7, records[0].value);
  EXPECT_EQ((std::vector<std::string>{"x", "y"}), Extra(records[0]));
  EXPECT_EQ("gamma", records[1].name.str());
  EXPECT_EQ(-3, records[1].value);
  EXPECT_TRUE(Extra(records[1]).empty());
  EXPECT_EQ(" ", records[2].name.str());
  EXPECT_EQ(12, records[2].value);  // blanks and a sign, up to the first non-digit
  EXPECT_EQ((std::vector<std::string>{"", "z"}), Extra(records[2]));
  EXPECT_TRUE(ParseTextRecords({}).empty());
}

TEST(ParseTextRecords, TextsComeOutInTheAnsiCodePage) {
  // The expected bytes hold under code page 1252: é shrinks from two bytes to the single E9, and 中
  // has no place there and becomes "?".
  auto records = ParseTextRecords(Bytes("caf\xC3\xA9,1,\xC3\xA9t\xC3\xA9,\xE4\xB8\xAD"));
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ("caf\xE9", records[0].name.str());
  EXPECT_EQ((std::vector<std::string>{"\xE9t\xE9", "?"}), Extra(records[0]));
}

TEST(ParseTextRecords, BadValuesRaiseTheStoiErrors) {
  try {
    // The good first line does not help: the bad value ends the whole call with an exception, so
    // the caller gets no records at all.
    ParseTextRecords(Bytes("ok,1\ndelta,abc\n"));
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ("invalid stoi argument", e.what());
  }
  // The first two lie just one step outside the range of a 32-bit int; the limits themselves are
  // accepted below.
  for (const char* big : {"e,2147483648", "e,-2147483649", "e,99999999999999999999999"}) {
    try {
      ParseTextRecords(Bytes(big));
      ADD_FAILURE() << big;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ("stoi argument out of range", e.what());
    }
  }
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
  // start from an int.
  EXPECT_EQ(-2147483647 - 1, ParseTextRecords(Bytes("e,-2147483648"))[0].value);
  EXPECT_EQ(2147483647, ParseTextRecords(Bytes("e,2147483647"))[0].value);
}

TEST(ParseTextRecords, ReadsWhatReadFileBytesGives) {
  const std::wstring dir = scratch::FreshDir();
  // The text ends in a comma on purpose: the zero that ReadFileBytes appends comes right after it
  // and could pass for one more field.
  scratch::WriteFile(dir + L"\\records.txt", "a,1,x\r\nb,2,y,");
  auto records = ParseTextRecords(ReadFileBytes(scratch::Narrow(dir + L"\\records.txt").c_str()));
  ASSERT_EQ(2u, records.size());
  EXPECT_EQ((std::vector<std::string>{"x"}), Extra(records[0]));
  EXPECT_EQ((std::vector<std::string>{"y"}), Extra(records[1]));  // the terminator is no field
}

TEST(SplitSStringA, SkipsEmptyPiecesAndCountsWhatWasThere) {
  SOUI::SStringAList out;
  // Pieces are appended to out and the return value is its total size, so the order of these calls
  // matters: 2 here, then 3 with "c". Inputs without a piece leave it at 3.
  EXPECT_EQ(2, SplitSStringA(",a,,b,", ',', out));
  ASSERT_EQ(2, out.GetCount());
  EXPECT_EQ("a", out[0].str());
  EXPECT_EQ("b", out[1].str());
  EXPECT_EQ(3, SplitSStringA("c", ',', out));
  EXPECT_EQ(3, SplitSStringA("", ',', out));
  EXPECT_EQ(3, SplitSStringA(",,,", ',', out));
  // The two non-empty lines land at indices 3 and 4, behind the three pieces already there.
  EXPECT_EQ(5, SplitLinesA("l1\n\nl2\n", out));
  EXPECT_EQ("l2", out[4].str());
}

}  // namespace
