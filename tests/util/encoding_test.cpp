// Lenient UTF-8 / UTF-16 / ANSI conversions (the Western code page 1252 of the test prefix).
#include <gtest/gtest.h>

#include <windows.h>

#include "util/encoding.h"

namespace {

TEST(Utf8ToUtf16, ReadsUpToTheFirstZeroAndReplacesInvalidBytes) {
  struct Case {
    std::string in;
    std::wstring out;
  } cases[] = {
      {"", L""},
      {std::string("\0abc", 4), L""},
      {std::string("ab\0cd", 5), L"ab"},
      {"\xE4\xB8\xAD", L"\u4E2D"},
      {"a\xFF" "b", L"a\uFFFD" L"b"},
      {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},  // a surrogate pair, unlike the strict codec
  };
  for (const Case& c : cases) EXPECT_EQ(c.out, Utf8ToUtf16(c.in)) << ::testing::PrintToString(c.in);
  EXPECT_EQ(L"\u4E2D", ConvertUtf8ToUtf16("\xE4\xB8\xAD"));
}

TEST(WideToAnsi, MissingCharactersBecomeTheDefaultCharacterNeverALookAlike) {
  ASSERT_EQ(1252u, GetACP());
  EXPECT_EQ("caf\xE9", WideToAnsi(L"caf\u00E9"));
  EXPECT_EQ("?", WideToAnsi(L"\u4E2D"));
  // Fullwidth full stops, reverse solidus and solidus would map to "..\/" by best fit.
  EXPECT_EQ("????", WideToAnsi(L"\uFF0E\uFF0E\uFF3C\uFF0F"));
  EXPECT_EQ("", WideToAnsi(L""));
  EXPECT_EQ("?", ConvertWideToAnsi(L"\u6587"));
}

// The flag against look-alikes goes only where the system takes it: with it, a UTF-8 or GB18030
// code page (Windows' "UTF-8 for worldwide language support" makes 65001 the ANSI one) would turn
// every name into "".
TEST(WideToAnsi, TheNoBestFitFlagOnlyWhereTheCodePageTakesIt) {
  struct Case {
    unsigned codePage;
    unsigned long flags;
    const char* out;  // of L"中．.txt"; null: not convertible here (Wine 8 has no GB18030 at all)
  } cases[] = {
      {CP_UTF8, 0, "\xE4\xB8\xAD\xEF\xBC\x8E.txt"},
      {54936, 0, nullptr},
      {936, WC_NO_BEST_FIT_CHARS, "\xD6\xD0\xA3\xAE.txt"},
      {1252, WC_NO_BEST_FIT_CHARS, "??.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.flags, NoBestFitFlags(c.codePage)) << c.codePage;
    if (c.out) EXPECT_EQ(c.out, WideToCodePage(L"\u4E2D\uFF0E.txt", c.codePage)) << c.codePage;
  }
  // The refusal that the flag meets for GB18030, here as on Windows.
  char out[16];
  SetLastError(0);
  EXPECT_EQ(0, WideCharToMultiByte(54936, WC_NO_BEST_FIT_CHARS, L"\u4E2D", -1, out, sizeof out, nullptr, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_EQ(WideToCodePage(L"\u4E2D", GetACP()), WideToAnsi(L"\u4E2D"));
}

// A path handed on in the ANSI code page must name the file its wide form names, or nothing.
TEST(WideToAnsiExactly, OnlyTextTheCodePageCarriesWhole) {
  ASSERT_EQ(1252u, GetACP());
  struct Case {
    std::wstring in;
    bool carried;
    std::string out;
  } cases[] = {
      {L"C:\\dl\\setup.exe", true, "C:\\dl\\setup.exe"},
      {L"caf\u00E9.exe", true, "caf\xE9.exe"},
      {L"", true, ""},
      {L"\u4E2D.exe", false, ""},
      {L"a\uFF0E\uFF0E\uFF3Cb.exe", false, ""},  // look-alikes of "..\\"
      {L"\u0E01.exe", false, ""},
      {std::wstring(L"a.exe\0b", 7), false, ""},
  };
  for (const Case& c : cases) {
    std::string out = "left over";
    EXPECT_EQ(c.carried, WideToAnsiExactly(c.in, out)) << ::testing::PrintToString(c.in);
    EXPECT_EQ(c.out, out) << ::testing::PrintToString(c.in);
  }
}

TEST(Utf8ToAnsi, ThroughUtf16) {
  EXPECT_EQ("caf\xE9", Utf8ToAnsi("caf\xC3\xA9"));
  EXPECT_EQ("?.txt", Utf8ToAnsi("\xE4\xB8\xAD.txt"));
  EXPECT_EQ("", Utf8ToAnsi(""));
  EXPECT_EQ("", Utf8ToAnsi(std::string("\0x", 2)));
}

}  // namespace
