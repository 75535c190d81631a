// Attribute value parsing: colours, layout sizes, integers, Booleans, font descriptions, accelerators.
#include <gtest/gtest.h>

#include "kit/kit.h"

namespace {

using namespace SOUI;

// Runs tables of attribute texts through the parsers and compares the result, or the refusal, with
// the expected one. Most parsers return success and write the value through a reference, while
// ParseAccel signals failure with 0 and ParseBool takes whatever text it gets. Named colours and
// the default unit are state shared by the whole process, so the tests that depend on them set
// them first.
TEST(KitParse, ColoursInEveryNotation) {
  SNamedValues::Instance().SetColor(L"brand", RGBA(1, 2, 3, 4));
  struct Case {
    const wchar_t* text;
    bool ok;
    COLORREF value;
  } cases[] = {
      {L"#4A4A4A", true, RGBA(0x4A, 0x4A, 0x4A, 255)},
      {L"#ADB5BD", true, RGBA(0xAD, 0xB5, 0xBD, 255)},
      {L"#ffffff", true, RGBA(255, 255, 255, 255)},
      {L"#FFFFFF0D", true, RGBA(255, 255, 255, 13)},  // alpha last
      {L"#00AD5980", true, RGBA(0x00, 0xAD, 0x59, 0x80)},
      {L" #010203 ", true, RGBA(1, 2, 3, 255)},
      {L"rgb(10,20,30)", false, 0},  // only "#" colours and named ones
      {L"@color/brand", true, RGBA(1, 2, 3, 4)},
      {L"@color/nope", false, 0},
      {L"#12345", false, 0},
      {L"#1234567", false, 0},
      {L"#GG0000", false, 0},
      {L"red", false, 0},
      {L"", false, 0},
  };
  for (const Case& c : cases) {
    // A start value that no row expects, so an untouched output can be told from a parsed one.
    COLORREF v = 0xDEADBEEF;
    EXPECT_EQ(ParseColor(c.text, v), c.ok) << testing::PrintToString(std::wstring(c.text));
    if (c.ok) EXPECT_EQ(v, c.value) << testing::PrintToString(std::wstring(c.text));
    else EXPECT_EQ(v, 0xDEADBEEFu) << "a failed parse changes nothing";
  }
  // The colour word layout: 0xFF99B3BA is red BA, green B3, blue 99, opaque.
  EXPECT_EQ(GetRValue(0xFF99B3BA), 0xBA);
  EXPECT_EQ(GetBValue(0xFF99B3BA), 0x99);
  EXPECT_EQ(GetAValue(0xFF99B3BA), 0xFF);
  // Removes "brand" from the shared table so that later tests do not find it.
  SNamedValues::Instance().Clear();
}

TEST(KitParse, LayoutSizesToPixelsAtEachScale) {
  // Rows without a suffix depend on this unit.
  SLayoutSize::SetDefaultUnit(SLayoutSize::dp);
  struct Case {
    const wchar_t* text;
    bool ok;
    // Expected pixels at 100, 150 and 125 percent. 12dp gives 12, 18 and 15, while 12px stays 12
    // at each scale.
    int px100, px150, px125;
  } cases[] = {
      {L"12", true, 12, 18, 15},       // default unit dp
      {L"12dp", true, 12, 18, 15},
      {L"12dip", true, 12, 18, 15},
      {L"12sp", true, 12, 18, 15},
      {L"12px", true, 12, 12, 12},
      {L"-16", true, -16, -24, -20},
      {L"1.5dp", true, 2, 2, 2},       // 1.5, 2.25, 1.875: halves round away from zero
      {L"3", true, 3, 5, 4},           // 4.5 -> 5, 3.75 -> 4
      {L"-3", true, -3, -5, -4},
      {L"0", true, 0, 0, 0},
      {L"", false, 0, 0, 0},
      {L"dp", false, 0, 0, 0},
      {L"12pt", false, 0, 0, 0},
      {L"1 2", false, 0, 0, 0},
      {L"abc", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Starts at 7 px, which no row expects, so a failed parse that wrote something would show.
    SLayoutSize s(7.f, SLayoutSize::px);
    EXPECT_EQ(s.Parse(c.text), c.ok) << testing::PrintToString(std::wstring(c.text));
    if (!c.ok) {
      EXPECT_EQ(s.toPixelSize(100), 7) << "a failed parse changes nothing";
      continue;
    }
    EXPECT_EQ(s.toPixelSize(100), c.px100) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(s.toPixelSize(150), c.px150) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(s.toPixelSize(125), c.px125) << testing::PrintToString(std::wstring(c.text));
  }
  SLayoutSize::SetDefaultUnit(SLayoutSize::px);
  SLayoutSize px;
  ASSERT_TRUE(px.Parse(L"12"));
  EXPECT_EQ(px.toPixelSize(150), 12) << "numbers without unit follow the default unit";
}

TEST(KitParse, IntegersBooleansAndLists) {
  int v = 0;
  EXPECT_TRUE(ParseInt(L"42", v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(ParseInt(L"0x1F", v));
  EXPECT_EQ(v, 31);
  EXPECT_TRUE(ParseInt(L"-7", v));
  EXPECT_EQ(v, -7);
  // Refused are a prefix without digits, trailing characters, a fraction and a doubled sign.
  for (const wchar_t* bad : {L"", L"0x", L"12a", L"1.5", L"--1"}) EXPECT_FALSE(ParseInt(bad, v)) << bad;

  for (const wchar_t* f : {L"0", L"false", L"FALSE", L"False"}) EXPECT_FALSE(ParseBool(f)) << f;
  // Text other than 0 or false counts as true, so an empty attribute and "00" both switch a flag
  // on.
  for (const wchar_t* t : {L"1", L"true", L"", L"yes", L"00"}) EXPECT_TRUE(ParseBool(t)) << t;

  std::vector<SStringW> parts = SplitString(L" a,, b ,c,", L',');
  // Parts are trimmed and empty ones dropped: the text gives a, b and c, with nothing for the
  // doubled or the final comma.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[1], L"b");

  SLayoutSize four[4];
  EXPECT_TRUE(ParseLayoutSize4(L"5,5,5,5", four));
  // A single value fills all four sides, which index 2 confirms. Three values are ambiguous and
  // refused, and the pair parser below does not expand a single value.
  EXPECT_TRUE(ParseLayoutSize4(L"3", four));
  EXPECT_EQ(four[2].toPixelSize(100), 3);
  EXPECT_FALSE(ParseLayoutSize4(L"1,2,3", four));
  SLayoutSize two[2];
  EXPECT_TRUE(ParseLayoutSize2(L"320,150", two));
  EXPECT_FALSE(ParseLayoutSize2(L"320", two));
}

TEST(KitParse, FontDescriptionsOverABaseFont) {
  // Supplies whatever a description leaves out: "face:Arial,bold:1" keeps the size 14 and turns
  // the weight 400 into 700.
  FontDesc base{L"微软雅黑", 14, 400, false, false, false};
  struct Case {
    const wchar_t* text;
    bool ok;
    const wchar_t* face;
    int size, weight;
  } cases[] = {
      {L"adding:-2", true, L"微软雅黑", 12, 400},
      {L"adding:6", true, L"微软雅黑", 20, 400},
      {L"size:16,weight:400,face:微软雅黑", true, L"微软雅黑", 16, 400},
      {L"face:Arial,bold:1", true, L"Arial", 14, 700},
      {L"size:16,adding:2", true, L"微软雅黑", 18, 400},
      {L"colour:red", false, nullptr, 0, 0},
      {L"size:big", false, nullptr, 0, 0},
      {L"size", false, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    FontDesc out;
    EXPECT_EQ(ParseFontDesc(c.text, base, out), c.ok) << testing::PrintToString(std::wstring(c.text));
    // Refused rows hold a null face, so the comparisons below must not run for them.
    if (!c.ok) continue;
    EXPECT_EQ(out.face, c.face);
    EXPECT_EQ(out.size, c.size);
    EXPECT_EQ(out.weight, c.weight);
  }
}

TEST(KitParse, AcceleratorTexts) {
  EXPECT_EQ(ParseAccel(L"Esc"), static_cast<DWORD>(VK_ESCAPE));
  EXPECT_EQ(ParseAccel(L"esc"), static_cast<DWORD>(VK_ESCAPE));
  // The virtual key is in the low byte and the modifiers in the byte above: Ctrl+S is 0x53 | (0x08
  // << 8) = 0x0853.
  EXPECT_EQ(ParseAccel(L"Ctrl+S"), static_cast<DWORD>('S' | (FCONTROL << 8)));
  EXPECT_EQ(ParseAccel(L"alt+f4"), static_cast<DWORD>(VK_F4 | (FALT << 8)));
  EXPECT_EQ(ParseAccel(L"Shift+Enter"), static_cast<DWORD>(VK_RETURN | (FSHIFT << 8)));
  // Zero means that the text is no accelerator; a modifier without a key is refused as well.
  for (const wchar_t* bad : {L"", L"Hyper+A", L"F13", L"Ctrl+", L"Escape2"}) EXPECT_EQ(ParseAccel(bad), 0u) << bad;
}

}  // namespace
