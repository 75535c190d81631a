// printf-style formatting into standard strings.
#include <gtest/gtest.h>

#include "util/string_format.h"

namespace {

TEST(FormatString, FormatsWithTheRuntimeRules) {
  EXPECT_EQ("", FormatStringA(nullptr));
  EXPECT_EQ("", FormatStringA("%s", ""));
  EXPECT_EQ("ab-5-0x1f-18446744073709551615", FormatStringA("%s-%d-0x%x-%I64u", "ab", 5, 31, ~0ull));
  EXPECT_EQ(L"", FormatStringW(nullptr));
  EXPECT_EQ(L"\u4E2D-7", FormatStringW(L"%ls-%d", L"\u4E2D", 7));
  EXPECT_EQ(L"ab", FormatStringW(L"%s", L"ab"));  // "%s" in a wide format is a wide text
  EXPECT_EQ(L"ab", FormatStringW(L"%S", "ab"));   // and "%S" a narrow one
}

TEST(FormatString, LongOutputIsComplete) {
  const std::string big(100000, 'x');
  const std::string out = FormatStringA("[%s]", big.c_str());
  ASSERT_EQ(big.size() + 2, out.size());
  EXPECT_EQ('[', out.front());
  EXPECT_EQ(']', out.back());
  const std::wstring wbig(70000, L'\u4E2D');
  EXPECT_EQ(wbig + L".", FormatStringW(L"%ls.", wbig.c_str()));
}

}  // namespace
