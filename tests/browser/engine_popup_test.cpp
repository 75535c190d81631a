// The default receiver's popup on the real engine: a page's window.open is opened by the shell from
// the engine's thread, with COM set up there, and the engine keeps no window of its own.
#include <gtest/gtest.h>

#include <objbase.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "browser/browser_routines.h"
#include "browser/client_handler_impl.h"
#include "browser/popup_open.h"
#include "engine/browser_control.h"
#include "gui_helpers.h"
#include "kit_fixture.h"
#include "test_env.h"

namespace {

// What the test needs to know of one shell call: the address, the result of the COM probe and the
// calling thread.
struct Opened {
  std::wstring file;
  HRESULT com;
  DWORD thread;
};
// Guards g_opened, which the engine's thread fills while the test's thread polls it.
std::mutex g_lock;
std::vector<Opened> g_opened;

HINSTANCE RecordingShell(HWND, const wchar_t*, const wchar_t* file, const wchar_t*, const wchar_t*, int) {
  const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (SUCCEEDED(hr)) CoUninitialize();
  std::lock_guard<std::mutex> hold(g_lock);
  g_opened.push_back({file, hr, GetCurrentThreadId()});
  // Above 32 and so a success; a failure would bring a fallback call and a second record.
  return reinterpret_cast<HINSTANCE>(INT_PTR{42});
}

class LoadWatcher : public CZTBrowserClientImpl {
 public:
  // Atomic because load ends arrive on the engine's thread while the test's thread reads the
  // count.
  std::atomic<int> loads{0};
  void OnLoadEnd(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame, int,
                 const wchar_t*) override {
    // Only the main frame counts, so a subframe that ends early does not let the test go on before
    // the page is loaded.
    if (frame && frame->IsMain()) ++loads;
  }
};

TEST(EnginePopup, WindowOpenIsOpenedByTheShellFromTheEngineThreadWithComSetUp) {
  kittest::KitApp kit;
  SOUI::RegisterBrowserControl(kit.app->GetObjectFactoryMgr());
  SOUI::SHostWnd host;
  ASSERT_TRUE(kittest::ShowHostFromXml(host, R"(<SOUI width="480" height="320" translucent="0">
    <root colorBkgnd="#000000"><SBaseBrowserEx name="browser" pos="0,0,-0,-0"/></root></SOUI>)"));
  auto* control = host.FindChildByName2<SOUI::SBaseBrowserEx>(L"browser");
  ASSERT_NE(control, nullptr);
  // Installed before the client is attached, so no popup of this page can reach the real shell.
  const ShellOpenFunction previous = SetShellOpen(&RecordingShell);
  LoadWatcher client;
  client.AttachToBrowser(control);
  ASSERT_TRUE(kittest::PumpUntil([&] { return control->IsEngineReady(); }, 60000)) << "the engine did not start";
  BrowserLoadUrl(control, testenv::Wide(testenv::ServerUrl("/pages/popup.html")).c_str());
  // The script below calls a function of the page, so it has to wait for the load end.
  ASSERT_TRUE(kittest::PumpUntil([&] { return client.loads > 0; }, 20000));
  BrowserRunScript(control, L"openPopup()");
  const bool opened = kittest::PumpUntil(
      [&] {
        std::lock_guard<std::mutex> hold(g_lock);
        return !g_opened.empty();
      },
      20000);
  // Detached first, so no popup callback comes through this client once the former shell function
  // is back. All of this precedes the assertion on opened, which would return from the test and
  // skip it.
  BrowserDetachClient(control);
  SetShellOpen(previous);
  host.DestroyWindow();
  ASSERT_TRUE(opened);
  std::lock_guard<std::mutex> hold(g_lock);
  ASSERT_EQ(g_opened.size(), 1u);
  EXPECT_EQ(g_opened[0].file, testenv::Wide(testenv::ServerUrl("/pages/next.html?from=open")));
  EXPECT_EQ(g_opened[0].com, S_FALSE);
  // The test runs on the UI thread, so a different id shows that the shell was called straight
  // from the engine's side.
  EXPECT_NE(g_opened[0].thread, GetCurrentThreadId());
}

}  // namespace
