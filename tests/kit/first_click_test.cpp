// The first real click on a host window that another program's window has just taken the
// activation from: the click activates the window and fires the button's command exactly once, at
// 100 % and 150 %; a press dragged off the button fires nothing.
#include <atomic>
#include <thread>

#include "gui_helpers.h"
#include "kit_fixture.h"

namespace {

using namespace SOUI;

LRESULT CALLBACK OtherProgramProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// A plain top-level window of another thread (another program's, as the product's "Tallisko"
// window is): its own input queue and message loop. It opens in the screen's top-left corner, as
// the product's window does under Wine.
class OtherProgramWindow {
 public:
  OtherProgramWindow() {
    thread_ = std::thread([this] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = OtherProgramProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
      wc.lpszClassName = L"KitTestOtherProgram";
      RegisterClassW(&wc);
      HWND h = CreateWindowExW(0, wc.lpszClassName, L"Tallisko", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 360, 160,
                               nullptr, nullptr, wc.hInstance, nullptr);
      threadId_ = GetCurrentThreadId();
      hwnd_ = h;
      ready_ = true;
      MSG m;
      while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
      }
      if (IsWindow(h)) DestroyWindow(h);
    });
    while (!ready_) Sleep(5);
  }
  ~OtherProgramWindow() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND hwnd() const { return hwnd_; }
  // Puts the window in front and makes it the active one.
  bool Activate() const {
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd_);
    return kittest::PumpUntil([&] { return GetForegroundWindow() == hwnd_; });
  }

 private:
  std::atomic<HWND> hwnd_{nullptr};
  std::atomic<DWORD> threadId_{0};
  std::atomic<bool> ready_{false};
  std::thread thread_;
};

const char kLayout[] = R"(<SOUI width="300" height="200" translucent="1">
  <root colorBkgnd="#203040">
    <button name="btn" pos="20,60,@100,@30" colorBkgnd="#00A000" text="go"/>
  </root>
</SOUI>)";

class FirstClick : public kittest::KitTest, public ::testing::WithParamInterface<int> {
 protected:
  // A fresh host window at the test's scale, shown (and so activated) like a program's main window,
  // then left behind the other program's window, which takes the activation.
  struct FreshWindow {
    SHostWnd host;
    SWindow* btn = nullptr;
    int commands = 0;
    ~FreshWindow() {
      if (host.IsWindow()) host.DestroyWindow();
    }
    POINT ScreenPoint(POINT client) {
      ClientToScreen(host.m_hWnd, &client);
      return client;
    }
  };
  void Open(FreshWindow& w) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(kLayout));
    ASSERT_NE(w.host.Create(nullptr, 0, 0, 0, 0), nullptr);
    w.host.InitFromXml(doc.child("SOUI"));
    w.host.SetScale(GetParam());
    w.host.CenterWindow(w.host.m_hWnd);
    w.host.ShowWindow(SW_SHOWNORMAL);
    w.btn = w.host.FindChildByName(L"btn");
    ASSERT_NE(w.btn, nullptr);
    w.btn->SubscribeEvent(EventCmd::EventID, [&w](EventArgs*) {
      ++w.commands;
      return TRUE;
    });
    kittest::Pump();
    ASSERT_TRUE(other.Activate()) << "the other program's window is active";
    ASSERT_NE(GetForegroundWindow(), w.host.m_hWnd);
  }
  OtherProgramWindow other;
};

TEST_P(FirstClick, OneClickActivatesTheWindowAndFiresTheCommandOnce) {
  // Several fresh windows: each gets exactly one click.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    FreshWindow w;
    ASSERT_NO_FATAL_FAILURE(Open(w));
    kittest::RealClick(w.ScreenPoint(kittest::CenterOf(w.btn)));
    EXPECT_TRUE(kittest::PumpUntil([&] { return w.commands > 0; })) << "the first click fired the command";
    kittest::Pump();
    EXPECT_EQ(w.commands, 1);
    EXPECT_EQ(GetForegroundWindow(), w.host.m_hWnd) << "the click activated the window";
    EXPECT_FALSE(w.btn->GetState() & WndState_PushDown);
  }
}

TEST_P(FirstClick, APressDraggedOffTheButtonFiresNothing) {
  FreshWindow w;
  ASSERT_NO_FATAL_FAILURE(Open(w));
  const POINT c = w.ScreenPoint(kittest::CenterOf(w.btn));
  SIZE size = w.host.GetHostSize();
  const POINT off = w.ScreenPoint(POINT{size.cx * 5 / 6, size.cy * 5 / 6});  // the window's empty lower right
  kittest::RealMouseMove(POINT{c.x - 1, c.y});
  kittest::RealMouseMove(c);
  kittest::RealMouseButton(true, c);
  EXPECT_TRUE(kittest::PumpUntil([&] { return (w.btn->GetState() & WndState_PushDown) != 0; }))
      << "the press that activated the window pressed the button";
  kittest::RealMouseMove(off);
  kittest::RealMouseButton(false, off);
  kittest::Pump();
  EXPECT_EQ(w.commands, 0) << "released off the button";
  EXPECT_FALSE(w.btn->GetState() & WndState_PushDown);

  // The button is not left half pressed: the next click fires once.
  kittest::RealClick(c);
  EXPECT_TRUE(kittest::PumpUntil([&] { return w.commands > 0; }));
  kittest::Pump();
  EXPECT_EQ(w.commands, 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, FirstClick, ::testing::Values(100, 150),
                         [](const ::testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); });

}  // namespace
