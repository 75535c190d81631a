// The tray icon in Wine's notification area: added with its layout and removed with it, its icons,
// tooltip and animation as the shell shows them, real clicks on it, and the icon added again when
// the taskbar is created anew.
#include <string>
#include <thread>
#include <vector>

#include "controls/shell_tray.h"
#include "controls_fixture.h"
#include "gui_helpers.h"
#include "tray_reader.h"

namespace {

using namespace SOUI;
using traytest::FindIcon;
using traytest::ShellHasIcon;
using traytest::WaitForIcon;

// The colours of the test icons (tests/controls/res/make-icons.sh).
const COLORREF kRed = RGB(0xF0, 0x10, 0x20), kGreen = RGB(0x10, 0xE0, 0x30), kBlue = RGB(0x20, 0x40, 0xF0),
               kYellow = RGB(0xF0, 0xE0, 0x10), kMagenta = RGB(0xE0, 0x10, 0xE0), kCyan = RGB(0x10, 0xE0, 0xE0),
               kLogo = RGB(0xFF, 0x80, 0x00);

class ControlsTray : public controlstest::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Away from the notification area: an icon that appears under the cursor gets mouse moves.
    kittest::RealMouseMove(POINT{500, 300}, 10);
  }
  void TearDown() override {
    host.reset();
    kittest::Pump();
    ControlsTest::TearDown();
  }
  // A host whose tree holds the tray icon described by the element.
  SShellTray* Load(const std::string& trayElement) {
    host = kittest::HostFromXml(("<SOUI width=\"100\" height=\"100\"><root>" + trayElement + "</root></SOUI>").c_str());
    auto* tray = host->FindChildByName2<SShellTray>(L"tray");
    EXPECT_NE(tray, nullptr);
    return tray;
  }
  // Shows the icon's tooltip and waits until it says `tip`.
  static bool TipShows(POINT icon, const std::wstring& tip) {
    traytest::HoverIcon(icon);
    return kittest::PumpUntil([&] { return traytest::ShownTip() == tip; }, 10000);
  }

  std::unique_ptr<SHostWnd> host;
};

TEST_F(ControlsTray, TheLayoutAddsTheIconWithItsTipAndTheWindowRemovesIt) {
  SShellTray* tray = Load(R"(<shellnotifyicon name="tray" icons="TRAY_RED:16;NO_SUCH_ICON;TRAY_BLUE:16"
                                               tip="@string/tray_tip"/>)");
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->GetIconCount(), 2) << "the reference that names no icon is skipped";
  EXPECT_TRUE(tray->IsFloat());
  const NOTIFYICONDATAW& nid = tray->GetNotifyData();
  EXPECT_EQ(nid.cbSize, sizeof(NOTIFYICONDATAW));
  EXPECT_EQ(nid.uID, 100u);
  EXPECT_EQ(nid.uCallbackMessage, 2135u);
  EXPECT_EQ(nid.uFlags, UINT(NIF_MESSAGE | NIF_ICON | NIF_TIP));
  EXPECT_EQ(nid.hIcon, tray->GetIcon(0)) << "the resting icon is the first";
  // The shell's callbacks go to a hidden top-level window, so the taskbar's broadcast reaches it.
  HWND msgWnd = tray->GetMsgWnd()->m_hWnd;
  ASSERT_TRUE(IsWindow(msgWnd));
  EXPECT_EQ(nid.hWnd, msgWnd);
  EXPECT_EQ(GetAncestor(msgWnd, GA_PARENT), GetDesktopWindow());
  EXPECT_FALSE(IsWindowVisible(msgWnd));
  wchar_t title[64] = {};
  GetWindowTextW(msgWnd, title, 64);
  EXPECT_STREQ(title, L"shell_nofity_msg_windows");

  ASSERT_TRUE(WaitForIcon(kRed, true)) << "the shell shows the first icon";
  EXPECT_TRUE(ShellHasIcon(msgWnd, 100));
  POINT at = *FindIcon(kRed);
  EXPECT_TRUE(TipShows(at, L"托盘里的 Tallisko")) << "the named string's text";
  // A tip set after loading shows at once; a longer one than the tooltip holds is cut at 127.
  tray->SetTip(L"新的提示", FALSE);
  EXPECT_TRUE(TipShows(at, L"新的提示"));
  std::wstring longTip(200, L'长');
  tray->SetTip(longTip.c_str(), FALSE);
  EXPECT_TRUE(TipShows(at, longTip.substr(0, 127)));
  EXPECT_EQ(tray->GetTip().GetLength(), 200) << "the window keeps the whole tip";

  tray->SetIconIndex(1);
  EXPECT_TRUE(WaitForIcon(kBlue, true));
  EXPECT_TRUE(WaitForIcon(kRed, false));
  EXPECT_EQ(tray->GetRestingIndex(), 1);
  for (int outside : {2, -1}) {
    tray->SetIconIndex(outside);
    EXPECT_EQ(tray->GetRestingIndex(), 1) << outside;
  }

  host.reset();
  EXPECT_TRUE(WaitForIcon(kBlue, false)) << "gone with the window";
  EXPECT_FALSE(ShellHasIcon(msgWnd, 100));
  EXPECT_FALSE(IsWindow(msgWnd));
}

