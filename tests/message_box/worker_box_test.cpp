// Framework boxes asked from worker threads, answered with real clicks: the worker waits for the
// user for as long as the main window's thread keeps handling messages, nested boxes each answer
// their own worker in either order, and only a window that really stops handling messages gives
// its worker the system box.
#include <memory>
#include <thread>

#include "box_driver.h"
#include "framework/framework_host.h"
#include "host_fixture.h"

namespace {

using WorkerBoxTest = HostTest;

using namespace SOUI;

// A worker thread that asks the host for a box and keeps the answer. A watcher beside it closes the
// system box with that caption (Cancel) should one come, and remembers it, so the worker always ends.
class BoxAsker {
 public:
  BoxAsker(IZentariFramework* host, const wchar_t* caption) : caption_(caption) {
    worker_ = std::thread([this, host] {
      answer_ = host->ShowMessageBox(nullptr, L"要继续吗？", caption_, MB_OKCANCEL, 0, nullptr, nullptr, 0);
      answered_ = true;
    });
    watcher_ = std::thread([this] {
      while (!answered_) {
        if (HWND box = FindWindowW(L"#32770", caption_)) {
          systemBox_ = true;
          PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        }
        Sleep(50);
      }
    });
  }
  ~BoxAsker() {
    kittest::PumpUntil([this] { return answered_.load(); }, 20000);
    worker_.join();
    watcher_.join();
  }
  bool Answered() const { return answered_; }
  int Answer() const { return answer_; }
  bool SawSystemBox() const { return systemBox_; }
  // Serves this (the UI) thread until the worker has its answer; false when it has none after 20 s.
  bool WaitForAnswer() const {
    return kittest::PumpUntil([this] { return answered_.load(); }, 20000);
  }

