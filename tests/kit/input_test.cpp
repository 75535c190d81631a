// Mouse and key messages sent to a real host window: clicks, hover, disabled controls, accelerators,
// focus, caption drag, and the host's message map, sizing and message loop.
#include "gui_helpers.h"
#include "kit_fixture.h"

namespace {

using namespace SOUI;
using kittest::CenterOf;
using kittest::Click;
using kittest::MouseDown;
using kittest::MouseMove;
using kittest::MouseUp;

// Posted by the message loop test below; TestHost's map has to name the same value, or the posts
// fall through to the host's handling and leave no trace in posted.
constexpr UINT kWorkerMessage = 0x4009;

// A main window in the shape of an application's: own message map chained to the host's, and an
// event map for commands.
class TestHost : public SHostWnd {
 public:
  // Commands in order of arrival. Subscribers add "sub:<name>" and the host's own map adds
  // "host:<name>", so one vector shows both who was told and in which order.
  std::vector<std::wstring> log;
  std::vector<LPARAM> posted;

  // Entries are tried from the top, so the application sees WM_SIZE before SHostWnd does. Without
  // the chain at the end the host would get none of its mouse, key or paint messages.
  BEGIN_MSG_MAP_EX(TestHost)
    MESSAGE_HANDLER_EX(kWorkerMessage, OnWorker)
    MSG_WM_SIZE(OnSizeSeen)
    CHAIN_MSG_MAP(SHostWnd)
  END_MSG_MAP()

  int sizes = 0;
  // Set by a test to make OnCommand destroy the window while the button's release is still being
  // handled.
  bool destroyOnCommand = false;

 protected:
  LRESULT OnWorker(UINT, WPARAM, LPARAM lp) {
    posted.push_back(lp);
    return 0;
  }
  void OnSizeSeen(UINT, CSize) {
    ++sizes;
    SetMsgHandled(FALSE);  // the host lays out again too
  }
  // Copies the sender's name into the log before the window may go, so that nothing of the event
  // is read after DestroyWindow. TRUE ends the event map's search here.
  BOOL OnCommand(EventArgs* e) {
    log.push_back(L"host:" + std::wstring(e->nameFrom.c_str()));
    if (destroyOnCommand) DestroyWindow();
    return TRUE;
  }

  // The id is compared first, so events other than EventCmd never reach OnCommand and leave no log
  // entry.
  EVENT_MAP_BEGIN()
    if (pEvt->GetID() == EventCmd::EventID && OnCommand(pEvt)) return TRUE;
  EVENT_MAP_END()
};

// The tests' fixed coordinates depend on these numbers. In the 300 x 200 window btn covers x 20 to
// 120 and y 60 to 90, btn_close is centred at (276, 20), and strip takes y 190 to 200. (290, 150)
// hits bare root: btn_alt ends at x 280 and strip starts lower down.
const char kLayout[] = R"(<SOUI width="300" height="200" translucent="1" wndType="appMain" title="@string/title"
    bigIcon="ICON_LOGO:32" smallIcon="ICON_LOGO:16" trCtx="test_ctx">
  <root colorBkgnd="#203040">
    <caption name="cap" pos="0,0,-0,@40">
      <imgbtn name="btn_close" pos="-36,8,@24,@24" skin="skin_states" accel="Esc"/>
    </caption>
    <button name="btn" pos="20,60,@100,@30" skin="skin_color" text="go"/>
    <button name="btn_off" pos="150,60,@100,@30" skin="skin_color" text="off" enable="0"/>
    <check name="chk" pos="20,110,@150,@24" text="agree"/>
    <button name="btn_alt" pos="200,110,@80,@24" skin="skin_color" text="alt" accel="Alt+G"/>
    <window name="strip" pos="0,-10,-0,-0" colorBkgnd="#FF0000"/>
  </root>
</SOUI>)";