TEST_F(ControlsTray, WithoutIconsOfItsOwnTheProgramIconShows) {
  struct Case {
    const char* element;
    COLORREF shown;
    int resting;
  } cases[] = {
      {R"(<shellnotifyicon name="tray"/>)", kLogo, 0},
      {R"(<shellnotifyicon name="tray" icons="NO_SUCH_ICON;;"/>)", kLogo, 0},
      {R"(<shellnotifyicon name="tray" icons="TRAY_RED:16;TRAY_GREEN:16" deficoidx="1"/>)", kGreen, 1},
      {R"(<shellnotifyicon name="tray" icons="TRAY_RED:16;TRAY_GREEN:16" deficoidx="7"/>)", kRed, 0},
      {R"(<shellnotifyicon name="tray" icons="TRAY_RED:16;TRAY_GREEN:16" deficoidx="-1"/>)", kRed, 0},
  };
  for (const Case& c : cases) {
    SShellTray* tray = Load(c.element);
    ASSERT_NE(tray, nullptr) << c.element;
    EXPECT_TRUE(WaitForIcon(c.shown, true)) << c.element;
    EXPECT_EQ(tray->GetRestingIndex(), c.resting) << c.element;
    host.reset();
    EXPECT_TRUE(WaitForIcon(c.shown, false)) << c.element;
  }
}

TEST_F(ControlsTray, RealClicksOnTheIconFireEventTrayNotify) {
  SShellTray* tray = Load(R"(<shellnotifyicon name="tray" icons="TRAY_MAGENTA:16"/>)");
  ASSERT_NE(tray, nullptr);
  struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Seen> seen;
  tray->SubscribeEvent(EventTrayNotify::EventID, [&](EventArgs* e) {
    auto* t = static_cast<EventTrayNotify*>(e);
    EXPECT_EQ(t->sender, tray);
    EXPECT_EQ(t->nameFrom, L"tray");
    seen.push_back(Seen{t->message, t->wParam, t->lParam});
    return TRUE;
  });
  ASSERT_TRUE(WaitForIcon(kMagenta, true));
  POINT at = *FindIcon(kMagenta);
  auto sawButton = [&](LPARAM button) {
    for (const Seen& s : seen) {
      if (s.lParam == button) return s.message == 2135 && s.wParam == 100;
    }
    return false;
  };
  kittest::RealClick(at);
  EXPECT_TRUE(kittest::PumpUntil([&] { return sawButton(WM_LBUTTONUP); }));
  EXPECT_TRUE(sawButton(WM_LBUTTONDOWN)) << "513 with the icon id";
  EXPECT_FALSE(sawButton(WM_RBUTTONDOWN));
  kittest::RealClick(at, nullptr, kittest::MouseButton::kRight);
  EXPECT_TRUE(kittest::PumpUntil([&] { return sawButton(WM_RBUTTONUP); }));
  EXPECT_TRUE(sawButton(WM_RBUTTONDOWN)) << "516 with the icon id";
}

TEST_F(ControlsTray, CallbacksSentFromTheShellWhileTheTrayWorksWaitForTheMessageLoop) {
  SShellTray* tray = Load(R"(<shellnotifyicon name="tray" icons="TRAY_CYAN:16"/>)");
  ASSERT_NE(tray, nullptr);
  ASSERT_TRUE(WaitForIcon(kCyan, true));
  // Callbacks sent from another thread, as the shell sends them, arrive the next time this thread
  // waits for another thread: here inside the tray's own call to the shell. They carry a middle
  // double click, which the shell itself sends to nobody here.
  int fired = 0;
  tray->SubscribeEvent(EventTrayNotify::EventID, [&](EventArgs* e) {
    if (static_cast<EventTrayNotify*>(e)->lParam == WM_MBUTTONDBLCLK) ++fired;
    return TRUE;
  });
  HWND msgWnd = tray->GetMsgWnd()->m_hWnd;
  auto sendFromAnotherThread = [msgWnd](int count) {
    std::thread([msgWnd, count] {
      for (int i = 0; i < count; ++i) SendNotifyMessageW(msgWnd, 2135, 100, WM_MBUTTONDBLCLK);
    }).join();
  };
  sendFromAnotherThread(1);
  tray->SetTip(L"busy", FALSE);
  EXPECT_EQ(fired, 0) << "not inside SetTip";
  kittest::Pump();
  EXPECT_EQ(fired, 1) << "from the message loop";
  // Destroyed while callbacks are waiting: the tray's removal from the shell lets them in, and they
  // go with its window.
  sendFromAnotherThread(20);
  host.reset();
  kittest::Pump();
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(WaitForIcon(kCyan, false));
}

