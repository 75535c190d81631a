// The bridge with the real main window as its framework host: notifications reaching the host's
// components on its UI thread, the inner dialog's task through the kit's notify centre, and
// RequestParam over the host's shared data and the services its components hand out.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

#include "framework/host_messages.h"
#include "inner_browser_recorder.h"
#include "main_dlg_fixture.h"
#include "test_bridge.h"
#include "test_component.h"

namespace {

// Runs commands against a real main window, where a notification or an inner dialog's task waits
// in the message queue until Pump lets it run on the test's own thread. A test adds the components
// it needs, runs a command, checks that nothing has happened yet, pumps, and then looks at what
// the components or the inner dialog record received. All components of a test hand out the one
// services object, so changing it changes what the window finds.
class BridgeOnMainWindow : public MainDlgTest {
 protected:
  void SetUp() override {
    MainDlgTest::SetUp();
    OpenInstaller();
    // The record is reached through a function and not held by the fixture, so what an earlier
    // test left in it is emptied here.
    InnerDialogCalls().clear();
  }
  // A new component of that kind in the host's list, handing out `services`; it lives as long as
  // the host may ask it.
  TestComponent& Add(int kind) {
    // A deque keeps its elements in place when another is added at the end. The window holds this
    // pointer and the test the returned reference, and both would dangle if the elements moved.
    TestComponent& component = components.emplace_back(kind, &services);
    dlg->AddComponent(&component, nullptr, L"{0, 0, 0, 0}");
    return component;
  }
  const DWORD ui = GetCurrentThreadId();
  TestServices services;
  std::deque<TestComponent> components;
};

// The login goes to the component of kind 3 and the reward to kind 58; each finds exactly one
// message, so neither got the other's.
TEST_F(BridgeOnMainWindow, NotificationsReachTheHostsComponentsAfterTheAnswer) {
  TestComponent& login = Add(3);
  TestComponent& reward = Add(58);
  TestBridge bridge;
  EXPECT_EQ(bridge.RunCommand(L"{\"func_name\":\"UserLogin\",\"param_list\":{\"login_from\":4,\"bind_code\":\"c-1\"}}"),
            kDoneAnswer);
  EXPECT_EQ(bridge.RunCommand(L"{\"func_name\":\"RewardPaymentSuccess\"}"), kDoneAnswer);
  EXPECT_TRUE(login.received.empty() && reward.received.empty()) << "posted, not sent";
  Pump();

  ASSERT_EQ(login.received.size(), 1u);
  EXPECT_EQ(login.received[0].id, 0x4002u);
  EXPECT_EQ(login.received[0].thread, ui);
  EXPECT_EQ(login.received[0].login.login_from, 4);
  // The query gives no login_mode, so this is the default.
  EXPECT_EQ(login.received[0].login.login_mode, 31);
  EXPECT_EQ(std::wstring(login.received[0].login.bind_code), L"c-1");
  EXPECT_EQ(login.loginRecord->Frees(), 1) << "the completion freed the record after the component had it";
  ASSERT_EQ(reward.received.size(), 1u);
  EXPECT_EQ(reward.received[0].id, 0x407Eu);
  EXPECT_EQ(reward.received[0].parameter, 2);
}

TEST_F(BridgeOnMainWindow, ALoginStillWaitingWhenTheHostGoesIsFreed) {
  TestComponent& login = Add(3);
  TestBridge bridge;
  EXPECT_EQ(bridge.OnUserLogin(L"{}"), kDoneAnswer);
  MSG waiting{};
  // PM_NOREMOVE leaves the message in the queue: the test can read its lParam while the window
  // still has the completion to deal with.
  ASSERT_TRUE(PeekMessageW(&waiting, hwnd(), UM_FRAMEWORK_NOTIFY, UM_FRAMEWORK_NOTIFY, PM_NOREMOVE));
  // The lParam is the address of the login record. The watch must be in place before the window
  // goes, or the free would pass uncounted.
  DeleteWatch record(reinterpret_cast<const void*>(waiting.lParam));
  dlg.reset();  // the window cancels the completion it still holds
  EXPECT_EQ(record.Frees(), 1);
  EXPECT_TRUE(login.received.empty());
}

// The dialog opens when the manager answers 0 to the address and then translates it to a text that
// is not empty; each of the other rows breaks one of these conditions.
TEST_F(BridgeOnMainWindow, OpenUrlInnerOpensTheTranslatedUrlOnceTheAnswerIsBack) {
  struct Case {
    const char* what;
    int handleAnswer;
    bool translateAnswer;
    std::optional<std::wstring> translation;
    bool opens;
  };
  const Case cases[] = {
      {"translated", 0, true, L"https://inner.test/p", true},
      {"the manager handled it", 1, true, L"https://inner.test/p", false},
      {"no translation", 0, false, L"https://inner.test/p", false},
      {"no text", 0, true, std::nullopt, false},
      {"an empty text", 0, true, L"", false},
  };
  const std::wstring query =
      L"{\"func_name\":\"OpenUrl\",\"param_list\":{\"url\":\"https://a.test/\",\"type\":\"inner\",\"width\":300}}";
  Add(7);
  for (const Case& c : cases) {
    // Assigned in place, so the component added before the loop goes on pointing at the same
    // object, now with fresh counters.
    services = TestServices();
    services.urls.handleAnswer = c.handleAnswer;
    services.urls.translateAnswer = c.translateAnswer;
    services.urls.translation = c.translation;
    InnerDialogCalls().clear();
    TestBridge bridge;
    EXPECT_EQ(bridge.RunCommand(query), kDoneAnswer) << c.what;
    EXPECT_TRUE(InnerDialogCalls().empty()) << c.what << ": nothing opens inside the command";
    Pump();
    // Holds for the rows that open nothing too: a text handed out by the manager has to be given
    // back on each path.
    EXPECT_EQ(services.urls.textsFreed, services.urls.textsHandedOut) << c.what;
    ASSERT_EQ(InnerDialogCalls().size(), c.opens ? 1u : 0u) << c.what;
    if (c.opens) {
      const InnerDialogCall& call = InnerDialogCalls()[0];
      EXPECT_EQ(call.owner, hwnd()) << "no owner set: the main window";
      EXPECT_EQ(call.url, *c.translation);
      // The dialog gets the whole parameter in its rewritten form, with type before url although
      // the query had them the other way round.
      EXPECT_EQ(call.paramText, L"{\"type\":\"inner\",\"url\":\"https://a.test/\",\"width\":300}");
      EXPECT_EQ(call.thread, ui);
    }
  }
}

// A bridge over its own window; closing destroys that window, as a dialog that closes does.
class OwnedBridge : public TestBridge {
 public:
  // STATIC is a class the system provides, so no window class has to be registered first.
  OwnedBridge() : window(CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)) {
    SetOwnerWindow(window);
  }
  // Null after a close, so the window is not destroyed a second time.
  ~OwnedBridge() override {
    if (window) DestroyWindow(window);
  }
  std::wstring OnBrowserWindowClose(const std::wstring& paramText) override {
    DestroyWindow(window);
    window = nullptr;
    return TestBridge::OnBrowserWindowClose(paramText);
  }
  HWND window;
};