// Shows a fresh TestHost for each test. The host object is a member and so is built before SetUp
// makes the application; its window lives only between SetUp and TearDown, inside the
// application's life.
class KitInput : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(kLayout));
    // The size is left at zero because the layout's width and height set it in the next step.
    // Centring comes after that, since it needs the final size.
    ASSERT_NE(host.Create(nullptr, 0, 0, 0, 0), nullptr);
    host.InitFromXml(doc.child("SOUI"));
    host.CenterWindow(host.m_hWnd);
    host.ShowWindow(SW_SHOWNORMAL);
    kittest::Pump();
    for (const wchar_t* name : {L"btn", L"btn_off", L"chk", L"btn_close", L"btn_alt"}) {
      // The name is captured by value; it points to a string literal, so it stays valid after the
      // loop has ended.
      host.FindChildByName(name)->SubscribeEvent(EventCmd::EventID, [this, name](EventArgs*) {
        host.log.push_back(std::wstring(L"sub:") + name);
        // FALSE leaves the event unhandled, so it goes on to the host's map and a "host:" entry
        // follows this one.
        return FALSE;
      });
    }
  }
  void TearDown() override {
    // Some tests have already ended the window, and a SetUp that stopped at a failed assertion may
    // not have made one. The window has to go before the base class deletes the application.
    if (host.IsWindow()) host.DestroyWindow();
    KitTest::TearDown();
  }
  HWND hwnd() { return host.m_hWnd; }
  TestHost host;
};

TEST_F(KitInput, ACommandFiresOnReleaseInsideTheWindowThatWasPressed) {
  SWindow* btn = host.FindChildByName(L"btn");
  POINT c = CenterOf(btn);
  MouseDown(hwnd(), c.x, c.y);
  EXPECT_TRUE(btn->GetState() & WndState_PushDown);
  EXPECT_TRUE(host.log.empty()) << "nothing fires on the press";
  MouseUp(hwnd(), c.x, c.y);
  EXPECT_FALSE(btn->GetState() & WndState_PushDown);
  EXPECT_EQ(host.log, std::vector<std::wstring>({L"sub:btn", L"host:btn"})) << "subscribers first, then the host";

  host.log.clear();
  MouseDown(hwnd(), c.x, c.y);
  // (290, 190) lies on strip, well outside btn, so the release does not count as a click although
  // btn took the press.
  MouseMove(hwnd(), 290, 190);
  MouseUp(hwnd(), 290, 190);
  EXPECT_TRUE(host.log.empty()) << "released outside";
  EXPECT_FALSE(btn->GetState() & WndState_PushDown);

  MouseDown(hwnd(), 290, 150);  // pressed elsewhere, released on the button
  MouseUp(hwnd(), c.x, c.y);
  EXPECT_TRUE(host.log.empty());
}

