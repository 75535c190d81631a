// SDpiHandler2 on a dialog's window messages: a probe class records the scale changes it is asked
// for; a real kit dialog of 400 x 300 is scaled and stays centred.
#include <gtest/gtest.h>

#include <vector>

#include "controls/dpi/dpi_handler2.h"
#include "dpi_fixture.h"
#include "gui_helpers.h"
#include "kit/kit.h"
#include "app_fixture.h"

namespace {

using namespace SOUI;

struct ScaleCall {
  int scale;
  RECT target;
};

// The handler's dialog side: a plain window of 400 x 300 at (100, 100) and the calls it gets.
class Probe : public SDpiHandler2<Probe> {
 public:
  // WS_POPUP has no frame, so the window rectangle is exactly 400 x 300.
  Probe() {
    hwnd = CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP, 100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
  }
  ~Probe() override { DestroyWindow(hwnd); }
  int GetScale() const { return scale; }
  // Called by the handler base. Nothing is resized: the window stays at (100, 100) through a test,
  // so later targets are worked out from the same rectangle. A null target is recorded as an empty
  // one.
  void SetScale(int s, const RECT* target) {
    calls.push_back({s, target ? *target : RECT{}});
    // Keeping the value matters, since the handler skips an unforced change to the scale GetScale
    // already reports.
    scale = s;
  }
  bool Send(UINT msg, WPARAM w = 0, LPARAM l = 0, LRESULT* result = nullptr) {
    // Starts at -1 so a test can tell a result the handler set, such as 0, from one it left alone.
    LRESULT r = -1;
    const bool handled = ProcessWindowMessage(hwnd, msg, w, l, r);
    if (result) *result = r;
    return handled;
  }
  // PM_REMOVE takes the message off the queue, so a later call answers true only for another post;
  // the message itself is not dispatched.
  bool RefreshPosted() {
    MSG msg;
    return PeekMessageW(&msg, hwnd, RegisterWindowMessageW(L"PrivateRefreshScale"),
                        RegisterWindowMessageW(L"PrivateRefreshScale"), PM_REMOVE) != 0;
  }
  HWND hwnd;
  int scale = 100;
  std::vector<ScaleCall> calls;
};

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

// The work area of the primary monitor, where these windows are.
RECT WorkArea() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcWork;
}

TEST(DpiHandler, StartsAtTheConfiguredScaleCentredOnTheWindow) {
  DialConfig config(L"1", L"130");
  Probe p;
  SIZE size{1, 1};
  // The base size is taken at WM_INITDIALOG; until then the handler leaves the size as it was,
  // here {1, 1}.
  EXPECT_FALSE(p.Send(kWmGetDpiScaledSize, 192, reinterpret_cast<LPARAM>(&size))) << "no base size yet";
  EXPECT_EQ(size.cx, 1);
  EXPECT_FALSE(p.Send(WM_DPICHANGED, MAKEWPARAM(144, 144), 0)) << "before WM_INITDIALOG: ignored";
  EXPECT_FALSE(p.RefreshPosted());
  EXPECT_TRUE(p.calls.empty());

  LRESULT result = -1;
  EXPECT_FALSE(p.Send(WM_INITDIALOG, 0, 0, &result)) << "goes on to the next step of the map";
  EXPECT_EQ(result, 0);
  ASSERT_EQ(p.calls.size(), 1u);
  EXPECT_EQ(p.calls[0].scale, 130);
  // The window's centre is (300, 250); half of 520 x 390 is 260 x 195, which gives 40..560 and
  // 55..445.
  EXPECT_TRUE(Same(p.calls[0].target, RECT{40, 55, 560, 445})) << "520 x 390 about the 400 x 300 window";
  EXPECT_EQ(p.BaseWidth(), 400);
  EXPECT_EQ(p.BaseHeight(), 300);

  // The size the system should give the window at another DPI.
  struct Case {
    WPARAM dpi;
    LONG cx, cy;
  };
  // The DPI becomes a percentage and then a step: 192 is 200%, so 130; 120 is 125%, so 100; 72 is
  // 75%, so 85. The step is applied to the 400 x 300 base, as in 400 * 85 / 100 = 340.
  for (const Case& c : {Case{192, 520, 390}, Case{120, 400, 300}, Case{96, 400, 300}, Case{72, 340, 255}}) {
    EXPECT_TRUE(p.Send(kWmGetDpiScaledSize, c.dpi, reinterpret_cast<LPARAM>(&size), &result));
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(size.cx, c.cx) << c.dpi;
    EXPECT_EQ(size.cy, c.cy) << c.dpi;
  }
}

