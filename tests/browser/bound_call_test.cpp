// Bound calls from other threads into a dialog in a modal run: where they run, what they carry back,
// and that the engine handles they hold are released on every road.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "browser_test_host.h"
#include "engine/cef_types.h"
#include "kit_fixture.h"

namespace {

// An engine browser that counts the live ones.
class CountedBrowser : public CefBrowser {
 public:
  static inline std::atomic<int> alive{0};
  CountedBrowser() { ++alive; }
  ~CountedBrowser() override { --alive; }
  int GetIdentifier() const override { return 77; }
  scoped_refptr<CefFrame> GetMainFrame() const override { return nullptr; }
};

// The callback side of a dialog: what the bound members saw, and on which thread.
class CallbackBase {
 public:
  virtual ~CallbackBase() = default;
  virtual bool OnEvent(scoped_refptr<CefBrowser> browser, const wchar_t* text, int value,
                       std::function<void(const wchar_t*, int)> answer) {
    ranOn = GetCurrentThreadId();
    seenId = browser ? browser->GetIdentifier() : -1;
    seenText = text;
    seenValue = value;
    if (answer) answer(L"answered", value + 1);
    return value > 0;
  }
  DWORD ranOn = 0;
  int seenId = 0, seenValue = 0;
  std::wstring seenText;
};

class BoundDialog : public ProbeHostDialog, public CallbackBase {
 public:
  int finished = 0;
  void Finish() {
    ++finished;
    EndDialog(IDOK);
  }
};

class BoundCall : public kittest::KitTest {
 protected:
  BrowserTestHost host;
};

TEST_F(BoundCall, ASentCallRunsOnTheUIThreadDuringAModalRunAndCarriesItsResultBack) {
  BoundDialog dlg;
  std::thread worker;
  std::atomic<bool> sentResult{false};
  std::atomic<int> answerCode{0};
  std::atomic<DWORD> answeredOn{0};
  std::wstring text = L"carried by pointer";
  dlg.onShown = [&](ProbeHostDialog&) {
    const HWND window = dlg.m_hWnd;
    worker = std::thread([&, window] {
      scoped_refptr<CefBrowser> browser(new CountedBrowser);
      std::function<void(const wchar_t*, int)> answer = [&](const wchar_t*, int code) {
        answeredOn = GetCurrentThreadId();
        answerCode = code;
      };
      auto call = MakeBoundCall(&CallbackBase::OnEvent, &dlg, browser, text.c_str(), 41, answer);
      SendBoundCallTo(window, call);
      sentResult = call.result;
      PostBoundCallTo(window, NewPostedCall(&BoundDialog::Finish, &dlg));
    });
  };
  EXPECT_EQ(dlg.DoModal(), IDOK);
  worker.join();
  EXPECT_EQ(dlg.ranOn, host.uiThread);
  EXPECT_EQ(dlg.seenId, 77);
  EXPECT_EQ(dlg.seenText, L"carried by pointer");
  EXPECT_EQ(dlg.seenValue, 41);
  EXPECT_TRUE(sentResult) << "the member's answer reaches the sender";
  EXPECT_EQ(answerCode, 42);
  EXPECT_EQ(answeredOn, host.uiThread);
  EXPECT_EQ(dlg.finished, 1);
  EXPECT_EQ(CountedBrowser::alive, 0);
}

TEST_F(BoundCall, AVirtualMemberRunsTheDialogsOverride) {
  struct Overriding : BoundDialog {
    bool OnEvent(scoped_refptr<CefBrowser>, const wchar_t*, int, std::function<void(const wchar_t*, int)>) override {
      ++overridden;
      return true;
    }
    int overridden = 0;
  } dlg;
  auto call = MakeBoundCall(&CallbackBase::OnEvent, static_cast<BoundDialog*>(&dlg), scoped_refptr<CefBrowser>(),
                            L"", 0, std::function<void(const wchar_t*, int)>());
  call.Invoke();
  EXPECT_EQ(dlg.overridden, 1);
  EXPECT_EQ(dlg.ranOn, 0u);
}

TEST_F(BoundCall, CallsToAGoneWindowAreNotRunAndReleaseWhatTheyHold) {
  BoundDialog dlg;
  ASSERT_NE(dlg.Create(nullptr, 0, 0, 0, 0), nullptr);
  const HWND gone = dlg.m_hWnd;
  dlg.DestroyWindow();
  ASSERT_FALSE(IsWindow(gone));

  std::thread worker([&] {
    auto call = MakeBoundCall(&CallbackBase::OnEvent, &dlg, scoped_refptr<CefBrowser>(new CountedBrowser), L"x", 1,
                              std::function<void(const wchar_t*, int)>());
    EXPECT_EQ(CountedBrowser::alive, 1);
    EXPECT_EQ(SendBoundCallTo(gone, call), 0);
    EXPECT_FALSE(call.result);
  });
  worker.join();
  EXPECT_EQ(dlg.ranOn, 0u);
  EXPECT_EQ(CountedBrowser::alive, 0);

  // A failed post frees the call (and what it holds) exactly once.
  struct Holding : BoundDialog {
    void Hold(scoped_refptr<CefBrowser>) { ++held; }
    int held = 0;
  } holder;
  ISimpleBind* posted =
      new BoundMember<Holding, void, scoped_refptr<CefBrowser>>(&Holding::Hold, &holder, new CountedBrowser);
  EXPECT_EQ(CountedBrowser::alive, 1);
  EXPECT_FALSE(PostBoundCallTo(gone, posted));
  EXPECT_EQ(CountedBrowser::alive, 0);
  EXPECT_EQ(holder.held, 0);
}

// The dialog a call is meant for is fixed when the call is made: a call that arrives after its
// dialog is gone is matched by that address alone, never by looking at the gone object.
TEST(BoundCallTarget, IsTakenWhenTheCallIsMadeSoAGoneDialogIsNeverLookedAt) {
  struct Plain : CallbackBase {};
  alignas(Plain) unsigned char storage[sizeof(Plain)];
  auto* gone = new (storage) Plain;
  const void* made = dynamic_cast<const void*>(gone);
  auto call = MakeBoundCall(&CallbackBase::OnEvent, gone, scoped_refptr<CefBrowser>(), L"late", 1,
                            std::function<void(const wchar_t*, int)>());
  gone->~Plain();
  std::memset(storage, 0, sizeof storage);  // what a freed object may hold
  EXPECT_EQ(call.Target(), made);
  Plain other;
  ReceiveBoundCall(&other, nullptr, UM_SEND_BOUND_CALL, reinterpret_cast<WPARAM>(&call));
  EXPECT_EQ(other.ranOn, 0u);
}

TEST_F(BoundCall, AWindowRunsOnlyCallsMeantForItsOwnDialog) {
  BoundDialog dlg, other;
  std::thread worker;
  dlg.onShown = [&](ProbeHostDialog&) {
    const HWND window = dlg.m_hWnd;
    worker = std::thread([&, window] {
      auto stray = MakeBoundCall(&CallbackBase::OnEvent, &other, scoped_refptr<CefBrowser>(), L"stray", 1,
                                 std::function<void(const wchar_t*, int)>());
      SendBoundCallTo(window, stray);
      PostBoundCallTo(window, NewPostedCall(&BoundDialog::Finish, &other));  // freed, not run
      PostBoundCallTo(window, NewPostedCall(&BoundDialog::Finish, &dlg));
    });
  };
  EXPECT_EQ(dlg.DoModal(), IDOK);
  worker.join();
  EXPECT_EQ(other.ranOn, 0u);
  EXPECT_EQ(other.finished, 0);
  EXPECT_EQ(dlg.finished, 1);
  // A null call is ignored.
  ReceiveBoundCall(&dlg, dlg.m_hWnd, UM_POST_BOUND_CALL, 0);
  ReceiveBoundCall(&dlg, dlg.m_hWnd, UM_SEND_BOUND_CALL, 0);
}

// A bound call that counts its copies alive and its runs, and whether it ran on a window gone.
class CountedCall : public ISimpleBind {
 public:
  static inline std::atomic<int> alive{0}, ran{0}, ranOnGone{0};
  CountedCall(const void* target, HWND window) : target_(target), window_(window) { ++alive; }
  ~CountedCall() override { --alive; }
  void Invoke() override {
    ++ran;
    if (!IsWindow(window_)) ++ranOnGone;
  }
  const void* Target() const override { return target_; }
  static void Reset() { alive = ran = ranOnGone = 0; }