 private:
  const wchar_t* caption_;
  std::atomic<int> answer_{0};
  std::atomic<bool> answered_{false};
  std::atomic<bool> systemBox_{false};
  std::thread worker_, watcher_;
};

// Ends the innermost open box (with IDABORT) when it is still open after 10 s from the last Arm,
// so that a box that ignores its buttons fails the test instead of holding it forever.
class BoxWatchdog {
 public:
  BoxWatchdog() { Arm(); }
  ~BoxWatchdog() {
    KillTimer(nullptr, timer_);
    s_fired = nullptr;
  }
  void Arm() {
    if (timer_) KillTimer(nullptr, timer_);
    s_fired = &fired_;
    timer_ = SetTimer(nullptr, 0, 10000, &BoxWatchdog::OnTimer);
  }
  int Fired() const { return fired_; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    ZentariMessageBoxDialog* box = ZentariMessageBoxDialog::Current();
    if (!box || !s_fired) return;
    ++*s_fired;
    box->EndDialog(IDABORT);
  }
  static inline int* s_fired = nullptr;
  int fired_ = 0;
  UINT_PTR timer_ = 0;
};

// A real click on a button of the box's current page, checked to land on that box.
void ClickButton(ZentariMessageBoxDialog& box, const wchar_t* name) {
  SWindow* button = BoxButton(box, name);
  ASSERT_NE(button, nullptr);
  box.GetRoot()->UpdateLayout();
  POINT p = kittest::CenterOf(button);
  ClientToScreen(box.m_hWnd, &p);
  EXPECT_EQ(WindowFromPoint(p), box.m_hWnd) << "the button is not covered";
  kittest::RealClick(p);
}

TEST_F(WorkerBoxTest, WorkerWaitsForTheUserPastTheHangBoundAndGetsTheButtonItClicked) {
  OpenInstaller();
  BoxWatchdog watchdog;
  BoxDriver driver([&](ZentariMessageBoxDialog& box) {
    // The user reads for 3 s; the UI thread handles messages in the box's loop all the while.
    kittest::PumpUntil([] { return false; }, 3000);
    watchdog.Arm();
    ClickButton(box, L"button1st");
  });
  BoxAsker asker(host(), L"迟答");
  ASSERT_TRUE(asker.WaitForAnswer());
  EXPECT_TRUE(driver.Ran());
  EXPECT_FALSE(asker.SawSystemBox()) << "the window kept answering: no system box";
  EXPECT_EQ(asker.Answer(), IDOK);
  EXPECT_EQ(watchdog.Fired(), 0) << "the box ended on its button";
  EXPECT_TRUE(kittest::PumpUntil([] { return ZentariMessageBoxDialog::Current() == nullptr; }, 5000));
  EXPECT_TRUE(IsWindowEnabled(hwnd())) << "the main window is usable again";
}

TEST_F(WorkerBoxTest, NestedBoxesFromTwoWorkersEachEndOnTheirOwnButtonInEitherOrder) {
  OpenInstaller();
  for (const bool innerFirst : {true, false}) {
    SCOPED_TRACE(innerFirst ? "inner first" : "outer first");
    BoxWatchdog watchdog;
    std::unique_ptr<BoxAsker> outer, inner;
    std::unique_ptr<BoxDriver> innerDriver;
    BoxDriver outerDriver([&](ZentariMessageBoxDialog& outerBox) {
      // While the first box waits for its user, a second worker asks; its box opens over the first
      // and runs inside this wait.
      innerDriver = std::make_unique<BoxDriver>([&](ZentariMessageBoxDialog& innerBox) {
        // The user moves the second box up to see both.
        RECT outerRect, innerRect;
        GetWindowRect(outerBox.m_hWnd, &outerRect);
        GetWindowRect(innerBox.m_hWnd, &innerRect);
        SetWindowPos(innerBox.m_hWnd, nullptr, innerRect.left, outerRect.top - (innerRect.bottom - innerRect.top), 0,
                     0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The user reads both for 3 s before answering.
        kittest::PumpUntil([] { return false; }, 3000);
        watchdog.Arm();
        if (innerFirst) {
          ClickButton(innerBox, L"button1st");
          return;
        }
        ClickButton(outerBox, L"button2nd");
        EXPECT_TRUE(kittest::PumpUntil([&] { return outer->Answered(); }, 5000)) << "the outer box answered at once";
        EXPECT_FALSE(IsWindowVisible(outerBox.m_hWnd)) << "the outer box left the screen";
        EXPECT_EQ(ZentariMessageBoxDialog::Current(), &innerBox);
        EXPECT_TRUE(IsWindowVisible(innerBox.m_hWnd)) << "the inner box still waits for its user";
        EXPECT_FALSE(inner->Answered());
        watchdog.Arm();
        ClickButton(innerBox, L"button1st");
      }, &outerBox);
      inner = std::make_unique<BoxAsker>(host(), L"内层");
      EXPECT_TRUE(kittest::PumpUntil([&] { return inner->Answered(); }, 20000));
      EXPECT_TRUE(innerDriver->Ran());
      if (!innerFirst) return;
      EXPECT_EQ(ZentariMessageBoxDialog::Current(), &outerBox) << "the outer box is open and current again";
      EXPECT_TRUE(IsWindowVisible(outerBox.m_hWnd));
      watchdog.Arm();
      ClickButton(outerBox, L"button2nd");
    });
    outer = std::make_unique<BoxAsker>(host(), L"外层");
    ASSERT_TRUE(outer->WaitForAnswer());
    ASSERT_TRUE(outerDriver.Ran());
    ASSERT_TRUE(inner && inner->WaitForAnswer());
    EXPECT_EQ(inner->Answer(), IDOK);
    EXPECT_EQ(outer->Answer(), IDCANCEL);
    EXPECT_FALSE(inner->SawSystemBox());
    EXPECT_FALSE(outer->SawSystemBox());
    EXPECT_EQ(watchdog.Fired(), 0) << "each box ended on its button";
    EXPECT_TRUE(kittest::PumpUntil([] { return ZentariMessageBoxDialog::Current() == nullptr; }, 5000));
    EXPECT_TRUE(IsWindowEnabled(hwnd()));
  }
}

TEST_F(WorkerBoxTest, AWindowThatStopsHandlingMessagesGivesTheSystemBoxAndItsLateBoxStillEndsOnItsButton) {
  OpenInstaller();
  BoxWatchdog watchdog;
  BoxDriver driver([&](ZentariMessageBoxDialog& box) {
    watchdog.Arm();
    ClickButton(box, L"button1st");
  });
  BoxAsker asker(host(), L"挂起");
  // This (the UI) thread stops handling messages until the worker has given up on it.
  const ULONGLONG end = GetTickCount64() + 20000;
  while (!asker.Answered() && GetTickCount64() < end) Sleep(20);
  ASSERT_TRUE(asker.Answered());
  EXPECT_TRUE(asker.SawSystemBox());
  EXPECT_EQ(asker.Answer(), IDCANCEL) << "the system box's answer";
  // Handling messages again, the window shows the box it was asked for; it ends on its button and
  // the UI thread goes on.
  EXPECT_TRUE(kittest::PumpUntil([&] { return driver.Ran() && ZentariMessageBoxDialog::Current() == nullptr; }, 15000));
  EXPECT_EQ(watchdog.Fired(), 0) << "the late box ended on its button";
  EXPECT_TRUE(IsWindowEnabled(hwnd()));
}

}  // namespace
