// How host windows and modal runs end: runs that end without EndDialog, EndDialog from another
// thread's sent message, hosts released inside their own handlers, nested runs.
#include <map>
#include <thread>

#include "gui_helpers.h"
#include "kit_fixture.h"

namespace {

using namespace SOUI;

constexpr UINT kShown = WM_APP + 1;
constexpr UINT kAct = WM_APP + 2;

// Ends a run that would otherwise hang with a quit (code 99) and says so. It is a timer of the
// thread, not of the dialog's window, so it still fires when a run goes on after its window went.
class Watchdog {
 public:
  Watchdog() = default;
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  ~Watchdog() { Disarm(); }
  void Arm() {
    Disarm();
    fired = false;
    m_id = SetTimer(nullptr, 0, 5000, &Watchdog::Fire);
    Armed()[m_id] = this;
  }
  void Disarm() {
    if (!m_id) return;
    KillTimer(nullptr, m_id);
    Armed().erase(m_id);
    m_id = 0;
  }
  bool fired = false;

 private:
  static std::map<UINT_PTR, Watchdog*>& Armed() {
    static std::map<UINT_PTR, Watchdog*> armed;
    return armed;
  }
  static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = Armed().find(id);
    if (it == Armed().end()) return;
    Watchdog* dog = it->second;
    dog->Disarm();
    dog->fired = true;
    PostQuitMessage(99);
  }
  UINT_PTR m_id = 0;
};

// A dialog whose test acts once its modal loop runs, watched by a watchdog.
class RunProbe : public SHostDialog {
 public:
  RunProbe() : SHostDialog(L"LAYOUT:test_dialog") {}
  std::function<void(RunProbe&)> onShown, onAct;
  bool WatchdogFired() const { return m_watchdog.fired; }
  bool* destroyedFlag = nullptr;

  BEGIN_MSG_MAP_EX(RunProbe)
    MSG_WM_INITDIALOG(OnInit)
    MESSAGE_HANDLER_EX(kShown, OnShown)
    MESSAGE_HANDLER_EX(kAct, OnAct)
    MSG_WM_DESTROY(OnDestroy)
    CHAIN_MSG_MAP(SHostDialog)
  END_MSG_MAP()

 protected:
  BOOL OnInit(HWND, LPARAM) {
    m_watchdog.Arm();
    PostMessage(kShown);
    return TRUE;
  }
  LRESULT OnShown(UINT, WPARAM, LPARAM) {
    if (onShown) onShown(*this);
    return 0;
  }
  LRESULT OnAct(UINT, WPARAM, LPARAM) {
    if (onAct) onAct(*this);
    return 0;
  }
  void OnDestroy() {
    if (destroyedFlag) *destroyedFlag = true;
    SetMsgHandled(FALSE);
  }

 private:
  Watchdog m_watchdog;
};

