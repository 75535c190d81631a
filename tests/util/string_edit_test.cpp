// Trimming, case, splitting and replacing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/string_case.h"
#include "util/string_split.h"
#include "util/string_trim.h"

namespace {

using Pieces = std::vector<std::string>;

// Each row gives the input, then the results of the four trims. In the third row TrimSpacesA takes
// off the leading space but nothing at the end, because the last character there is a form feed
// and shields the space before it.
TEST(Trim, SpacesAreU0020OnlyWhiteSpaceIsTheRuntimeClass) {
  struct Case {
    std::string in, spaces, left, right, both;
  } cases[] = {
      {"  x y  ", "x y", "x y  ", "  x y", "x y"},
      {"\tx\t", "\tx\t", "x\t", "\tx", "x"},
      {" \r\n\v\fx \r\n\v\f", "\r\n\v\fx \r\n\v\f", "x \r\n\v\f", " \r\n\v\fx", "x"},
      {"    ", "", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    // The trims edit their argument in place, so each one gets its own copy of the input.
    std::string s = c.in, l = c.in, r = c.in, b = c.in;
    TrimSpacesA(s);
    TrimLeftA(l);
    TrimRightA(r);
    TrimA(b);
    EXPECT_EQ(c.spaces, s) << ::testing::PrintToString(c.in);
    EXPECT_EQ(c.left, l) << ::testing::PrintToString(c.in);
    EXPECT_EQ(c.right, r) << ::testing::PrintToString(c.in);
    EXPECT_EQ(c.both, b) << ::testing::PrintToString(c.in);
  }
  std::wstring w = L" \t\u4E2D \t", ws = w;
  TrimW(w);
  TrimSpacesW(ws);
  EXPECT_EQ(L"\u4E2D", w);
  // The outer spaces go, but the tabs next to them stop the trim, and the space behind the
  // character stays as well.
  EXPECT_EQ(L"\t\u4E2D \t", ws);
  std::string r = " a b  c ";
  RemoveSpacesA(r);
  EXPECT_EQ("abc", r);
}

TEST(Case, OnlyAsciiLettersChange) {
  const std::string mixed = "AbZ-\xC4\xE4\xB8\xAD 9";  // bytes >= 0x80 must survive every mapping
  std::string a = mixed, b = mixed, c = mixed, d = mixed;
  EXPECT_EQ("abz-\xC4\xE4\xB8\xAD 9", ToLowerA(a));
  EXPECT_EQ("ABZ-\xC4\xE4\xB8\xAD 9", ToUpperA(b));
  LowerCaseA(c);
  UpperCaseA(d);
  EXPECT_EQ("abz-\xC4\xE4\xB8\xAD 9", c);
  EXPECT_EQ("ABZ-\xC4\xE4\xB8\xAD 9", d);

  // f and g are copied from e before any mapping runs, so all three start from the mixed-case
  // text. U+0101 in h has an uppercase form, U+0100, which a full Unicode mapping would produce.
  std::wstring e = L"AbZ-\u4E2D", f = e, g = e, h = L"abz-\u4E2D\u0101";
  EXPECT_EQ(L"abz-\u4E2D", ToLowerW(e));
  EXPECT_EQ(L"ABZ-\u4E2D", ToUpperW(f));
  LowerCaseW(g);
  UpperCaseW(h);
  EXPECT_EQ(L"abz-\u4E2D", g);
  EXPECT_EQ(L"ABZ-\u4E2D\u0101", h);  // units above 255 are left alone
}

// A piece ends at each delimiter, and what follows the last one counts only if it is not empty. So
// "," gives one empty piece, the one before it, while an empty text gives none.
TEST(SplitString, KeepsEmptyPiecesExceptATrailingOne) {
  struct Case {
    std::string text, delimiter;
    Pieces pieces;
  } cases[] = {
      {"a,b,", ",", {"a", "b"}},
      {",a", ",", {"", "a"}},
      {"a,,b", ",", {"a", "", "b"}},
      {",", ",", {""}},
      {"", ",", {}},
      {"abc", ",", {"abc"}},
      {"a::b::::c", "::", {"a", "b", "", "c"}},
      {"a:", "::", {"a:"}},
      {"abc", "", {"abc"}},  // an empty delimiter must not loop
      {"", "", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.pieces, SplitStringA(c.text, c.delimiter)) << c.text << " at " << c.delimiter;
  }
  // The four bars are two delimiters with an empty piece between them; the last two end "x" and
  // add nothing.
  EXPECT_EQ((std::vector<std::wstring>{L"\u4E2D", L"", L"x"}), SplitStringW(L"\u4E2D||||x||", L"||"));
}

// In the first row "aaaa" holds two matches, each becoming "a", which gives "aa". Scanning the
// result again would shrink it to "a", and in the second row it would never end.
TEST(ReplaceAll, OnePassLeftToRightWithoutRescanningInsertedText) {
  struct Case {
    std::string target, from, to, result;
  } cases[] = {
      {"aaaa", "aa", "a", "aa"},
      {"abab", "ab", "abab", "abababab"},  // the inserted text holds "from" again
      {"x.y.z", ".", "", "xyz"},
      {"same", "m", "m", "same"},
      {"keep", "", "x", "keep"},  // an empty "from" must not loop
      {"", "a", "b", ""},
  };
  // Taken by value because ReplaceAllA changes the target it is given; the second expectation
  // checks that the edited target equals the returned text.
  for (Case c : cases) {
    EXPECT_EQ(c.result, ReplaceAllA(c.target, c.from, c.to)) << c.target << " " << c.from << "->" << c.to;
    EXPECT_EQ(c.result, c.target);
  }
  std::wstring w = L"\u4E2D\u4E2D\u4E2D";
  EXPECT_EQ(L"[\u4E2D][\u4E2D][\u4E2D]", ReplaceAllW(w, L"\u4E2D", L"[\u4E2D]"));
}

}  // namespace