// Both tasks are queued before either runs, and the second command closes the window at once. The
// first task therefore finds its owner gone as well, although its own command closed nothing.
TEST_F(BridgeOnMainWindow, TheInnerDialogOpensOverTheOwnerOrWhenItClosedFirstTheMainWindow) {
  services.urls.translation = L"https://inner.test/";
  Add(7);
  OwnedBridge bridge;
  // Kept apart because the close sets bridge.window to null.
  const HWND owner = bridge.window;
  EXPECT_EQ(bridge.OnOpenUrl(L"{\"url\":\"https://a.test/\",\"type\":\"inner\"}"), kDoneAnswer);
  EXPECT_EQ(bridge.OnOpenUrl(L"{\"url\":\"https://a.test/\",\"type\":\"inner\",\"close\":1}"), kDoneAnswer);
  EXPECT_FALSE(IsWindow(owner));
  Pump();
  ASSERT_EQ(InnerDialogCalls().size(), 2u);
  EXPECT_EQ(InnerDialogCalls()[0].owner, hwnd()) << "its owner was gone by the time the task ran";
  EXPECT_EQ(InnerDialogCalls()[1].owner, hwnd());

  InnerDialogCalls().clear();
  OwnedBridge other;
  EXPECT_EQ(other.OnOpenUrl(L"{\"url\":\"https://a.test/\",\"type\":\"inner\"}"), kDoneAnswer);
  Pump();
  ASSERT_EQ(InnerDialogCalls().size(), 1u);
  // With nothing closed, the dialog gets the bridge's own window and not the main one.
  EXPECT_EQ(InnerDialogCalls()[0].owner, other.window);
}

TEST_F(BridgeOnMainWindow, RequestParamReadsTheHostsSharedDataAndServices) {
  services.urls.params = {{2, L"a=1"}, {3, L"&b=2"}};
  services.authority.answer = 1;
  Add(7);
  const wchar_t name[] = L"user";
  dlg->SetSharedData(L"UserName", name, sizeof name);
  // 2 to the power 40 has only zeros in its low 32 bits, so an id cut to 32 bits would read 0
  // instead of 1099511627776.
  const uint64_t id = 1ull << 40;
  dlg->SetSharedData(L"UserId", &id, sizeof id);
  const int32_t game = 77;
  dlg->SetSharedData(L"ChooseGameID", &game, sizeof game);
  TestBridge bridge;
  // Type 15 sets the bits 1, 2, 4 and 8 together. No UserAccountType was stored, hence the
  // user_type of 0.
  EXPECT_EQ(bridge.RunCommand(L"{\"func_name\":\"RequestParam\",\"param_list\":{\"request_type\":15}}"),
            L"{\"code\":0,\"message\":{\"a\":\"1\",\"b\":\"2\",\"login_id\":\"user\",\"netbar_type\":\"1\","
            L"\"stat_game\":\"77\",\"stat_tool\":\"0\",\"user_id\":\"1099511627776\",\"user_type\":\"0\"}\n}");
  EXPECT_EQ(services.authority.asked, std::vector<int>{1});
}

}  // namespace