// Takes a WM_QUIT that a run passed on out of the queue; its code, or -1 when there is none.
int TakeQuit() {
  MSG msg;
  if (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return static_cast<int>(msg.wParam);
  return -1;
}

class KitLifetime : public kittest::KitTest {
 protected:
  void TearDown() override {
    TakeQuit();
    KitTest::TearDown();
  }
};

TEST_F(KitLifetime, ARunEndsAtOnceHoweverItsEndArrives) {
  std::vector<std::thread> workers;
  auto sendFromWorker = [&](RunProbe& d) {
    HWND h = d.m_hWnd;
    workers.emplace_back([h] { SendMessageW(h, kAct, 0, 0); });
  };
  struct Case {
    const char* name;
    std::function<void(RunProbe&)> act;
    INT_PTR result;
    int quitPassedOn;
  };
  const Case cases[] = {
      {"window destroyed without EndDialog", [](RunProbe& d) { d.DestroyWindow(); }, IDCANCEL, -1},
      {"EndDialog inside a message sent by a worker",
       [&](RunProbe& d) {
         d.onAct = [](RunProbe& dd) { dd.EndDialog(7); };
         sendFromWorker(d);
       },
       7, -1},
      {"window destroyed inside a message sent by a worker",
       [&](RunProbe& d) {
         d.onAct = [](RunProbe& dd) { dd.DestroyWindow(); };
         sendFromWorker(d);
       },
       IDCANCEL, -1},
      {"a quit from outside", [](RunProbe&) { PostQuitMessage(3); }, IDCANCEL, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunProbe dlg;
    dlg.onShown = c.act;
    EXPECT_EQ(dlg.DoModal(nullptr), c.result);
    EXPECT_FALSE(dlg.WatchdogFired()) << "the run did not end by itself";
    EXPECT_FALSE(dlg.IsWindow());
    EXPECT_EQ(TakeQuit(), c.quitPassedOn) << "the outer loop's quit";
    EXPECT_EQ(dlg.DoModal(nullptr), c.result) << "the result stays for a later run";
  }
  for (std::thread& t : workers) t.join();
}

TEST_F(KitLifetime, ADialogWhoseWindowWasMadeBeforeItsRunRunsOverItsOwner) {
  SHostWnd owner;
  ASSERT_NE(owner.Create(nullptr, 0, 0, 120, 80), nullptr);
  RunProbe dlg;
  ASSERT_NE(dlg.Create(owner.m_hWnd, 0, 0, 0, 0), nullptr);
  bool ownerEnabledDuring = true;
  dlg.onShown = [&](RunProbe& d) {
    ownerEnabledDuring = IsWindowEnabled(owner.m_hWnd) != FALSE;
    d.EndDialog(4);
  };
  EXPECT_EQ(dlg.DoModal(nullptr), 4);
  EXPECT_FALSE(ownerEnabledDuring) << "the window's owner is the run's owner";
  EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
  EXPECT_FALSE(dlg.WatchdogFired());
  owner.DestroyWindow();
}

TEST_F(KitLifetime, NestedRunsKeepTakingSentAndPostedMessages) {
  RunProbe outer;
  INT_PTR innerResult = 0;
  int posted = 0;
  bool outerLoopDuringInner = true;
  std::thread worker;
  outer.onShown = [&](RunProbe& o) {
    RunProbe inner;
    inner.onShown = [&](RunProbe& i) {
      outerLoopDuringInner = o.GetMsgLoop() == SMessageLoop::GetCurrent();
      EXPECT_EQ(i.GetMsgLoop(), SMessageLoop::GetCurrent());
      o.onAct = [&](RunProbe&) { ++posted; };
      o.PostMessage(kAct);  // the outer dialog's posted message arrives in the inner loop
      HWND h = i.m_hWnd;
      i.onAct = [&](RunProbe& ii) { ii.EndDialog(5); };
      worker = std::thread([h] { SendMessageW(h, kAct, 0, 0); });
    };
    innerResult = inner.DoModal(o.m_hWnd);
    EXPECT_TRUE(o.IsWindow()) << "the outer run goes on";
    o.EndDialog(6);
  };
  EXPECT_EQ(outer.DoModal(nullptr), 6);
  worker.join();
  EXPECT_EQ(innerResult, 5);
  EXPECT_EQ(posted, 1);
  EXPECT_FALSE(outerLoopDuringInner);
  EXPECT_FALSE(outer.WatchdogFired());
  EXPECT_EQ(outer.GetMsgLoop(), kit->app->GetMsgLoop()) << "outside a run: the thread's loop";
}

// What a counted host saw of its own life; kept outside the object, which may be gone.
struct HostLife {
  int deleted = 0;
  bool aliveAfterRelease = false;  // at the end of the handler that gave up a reference
  bool destroyed = false;          // the subclass's WM_DESTROY ran
};

// A host that gives up one reference in a handler of its own and writes to itself afterwards.
class CountedHost : public SHostWnd {
 public:
  explicit CountedHost(HostLife* life) : m_life(life) {}
  ~CountedHost() override { ++m_life->deleted; }
  int handled = 0;

  BEGIN_MSG_MAP_EX(CountedHost)
    MESSAGE_HANDLER_EX(kAct, OnAct)
    MSG_WM_DESTROY(OnDestroy)
    CHAIN_MSG_MAP(SHostWnd)
  END_MSG_MAP()

 private:
  LRESULT OnAct(UINT, WPARAM, LPARAM) {
    HostLife* life = m_life;
    Release();
    life->aliveAfterRelease = life->deleted == 0;
    ++handled;  // the object is still written to afterwards
    return 0;
  }
  void OnDestroy() {
    m_life->destroyed = true;
    SetMsgHandled(FALSE);
  }
  HostLife* m_life;
};

TEST_F(KitLifetime, AHostLivesUntilItsHandlerReturnsAndItsSubclassSeesWmDestroy) {
  HostLife life;
  auto* host = new CountedHost(&life);
  ASSERT_NE(host->Create(nullptr, 0, 0, 100, 80), nullptr);
  HWND hwnd = host->m_hWnd;
  host->AddRef();
  SendMessageW(hwnd, kAct, 0, 0);  // releases the extra reference only
  EXPECT_EQ(life.deleted, 0);
  EXPECT_TRUE(life.aliveAfterRelease);
  EXPECT_EQ(host->handled, 1);
  SendMessageW(hwnd, kAct, 0, 0);  // releases the last one inside the handler
  EXPECT_TRUE(life.aliveAfterRelease) << "the last reference went inside the handler, the object only after it";
  EXPECT_EQ(life.deleted, 1) << "deleted once the handler returned";
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(life.destroyed) << "the subclass's WM_DESTROY ran while the object was whole";
}

TEST_F(KitLifetime, HostsAnswerTheClassTestOfTheirWholeChain) {
  SHostDialog dlg;
  SHostWnd host;
  struct Case {
    SObject* obj;
    const wchar_t* name;
    bool is;
  };
  const Case cases[] = {
      {&dlg, L"SHostDialog", true}, {&dlg, L"SHostWnd", true}, {&dlg, L"SNativeWnd", true},
      {&dlg, L"IObject", true},     {&dlg, L"window", false},  {&host, L"SHostWnd", true},
      {&host, L"SHostDialog", false}, {&host, nullptr, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.obj->IsClass(c.name), c.is) << (c.name ? c.name : L"(null)");
  EXPECT_STREQ(dlg.GetObjectClass(), L"SHostDialog");
  EXPECT_STREQ(host.GetObjectClass(), L"SHostWnd");
}

}  // namespace
