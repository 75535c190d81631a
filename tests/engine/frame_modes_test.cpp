// The two ways the engine's frames come: an engine started to have its frames driven (the headless
// shell with begin-frame control, as the build starts it) draws when the control ticks it; any
// other engine (the same shell started without it stands in for one) draws on its own. The page
// driver finds out which kind it started, and either way a page, its change and nothing more while
// it stands still reach the control.
#include <winsock2.h>  // before windows.h
#include <windows.h>

#include <build_settings.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "browser_fixture.h"
#include "frame_jpeg.h"
#include "handler_gate.h"
#include "page_driver.h"

namespace {

// The build's engine arguments without the two that start it with begin-frame control.
std::wstring WithoutFrameControl(std::wstring args) {
  for (const wchar_t* flag : {L" --enable-begin-frame-control", L" --run-all-compositor-stages-before-draw"}) {
    const size_t at = args.find(flag);
    if (at != std::wstring::npos) args.erase(at, wcslen(flag));
  }
  return args;
}

class Frames {
 public:
  Frames() : ready_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
  ~Frames() { CloseHandle(ready_); }
  HANDLE Ready() const { return ready_; }

  // Waits for frames (acknowledging each) until one shows `rgb` at (x, y).
  bool WaitFor(engine::PageDriver& driver, int rgb, DWORD timeoutMs = 20000) {
    const DWORD until = GetTickCount() + timeoutMs;
    for (;;) {
      std::string jpeg;
      int session = 0;
      while (!driver.TakeFrame(&jpeg, &session)) {
        const DWORD now = GetTickCount();
        if (static_cast<LONG>(until - now) <= 0 || WaitForSingleObject(ready_, until - now) != WAIT_OBJECT_0)
          return false;
      }
      driver.AckFrame(session);
      int w = 0, h = 0;
      const unsigned char* px = reader_.Read(jpeg, &w, &h);
      if (px && w > 300 && h > 200) {
        const unsigned char* p = px + (200 * w + 300) * 3;
        auto alike = [](int a, int b) { return a - b < 12 && b - a < 12; };
        if (alike(p[0], rgb >> 16) && alike(p[1], (rgb >> 8) & 0xff) && alike(p[2], rgb & 0xff)) return true;
      }
    }
  }

 private:
  HANDLE ready_;
  engine::JpegReader reader_;
};

TEST(EngineFrameModes, APageItsChangeAndThenNothingComeWhetherTheEngineIsTickedOrDrawsOnItsOwn) {
  struct Case {
    const char* name;
    std::wstring args;
    bool ticked;
  } cases[] = {
      {"ticked", build_settings::kBrowserEngineArgs, true},
      {"drawing on its own", WithoutFrameControl(build_settings::kBrowserEngineArgs), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frames frames;
    HANDLE ready = frames.Ready();
    auto driver = std::make_shared<engine::PageDriver>(nullptr, std::make_shared<engine::HandlerGate>(),
                                                       [ready] { SetEvent(ready); }, [] {});
    driver->Resize(640, 480, 1.0);
    driver->Start({build_settings::kBrowserEngine, c.args});
    driver->Navigate(testenv::Utf8(enginetest::Page("start.html")));
    EXPECT_TRUE(frames.WaitFor(*driver, 0x2060c0)) << "the page was not shown";
    EXPECT_EQ(driver->TicksFrames(), c.ticked);
    driver->Evaluate("document.body.style.background = '#10a050'");
    EXPECT_TRUE(frames.WaitFor(*driver, 0x10a050)) << "the page's change was not shown";
    // A still page: once the frames on their way have landed, nothing more comes.
    std::string jpeg;
    int session = 0;
    for (bool took = true; took;) {
      Sleep(300);
      took = false;
      while (driver->TakeFrame(&jpeg, &session)) {
        driver->AckFrame(session);
        took = true;
      }
    }
    ResetEvent(ready);
    EXPECT_NE(WaitForSingleObject(ready, 1000), WAIT_OBJECT_0) << "a still page sent a frame";
    driver->Stop();
  }
}

}  // namespace
