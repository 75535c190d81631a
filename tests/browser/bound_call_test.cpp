// Bound calls from other threads into a dialog in a modal run: where they run, what they carry back,
// and that the engine handles they hold are released on every road.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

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
  ReceiveBoundCall(&dlg, UM_POST_BOUND_CALL, 0);
  ReceiveBoundCall(&dlg, UM_SEND_BOUND_CALL, 0);
}

}  // namespace
