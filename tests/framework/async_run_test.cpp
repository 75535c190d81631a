// Work handed to the UI thread: posted to a real window on its own thread, or cancelled (or run
// here) when it cannot be posted; each object ends exactly once.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

#include "fake_host.h"
#include "framework/async_run.h"

namespace {

constexpr DWORD kHangGuardMs = 60000;  // a guard against a hang, not a measurement

// A thread with a message-only window that ends every UM_ASYNC_RUN it receives by Run, as the
// host's main window must.
class UiThread {
 public:
  UiThread() {
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, ready] {
      id_ = GetCurrentThreadId();
      window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
      SetEvent(ready);
      MSG m;
      while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
      DestroyWindow(window_);
    });
    WaitForSingleObject(ready, kHangGuardMs);
    CloseHandle(ready);
  }
  ~UiThread() {
    PostThreadMessageW(id_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND window() const { return window_; }
  DWORD id() const { return id_; }
  // Returns once the window's thread has finished every message posted to it before this call.
  void Sync() const { SendMessageW(window_, WM_NULL, 0, 0); }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == UM_ASYNC_RUN) {
      reinterpret_cast<IZentariAsyncRun*>(lp)->Run();
      return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  std::thread thread_;
  DWORD id_ = 0;
  HWND window_ = nullptr;
};

// A window handle that no longer names a window: posting to it fails.
HWND GoneWindow() {
  HWND w = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  DestroyWindow(w);
  return w;
}

// What happened to one object: which function ran on which thread. The functions hold `alive`, so
// its count drops back to 1 once the object and its functions are gone.
struct Trace {
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  int runs = 0, cancels = 0;
  DWORD thread = 0;
  ~Trace() { CloseHandle(done); }

  std::function<void()> Run() {
    return [this, keep = alive] {
      ++runs;
      thread = GetCurrentThreadId();
      SetEvent(done);
    };
  }
  std::function<void()> Cancel() {
    return [this, keep = alive] {
      ++cancels;
      thread = GetCurrentThreadId();
      SetEvent(done);
    };
  }
  bool Freed() const { return alive.use_count() == 1; }
};

TEST(AsyncRun, PostedWorkRunsOnTheWindowsThreadAndEnds) {
  UiThread ui;
  FakeHost host(ui.window());
  Trace t;
  static_cast<CZentariAsyncRun*>(MakeAsyncRun(t.Run(), t.Cancel()))->Post();
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(t.done, kHangGuardMs));
  EXPECT_EQ(1, t.runs);
  EXPECT_EQ(0, t.cancels);
  EXPECT_EQ(ui.id(), t.thread);
  ui.Sync();  // the object is deleted right after its function returned, on the window's thread
  EXPECT_TRUE(t.Freed());
}

TEST(AsyncRun, WorkThatCannotBePostedIsCancelledOnThePostingThread) {
  struct Case {
    const char* name;
    bool hostLives;
    HWND window;
  } cases[] = {
      {"no host", false, nullptr},
      {"no main window", true, nullptr},
      {"the post fails", true, GoneWindow()},
  };
  for (const Case& c : cases) {
    std::unique_ptr<FakeHost> host(c.hostLives ? new FakeHost(c.window) : nullptr);
    Trace t;
    DWORD poster = 0;
    std::thread([&] {
      poster = GetCurrentThreadId();
      static_cast<CZentariAsyncRun*>(MakeAsyncRun(t.Run(), t.Cancel()))->Post();
    }).join();
    EXPECT_EQ(0, t.runs) << c.name;
    EXPECT_EQ(1, t.cancels) << c.name;
    EXPECT_EQ(poster, t.thread) << c.name;
    EXPECT_TRUE(t.Freed()) << c.name;
  }
}

TEST(AsyncRun, EachEndCallsOnlyItsOwnFunctionAndFreesTheObject) {
  Trace ran, cancelled, withoutCancel;
  MakeAsyncRun(ran.Run(), ran.Cancel())->Run();
  MakeAsyncRun(cancelled.Run(), cancelled.Cancel())->Cancel();
  MakeAsyncRun(withoutCancel.Run())->Cancel();  // nothing to call
  EXPECT_EQ(1, ran.runs);
  EXPECT_EQ(0, ran.cancels);
  EXPECT_EQ(0, cancelled.runs);
  EXPECT_EQ(1, cancelled.cancels);
  EXPECT_EQ(0, withoutCancel.runs + withoutCancel.cancels);
  EXPECT_TRUE(ran.Freed());
  EXPECT_TRUE(cancelled.Freed());
  EXPECT_TRUE(withoutCancel.Freed());
  MakeAsyncRun(nullptr)->Run();  // an empty run is allowed too
}

TEST(AsyncRun, AnExceptionFromTheFunctionReachesTheCallerAndKeepsTheObject) {
  Trace t;
  IZentariAsyncRun* work = MakeAsyncRun([keep = t.alive] { throw std::runtime_error("run failed"); }, t.Cancel());
  EXPECT_THROW(work->Run(), std::runtime_error);
  EXPECT_FALSE(t.Freed());  // still there: the caller decides what becomes of it
  work->Cancel();
  EXPECT_EQ(1, t.cancels);
  EXPECT_TRUE(t.Freed());
}

TEST(RunOnUIThread, PostsOrRunsHereOrDropsAsAsked) {
  UiThread ui;
  const HWND gone = GoneWindow();
  struct Case {
    const char* name;
    HWND window;
    bool runHere;
    bool posted;
    int runs;
    bool onUiThread;
  } cases[] = {
      {"no window, run here", nullptr, true, false, 1, false},
      {"no window, not here", nullptr, false, false, 0, false},
      {"posted", ui.window(), false, true, 1, true},
      {"posted, run here if not", ui.window(), true, true, 1, true},
      {"post fails, run here", gone, true, false, 1, false},
      {"post fails, not here", gone, false, false, 0, false},
  };
  for (const Case& c : cases) {
    FakeHost host(c.window);
    Trace t;
    EXPECT_EQ(c.posted, RunOnUIThread(c.runHere, t.Run())) << c.name;
    if (c.posted) {
      ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(t.done, kHangGuardMs)) << c.name;
    }
    EXPECT_EQ(c.runs, t.runs) << c.name;
    if (c.runs) {
      EXPECT_EQ(c.onUiThread ? ui.id() : GetCurrentThreadId(), t.thread) << c.name;
    }
    ui.Sync();
    EXPECT_TRUE(t.Freed()) << c.name;
  }
  FakeHost none;
  EXPECT_THROW(RunOnUIThread(true, nullptr), std::bad_function_call);
  EXPECT_FALSE(RunOnUIThread(false, nullptr));
}

}  // namespace
