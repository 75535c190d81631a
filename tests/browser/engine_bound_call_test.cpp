// Bound calls from the real engine's thread into a framework dialog in its modal run, and taking the
// handler away while a callback waits inside such a call.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "browser/browser_routines.h"
#include "browser/client_handler_impl.h"
#include "browser_test_host.h"
#include "engine/browser_control.h"
#include "framework/framework_host.h"
#include "gui_helpers.h"
#include "kit_fixture.h"
#include "test_env.h"

namespace {

const char kLayout[] = R"(<SOUI width="480" height="320" translucent="0">
  <root colorBkgnd="#000000">
    <SBaseBrowserEx name="browser" pos="0,0,-0,-0"/>
  </root>
</SOUI>)";

// A dialog showing a page; its load end, met on the engine thread, goes to the UI thread as a sent
// bound call once the test says so.
class PageDialog : public ProbeHostDialog, public CZTBrowserClientImpl {
 public:
  SOUI::SBaseBrowserEx* control = nullptr;
  std::wstring url;
  std::atomic<bool> release{false};
  std::atomic<int> entered{0}, left{0};
  std::atomic<DWORD> ranOnUiWith{0};
  int uiStatus = 0;
  std::wstring uiUrl;

  void OnLoadEnd(SOUI::SCefBrowserBaseEx* c, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
                 int status, const wchar_t* loaded) override {
    if (GetFramework()->IsUIThread()) {
      ranOnUiWith = GetCurrentThreadId();
      uiStatus = status;
      uiUrl = loaded;
      return;
    }
    if (url != loaded) return;
    ++entered;
    // Released just before the UI thread detaches; it handles the call below only inside the detach
    // (it pumps nothing in between), and the detach must wait for this callback, so a detach that
    // neither waits nor handles sent messages fails this test on every run.
    for (int i = 0; i < 2000 && !release; ++i) Sleep(10);
    auto call = MakeBoundCall(&CZTBrowserClientImpl::OnLoadEnd, static_cast<PageDialog*>(this), c, browser, frame,
                              status, loaded);
    SendBoundCallTo(m_hWnd, call);
    ++left;
  }
};

class EngineBoundCall : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    SOUI::RegisterBrowserControl(kit->app->GetObjectFactoryMgr());
  }
  BrowserTestHost host;
};

TEST_F(EngineBoundCall, DetachingWhileALoadEndWaitsInASentCallRunsItFirstAndReturnsAfterIt) {
  PageDialog dlg;
  dlg.url = testenv::Wide(testenv::ServerUrl("/pages/start.html"));
  bool ready = false, entered = false;
  int leftAtDetach = -1, enteredAtDetach = -1;
  DWORD ranOnUiAtDetach = 0;
  dlg.onInit = [&](ProbeHostDialog& d) {
    pugi::xml_document doc;
    doc.load_string(kLayout);
    d.InitFromXml(doc.child("SOUI"));
    dlg.control = d.FindChildByName2<SOUI::SBaseBrowserEx>(L"browser");
    dlg.AttachToBrowser(dlg.control);
  };
  dlg.onShown = [&](ProbeHostDialog& d) {
    if (!dlg.control) return d.EndDialog(IDABORT);
    ready = kittest::PumpUntil([&] { return dlg.control->IsEngineReady(); }, 60000);
    if (!ready) return d.EndDialog(IDABORT);
    BrowserLoadUrl(dlg.control, dlg.url.c_str());
    entered = kittest::PumpUntil([&] { return dlg.entered > 0; }, 20000);
    dlg.release = true;
    BrowserDetachClient(dlg.control);
    enteredAtDetach = dlg.entered;
    leftAtDetach = dlg.left;
    ranOnUiAtDetach = dlg.ranOnUiWith;
    d.EndDialog(IDOK);
  };
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_TRUE(ready) << "the engine did not start";
  ASSERT_TRUE(entered) << "no load end came";
  EXPECT_EQ(enteredAtDetach, 1);
  EXPECT_EQ(leftAtDetach, 1) << "the detach returned while the callback still ran";
  EXPECT_EQ(ranOnUiAtDetach, host.uiThread) << "the sent call ran inside the detach's wait";
  EXPECT_EQ(dlg.uiStatus, 200);
  EXPECT_EQ(dlg.uiUrl, dlg.url);
}

}  // namespace
