// Conversions of the string toolbox: the strict UTF-8 codec and the system code-page calls.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <system_error>

#include "util/string_convert.h"

namespace {

TEST(Utf8ToWide, ConvertsOneUnitPerCharacterAndRoundTrips) {
  const std::string utf8 = "a\xC3\xA9\xE4\xB8\xAD\xE6\x96\x87~";  // a é 中 文 ~
  const std::wstring wide = L"a\u00E9\u4E2D\u6587~";
  EXPECT_EQ(wide, Utf8ToWide(utf8));
  EXPECT_EQ(utf8, WideToUtf8(wide));
  EXPECT_EQ(L"", Utf8ToWide(""));
  EXPECT_EQ(std::wstring(L"a\0b", 3), Utf8ToWide(std::string("a\0b", 3)));
}

TEST(Utf8ToWide, RejectsWhatOneCodeUnitCannotHoldOrWhatIsNotUtf8) {
  const char* bad[] = {
      "\xFF",              // never a UTF-8 byte
      "a\x80",             // continuation without lead
      "\xE4\xB8",          // cut short
      "\xC0\xAF",          // overlong "/"
      "\xED\xA0\x80",      // surrogate
      "\xF0\x9F\x98\x80",  // outside the Basic Multilingual Plane
  };
  for (const char* text : bad) {
    try {
      Utf8ToWide(text);
      ADD_FAILURE() << "accepted " << ::testing::PrintToString(std::string(text));
    } catch (const std::range_error& e) {
      EXPECT_STREQ("bad conversion", e.what());
    }
  }
  EXPECT_THROW(WideToUtf8(L"x\xD83D"), std::range_error);
  EXPECT_THROW(WideToUtf8(L"\xD83D\xDE00"), std::range_error);
}

TEST(SystemConversions, NullIsEmptyAndBothFormsAgree) {
  EXPECT_EQ("", WideToNarrow(static_cast<const wchar_t*>(nullptr), CP_UTF8));
  EXPECT_EQ(L"", NarrowToWide(static_cast<const char*>(nullptr), CP_UTF8));
  EXPECT_EQ("\xE4\xB8\xAD", WideToNarrow(L"\u4E2D", CP_UTF8));
  EXPECT_EQ(L"\u4E2D", NarrowToWide("\xE4\xB8\xAD", CP_UTF8));
  // The string forms keep embedded zeros; the pointer forms stop at the first.
  EXPECT_EQ(std::string("a\0b", 3), WideToNarrow(std::wstring(L"a\0b", 3), CP_UTF8));
  EXPECT_EQ(std::wstring(L"a\0b", 3), NarrowToWide(std::string("a\0b", 3), CP_UTF8));
  EXPECT_EQ("a", WideToNarrow(L"a\0b", CP_UTF8));
  EXPECT_EQ("", WideToNarrow(std::wstring(), CP_ACP));
}

TEST(SystemConversions, RefusalRaisesTheSystemError) {
  EXPECT_THROW(WideToNarrow(L"abc", 54321), std::system_error);
  EXPECT_THROW(NarrowToWide("abc", 54321), std::system_error);
}

TEST(SystemConversions, Utf8AndAnsiCodePageThroughUtf16) {
  ASSERT_EQ(1252u, GetACP()) << "this test expects the Western code page of the test prefix";
  EXPECT_EQ("caf\xE9", Utf8ToAcp("caf\xC3\xA9"));
  EXPECT_EQ("caf\xC3\xA9", AcpToUtf8("caf\xE9"));
  EXPECT_EQ("", Utf8ToAcp(""));
}

}  // namespace