 private:
  const void* target_;
  HWND window_;
};

// A dialog that lets a test act while its window is destroyed: at WM_DESTROY before its map runs, at
// WM_NCDESTROY after it.
class DestroyedDialog : public ProbeHostDialog {
 public:
  std::function<void(UINT)> whileDestroyed;
  BEGIN_MSG_MAP_EX(DestroyedDialog)
    if (uMsg == WM_DESTROY && whileDestroyed) whileDestroyed(uMsg);
    {
      const BOOL handled = ProbeHostDialog::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult);
      if (uMsg == WM_NCDESTROY && whileDestroyed) whileDestroyed(uMsg);
      if (handled) return TRUE;
    }
  END_MSG_MAP()
};

int PumpThreadMessages() {
  int count = 0;
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ++count;
    ::DispatchMessageW(&msg);
  }
  return count;
}

TEST_F(BoundCall, CallsLeftForADestroyedWindowAreFreedOnceAndNeverRun) {
  enum When { kQueuedBefore, kPostedAtDestroy, kPostedAtNcDestroy, kSentAtNcDestroy, kPostedAfter };
  struct Case {
    const char* name;
    When when;
    bool posted;  // what the post answers (a sent call always answers 0)
  } cases[] = {
      {"queued before the destruction", kQueuedBefore, true},
      {"posted as WM_DESTROY arrives", kPostedAtDestroy, true},
      {"posted during WM_NCDESTROY", kPostedAtNcDestroy, false},
      {"sent during WM_NCDESTROY", kSentAtNcDestroy, false},
      {"posted to the dead handle", kPostedAfter, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountedCall::Reset();
    DestroyedDialog dlg;
    ASSERT_NE(dlg.Create(nullptr, 0, 0, 0, 0), nullptr);
    const HWND window = dlg.m_hWnd;
    const void* target = dynamic_cast<const void*>(&dlg);
    std::vector<bool> answers;
    auto act = [&] {
      if (c.when == kSentAtNcDestroy) {
        CountedCall call(target, window);
        answers.push_back(SendBoundCallTo(window, call) != 0);
      } else {
        for (int i = 0; i < 3; ++i) answers.push_back(PostBoundCallTo(window, new CountedCall(target, window)));
      }
    };
    dlg.whileDestroyed = [&](UINT message) {
      if ((message == WM_DESTROY && c.when == kPostedAtDestroy) ||
          (message == WM_NCDESTROY && (c.when == kPostedAtNcDestroy || c.when == kSentAtNcDestroy)))
        act();
    };
    if (c.when == kQueuedBefore) act();
    dlg.DestroyWindow();
    ASSERT_FALSE(IsWindow(window));
    if (c.when == kPostedAfter) act();
    PumpThreadMessages();

    ASSERT_FALSE(answers.empty());
    for (bool answer : answers) EXPECT_EQ(answer, c.posted);
    EXPECT_EQ(CountedCall::ran, 0);
    EXPECT_EQ(CountedCall::alive, 0) << "every call is freed";
  }
}

// The system may hand a destroyed window's handle to a new window: the new one takes calls.
TEST_F(BoundCall, AHandleClosedByADestructionTakesCallsAgainWhenAWindowIsMadeWithIt) {
  CountedCall::Reset();
  DestroyedDialog dlg;
  ASSERT_NE(dlg.Create(nullptr, 0, 0, 0, 0), nullptr);
  const HWND window = dlg.m_hWnd;
  const void* target = dynamic_cast<const void*>(&dlg);
  ReceiveBoundCall(&dlg, window, WM_DESTROY, 0);  // as the old window with this handle ended
  EXPECT_FALSE(PostBoundCallTo(window, new CountedCall(target, window)));
  ReceiveBoundCall(&dlg, window, WM_NCCREATE, 0);  // as a new window is made with it
  EXPECT_TRUE(PostBoundCallTo(window, new CountedCall(target, window)));
  PumpThreadMessages();
  EXPECT_EQ(CountedCall::ran, 1);
  dlg.DestroyWindow();
  EXPECT_EQ(CountedCall::alive, 0);
}

TEST_F(BoundCall, CallsPostedFromAnotherThreadWhileTheWindowIsDestroyedAreRunOrFreed) {
  CountedCall::Reset();
  DestroyedDialog dlg;
  ASSERT_NE(dlg.Create(nullptr, 0, 0, 0, 0), nullptr);
  const HWND window = dlg.m_hWnd;
  const void* target = dynamic_cast<const void*>(&dlg);
  std::atomic<bool> destroyed{false};
  std::atomic<int> posts{0};
  std::thread poster([&] {
    for (int failedAfterDestroy = 0; failedAfterDestroy < 200;) {
      const bool gone = destroyed;
      if (PostBoundCallTo(window, new CountedCall(target, window)))
        ++posts;
      else if (gone)
        ++failedAfterDestroy;
    }
  });
  // Run some on the live window, then destroy it while the poster keeps going.
  while (CountedCall::ran < 50) {
    MSG msg;
    if (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
  }
  dlg.DestroyWindow();
  destroyed = true;
  poster.join();
  PumpThreadMessages();
  EXPECT_GE(posts, CountedCall::ran);
  EXPECT_EQ(CountedCall::ranOnGone, 0);
  EXPECT_EQ(CountedCall::alive, 0) << "a call posted around the destruction leaked";
}

}  // namespace
