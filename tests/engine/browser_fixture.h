// The browser control's test window: a host window with one control over the whole of it, the
// engine started, and a recording client handler attached.
#pragma once

#include "engine/browser_control.h"
#include "gui_helpers.h"
#include "kit_fixture.h"
#include "recording_client.h"
#include "test_env.h"

namespace enginetest {

inline const char kLayout[] = R"(<SOUI width="640" height="480" translucent="0">
  <root colorBkgnd="#000000">
    <SBaseBrowserEx name="browser" pos="0,0,-0,-0"/>
  </root>
</SOUI>)";

// A test page of the loopback HTTPS peer, on its own host name or another site's (127.0.0.1).
inline std::wstring Page(const char* name, const char* host = "localhost") {
  return testenv::Wide(std::string("https://") + host + ":8443/pages/" + name);
}

class BrowserControl : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    SOUI::RegisterBrowserControl(kit->app->GetObjectFactoryMgr());
    ASSERT_TRUE(kittest::ShowHostFromXml(host, Layout(), Scale()));
    browser = host.FindChildByName2<SOUI::SBaseBrowserEx>(L"browser");
    ASSERT_NE(browser, nullptr);
    browser->SetClientHandler(&client);
    ASSERT_TRUE(kittest::PumpUntil([&] { return browser->IsEngineReady() || browser->IsEngineEnded(); }, 60000));
    ASSERT_TRUE(browser->IsEngineReady()) << "the engine did not start";
  }
  void TearDown() override {
    if (browser) browser->SetClientHandler(nullptr);
    if (host.IsWindow()) host.DestroyWindow();
    KitTest::TearDown();
  }
  virtual const char* Layout() const { return kLayout; }
  virtual int Scale() const { return 100; }
  // Loads the page and waits for the main-frame load end of this load (an earlier load of the same
  // address does not count: the page asked for may still be on its way).
  void Load(const std::wstring& url) {
    const size_t before = client.Events().size();
    browser->LoadUrl(url.c_str());
    ASSERT_TRUE(client.WaitFor("end", [&](const Callback& c) { return c.isMain && c.url == url; }, 20000, nullptr,
                               before))
        << testenv::Utf8(url);
  }
  // Runs a script in the page that sends a query, and waits for it.
  bool Ask(const std::wstring& expression, const std::wstring& request) {
    browser->ExecuteScript((L"window.cefQuery({request: " + expression + L"})").c_str());
    return client.WaitFor("query", [&](const Callback& c) { return c.url == request; });
  }

  SOUI::SHostWnd host;
  SOUI::SBaseBrowserEx* browser = nullptr;
  RecordingClient client;
  const DWORD uiThread = GetCurrentThreadId();
};

}  // namespace enginetest