TEST_F(KitInput, TheSecondClickOfAQuickPairIsAClickToo) {
  // The system turns the second press of a quick pair into a double click.
  SWindow* btn = host.FindChildByName(L"btn");
  POINT c = CenterOf(btn);
  Click(hwnd(), c.x, c.y);
  // Messages sent by hand are not paired by the system, so the double click is sent in place of
  // the second WM_LBUTTONDOWN. It has to push the button just as a plain press does.
  SendMessageW(hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  EXPECT_TRUE(btn->GetState() & WndState_PushDown);
  MouseUp(hwnd(), c.x, c.y);
  EXPECT_EQ(host.log, std::vector<std::wstring>({L"sub:btn", L"host:btn", L"sub:btn", L"host:btn"}));
}

TEST_F(KitInput, ADisabledControlFiresNothingAndTakesNoHover) {
  SWindow* off = host.FindChildByName(L"btn_off");
  POINT c = CenterOf(off);
  MouseMove(hwnd(), c.x, c.y);
  EXPECT_FALSE(off->GetState() & WndState_Hover);
  Click(hwnd(), c.x, c.y);
  EXPECT_TRUE(host.log.empty());
  EXPECT_FALSE(off->GetState() & WndState_PushDown);
  // The same point is clicked again once the button is enabled. That this fires shows the earlier
  // silence came from the disabled state and not from a missed position.
  off->EnableWindow(TRUE, TRUE);
  Click(hwnd(), c.x, c.y);
  EXPECT_EQ(host.log, std::vector<std::wstring>({L"sub:btn_off", L"host:btn_off"}));
}

TEST_F(KitInput, HoverFollowsTheMouseInAndOut) {
  SWindow* btn = host.FindChildByName(L"btn");
  POINT c = CenterOf(btn);
  MouseMove(hwnd(), c.x, c.y);
  EXPECT_TRUE(btn->GetState() & WndState_Hover);
  EXPECT_EQ(host.GetHover(), btn);
  MouseMove(hwnd(), 290, 150);
  EXPECT_FALSE(btn->GetState() & WndState_Hover);
  // Brings the hover back first, so that WM_MOUSELEAVE has something to clear.
  MouseMove(hwnd(), c.x, c.y);
  SendMessageW(hwnd(), WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(btn->GetState() & WndState_Hover) << "leaving the host window";
  btn->SetVisible(FALSE, TRUE);
  EXPECT_EQ(host.GetHover(), nullptr);
}

TEST_F(KitInput, EscapeClicksTheCloseButtonUnlessItIsDisabled) {
  // Esc is the accel of btn_close in kLayout. The key gives the same two log entries as a mouse
  // click on the button.
  SendMessageW(hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(host.log, std::vector<std::wstring>({L"sub:btn_close", L"host:btn_close"}));
  host.log.clear();
  host.FindChildByName(L"btn_close")->EnableWindow(FALSE, TRUE);
  SendMessageW(hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(host.log.empty());
  SendMessageW(hwnd(), WM_KEYDOWN, 'Q', 0);
  EXPECT_TRUE(host.log.empty());
}

TEST_F(KitInput, AcceleratorsWithAltFireOnTheFirstPressOnly) {
  // In a key message's lParam, bit 29 is set while Alt is held and bit 30 when the key was already
  // down, which marks an automatic repeat.
  constexpr LPARAM kAltDown = 1 << 29, kRepeat = 1 << 30;
  struct Case {
    const char* name;
    UINT msg;
    WPARAM key;
    LPARAM lParam;
    bool fires;
  };
  // The first two rows differ only in the repeat bit. Windows reports a key pressed with Alt as
  // WM_SYSKEYDOWN, hence the different message in the row without Alt.
  const Case cases[] = {
      {"Alt+G", WM_SYSKEYDOWN, 'G', kAltDown, true},
      {"Alt+G held: a repeat", WM_SYSKEYDOWN, 'G', kAltDown | kRepeat, false},
      {"G without Alt", WM_KEYDOWN, 'G', 0, false},
      {"Esc held: a repeat", WM_KEYDOWN, VK_ESCAPE, kRepeat, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.log.clear();
    SendMessageW(hwnd(), c.msg, c.key, c.lParam);
    EXPECT_EQ(!host.log.empty(), c.fires);
  }
}

// A focusable window that counts how often it is told it lost the focus.
class FocusProbe : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"focusprobe")
 public:
  FocusProbe() { m_bFocusable = true; }
  int kills = 0;

 protected:
  // Counts the message, then marks it unhandled so that SWindow's own focus handling still runs.
  void OnKillFocusSeen(SWND) {
    ++kills;
    SetMsgHandled(FALSE);
  }
  SOUI_MSG_MAP_BEGIN()
    MSG_WM_KILLFOCUS_EX(OnKillFocusSeen)
  SOUI_MSG_MAP_END()
};

TEST_F(KitInput, TheFocusLeavesAWindowThatIsHiddenOrDisabledAndItIsTold) {
  struct Case {
    const char* name;
    std::function<void(SWindow*)> act;
  };
  const Case cases[] = {
      {"hidden", [](SWindow* w) { w->SetVisible(FALSE, TRUE); }},
      {"disabled", [](SWindow* w) { w->EnableWindow(FALSE, TRUE); }},
      {"its parent hidden", [](SWindow* w) { w->GetParent()->SetVisible(FALSE, TRUE); }},
  };
  // Each row gets a new box and probe, so kills starts at zero and a hidden or disabled window
  // does not carry over to the next row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SAutoRefPtr<SWindow> box;
    box.Attach(new SWindow);
    host.GetRoot()->InsertChild(box);
    auto* probe = new FocusProbe;
    box->InsertChild(probe);
    // Gives up the reference that came with new. From here the tree keeps the probe alive, so the
    // raw pointer is good only until DestroyChild below, and kills has to be read before that.
    probe->Release();
    probe->SetFocus();
    ASSERT_EQ(host.GetFocus(), probe);
    c.act(probe);
    EXPECT_EQ(host.GetFocus(), nullptr);
    EXPECT_EQ(probe->kills, 1);
    host.GetRoot()->DestroyChild(box);
  }
}

TEST_F(KitInput, CheckBoxTogglesOnClickAndOnSpaceWhenFocused) {
  SWindow* chk = host.FindChildByName(L"chk");
  bool seenChecked = false;
  // A second subscriber beside the one from SetUp. It records the state seen during the command
  // itself, which a check after the click could not tell apart from a later toggle.
  chk->SubscribeEvent(EventCmd::EventID, [&](EventArgs*) {
    seenChecked = chk->IsChecked();
    return FALSE;
  });
  POINT c = CenterOf(chk);
  Click(hwnd(), c.x, c.y);
  EXPECT_TRUE(chk->IsChecked());
  EXPECT_TRUE(seenChecked) << "the command comes after the toggle";
  EXPECT_EQ(host.GetFocus(), chk) << "a click focuses a focusable window";
  host.log.clear();
  SendMessageW(hwnd(), WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_FALSE(chk->IsChecked());
  EXPECT_EQ(host.log, std::vector<std::wstring>({L"sub:chk", L"host:chk"}));
  MouseDown(hwnd(), c.x, c.y);
  // (5, 190) is left of and below the check box, which covers x 20 to 170 and y 110 to 134. The
  // box stays unchecked, as Space left it.
  MouseUp(hwnd(), 5, 190);
  EXPECT_FALSE(chk->IsChecked()) << "released outside: no toggle";
  host.FindChildByName(L"btn")->SetFocus();
  EXPECT_NE(host.GetFocus(), chk);
}

TEST_F(KitInput, DraggingTheCaptionMovesTheWindow) {
  RECT before;
  GetWindowRect(hwnd(), &before);
  // Press at (60, 20), then move the mouse by (+30, +25) on the screen.
  MouseDown(hwnd(), 60, 20);
  // The target is kept in screen coordinates because client ones shift with the window: 60 + 30 =
  // 90 and 20 + 25 = 45 from the old corner.
  POINT screen{before.left + 90, before.top + 45};
  RECT now;
  GetWindowRect(hwnd(), &now);
  MouseMove(hwnd(), screen.x - now.left, screen.y - now.top);
  // The rectangle is read again because the move may have shifted the window. After a shift of
  // (30, 25) the same screen point is client (60, 20) again, and the release has to be sent there.
  GetWindowRect(hwnd(), &now);
  MouseUp(hwnd(), screen.x - now.left, screen.y - now.top);
  GetWindowRect(hwnd(), &now);
  EXPECT_EQ(now.left - before.left, 30);
  EXPECT_EQ(now.top - before.top, 25);
  EXPECT_TRUE(host.log.empty()) << "the caption has no name of a command";
  // A press on the close button inside the caption does not drag.
  POINT c = CenterOf(host.FindChildByName(L"btn_close"));
  MouseDown(hwnd(), c.x, c.y);
  // Goes from (276, 20) to (226, 50); a drag would shift the left edge by 50.
  MouseMove(hwnd(), c.x - 50, c.y + 30);
  MouseUp(hwnd(), c.x - 50, c.y + 30);
  RECT after;
  GetWindowRect(hwnd(), &after);
  EXPECT_EQ(after.left, now.left);
}

TEST_F(KitInput, HostWindowSizeCentringIconsAndTitle) {
  RECT rc;
  GetWindowRect(hwnd(), &rc);
  EXPECT_EQ(rc.right - rc.left, 300);
  EXPECT_EQ(rc.bottom - rc.top, 200);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTONEAREST), &mi);
  // A tolerance of one pixel absorbs the rounding of the integer halves.
  EXPECT_NEAR((rc.left + rc.right) / 2, (mi.rcWork.left + mi.rcWork.right) / 2, 1);
  EXPECT_NEAR((rc.top + rc.bottom) / 2, (mi.rcWork.top + mi.rcWork.bottom) / 2, 1);
  EXPECT_NE(SendMessageW(hwnd(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(hwnd(), WM_GETICON, ICON_SMALL, 0), 0);
  wchar_t title[64] = {};
  GetWindowTextW(hwnd(), title, 64);
  // The layout only says @string/title, so this text shows that the reference was resolved.
  EXPECT_STREQ(title, L"Tallisko");
  EXPECT_TRUE(GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);

  // SetWindowPos re-lays out the tree.
  host.SetWindowPos(nullptr, 0, 0, 500, 260, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_GE(host.sizes, 1) << "the application's map saw WM_SIZE and passed it on";
  host.GetRoot()->UpdateLayout();
  // strip's top is 10 above the bottom edge: 260 - 10 = 250, over the new width of 500.
  EXPECT_EQ(host.FindChildByName(L"strip")->GetWindowRect(), CRect(0, 250, 500, 260));
}

TEST_F(KitInput, TheTranslucentWindowShowsItsPixelsOnTheScreen) {
  SWindow* strip = host.FindChildByName(L"strip");  // red band along the bottom
  SWindow* btn = host.FindChildByName(L"btn");
  btn->SetVisible(FALSE, TRUE);
  // The screen is updated some time after the tree changes, so the pixels are read again until
  // both match. With btn hidden, the root's #203040 has to show at its centre.
  EXPECT_TRUE(kittest::PumpUntil([&] {
    RECT rc;
    GetWindowRect(hwnd(), &rc);
    HDC screen = GetDC(nullptr);
    POINT s = CenterOf(strip), b = CenterOf(btn);
    COLORREF atStrip = GetPixel(screen, rc.left + s.x, rc.top + s.y);
    COLORREF atButton = GetPixel(screen, rc.left + b.x, rc.top + b.y);
    ReleaseDC(nullptr, screen);
    return atStrip == RGB(255, 0, 0) && atButton == RGB(0x20, 0x30, 0x40);
  })) << "the layered window shows the rendered tree, and hiding a control repaints";
}

TEST_F(KitInput, PostedMessagesReachTheMapAndTheMainWindowEndsTheLoop) {
  // Posted messages are taken in order, so both worker messages are handled before WM_CLOSE ends
  // the window and with it Run.
  PostMessageW(hwnd(), kWorkerMessage, 0, 5);
  PostMessageW(hwnd(), kWorkerMessage, 0, 6);
  PostMessageW(hwnd(), 1030, 0, 0);  // nobody's: default handling ignores it
  PostMessageW(hwnd(), WM_CLOSE, 0, 0);
  int code = kit->app->Run(hwnd());
  EXPECT_EQ(code, 0);
  EXPECT_EQ(host.posted, std::vector<LPARAM>({5, 6}));
  EXPECT_FALSE(host.IsWindow());
}

TEST_F(KitInput, AHandlerMayDestroyTheWindowWhoseButtonItServes) {
  host.destroyOnCommand = true;
  POINT c = CenterOf(host.FindChildByName(L"btn_close"));
  // Posted rather than sent, so that the click is dispatched from inside Run and the window is
  // destroyed while the loop is still on the stack.
  PostMessageW(hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  PostMessageW(hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
  EXPECT_EQ(kit->app->Run(hwnd()), 0) << "the main window's destruction ends the loop";
  EXPECT_EQ(host.log, std::vector<std::wstring>({L"sub:btn_close", L"host:btn_close"}));
  EXPECT_FALSE(host.IsWindow());
  EXPECT_EQ(host.FindChildByName(L"btn_close"), nullptr) << "the tree went with the window";
}

TEST_F(KitInput, ARealMouseClickThroughTheSystemFiresTheCommand) {
  // Real input goes to the window under the cursor, so the host is brought to the front first.
  SetForegroundWindow(hwnd());
  SWindow* btn = host.FindChildByName(L"btn");
  POINT c = CenterOf(btn);
  ClientToScreen(hwnd(), &c);
  // Real input arrives through the queue with a delay. Each step therefore pumps until the host
  // shows its effect, before the next step is made.
  kittest::RealClick(c, [&](kittest::ClickStep step) {
    switch (step) {
      case kittest::ClickStep::kMoved:
        EXPECT_TRUE(kittest::PumpUntil([&] { return host.GetHover() == btn; })) << "the move reached the host";
        break;
      case kittest::ClickStep::kPressed:
        EXPECT_TRUE(kittest::PumpUntil([&] { return (btn->GetState() & WndState_PushDown) != 0; }));
        break;
      case kittest::ClickStep::kReleased:
        EXPECT_TRUE(kittest::PumpUntil([&] { return !host.log.empty(); }));
        break;
    }
  });
  EXPECT_EQ(host.log, std::vector<std::wstring>({L"sub:btn", L"host:btn"}));
}

}  // namespace
