// Digit and letter runs, URL parameter look-ups.
#include <gtest/gtest.h>

#include "util/string_scan.h"

namespace {

// A match needs its separator in front: for "b" in "?ab=1&b=2" the "b=" inside "ab=" is passed
// over and "&b=" gives 2. A value ends at the next "&" or "#".
TEST(GetUrlQueryValue, FindsQuestionMarkThenAmpersandThenHashForms) {
  struct Case {
    const wchar_t* url;
    const wchar_t* name;
    bool found;
    const wchar_t* value;
  } cases[] = {
      {L"https://h/p?a=1&b=2#c=3", L"a", true, L"1"},
      {L"https://h/p?a=1&b=2#c=3", L"b", true, L"2"},
      {L"https://h/p?a=1&b=2#c=3", L"c", true, L"3"},
      {L"https://h/p?ab=1&b=2", L"b", true, L"2"},
      {L"https://h/p?b=&c=1", L"b", true, L""},
      {L"https://h/p?B=1", L"b", false, L""},  // case-sensitive
      {L"https://h/p", L"a", false, L""},
      {L"https://h/p?a=%41+b", L"a", true, L"%41+b"},  // not decoded
  };
  for (const Case& c : cases) {
    // Seeded with the opposite of what is expected, so the test fails if the call leaves the flag
    // unwritten. The flag is what tells an empty value, as in "?b=&c=1", from a missing parameter.
    bool found = !c.found;
    EXPECT_EQ(c.value, GetUrlQueryValue(c.url, c.name, &found)) << c.url << " " << c.name;
    EXPECT_EQ(c.found, found) << c.url << " " << c.name;
  }
  // The flag may be left out when the caller needs just the value.
  EXPECT_EQ(L"1", GetUrlQueryValue(L"?a=1", L"a"));
}

TEST(FindUrlParam, OnlyTheFirstOccurrenceAfterASeparatorCounts) {
  const char* url = "x?a=1&b=2";
  // The result points into the caller's text, at the name and not at its value: "b=" starts at
  // index 6, right after the "&".
  EXPECT_EQ(url + 6, FindUrlParamA(url, "b="));
  EXPECT_EQ(url + 2, FindUrlParamA(url, "a="));
  // The search does not go on to the later "&b=", although that one has a separator.
  EXPECT_EQ(nullptr, FindUrlParamA("ab=1&b=2", "b="));  // first "b=" follows "a"
  EXPECT_EQ(nullptr, FindUrlParamA("b=1", "b="));       // at the very start
  EXPECT_EQ(nullptr, FindUrlParamA("x?a=1", "c="));
  EXPECT_EQ(nullptr, FindUrlParamA(nullptr, "c="));
  const wchar_t* wurl = L"x#\u4E2D=1";
  EXPECT_EQ(wurl + 2, FindUrlParamW(wurl, L"\u4E2D="));
  EXPECT_EQ(nullptr, FindUrlParamW(L"ab=1&b=2", L"b="));
}

TEST(CharacterRuns, DigitAndAlnumRunsAndAllDigits) {
  // The result is the index where the run ends. With true the run starts after the "=": the digits
  // of "id=123&x" fill 3 to 5, so it ends at 6. With false it starts at index 0, where "i" is no
  // digit, giving 0.
  EXPECT_EQ(6, DigitRunEndA("id=123&x", true));
  EXPECT_EQ(0, DigitRunEndA("id=123&x", false));
  EXPECT_EQ(3, DigitRunEndA("123abc", false));
  EXPECT_EQ(0, DigitRunEndA("123", true));  // no "="
  EXPECT_EQ(3, DigitRunEndA("id=", true));  // nothing after "="
  EXPECT_EQ(7, AlnumRunEndA("id=ab12&x", true));
  EXPECT_EQ(2, AlnumRunEndA("id=ab12&x", false));
  EXPECT_EQ(1, AlnumRunEndA("a\xE4", false));  // bytes >= 0x80 are neither letters nor digits
  EXPECT_EQ(0, DigitRunEndA(nullptr, false));

  EXPECT_TRUE(IsAllDigitsA("0123456789"));
  EXPECT_FALSE(IsAllDigitsA(""));
  EXPECT_FALSE(IsAllDigitsA(nullptr));
  EXPECT_FALSE(IsAllDigitsA("12a"));
  EXPECT_FALSE(IsAllDigitsA("-1"));
  // 0xB2 is a superscript two in code page 1252, and still no digit here.
  EXPECT_FALSE(IsAllDigitsA("1\xB2"));
  EXPECT_TRUE(IsAllDigitsW(L"42"));
  EXPECT_FALSE(IsAllDigitsW(L""));
  EXPECT_FALSE(IsAllDigitsW(nullptr));
  EXPECT_FALSE(IsAllDigitsW(L"4 2"));
}

}  // namespace