TEST(DpiHandler, DpiChangesFollowTheSystemOnlyWhenConfiguredSo) {
  Probe p;
  {
    // The file is read when a message is handled, so each block puts its own configuration in
    // force for the same window, and its end removes the file.
    DialConfig fixed(L"1", L"100");
    p.Send(WM_INITDIALOG);
    ASSERT_EQ(p.calls.size(), 0u) << "already at 100";
    const RECT suggested{0, 0, 600, 450};
    EXPECT_FALSE(p.Send(WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested)));
    EXPECT_TRUE(p.calls.empty()) << "the configured scale stays";
    EXPECT_TRUE(p.RefreshPosted()) << "it asks itself to apply the configuration again";
    // The refresh applies it, forced even at the same scale.
    p.Send(RegisterWindowMessageW(L"PrivateRefreshScale"));
    ASSERT_EQ(p.calls.size(), 1u);
    EXPECT_EQ(p.calls[0].scale, 100);
    EXPECT_TRUE(Same(p.calls[0].target, RECT{100, 100, 500, 400}));
  }
  {
    DialConfig system(L"2", L"");
    p.calls.clear();
    const RECT suggested{200, 100, 800, 550};
    p.Send(WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    ASSERT_EQ(p.calls.size(), 1u);
    EXPECT_EQ(p.calls[0].scale, 130);
    // 144 dpi is 150%, which snaps to 130. The centre of the suggestion is (500, 325); minus 260
    // and 195 that gives (240, 130).
    EXPECT_TRUE(Same(p.calls[0].target, RECT{240, 130, 760, 520})) << "centred on the suggested rectangle";
    EXPECT_FALSE(p.RefreshPosted());
  }
  {
    DialConfig fixed(L"1", L"85");
    p.calls.clear();
    p.Send(RegisterWindowMessageW(L"PrivateScaleChange"));
    ASSERT_EQ(p.calls.size(), 1u);
    EXPECT_EQ(p.calls[0].scale, 85);
    // Half of 255 is 127 in whole numbers, so the top is 250 - 127 = 123 and the bottom 123 + 255
    // = 378.
    EXPECT_TRUE(Same(p.calls[0].target, RECT{130, 123, 470, 378})) << "340 x 255 about the window";
    p.Send(RegisterWindowMessageW(L"PrivateScaleChange"));
    EXPECT_EQ(p.calls.size(), 1u) << "same scale, not forced";
    p.Send(WM_DISPLAYCHANGE);
    EXPECT_EQ(p.calls.size(), 2u) << "a display change refreshes, forced";
  }
}

// A kit dialog of 400 x 300 with the handler in its map, centred (or put in the lower right corner
// of the work area) before it scales.
class ScaledDialog : public SHostDialog, public SDpiHandler2<ScaledDialog> {
 public:
  explicit ScaledDialog(bool inTheCorner = false) : SHostDialog(nullptr), inTheCorner_(inTheCorner) {}
  using SHostWnd::GetScale;
  RECT before{}, after{};
  int scaleAfter = 0;

  // For WM_INITDIALOG the order matters: OnInit gives the window its 400 x 300, the handler takes
  // that as the base and scales, and then the outcome is measured. The handler answers false
  // there, or the measuring step would not be reached and the dialog would not end.
  BEGIN_MSG_MAP_EX(ScaledDialog)
    if (uMsg == WM_INITDIALOG) OnInit();
    if (SDpiHandler2<ScaledDialog>::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) return TRUE;
    if (uMsg == WM_INITDIALOG) {
      ::GetWindowRect(m_hWnd, &after);
      scaleAfter = GetScale();
      EndDialog(IDOK);
      lResult = 0;
      return TRUE;
    }
    CHAIN_MSG_MAP(SHostDialog)
  END_MSG_MAP()

 private:
  void OnInit() {
    pugi::xml_document doc;
    doc.load_string(R"(<SOUI width="400" height="300"><root colorBkgnd="#204060"><text pos="10,10">dpi</text></root></SOUI>)");
    InitFromXml(doc.child("SOUI"));
    SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    if (inTheCorner_) {
      const RECT work = WorkArea();
      SetWindowPos(nullptr, work.right - 400, work.bottom - 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::GetWindowRect(m_hWnd, &before);
  }
  bool inTheCorner_;
};

class DpiKitDialog : public AppKitTest {};

TEST_F(DpiKitDialog, OfFourHundredByThreeHundredBecomes520By390WhereItWas) {
  DialConfig config(L"1", L"130");
  ScaledDialog dlg;
  EXPECT_EQ(dlg.DoModal(nullptr), IDOK);
  EXPECT_EQ(dlg.before.right - dlg.before.left, 400);
  EXPECT_EQ(dlg.after.right - dlg.after.left, 520);
  EXPECT_EQ(dlg.after.bottom - dlg.after.top, 390);
  // Scaling about the centre keeps left + right and top + bottom, though both sizes change.
  EXPECT_EQ((dlg.after.left + dlg.after.right) / 2, (dlg.before.left + dlg.before.right) / 2);
  EXPECT_EQ((dlg.after.top + dlg.after.bottom) / 2, (dlg.before.top + dlg.before.bottom) / 2);
  EXPECT_EQ(dlg.scaleAfter, 130);
}

TEST_F(DpiKitDialog, ThatGrowsInTheCornerOfTheScreenStaysInsideTheWorkArea) {
  DialConfig config(L"1", L"130");
  ScaledDialog dlg(true);
  EXPECT_EQ(dlg.DoModal(nullptr), IDOK);
  const RECT work = WorkArea();
  EXPECT_EQ(dlg.before.right, work.right);
  EXPECT_EQ(dlg.before.bottom, work.bottom);
  EXPECT_EQ(dlg.after.right - dlg.after.left, 520);
  EXPECT_EQ(dlg.after.bottom - dlg.after.top, 390);
  // About its centre the dialog would pass the work area by 60 to the right and 45 below, so it is
  // shifted back by just that.
  EXPECT_EQ(dlg.after.right, work.right) << "moved in as little as needed";
  EXPECT_EQ(dlg.after.bottom, work.bottom);
}

}  // namespace
