// The host reached from worker threads: what they send is answered by the window, what they post
// runs once on the UI thread, and nothing is lost or leaked when there is no window or the window
// goes while work waits in its queue.
#include "framework/framework_host.h"
#include "framework/host_messages.h"
#include "host_fixture.h"

namespace {

using namespace SOUI;

// True once the memory block holding `p` is no longer committed (a block of 1 MiB has its own
// mapping, which the heap returns when the block is freed).
bool Released(const void* p) {
  MEMORY_BASIC_INFORMATION mbi{};
  // A failed query means the address is in no region at all; reserved or free pages count as
  // released too.
  return VirtualQuery(p, &mbi, sizeof(mbi)) == 0 || mbi.State != MEM_COMMIT;
}

// The text buffer carried by the first host message of that number waiting for the window.
const void* WaitingTextBuffer(HWND hwnd, UINT message) {
  MSG msg;
  // The message stays in the queue, so the window still handles it afterwards and frees its text.
  // Both ends of the filter are the same number, so other waiting messages are passed over.
  if (!PeekMessageW(&msg, hwnd, message, message, PM_NOREMOVE)) return nullptr;
  // Each message carries a different object, and the cast has to match it: a string or a pair in
  // lParam, a std::wstring in wParam. Of the pair the second text is taken, because that is where
  // the test puts the large one.
  if (message == UM_HOST_TEXT) return reinterpret_cast<SStringW*>(msg.lParam)->c_str();
  if (message == UM_HOST_TEXT_PAIR) return reinterpret_cast<std::pair<SStringW, SStringW>*>(msg.lParam)->second.c_str();
  return reinterpret_cast<std::wstring*>(msg.wParam)->c_str();
}

TEST_F(HostTest, NotificationSentFromAWorkerIsAnsweredByTheWindow) {
  OpenInstaller();
  DWORD handlerThread = 0;
  dlg->AddNotifyHandler(12, [&](LPARAM p) {
    handlerThread = GetCurrentThreadId();
    return static_cast<int>(p) + 1;
  });
  HRESULT hr = E_FAIL, kernelHr = E_FAIL, bad = S_OK;
  int result = 0, kernel = 0;
  bool onUi = true;
  // SendNotify waits on the worker for the window's answer, so this thread has to keep handling
  // messages meanwhile; just joining the worker would block both for good.
  OnWorker([&] {
    onUi = host()->IsUIThread();
    hr = host()->SendNotify(1, 12, 41, &result);
    kernelHr = host()->SendNotify(2, 3, 4, &kernel);
    bad = host()->SendNotify(1, 0x10000, 0, &result);
  });
  // Checked after the worker was joined, so its results can be read without a lock.
  EXPECT_FALSE(onUi);
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(handlerThread, GetCurrentThreadId()) << "the handler ran on the UI thread";
  EXPECT_EQ(kernelHr, S_OK);
  EXPECT_EQ(kernel, 3004);
  EXPECT_EQ(bad, E_INVALIDARG);
}

TEST_F(HostTest, NotificationsAndCommandsPostedFromAWorkerRunTheirCompletionOnceOnTheUiThread) {
  OpenInstaller();
  DWORD handlerThread = 0;
  int handled = 0;
  dlg->AddNotifyHandler(13, [&](LPARAM p) {
    handlerThread = GetCurrentThreadId();
    handled += static_cast<int>(p);
    return 0;
  });
  // One log for each completion, so a completion run twice cannot hide one that never ran.
  WorkLog notifyDone, commandDone, badDone;
  HRESULT notifyHr = E_FAIL, commandHr = E_FAIL, badHr = S_OK;
  OnWorker([&] {
    notifyHr = host()->PostNotify(1, 13, 5, notifyDone.Make());
    commandHr = host()->PostCommand(77, 0, commandDone.Make());
    badHr = host()->PostCommand(0x10000, 0, badDone.Make());
  });
  EXPECT_EQ(notifyHr, S_OK);
  EXPECT_EQ(commandHr, S_OK);
  EXPECT_EQ(badHr, E_INVALIDARG);
  EXPECT_EQ(badDone.runs, 1) << "not posted: the completion ran at once, on the worker";
  EXPECT_NE(badDone.thread, GetCurrentThreadId());
  EXPECT_TRUE(kittest::PumpUntil([&] { return notifyDone.runs + commandDone.runs == 2; }));
  // One more round gives a wrongly repeated completion the chance to show up before the counts are
  // checked.
  Pump();
  EXPECT_EQ(handled, 5);
  EXPECT_EQ(handlerThread, GetCurrentThreadId());
  for (WorkLog* log : {&notifyDone, &commandDone}) {
    EXPECT_EQ(log->runs, 1);
    EXPECT_EQ(log->cancels, 0);
    EXPECT_EQ(log->thread, GetCurrentThreadId());
  }
}

TEST_F(HostTest, ListenerFiredOffTheUiThreadRunsOnIt) {
  OpenInstaller();
  WorkLog onUi, onWorker;
  host()->AddEventListener(21, onUi.Make());
  host()->AddEventListener(22, onWorker.Make());
  OnWorker([&] {
    // With true the listener is handed to the UI thread and runs when messages are handled; with
    // false it has already run when FireEvent returns.
    host()->FireEvent(21, true);
    host()->FireEvent(22, false);
  });
  EXPECT_TRUE(kittest::PumpUntil([&] { return onUi.runs == 1; }));
  EXPECT_EQ(onUi.thread, GetCurrentThreadId());
  EXPECT_EQ(onWorker.runs, 1);
  EXPECT_NE(onWorker.thread, GetCurrentThreadId()) << "without the flag it runs where it was fired";
}

TEST_F(HostTest, WorkPostedThroughTheAsyncRunnerRunsOnTheUiThread) {
  OpenInstaller();
  DWORD ranOn = 0;
  bool posted = false;
  // The return value tells only that the work was queued. ranOn is captured by reference and
  // written later, so it has to live until the pumping below is over.
  OnWorker([&] { posted = RunOnUIThread(false, [&] { ranOn = GetCurrentThreadId(); }); });
  EXPECT_TRUE(posted);
  EXPECT_TRUE(kittest::PumpUntil([&] { return ranOn != 0; }));
  EXPECT_EQ(ranOn, GetCurrentThreadId());
}

TEST_F(HostTest, WithoutAWindowNothingIsPostedAndNothingIsKept) {
  // The constructor alone publishes the host; no window is created, so each path below has to
  // manage without one.
  dlg = std::make_unique<MainDlg>(StartArguments{false, L"C:\\Program Files (x86)\\Tallisko"});
  ASSERT_EQ(GetFramework(), host());
  EXPECT_EQ(host()->GetMainWindow(nullptr), nullptr);
  WorkLog done, listener, posted;
  EXPECT_EQ(host()->PostNotify(1, 1, 0, done.Make()), E_HANDLE);
  EXPECT_EQ(done.runs, 1) << "the completion ran at once";
  EXPECT_EQ(host()->PostCommand(1, 0, done.Make()), E_HANDLE);
  EXPECT_EQ(done.runs, 2);
  host()->AddEventListener(5, listener.Make());
  HRESULT sent = S_OK;
  OnWorker([&] {
    // A send from a worker reports E_FAIL here, while the posts above reported E_HANDLE.
    sent = host()->SendNotify(1, 1, 0, nullptr);
    host()->FireEvent(5, true);
    static_cast<CZentariAsyncRun*>(posted.Make())->Post();
  });
  EXPECT_EQ(sent, E_FAIL);
  EXPECT_EQ(listener.cancels, 1) << "a listener that cannot reach the UI thread is cancelled";
  EXPECT_EQ(posted.cancels, 1);
  bool ranHere = false;
  // The false says that nothing was posted, yet the function did run, on the calling thread.
  EXPECT_FALSE(RunOnUIThread(true, [&] { ranHere = true; }));
  EXPECT_TRUE(ranHere);
}

TEST_F(HostTest, HostTextsAreFreedWhenHandledAndWhenTheWindowGoes) {
  OpenInstaller();
  // 512 * 1024 characters of two bytes make 1 MiB, the size Released() relies on.
  const std::wstring big(512 * 1024, L'x');
  struct Post {
    UINT message;
    std::function<void()> send;
  };
  // Its address travels with the posted string, so it is declared outside the loops and outlives
  // the handling.
  SStringW target;
  const Post posts[] = {
      {UM_HOST_TEXT, [&] { host()->PostHostText(big.c_str()); }},
      {UM_HOST_TEXT_PAIR, [&] { host()->PostHostTextPair(L"a", big.c_str()); }},
      {UM_HOST_STRING, [&] { host()->PostHostString(big.c_str(), &target); }},
  };
  // Handled by the window.
  for (const Post& p : posts) {
    p.send();
    // The buffer's address can be taken only while the message waits, so this comes before Pump().
    const void* buffer = WaitingTextBuffer(hwnd(), p.message);
    ASSERT_NE(buffer, nullptr) << p.message;
    EXPECT_FALSE(Released(buffer));
    Pump();
    EXPECT_TRUE(Released(buffer)) << p.message;
  }
  // Still waiting when the window goes, together with work for the UI thread.
  std::vector<const void*> buffers;
  for (const Post& p : posts) {
    p.send();
    buffers.push_back(WaitingTextBuffer(hwnd(), p.message));
  }
  WorkLog queued;
  static_cast<CZentariAsyncRun*>(queued.Make())->Post();
  // With the work posted just above this makes two objects in the queue, one direct and one as a
  // notification's completion, hence two cancels below.
  host()->PostNotify(1, 1, 0, queued.Make());
  dlg->DestroyWindow();
  MSG quit;
  // Taking WM_QUIT out also keeps it from ending a later message loop on this thread.
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the main window's end still ends the loop";
  // No message was handled since the posts, so the window's destruction itself must have freed
  // these.
  for (const void* buffer : buffers) EXPECT_TRUE(Released(buffer));
  EXPECT_EQ(queued.cancels, 2);
  EXPECT_EQ(queued.runs, 0);
  EXPECT_EQ(host()->GetMainWindow(nullptr), nullptr);
}

}  // namespace
