// The main window as the framework host on its own UI thread: publication, shared data,
// notifications, events, the busy depth, interfaces and the error log through the makers' DLL,
// components and the reserved operations.
#include <cstring>

#include "framework/framework_host.h"
#include "framework/host_messages.h"
#include "host_fixture.h"

namespace {

using namespace SOUI;

TEST_F(HostTest, PublishesItselfAsTheHostWhileItLives) {
  OpenInstaller();
  EXPECT_EQ(GetFramework(), host());
  DWORD uiThread = 0;
  EXPECT_EQ(host()->GetMainWindow(&uiThread), hwnd());
  EXPECT_EQ(uiThread, GetCurrentThreadId());
  EXPECT_TRUE(host()->IsUIThread());
  EXPECT_FALSE(host()->IsHostFlagSet());
  EXPECT_STREQ(host()->GetConfigFilePath(), L"");
  EXPECT_NE(host()->GetHostData(), nullptr);
  // Destroying the dialog withdraws the publication. After this host() is null as well, so only
  // GetFramework() can still be asked.
  dlg.reset();
  EXPECT_EQ(GetFramework(), nullptr);
}

TEST_F(HostTest, SharedDataKeepsCopiesAndReportsSizes) {
  OpenInstaller();
  const unsigned char id[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_EQ(host()->SetSharedData(L"UserId", id, sizeof id), S_OK);

  // A starting value the call has to overwrite: without a buffer it reports the stored size, 8,
  // and still succeeds.
  DWORD size = 99;
  EXPECT_EQ(host()->GetSharedData(L"UserId", nullptr, &size), S_OK);
  EXPECT_EQ(size, 8u);
  unsigned char small[4] = {};
  // The size is the buffer's capacity on the way in. Four bytes cannot hold the stored eight, and
  // the failed call sets the size to 0 rather than to the size needed, so a caller has to ask with
  // a null buffer first.
  size = sizeof small;
  EXPECT_EQ(host()->GetSharedData(L"UserId", small, &size), E_OUTOFMEMORY);
  EXPECT_EQ(size, 0u);
  unsigned char big[16] = {};
  // Capacity 16 goes in and the 8 bytes really copied come out.
  size = sizeof big;
  EXPECT_EQ(host()->GetSharedData(L"UserId", big, &size), S_OK);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(std::memcmp(big, id, 8), 0);
  size = 99;
  EXPECT_EQ(host()->GetSharedData(L"userid", nullptr, &size), E_NOINTERFACE) << "keys are case-sensitive";
  EXPECT_EQ(size, 0u);

  // Errors and erasing.
  EXPECT_EQ(host()->SetSharedData(nullptr, id, 8), E_INVALIDARG);
  // Null data is an error only together with a length. With length 0, as below, it is the request
  // to erase the key.
  EXPECT_EQ(host()->SetSharedData(L"UserId", nullptr, 4), E_INVALIDARG);
  EXPECT_EQ(host()->GetSharedData(nullptr, nullptr, &size), E_INVALIDARG);
  EXPECT_EQ(host()->GetSharedData(L"UserId", nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(host()->SetSharedData(L"UserId", nullptr, 0), S_OK);
  EXPECT_EQ(host()->GetSharedData(L"UserId", nullptr, &size), E_NOINTERFACE);
  EXPECT_EQ(host()->SetSharedData(L"UserId", nullptr, 0), S_OK) << "erasing a missing key";

  // Moving: the new key takes the bytes (replacing its own), the old one goes; onto itself it stays.
  const DWORD token = 0x01020304, other = 0xAABBCCDD;
  // A holds token and B holds other, so reading token from B after the move shows that B's own
  // bytes were replaced.
  host()->SetSharedData(L"A", &token, 4);
  host()->SetSharedData(L"B", &other, 4);
  EXPECT_EQ(host()->MoveSharedData(L"A", L"B"), S_OK);
  DWORD value = 0;
  size = 4;
  EXPECT_EQ(host()->GetSharedData(L"B", &value, &size), S_OK);
  EXPECT_EQ(value, token);
  EXPECT_EQ(host()->GetSharedData(L"A", nullptr, &size), E_NOINTERFACE);
  EXPECT_EQ(host()->MoveSharedData(L"A", L"C"), E_NOINTERFACE);
  EXPECT_EQ(host()->MoveSharedData(nullptr, L"C"), E_INVALIDARG);
  EXPECT_EQ(host()->MoveSharedData(L"B", nullptr), E_INVALIDARG);
  EXPECT_EQ(host()->MoveSharedData(L"B", L"B"), S_OK);
  // The failed lookup of A left the size at 0, so the capacity has to be set again before B is
  // read.
  size = 4;
  EXPECT_EQ(host()->GetSharedData(L"B", &value, &size), S_OK) << "a key moved onto itself keeps its value";
}

TEST_F(HostTest, SendNotifyDispatchesByKind) {
  OpenInstaller();
  // Doubling makes the answer tell the parameter apart from the id: 21 gives 42.
  dlg->AddNotifyHandler(5, [](LPARAM p) { return static_cast<int>(p) * 2; });
  // The record may already hold lines from opening the window, so only the growth is compared.
  const size_t callsBefore = DllCalls().size();
  struct Case {
    UINT kind, id;
    LPARAM parameter;
    HRESULT hr;
    int result;  // -1: left as it was
  };
  const Case cases[] = {
      {0x10000, 1, 0, E_INVALIDARG, -1},
      {1, 0x10000, 0, E_INVALIDARG, -1},
      {1, 6, 3, S_OK, 0},       // no handler for the id
      {1, 5, 21, S_OK, 42},     // the handler's answer
      {2, 7, 9, S_OK, 7009},    // the makers' DLL
      {7, 1, 0, E_NOINTERFACE, -1},  // no component of that kind
  };
  for (const Case& c : cases) {
    // Set to -1 before each call, so a result that was left alone differs from the 0 of a missing
    // handler.
    int result = -1;
    EXPECT_EQ(host()->SendNotify(c.kind, c.id, c.parameter, &result), c.hr) << c.kind << "/" << c.id;
    EXPECT_EQ(result, c.result) << c.kind << "/" << c.id;
  }
  EXPECT_EQ(host()->SendNotify(1, 5, 1, nullptr), S_OK) << "no result pointer";
  const std::vector<std::string> calls = DllCalls();
  // Of all the calls above only the kind 2 case may add a line; the refused ones and the handler's
  // stay inside the host.
  ASSERT_EQ(calls.size(), callsBefore + 1);
  EXPECT_EQ(calls.back(), "ZentariKernelBaseOnNotify 7 9");
}

TEST_F(HostTest, EventListenersFireOnceAndCancelWhenCleared) {
  OpenInstaller();
  WorkLog a, b, c;
  IZentariAsyncRun* la = a.Make();
  IZentariAsyncRun* lb = b.Make();
  EXPECT_EQ(host()->AddEventListener(3, la), S_OK);
  // The refused second add must not leave a second entry either, which the run count of 1 below
  // confirms.
  EXPECT_EQ(host()->AddEventListener(3, la), E_FAIL) << "already listening";
  EXPECT_EQ(host()->AddEventListener(3, lb), S_OK);
  host()->FireEvent(3, false);
  // The first firing used up the list, so this one finds nobody to run.
  host()->FireEvent(3, false);
  EXPECT_EQ(a.runs, 1);
  EXPECT_EQ(b.runs, 1);
  EXPECT_EQ(a.thread, GetCurrentThreadId());

  // Removing takes a listener out without ending it; a null listener cancels the id's list.
  IZentariAsyncRun* lc = c.Make();
  EXPECT_EQ(host()->AddEventListener(4, lc), S_OK);
  EXPECT_EQ(host()->RemoveEventListener(lc), S_OK);
  // A listener that is in no list gives S_FALSE, which is still a success code, while a null one
  // is an error.
  EXPECT_EQ(host()->RemoveEventListener(lc), S_FALSE);
  EXPECT_EQ(host()->RemoveEventListener(nullptr), E_INVALIDARG);
  host()->FireEvent(4, false);
  EXPECT_EQ(c.runs + c.cancels, 0);
  // The same object can be added again, because its removal neither ran nor cancelled it.
  EXPECT_EQ(host()->AddEventListener(4, lc), S_OK);
  EXPECT_EQ(host()->AddEventListener(4, nullptr), S_OK);
  EXPECT_EQ(c.cancels, 1);
  // The list was emptied by the null listener, so c stays at one cancel and no run.
  host()->FireEvent(4, false);
  EXPECT_EQ(c.runs, 0);
}

TEST_F(HostTest, ListenersStillWaitingWhenTheHostGoesAreCancelled) {
  OpenInstaller();
  WorkLog log;
  // Both objects report to one log, so two cancels mean one for each id. The log is declared
  // outside the dialog's life and can still be written while the dialog is destroyed.
  host()->AddEventListener(9, log.Make());
  host()->AddEventListener(10, log.Make());
  dlg.reset();
  EXPECT_EQ(log.cancels, 2);
  EXPECT_EQ(log.runs, 0);
}

TEST_F(HostTest, DeferredCallsRunOnceWhenTheBusyDepthReturnsToZero) {
  OpenInstaller();
  WorkLog log;
  // The depth goes 0, 1, 2 here, then 1 and 0 below. SetBusy returns whether it is still above
  // zero, so only the last of the four calls gives false, and that call runs the deferred work
  // before it returns.
  EXPECT_TRUE(host()->SetBusy(true));
  EXPECT_TRUE(host()->SetBusy(true));
  dlg->AddDeferredCall(log.Make());
  EXPECT_TRUE(host()->SetBusy(false));
  EXPECT_EQ(log.runs, 0);
  EXPECT_FALSE(host()->SetBusy(false)) << "back at zero";
  EXPECT_EQ(log.runs, 1);
  // A second trip from 0 to 1 and back shows that the deferred list was emptied by its first run.
  EXPECT_TRUE(host()->SetBusy(true));
  EXPECT_FALSE(host()->SetBusy(false));
  EXPECT_EQ(log.runs, 1) << "ran once";
  // A notification dispatched on the UI thread counts as busy: work deferred inside it waits.
  dlg->AddNotifyHandler(8, [&](LPARAM) {
    dlg->AddDeferredCall(log.Make());
    // Read right after the work was added: the count is still 1 from the first part. It becomes 2
    // once the dispatch ends and the depth is zero again, before SendNotify returns.
    return log.runs.load();
  });
  int during = -1;
  EXPECT_EQ(host()->SendNotify(1, 8, 0, &during), S_OK);
  EXPECT_EQ(during, 1);
  EXPECT_EQ(log.runs, 2);
}

TEST_F(HostTest, InterfacesByNameFallBackToTheMakersDll) {
  OpenInstaller();
  EXPECT_EQ(host()->GetInterface(L"SApplication"), app());
  EXPECT_EQ(host()->GetInterface(L"SResProviderMgr"), app()->GetResProviderMgr());
  // Taken after the two lookups above, so it covers just the two names that follow.
  const size_t before = DllCalls().size();
  EXPECT_NE(host()->GetInterface(L"IKnownService"), nullptr);
  // A name nobody knows is still passed to the DLL, whose null comes back as the answer.
  EXPECT_EQ(host()->GetInterface(L"INobody"), nullptr);
  const std::vector<std::string> calls = DllCalls();
  ASSERT_EQ(calls.size(), before + 2);
  EXPECT_EQ(calls[before], "ZentariGetInterface IKnownService");
  EXPECT_EQ(calls[before + 1], "ZentariGetInterface INobody");
}

TEST_F(HostTest, ErrorLogTextsGoToTheMakersDll) {
  OpenInstaller();
  const size_t before = DllCalls().size();
  host()->PutErrorLogW(L"\u9519\u8BEF wide");
  host()->PutErrorLogW(L"");
  host()->PutErrorLogW(nullptr);
  host()->PutErrorLogA("narrow text");
  host()->PutErrorLogA("");
  const std::vector<std::string> calls = DllCalls();
  ASSERT_EQ(calls.size(), before + 2) << "empty texts are not logged";
  // The wide text arrives as UTF-8, three bytes for each of the two Chinese characters. The space
  // after the last escape also ends it, since a hex escape takes every hex digit that follows.
  EXPECT_EQ(calls[before], "ErrorLog_PutToLog \xE9\x94\x99\xE8\xAF\xAF wide");
  EXPECT_EQ(calls[before + 1], "ErrorLog_PutToLog narrow text");
}

TEST_F(HostTest, ReservedOperationsAnswerTheirConstants) {
  OpenInstaller();
  IZentariFramework* h = host();
  EXPECT_EQ(h->Reserved1(), 0);
  EXPECT_EQ(h->Reserved2(), 0);
  EXPECT_EQ(h->Reserved4(), 0);
  // A braced list needs elements of one type, so the calls are grouped by what they return. The
  // arguments are arbitrary, as the answers do not depend on them here.
  for (HRESULT hr : {h->Reserved5(1, 2, 3, 4), h->Reserved6(1, 2, 3, 4), h->Reserved7(1, 2, 3), h->Reserved11(1, 2)}) {
    EXPECT_EQ(hr, E_NOTIMPL);
  }
  for (int v : {h->Reserved8(), h->Reserved9(1, 2), h->Reserved10(), h->Reserved12(1, 2, 3, 4), h->Reserved23(),
                h->Reserved25(), h->Reserved26(1), h->Reserved27(1)}) {
    EXPECT_EQ(v, 0);
  }
  for (bool v : {h->Reserved15(), h->Reserved16(1), h->Reserved17(1), h->Reserved18(1, 2, 3, 4),
                 h->Reserved19(1, 2, 3, 4), h->Reserved20(1, 2, 3), h->Reserved21(1), h->Reserved22(1), h->Reserved24()}) {
    EXPECT_FALSE(v);
  }
}

// A component from an outside library, recording what the host asks of it.
class TestComponent : public IZentariUIComponent {
 public:
  TestComponent(int kind, HRESULT layoutAnswer) : kind_(kind), layoutAnswer_(layoutAnswer) {}
  void* GetInterface(const wchar_t* name) override { return wcscmp(name, L"ITestPart") == 0 ? this : nullptr; }
  // Only counted: the tests keep their components on the stack, so nothing may be deleted here.
  void Release() override { ++released; }
  int GetKind() override { return kind_; }
  HRESULT Layout(const RECT* rect) override {
    // A null rectangle is stored as -1 in every field, to differ from the zeros of a component
    // that was never asked.
    laidOut = rect ? *rect : RECT{-1, -1, -1, -1};
    return layoutAnswer_;
  }
  // A negative argument selects the failing path, so one component can serve both outcomes.
  HRESULT Show(LPARAM argument) override { shown = argument; return argument < 0 ? E_FAIL : S_OK; }
  HRESULT Close(LPARAM argument) override { closed = argument; return S_OK; }
  int Notify(UINT id, LPARAM parameter) override {
    notified.push_back(id);
    return static_cast<int>(id + parameter);
  }
  int released = 0;
  RECT laidOut{};
  // -100 marks a call that never came; the tests do not pass it as an argument.
  LPARAM shown = -100, closed = -100;
  std::vector<UINT> notified;

 private:
  int kind_;
  HRESULT layoutAnswer_;
};

TEST_F(HostTest, ComponentsAreAskedLaidOutNotifiedAndUnloaded) {
  OpenInstaller();
  EXPECT_FALSE(dlg->LayoutComponents()) << "no components";
  // Three outcomes of one layout pass: accepted with a rectangle, refused, and accepted without a
  // rectangle.
  TestComponent stays(7, S_OK), refuses(8, E_FAIL), noRoom(9, S_OK);
  dlg->AddComponent(&stays, nullptr, L"%{100, 0, 500, 1000}");
  dlg->AddComponent(&refuses, nullptr, L"{1, 2, 3, 4}");
  dlg->AddComponent(&noRoom, nullptr, L"not a rectangle");
  EXPECT_EQ(host()->GetInterface(L"ITestPart"), &stays);

  EXPECT_TRUE(dlg->LayoutComponents());
  const CRect root = dlg->GetRoot()->GetWindowRect();
  // The % form counts in thousandths of the root, so 100 puts the left edge a tenth of its width
  // in, and 1000 below puts the bottom on the root's own.
  EXPECT_EQ(stays.laidOut.left, root.left + root.Width() * 100 / 1000);
  EXPECT_EQ(stays.laidOut.right, root.left + root.Width() * 500 / 1000);
  EXPECT_EQ(stays.laidOut.bottom, root.bottom);
  EXPECT_EQ(refuses.released, 1) << "a component that refuses its layout goes";
  EXPECT_EQ(noRoom.laidOut.left, -1) << "no rectangle: laid out with none";

  int result = 0;
  EXPECT_EQ(host()->SendNotify(7, 30, 4, &result), S_OK);
  // The component answers id + parameter, 30 + 4.
  EXPECT_EQ(result, 34);
  EXPECT_EQ(host()->SendNotify(8, 30, 4, &result), E_NOINTERFACE) << "the refused one is gone";
  EXPECT_EQ(host()->ShowComponent(7, 5), S_OK);
  EXPECT_EQ(stays.shown, 5);
  // The component itself answers E_FAIL; the caller sees the same code as for a kind that does not
  // exist.
  EXPECT_EQ(host()->ShowComponent(7, -1), E_NOINTERFACE) << "the component refuses";
  EXPECT_EQ(host()->CloseComponent(9, true), S_OK);
  // The flag true reaches the component as the argument 1.
  EXPECT_EQ(noRoom.closed, 1);
  EXPECT_FALSE(dlg->BroadcastToComponents(40, 0)) << "back at busy depth zero";
  EXPECT_EQ(stays.notified.back(), 40u);
  EXPECT_EQ(noRoom.notified.back(), 40u);

  // The refused component was released during the layout and is no longer in the list, so only the
  // other two are released here.
  dlg->UnloadComponents();
  EXPECT_EQ(stays.released, 1);
  EXPECT_EQ(noRoom.released, 1);
  EXPECT_EQ(host()->ShowComponent(7, 0), E_NOINTERFACE);
}

}  // namespace
