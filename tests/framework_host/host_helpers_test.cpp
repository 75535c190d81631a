// The host's helpers that need no window: component rectangles and the cutting of a text to a
// width (with every character 10 pixels wide).
#include <gtest/gtest.h>

#include "framework_host/components.h"
#include "framework_host/text_measure.h"

namespace {

TEST(ComponentRect, PixelsOrPerMilleOfTheRoot) {
  const RECT root{100, 200, 1100, 700};  // 1000 x 500
  struct Case {
    const wchar_t* text;
    RECT expected;
  };
  // In the % form left and right are thousandths of the root's width, top and bottom of its
  // height, all added to its corner: 250 gives 100 + 1000 * 250 / 1000 = 350, and top 100 gives
  // 200 + 500 * 100 / 1000 = 250. In the 1 and 3 case 500 * 1 / 1000 is cut to 0 and 500 * 3 /
  // 1000 to 1. Malformed texts give an all-zero rectangle.
  const Case cases[] = {
      {L"{1, 2, 3, 4}", {1, 2, 3, 4}},
      {L"{-5,0,10,20}", {-5, 0, 10, 20}},
      {L"%{0, 0, 1000, 1000}", {100, 200, 1100, 700}},
      {L"%{250, 100, 500, 900}", {350, 250, 600, 650}},
      {L"%{1, 1, 3, 3}", {101, 200, 103, 201}},  // integer division
      {L"{1, 2, 3}", {}},
      {L"", {}},
      {L"1, 2, 3, 4", {}},
      {L"%%{1, 2, 3, 4}", {}},
  };
  for (const Case& c : cases) {
    const RECT rc = ComponentRect(c.text, root);
    EXPECT_TRUE(EqualRect(&rc, &c.expected)) << testing::PrintToString(std::wstring(c.text)) << " -> " << rc.left
                                             << "," << rc.top << "," << rc.right << "," << rc.bottom;
  }
}

int TenEach(const std::wstring& s) { return static_cast<int>(s.size()) * 10; }

TEST(FitText, CutsAtTheModesPositionUntilItFits) {
  struct Case {
    const wchar_t* text;
    const wchar_t* ellipsis;
    int maxWidth;
    int mode;
    const wchar_t* expected;  // null: -1
  };
  // Modes 0, 1 and 2 cut at the start, middle and end. The first candidate already drops as many
  // characters as the ellipsis has: ten letters become "abcdefg...", 100 wide. At 90 one more
  // letter goes. A text that would fit uncut is cut all the same.
  const Case cases[] = {
      {L"abcdefghij", L"...", 90, 2, L"abcdef..."},
      {L"abcdefghij", L"...", 90, 0, L"...efghij"},
      {L"abcdefghij", L"...", 90, 1, L"abc...hij"},
      {L"abcdefghij", L"...", 70, 1, L"ab...ij"},
      {L"abcdefghij", L"...", 100, 2, L"abcdefg..."},  // the first candidate already fits
      {L"abcdefghij", L"~", 50, 2, L"abcd~"},
      {L"abcdefghij", L"...", 30, 2, L"..."},
      {L"abcdefghij", L"...", 29, 2, nullptr},  // not even the ellipsis fits
      {L"abcdefghij", L"...", 90, 3, nullptr},
      {L"abcdefghij", L"...", 90, -1, nullptr},
      {L"ab", L"...", 10, 2, nullptr},  // shorter than the ellipsis
  };
  for (const Case& c : cases) {
    std::wstring out = L"unchanged";
    const int width = FitText(c.text, c.ellipsis, c.maxWidth, c.mode, TenEach, &out);
    const std::string what = testing::PrintToString(std::wstring(c.text)) + " max " + std::to_string(c.maxWidth) +
                             " mode " + std::to_string(c.mode);
    if (!c.expected) {
      EXPECT_EQ(width, -1) << what;
      EXPECT_EQ(out, L"unchanged") << what;
    } else {
      EXPECT_EQ(out, c.expected) << what;
      EXPECT_EQ(width, TenEach(out)) << what;
    }
  }
}

TEST(FitText, AMeasuringFailureGivesMinusOne) {
  std::wstring out = L"unchanged";
  // The failure has to be recognised before the comparison, since -1 is below 50 and would pass as
  // a width that fits.
  EXPECT_EQ(FitText(L"abcdefghij", L"...", 50, 2, [](const std::wstring&) { return -1; }, &out), -1);
  EXPECT_EQ(out, L"unchanged");
}

}  // namespace
