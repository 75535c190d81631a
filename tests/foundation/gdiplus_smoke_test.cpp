// GDI+ draws Chinese with real glyphs under this Wine prefix, and a painted window can be read back.
#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>

#include "test_env.h"

namespace {

// Keeps GDI+ running around the whole test run, since its objects can be used only between startup
// and shutdown.
class GdiplusEnv : public ::testing::Environment {
 public:
  void SetUp() override {
    Gdiplus::GdiplusStartupInput in;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &in, nullptr), Gdiplus::Ok);
  }
  void TearDown() override { Gdiplus::GdiplusShutdown(token_); }

 private:
  // Filled by GdiplusStartup; the shutdown needs the same value.
  ULONG_PTR token_ = 0;
};
// Registered during static initialization, before the tests run. GoogleTest takes ownership of the
// object, so nothing here deletes it.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new GdiplusEnv);

// Renders one character black on white and returns its pixels.
std::string Glyph(const wchar_t* text, const wchar_t* family) {
  Gdiplus::Bitmap bmp(64, 64, PixelFormat32bppARGB);
  {
    // The inner scope destroys the Graphics before the pixels are read from the bitmap it draws
    // on.
    Gdiplus::Graphics g(&bmp);
    g.Clear(Gdiplus::Color::White);
    Gdiplus::FontFamily ff(family);
    Gdiplus::Font font(&ff, 40.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush black(Gdiplus::Color::Black);
    g.DrawString(text, -1, &font, Gdiplus::PointF(4, 4), &black);
  }
  std::string px;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      Gdiplus::Color c;
      bmp.GetPixel(x, y, &c);
      // One channel is enough for black on white: 255 is background and 0 is full ink. The result
      // has 64 * 64 = 4096 bytes, row by row.
      px.push_back(static_cast<char>(c.GetR()));
    }
  }
  return px;
}

TEST(GdiplusSmoke, CjkFamilyDrawsDistinctGlyphsNotBoxes) {
  Gdiplus::FontFamily ff(L"Noto Sans CJK SC");
  ASSERT_EQ(ff.GetLastStatus(), Gdiplus::Ok) << "fonts-noto-cjk missing";
  std::string zhong = Glyph(L"\u4e2d", L"Noto Sans CJK SC");
  std::string wen = Glyph(L"\u6587", L"Noto Sans CJK SC");
  // A private-use code point stands in for a character without a glyph. If the font lacked the
  // Chinese ones too, they would draw the same shape and the comparisons below would fail.
  std::string none = Glyph(L"\xE000", L"Noto Sans CJK SC");
  EXPECT_NE(zhong, wen);
  EXPECT_NE(zhong, none);
  // A zero byte is a fully black pixel; a blank bitmap holds only 255.
  EXPECT_NE(zhong.find('\0'), std::string::npos) << "nothing was drawn";
}

LRESULT CALLBACK PaintProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    // BeginPaint also validates the window's update region; without it WM_PAINT would keep coming
    // and the message loop in the test would not run dry.
    HDC dc = BeginPaint(hwnd, &ps);
    Gdiplus::Graphics g(dc);
    g.Clear(Gdiplus::Color::White);
    Gdiplus::SolidBrush red(Gdiplus::Color(255, 220, 0, 0));
    // Covers x and y from 20 to 59, so the pixel read at (40, 40) lies well inside, and the text
    // starting at x = 80 stays clear of it.
    g.FillRectangle(&red, 20, 20, 40, 40);
    Gdiplus::FontFamily ff(L"Noto Sans CJK SC");
    Gdiplus::Font font(&ff, 24.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush black(Gdiplus::Color::Black);
    g.DrawString(L"\u9e6c\u706f\u5b89\u88c5 Tallisko", -1, &font, Gdiplus::PointF(80, 24), &black);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

TEST(GdiplusSmoke, PaintedWindowIsShownAndReadsBack) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = PaintProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"SmokePaint";
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"\u70df\u96fe\u6d4b\u8bd5", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                              50, 420, 120, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(hwnd, nullptr) << GetLastError();
  // Sends WM_PAINT straight to the window procedure if an update is pending. The loop after it
  // handles what is queued and, unlike GetMessage, does not wait for more.
  UpdateWindow(hwnd);
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  HDC dc = GetDC(hwnd);
  // Must come before DestroyWindow. A pixel outside the visible area reads as CLR_INVALID, which
  // fails the comparison as well.
  COLORREF marker = GetPixel(dc, 40, 40);
  ReleaseDC(hwnd, dc);
  DestroyWindow(hwnd);
  EXPECT_EQ(marker, RGB(220, 0, 0));
}

}  // namespace