TEST_F(ControlsTray, TheAnimationStepsFromTheFirstFrameToTheLastAndAround) {
  SShellTray* tray = Load(R"(<shellnotifyicon name="tray" startframe="1" duration="200"
      icons="TRAY_RED:16;TRAY_GREEN:16;TRAY_BLUE:16;TRAY_YELLOW:16;TRAY_MAGENTA:16;TRAY_CYAN:16"/>)");
  ASSERT_NE(tray, nullptr);
  const COLORREF colors[] = {kRed, kGreen, kBlue, kYellow, kMagenta, kCyan};
  ASSERT_TRUE(WaitForIcon(kRed, true));
  auto shownFrame = [&] {
    for (int i = 0; i < tray->GetIconCount(); ++i) {
      if (tray->GetNotifyData().hIcon == tray->GetIcon(i)) return i;
    }
    return -1;
  };
  tray->StartIconAnimation();
  ASSERT_TRUE(tray->IsAnimating());
  // The frames as the timer shows them, one change at a time.
  std::vector<int> frames;
  while (frames.size() < 7) {
    int last = shownFrame();
    if (!kittest::PumpUntil([&] { return shownFrame() != last; }, 5000)) break;
    frames.push_back(shownFrame());
    if (frames.size() == 3) {
      // Between two ticks the shell shows the frame the timer set (this thread's timer waits).
      EXPECT_TRUE(WaitForIcon(colors[frames.back()], true)) << frames.back();
    }
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
  tray->StopIconAnimation();
  EXPECT_FALSE(tray->IsAnimating());
  EXPECT_EQ(shownFrame(), 0) << "the resting icon again";
  EXPECT_TRUE(WaitForIcon(kRed, true));
  kittest::PumpUntil([] { return false; }, 500);
  EXPECT_EQ(shownFrame(), 0) << "the timer is gone";

  // Fewer than four frames from the first one: no animation.
  SShellTray* four = Load(R"(<shellnotifyicon name="tray" startframe="1"
      icons="TRAY_RED:16;TRAY_GREEN:16;TRAY_BLUE:16;TRAY_YELLOW:16"/>)");
  four->StartIconAnimation();
  EXPECT_FALSE(four->IsAnimating());
  SShellTray* negative = Load(R"(<shellnotifyicon name="tray" startframe="-1"
      icons="TRAY_RED:16;TRAY_GREEN:16;TRAY_BLUE:16;TRAY_YELLOW:16"/>)");
  negative->StartIconAnimation();
  EXPECT_FALSE(negative->IsAnimating()) << "no frame before the first icon";

  // Icons replaced by fewer than the running animation needs: it stops at the next tick.
  SShellTray* replaced = Load(R"(<shellnotifyicon name="tray" startframe="2" duration="50"
      icons="TRAY_RED:16;TRAY_GREEN:16;TRAY_BLUE:16;TRAY_YELLOW:16;TRAY_MAGENTA:16;TRAY_CYAN:16"/>)");
  replaced->StartIconAnimation();
  ASSERT_TRUE(replaced->IsAnimating());
  EXPECT_EQ(replaced->SetIcons(L"TRAY_GREEN:16"), 0);
  EXPECT_EQ(replaced->GetNotifyData().hIcon, replaced->GetIcon(0)) << "never a destroyed icon";
  EXPECT_TRUE(kittest::PumpUntil([&] { return !replaced->IsAnimating(); }));
  EXPECT_TRUE(WaitForIcon(kGreen, true));
}

TEST_F(ControlsTray, TaskbarCreatedAddsTheIconAgainWithItsCurrentTip) {
  SShellTray* tray = Load(R"(<shellnotifyicon name="tray" icons="TRAY_YELLOW:16" tip="before"/>)");
  ASSERT_NE(tray, nullptr);
  ASSERT_TRUE(WaitForIcon(kYellow, true));
  HWND msgWnd = tray->GetMsgWnd()->m_hWnd;
  // The shell loses the icon, as when Explorer ends, and the tip changes meanwhile.
  NOTIFYICONDATAW lost{};
  lost.cbSize = sizeof(lost);
  lost.hWnd = msgWnd;
  lost.uID = 100;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &lost));
  ASSERT_TRUE(WaitForIcon(kYellow, false));
  tray->SetTip(L"after", FALSE);
  EXPECT_FALSE(ShellHasIcon(msgWnd, 100));
  // A new taskbar tells every top-level window.
  DWORD_PTR result = 0;
  SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
  kittest::Pump();
  EXPECT_TRUE(ShellHasIcon(msgWnd, 100));
  ASSERT_TRUE(WaitForIcon(kYellow, true));
  EXPECT_TRUE(TipShows(*FindIcon(kYellow), L"after"));
  // Only once it was set up: a tray that never read a layout adds nothing.
  SShellTray bare;
  bare.ShowTrayIcon();
  EXPECT_EQ(bare.GetNotifyData().cbSize, 0u);
}

}  // namespace
