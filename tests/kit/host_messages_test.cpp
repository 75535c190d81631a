// What a host does with window messages beyond clicks: tooltips, windows the mouse passes through,
// the wheel, notifications of child controls, and the DPI messages.
#include "gui_helpers.h"
#include "kit_fixture.h"

#include <commctrl.h>

namespace {

using namespace SOUI;
using kittest::CenterOf;
using kittest::MouseMove;

// A window that takes the wheel and counts it.
class WheelProbe : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"wheelprobe")
 public:
  int wheels = 0;

 protected:
  LRESULT OnWheel(UINT, WPARAM, LPARAM) {
    ++wheels;
    return 0;
  }
  SOUI_MSG_MAP_BEGIN()
    MESSAGE_HANDLER_EX(WM_MOUSEWHEEL, OnWheel)
  SOUI_MSG_MAP_END()
};

// A host that reflects its child controls' notifications and follows the DPI.
class ReflectingHost : public SHostWnd, public SDpiHandler<ReflectingHost> {
 public:
  // The order of the maps matters, because a message goes to the first one that handles it. The
  // DPI handler comes first, and WM_COMMAND and WM_NOTIFY are reflected to the control they came
  // from before the host's own map can take them.
  BEGIN_MSG_MAP_EX(ReflectingHost)
    CHAIN_MSG_MAP(SDpiHandler<ReflectingHost>)
    REFLECT_NOTIFICATIONS()
    CHAIN_MSG_MAP(SHostWnd)
  END_MSG_MAP()
};

// A native child control that records the notifications it gets back.
class ChildControl : public SNativeWnd {
 public:
  // Original message numbers in order of arrival, with OCM__BASE already taken off.
  std::vector<UINT> reflected;
  // A reflected message arrives as OCM__BASE plus its own number, so WM_COMMAND (0x0111) comes in
  // as OCM__BASE + 0x0111. The range spans 0x0400 numbers, enough for each system message below
  // WM_USER.
  BEGIN_MSG_MAP_EX(ChildControl)
    MESSAGE_RANGE_HANDLER_EX(OCM__BASE, OCM__BASE + 0x0400, OnReflected)
  END_MSG_MAP()

 private:
  LRESULT OnReflected(UINT msg, WPARAM, LPARAM) {
    reflected.push_back(msg - OCM__BASE);
    // An arbitrary value that is easy to recognise: the test expects it back from SendMessage on
    // the host, which shows that the child's answer becomes the host's answer.
    return 77;
  }
};

// The title lies wholly inside the panel, and the row inside the list, so the centre of the inner
// window is a point over both. Neither the row nor the list has a tip.
const char kLayout[] = R"(<SOUI width="300" height="160"><root colorBkgnd="#203040">
    <window name="panel" pos="10,10,@200,@60" colorBkgnd="#404040" tip="the panel">
      <text name="title" pos="10,10,@100,@30" text="a long title" msgTransparent="1" tip="a long title, whole"/>
    </window>
    <wheelprobe name="list" pos="10,80,@200,@70" colorBkgnd="#606060">
      <window name="row" pos="0,0,-0,@20" colorBkgnd="#808080"/>
    </wheelprobe>
  </root></SOUI>)";

class KitHostMessages : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The factory has to be registered before the layout is loaded, since the layout has a
    // wheelprobe element.
    kit->app->GetObjectFactoryMgr().TplRegisterFactory<WheelProbe>();
    ASSERT_TRUE(kittest::ShowHostFromXml(host, kLayout));
  }
  void TearDown() override {
    if (host.IsWindow()) host.DestroyWindow();
    KitTest::TearDown();
  }
  // The tooltip's text while it shows, else empty.
  std::wstring ShownTip() {
    HWND tip = host.GetToolTipHwnd();
    if (!tip || !IsWindowVisible(tip)) return L"";
    wchar_t text[256] = L"";
    TTTOOLINFOW ti{};
    // The V2 size leaves out the structure's last member; older common controls reject the full
    // size.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = host.m_hWnd;
    // The window handle and this id together name the tool, so the id must match the one under
    // which the host adds its tool.
    ti.uId = 1;
    ti.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&ti));
    return text;
  }
  ReflectingHost host;
};

TEST_F(KitHostMessages, ATooltipShowsOnTheWindowUnderTheMouseAndTheMousePassesThroughTransparentOnes) {
  SWindow* title = host.FindChildByName(L"title");
  POINT t = CenterOf(title);
  MouseMove(host.m_hWnd, t.x, t.y);
  EXPECT_EQ(host.GetHover(), host.FindChildByName(L"panel")) << "the title lets the mouse through";
  ASSERT_TRUE(kittest::PumpUntil([&] { return !ShownTip().empty(); }));
  EXPECT_EQ(ShownTip(), L"the panel");

  // The title takes the mouse once it is no longer transparent, and its own tip shows.
  title->SetAttribute(L"msgTransparent", L"0", FALSE);
  // One pixel further along, so the host sees the mouse at a new place that is still over the
  // title.
  MouseMove(host.m_hWnd, t.x + 1, t.y);
  EXPECT_EQ(host.GetHover(), title);
  // No messages are dispatched between the move and this check, so a delay timer cannot have fired
  // yet. An empty text here also shows that the panel's tip was hidden at once.
  EXPECT_EQ(ShownTip(), L"") << "a new window's tip waits its delay";
  ASSERT_TRUE(kittest::PumpUntil([&] { return !ShownTip().empty(); }));
  EXPECT_EQ(ShownTip(), L"a long title, whole");

  // A window without a tip hides it.
  POINT r = CenterOf(host.FindChildByName(L"row"));
  MouseMove(host.m_hWnd, r.x, r.y);
  EXPECT_EQ(ShownTip(), L"");
  kittest::Pump();
  // Checked again after pumping, so that nothing already waiting in the queue brings the old tip
  // back.
  EXPECT_EQ(ShownTip(), L"");
}

TEST_F(KitHostMessages, TheWheelGoesUpFromTheWindowUnderThePointerToOneThatTakesIt) {
  auto* list = static_cast<WheelProbe*>(host.FindChildByName(L"list"));
  POINT r = CenterOf(host.FindChildByName(L"row"));
  // WM_MOUSEWHEEL carries screen coordinates, unlike the client coordinates of the mouse moves
  // above.
  ClientToScreen(host.m_hWnd, &r);
  SendMessageW(host.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(r.x, r.y));
  EXPECT_EQ(list->wheels, 1) << "the row does not take it; its parent does";
  POINT p = CenterOf(host.FindChildByName(L"panel"));
  ClientToScreen(host.m_hWnd, &p);
  SendMessageW(host.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(p.x, p.y));
  // The count stays at 1: the wheel climbs from the panel through its own parents and does not
  // reach the list, which is only a sibling.
  EXPECT_EQ(list->wheels, 1);
}

TEST_F(KitHostMessages, NotificationsOfChildControlsGoBackToThemAndNoOtherWindow) {
  ChildControl child, stranger;
  ASSERT_NE(child.CreateNative(L"", WS_CHILD, 0, 0, 0, 10, 10, host.m_hWnd, 5), nullptr);
  ASSERT_NE(stranger.CreateNative(L"", WS_POPUP, 0, 0, 0, 10, 10, nullptr), nullptr);
  // The lParam names the control that notifies, and the reflection goes to that handle.
  EXPECT_EQ(SendMessageW(host.m_hWnd, WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd)), 77);
  NMHDR nm{child.m_hWnd, 5, NM_CLICK};
  EXPECT_EQ(SendMessageW(host.m_hWnd, WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&nm)), 77);
  EXPECT_EQ(child.reflected, std::vector<UINT>({WM_COMMAND, WM_NOTIFY}));
  // Same id and code as the child's message, but the handle belongs to a popup without a parent.
  // Being a child of the host is what decides, not the id.
  SendMessageW(host.m_hWnd, WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), reinterpret_cast<LPARAM>(stranger.m_hWnd));
  EXPECT_TRUE(stranger.reflected.empty()) << "not a child of the host";
  // No window owns the popup, so it would not go away together with the host.
  stranger.DestroyWindow();
}

TEST_F(KitHostMessages, TheDpiHandlerTakesTheWindowsDpiAndTheSuggestedRectangle) {
  // The host is not a dialog, so the message is sent by hand.
  SendMessageW(host.m_hWnd, WM_INITDIALOG, 0, 0);
  // Compared with the window's own DPI scale and not with a fixed number, because it depends on
  // the display the test runs on.
  EXPECT_EQ(host.GetScale(), WindowDpiScale(host.m_hWnd));
  // The size is the layout's 300 x 160 times 1.5, which fits the 144 DPI sent next: 144 / 96 = 150
  // %.
  RECT suggested{40, 30, 40 + 450, 30 + 240};
  SendMessageW(host.m_hWnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(host.GetScale(), 150);
  RECT now;
  GetWindowRect(host.m_hWnd, &now);
  EXPECT_EQ(now.left, 40);
  EXPECT_EQ(now.top, 30);
  EXPECT_EQ(now.right - now.left, 450);
  EXPECT_EQ(now.bottom - now.top, 240);
  // The layout follows: the panel is 200 x 60 at scale 100.
  EXPECT_EQ(host.FindChildByName(L"panel")->GetWindowRect().Width(), 300);
  SendMessageW(host.m_hWnd, WM_DPICHANGED, MAKEWPARAM(96, 96), 0);
  EXPECT_EQ(host.GetScale(), 100);
  GetWindowRect(host.m_hWnd, &now);
  EXPECT_EQ(now.right - now.left, 300) << "without a rectangle: the size at scale 100";
}

}  // namespace
