// The browser control over the real engine, in a real host window under the test display, with
// pages from the loopback HTTPS peer: loads, errors, cancelled navigations, popups, queries, a
// real click on the page, the drawn page, and taking the handler away while a callback runs.
#include <curl/curl.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <vector>

#include "browser_fixture.h"

namespace {

using enginetest::BrowserControl;
using enginetest::Callback;
using enginetest::Page;
using enginetest::RecordingClient;

TEST_F(BrowserControl, LoadsReportStartAndEndWithTheStatusOnTheEngineThread) {
  struct Case {
    const char* page;
    int status;
  } cases[] = {{"start.html", 200}, {"no-such-page.html", 404}, {"next.html", 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const std::wstring url = Page(c.page);
    Load(url);
    Callback start, end;
    ASSERT_TRUE(client.WaitFor("start", [&](const Callback& e) { return e.url == url; }, 1, &start));
    ASSERT_TRUE(client.WaitFor("end", [&](const Callback& e) { return e.url == url; }, 1, &end));
    EXPECT_EQ(end.number, c.status);
    EXPECT_TRUE(start.isMain && end.isMain);
    EXPECT_EQ(end.frameUrl, url);
    EXPECT_NE(start.thread, uiThread);
    EXPECT_NE(end.thread, uiThread);
  }
  EXPECT_EQ(client.Count("error"), 0);
  EXPECT_EQ(browser->GetBrowser()->GetMainFrame()->GetURL(), Page("next.html"));
}

TEST_F(BrowserControl, AFailedLoadGivesTheEngineErrorCodeAndText) {
  struct Case {
    const char* url;
    int code;
    const wchar_t* text;
  } cases[] = {{"https://localhost:8446/closed", ERR_CONNECTION_REFUSED, L"net::ERR_CONNECTION_REFUSED"},
               {"https://localhost:1/unsafe", ERR_UNSAFE_PORT, L"net::ERR_UNSAFE_PORT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const std::wstring url = testenv::Wide(c.url);
    browser->LoadUrl(url.c_str());
    Callback err;
    ASSERT_TRUE(client.WaitFor("error", [&](const Callback& e) { return e.url == url; }, 20000, &err));
    EXPECT_EQ(err.number, c.code);
    EXPECT_EQ(err.text, c.text);
    EXPECT_TRUE(err.isMain);
    EXPECT_NE(err.thread, uiThread);
  }
  // The engine's own error page is no load of the page's.
  kittest::PumpUntil([] { return false; }, 500);
  for (const auto& e : client.Events()) EXPECT_NE(e.kind, "end") << testenv::Utf8(e.url);
}

TEST_F(BrowserControl, BeforeBrowseCancelsABlockedLinkAndThePageStays) {
  client.cancelIf = [](const std::wstring& url) { return url.find(L"blocked") != std::wstring::npos; };
  Load(Page("start.html"));
  browser->ExecuteScript(L"document.getElementById('blocked').click()");
  Callback browse;
  ASSERT_TRUE(client.WaitFor("browse", [&](const Callback& e) { return e.url == Page("blocked.html"); }, 20000, &browse));
  EXPECT_EQ(browse.number, TT_LINK);
  EXPECT_EQ(browse.text, L"GET");
  EXPECT_NE(browse.thread, uiThread);
  ASSERT_TRUE(Ask(L"'where:' + location.pathname", L"where:/pages/start.html"));
  EXPECT_EQ(client.Count("error"), 0);
  for (const auto& e : client.Events()) {
    if (e.kind != "browse") {
      EXPECT_NE(e.url, Page("blocked.html")) << e.kind;
    }
  }

  // A link that is not blocked goes through.
  browser->ExecuteScript(L"document.getElementById('next').click()");
  ASSERT_TRUE(client.WaitFor("end", [&](const Callback& e) { return e.url == Page("next.html"); }));
}

// Page targets the engine has open, from its DevTools list.
int OpenPages() {
  int count = -1;
  const std::wstring prefix = L"tallisko-engine-" + std::to_wstring(GetCurrentProcessId()) + L"-";
  wchar_t tmp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, tmp);
  for (const auto& d : std::filesystem::directory_iterator(tmp)) {
    if (d.path().filename().wstring().rfind(prefix, 0) != 0) continue;
    std::ifstream f(d.path() / L"DevToolsActivePort");
    int port = 0;
    if (!(f >> port)) continue;
    CURL* c = curl_easy_init();
    std::string body;
    curl_easy_setopt(c, CURLOPT_URL, ("http://127.0.0.1:" + std::to_string(port) + "/json/list").c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, +[](char* p, size_t s, size_t n, void* u) {
      static_cast<std::string*>(u)->append(p, s * n);
      return s * n;
    });
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(c) == CURLE_OK) {
      Json::Value list;
      Json::Reader().parse(body, list);
      count = 0;
      for (const auto& t : list) count += t["type"].asString() == "page";
    }
    curl_easy_cleanup(c);
  }
  return count;
}

// The data folders of this program's engines.
std::vector<std::filesystem::path> EngineFolders() {
  std::vector<std::filesystem::path> found;
  const std::wstring prefix = L"tallisko-engine-" + std::to_wstring(GetCurrentProcessId()) + L"-";
  wchar_t tmp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, tmp);
  for (const auto& d : std::filesystem::directory_iterator(tmp)) {
    if (d.path().filename().wstring().rfind(prefix, 0) == 0) found.push_back(d.path());
  }
  return found;
}

TEST_F(BrowserControl, ClosingTheWindowEndsTheEngineAndRemovesItsDataFolder) {
  Load(Page("start.html"));
  const auto folders = EngineFolders();
  ASSERT_EQ(folders.size(), 1u);
  ASSERT_TRUE(std::filesystem::exists(folders[0] / L"engine.pid"));
  browser->SetClientHandler(nullptr);
  host.DestroyWindow();
  browser = nullptr;
  EXPECT_TRUE(kittest::PumpUntil([&] { return !std::filesystem::exists(folders[0]); }, 15000))
      << "the engine's data folder stays: " << folders[0].string();
}

TEST_F(BrowserControl, WindowOpenAndBlankTargetsReachThePopupCallbackAndNoWindowStays) {
  Load(Page("popup.html"));
  browser->ExecuteScript(L"openPopup()");
  Callback popup;
  ASSERT_TRUE(client.WaitFor("popup", nullptr, 20000, &popup));
  EXPECT_EQ(popup.url, Page("next.html?from=open"));
  EXPECT_EQ(popup.text, L"named");
  EXPECT_NE(popup.thread, uiThread);
  browser->ExecuteScript(L"document.getElementById('blank').click()");
  ASSERT_TRUE(client.WaitFor("popup", [&](const Callback& e) { return e.url == Page("next.html?from=blank"); }));
  EXPECT_TRUE(kittest::PumpUntil([] { return OpenPages() == 1; }, 10000)) << "open pages: " << OpenPages();
  // The page itself goes on working.
  ASSERT_TRUE(Ask(L"'still:' + location.pathname", L"still:/pages/popup.html"));
}

TEST_F(BrowserControl, QueriesReachTheHandlerWithTheirFrameAndTheAnswersReachThePage) {
  client.onQuery = [](const std::wstring& request, const CefQueryCallback& callback) {
    if (request == L"refuse") return false;
    if (request == L"hello") callback(L"world \"quoted\" 世界", 0);
    return true;
  };
  browser->LoadUrl(Page("query.html").c_str());
  Callback got, failed, child;
  ASSERT_TRUE(client.WaitFor("query", [](const Callback& e) { return e.url.rfind(L"got:", 0) == 0; }, 20000, &got));
  EXPECT_EQ(got.url, L"got:world \"quoted\" 世界");
  ASSERT_TRUE(client.WaitFor("query", [](const Callback& e) { return e.url.rfind(L"failed:", 0) == 0; }, 20000, &failed));
  EXPECT_EQ(failed.url.substr(0, 10), L"failed:-1:") << "a refused query fails with -1";
  ASSERT_TRUE(client.WaitFor("query", [](const Callback& e) { return e.url == L"from-child"; }, 20000, &child));
  EXPECT_FALSE(child.isMain);
  EXPECT_EQ(child.frameUrl, Page("child.html"));
  for (const auto& e : client.Events()) {
    if (e.kind != "query") continue;
    EXPECT_NE(e.thread, uiThread);
    if (e.url != L"from-child") {
      EXPECT_TRUE(e.isMain) << testenv::Utf8(e.url);
      EXPECT_EQ(e.frameUrl, Page("query.html"));
    }
  }
  // A page's process message reaches its callback too.
  browser->ExecuteScript(L"window.cefProcessMessage('note', 7, 'text of seven')");
  Callback msg;
  ASSERT_TRUE(client.WaitFor("message", nullptr, 20000, &msg));
  EXPECT_EQ(msg.url, L"note");
  EXPECT_EQ(msg.number, 7);
  EXPECT_EQ(msg.text, L"text of seven");
}

bool Near(const kittest::Argb& p, int r, int g, int b, int tol = 24) {
  return p.a == 255 && std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

// The pixel of the control's frame at (x, y), as the control holds it.
bool FramePixelNear(SOUI::IBitmap* frame, int x, int y, int r, int g, int b) {
  if (!frame || x >= frame->Width() || y >= frame->Height()) return false;
  const DWORD p = frame->GetPixelBits()[static_cast<size_t>(y) * frame->Width() + x];
  return Near({static_cast<BYTE>(p >> 24), static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p)},
              r, g, b);
}

// The page's background colour as the control shows it at (600, 400).
bool ShowsBackground(SOUI::SBaseBrowserEx* browser, int rgb) {
  return FramePixelNear(browser->GetFrame(), 600, 400, rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff);
}

// The engine draws faster than the control takes frames and keeps only the newest one it drew while
// the control had not asked for the next: however a page ends changing, the control ends showing
// its final state.
TEST_F(BrowserControl, AnAnimationEndsShowingItsLastFrame) {
  struct Case {
    const char* name;
    const wchar_t* script;
    int last;  // the final background
  } cases[] = {
      {"ninety animation frames",
       L"(function () { var n = 0; function step() { n++;"
       L" document.body.style.background = n < 90 ? 'rgb(' + (n * 2) + ', 0, ' + (255 - n * 2) + ')' : '#10a050';"
       L" if (n < 90) requestAnimationFrame(step); } requestAnimationFrame(step); })()",
       0x10a050},
      // The second change comes while the engine waits for the first one's acknowledgement.
      {"two changes in a row",
       L"document.body.style.background = '#c0c020';"
       L" setTimeout(function () { document.body.style.background = '#a01050'; }, 5)",
       0xa01050},
      {"a transition", L"document.body.style.transition = 'background 300ms linear';"
                       L" document.body.style.background = '#50a0f0'", 0x50a0f0},
  };
  Load(Page("start.html"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browser->ExecuteScript(L"document.body.style.transition = ''; document.body.style.background = '#2060c0'");
    ASSERT_TRUE(kittest::PumpUntil([&] { return ShowsBackground(browser, 0x2060c0); }, 20000));
    browser->ExecuteScript(c.script);
    EXPECT_TRUE(kittest::PumpUntil([&] { return ShowsBackground(browser, c.last); }, 20000))
        << "the last frame of the animation is not shown";
  }
}

// A page that has been still for a while changes once: the engine, which waits for no
// acknowledgement then, sends the change's frame at once, the first frame after the quiet spell.
TEST_F(BrowserControl, AChangeAfterAQuietSpellComesWithTheFirstFrame) {
  Load(Page("start.html"));
  ASSERT_TRUE(kittest::PumpUntil([&] { return ShowsBackground(browser, 0x2060c0); }, 20000));
  kittest::PumpUntil([] { return false; }, 500);
  const int before = browser->FramesDecoded();
  browser->ExecuteScript(L"document.body.style.background = '#10a050'");
  int shownAfter = 0;
  ASSERT_TRUE(kittest::PumpUntil([&] {
    shownAfter = browser->FramesDecoded() - before;
    return ShowsBackground(browser, 0x10a050);
  }, 20000));
  EXPECT_EQ(shownAfter, 1) << "the change did not come with the first frame";
}

// While the control cannot be seen (its window hidden or minimised, or the control itself hidden),
// frames are not decoded; once it is seen again, the page's newest state is shown.
TEST_F(BrowserControl, FramesWaitWhileTheControlIsUnseenAndTheNewestIsShownAfter) {
  HWND wnd = host.m_hWnd;
  SOUI::SBaseBrowserEx* control = browser;
  struct Case {
    const char* name;
    std::function<void()> hide, show;
    const wchar_t* colour;
    int rgb;
  } cases[] = {
      {"window hidden", [&] { ShowWindow(wnd, SW_HIDE); }, [&] { ShowWindow(wnd, SW_SHOW); }, L"#10a050", 0x10a050},
      {"window minimised", [&] { ShowWindow(wnd, SW_MINIMIZE); }, [&] { ShowWindow(wnd, SW_RESTORE); }, L"#a01050", 0xa01050},
      {"control hidden", [&] { control->SetVisible(FALSE, TRUE); }, [&] { control->SetVisible(TRUE, TRUE); }, L"#5050f0",
       0x5050f0},
  };
  Load(Page("start.html"));
  ASSERT_TRUE(kittest::PumpUntil([&] { return ShowsBackground(browser, 0x2060c0); }, 20000));
  client.onQuery = [](const std::wstring&, const CefQueryCallback&) { return true; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hide();
    kittest::PumpUntil([] { return false; }, 300);  // a frame in the decoder's hands when it was hidden lands
    SOUI::SAutoRefPtr<SOUI::IBitmap> before = browser->GetFrame();
    const int decoded = browser->FramesDecoded();
    const std::wstring painted = std::wstring(L"painted ") + c.colour;
    // The page changes and has drawn the change (two animation frames later) while nobody sees it.
    browser->ExecuteScript((L"document.body.style.background = '" + std::wstring(c.colour) +
                            L"'; requestAnimationFrame(function () { requestAnimationFrame(function () {"
                            L" window.cefQuery({request: '" + painted + L"'}); }); })").c_str());
    ASSERT_TRUE(client.WaitFor("query", [&](const Callback& e) { return e.url == painted; }));
    kittest::PumpUntil([] { return false; }, 500);  // half a second of the page unseen
    EXPECT_EQ(browser->GetFrame(), before.get()) << "a frame was shown while the control was unseen";
    EXPECT_EQ(browser->FramesDecoded(), decoded) << "a frame was decoded while the control was unseen";
    c.show();
    EXPECT_TRUE(kittest::PumpUntil([&] { return ShowsBackground(browser, c.rgb); }, 5000))
        << "the page's newest state is not shown once the control is seen again";
  }
}

TEST_F(BrowserControl, ARealClickReachesThePageAndThePageIsDrawnInTheControl) {
  Load(Page("start.html"));
  // The page's blue background and its yellow button (away from its text), as the control draws them.
  SOUI::SAutoRefPtr<SOUI::IRenderTarget> rt;
  ASSERT_TRUE(kittest::PumpUntil([&] {
    if (!browser->HasFrame()) return false;
    rt = kittest::Render(host);
    return Near(kittest::PixelAt(rt, 600, 400), 0x20, 0x60, 0xc0) && Near(kittest::PixelAt(rt, 55, 50), 0xf0, 0xc0, 0x20);
  }, 20000)) << "frame: " << browser->HasFrame() << " pixels " << std::hex << (rt ? rt->GetPixel(600, 400) : 0) << " "
               << (rt ? rt->GetPixel(55, 50) : 0);
  kittest::Render(host, L"browser-control-page");

  POINT button{160, 90};
  ClientToScreen(host.m_hWnd, &button);
  kittest::RealClick(button);
  Callback click;
  ASSERT_TRUE(client.WaitFor("query", [](const Callback& e) { return e.url.rfind(L"clicked:", 0) == 0; }, 20000, &click));
  EXPECT_EQ(click.url, L"clicked:1:true") << "one trusted click";
}

// A window at 150 % from its start, as a dialog on a screen of that scale; small enough to fit
// the test screen.
class ScaledBrowserControl : public BrowserControl {
 protected:
  const char* Layout() const override {
    return R"(<SOUI width="400" height="300" translucent="0">
  <root colorBkgnd="#000000"><SBaseBrowserEx name="browser" pos="0,0,-0,-0"/></root>
</SOUI>)";
  }
  int Scale() const override { return 150; }
  // Waits for a frame of that size in device pixels.
  bool FrameIs(int width, int height) {
    return kittest::PumpUntil([&] {
      return browser->GetFrame() && browser->GetFrame()->Width() == width && browser->GetFrame()->Height() == height;
    }, 20000);
  }
  std::string FrameSize() const {
    SOUI::IBitmap* f = browser->GetFrame();
    return f ? std::to_string(f->Width()) + "x" + std::to_string(f->Height()) : "none";
  }
};

TEST_F(ScaledBrowserControl, FollowsTheWindowScaleInPageSizeFramesDrawingAndInput) {
  client.onQuery = [](const std::wstring&, const CefQueryCallback&) { return true; };
  ASSERT_EQ(browser->GetWindowRect().Width(), 600);
  Load(Page("size.html"));
  EXPECT_TRUE(client.WaitFor("query", [](const Callback& e) { return e.url == L"size:400x300@1.5"; }))
      << "the page has the layout size in CSS pixels and the window's scale; it told:\n" << client.List("query");
  // Frames come in device pixels, one frame pixel to a window pixel.
  EXPECT_TRUE(FrameIs(600, 450)) << FrameSize();

  // At 100 % the page gets that scale and the frames shrink with the window.
  host.SetScale(100);
  ASSERT_EQ(browser->GetWindowRect().Width(), 400);
  EXPECT_TRUE(FrameIs(400, 300)) << FrameSize();
  browser->ExecuteScript(L"tell()");
  EXPECT_TRUE(client.WaitFor("query", [](const Callback& e) { return e.url == L"size:400x300@1"; }))
      << client.List("query");

  // Back at 150 %, the button at CSS (40..280, 40..140) is drawn at 1.5 times that and a click
  // there reaches it.
  host.SetScale(150);
  Load(Page("start.html"));
  SOUI::SAutoRefPtr<SOUI::IRenderTarget> rt;
  EXPECT_TRUE(kittest::PumpUntil([&] {
    rt = kittest::Render(host);
    return Near(kittest::PixelAt(rt, 410, 200), 0xf0, 0xc0, 0x20) && Near(kittest::PixelAt(rt, 435, 200), 0x20, 0x60, 0xc0) &&
           Near(kittest::PixelAt(rt, 70, 70), 0xf0, 0xc0, 0x20) && Near(kittest::PixelAt(rt, 50, 50), 0x20, 0x60, 0xc0);
  }, 20000)) << "the page is not drawn at 150 %; frame " << FrameSize()
               << (kittest::Render(host, L"browser-control-150-failed"), " (picture: browser-control-150-failed.png)");
  POINT button{400, 180};
  ClientToScreen(host.m_hWnd, &button);
  kittest::RealClick(button);
  Callback click;
  ASSERT_TRUE(client.WaitFor("query", [](const Callback& e) { return e.url.rfind(L"clicked:", 0) == 0; }, 20000, &click))
      << "the click missed the button";
  EXPECT_EQ(click.url, L"clicked:1:true");
}

// The wheel goes to the page when the cursor is over the control or over a window inside it, and
// not when it is over a window beside it.
class WheelBrowserControl : public BrowserControl {
 protected:
  const char* Layout() const override {
    return R"(<SOUI width="640" height="480" translucent="0">
  <root colorBkgnd="#000000">
    <SBaseBrowserEx name="browser" pos="0,0,-0,-80">
      <window name="inside" pos="400,300,@100,@60" colorBkgnd="#ff0000"/>
    </SBaseBrowserEx>
    <window name="beside" pos="0,-80,-0,-0" colorBkgnd="#00ff00"/>
  </root>
</SOUI>)";
  }
};

TEST_F(WheelBrowserControl, ReachesThePageUnderTheCursorThroughTheWindowsInsideIt) {
  client.onQuery = [](const std::wstring&, const CefQueryCallback&) { return true; };
  Load(Page("wheel.html"));
  struct Case {
    POINT at;  // client coordinates of the host
    int delta;
    const wchar_t* seen;  // what the page reports, or null for nothing
  } cases[] = {{{300, 440}, -WHEEL_DELTA, nullptr},
               {{100, 120}, -WHEEL_DELTA, L"wheel:1:100,120"},
               {{450, 330}, WHEEL_DELTA, L"wheel:-1:450,330"},
               {{120, 60}, WHEEL_DELTA, L"wheel:-1:120,60"}};
  for (const auto& c : cases) {
    POINT screen = c.at;
    ClientToScreen(host.m_hWnd, &screen);
    kittest::RealWheel(screen, c.delta);
    if (!c.seen) continue;
    SCOPED_TRACE(testenv::Utf8(c.seen));
    ASSERT_TRUE(client.WaitFor("query", [&](const Callback& e) { return e.url == c.seen; })) << client.List("query");
  }
  // Events come in order, so the wheel beside the control would have arrived by now.
  EXPECT_EQ(client.Count("query"), 3) << client.List("query");
}

TEST_F(BrowserControl, TakingTheHandlerAwayWaitsForARunningCallbackThatSendsToTheUiThread) {
  // A window of the UI thread that the callback sends to, as a bound call does.
  static bool handledSend = false;
  handledSend = false;
  WNDCLASSW wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER + 15) {
      handledSend = true;
      return 42;
    }
    return DefWindowProcW(h, m, w, l);
  };
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"EngineTestSendTarget";
  RegisterClassW(&wc);
  HWND target = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(target, nullptr);

  std::atomic<bool> entered{false}, finished{false};
  std::atomic<LRESULT> sendResult{0};
  client.onQuery = [&](const std::wstring& request, const CefQueryCallback& callback) {
    if (request != L"hold") return true;
    entered = true;
    Sleep(300);  // the UI thread is inside SetClientHandler by now
    sendResult = SendMessageW(target, WM_USER + 15, 0, 0);
    Sleep(100);
    finished = true;
    callback(L"done", 0);
    return true;
  };
  Load(Page("start.html"));
  browser->ExecuteScript(L"window.cefQuery({request: 'hold'})");
  ASSERT_TRUE(kittest::PumpUntil([&] { return entered.load(); }, 20000));
  browser->SetClientHandler(nullptr);
  EXPECT_TRUE(finished) << "SetClientHandler(nullptr) returned while the callback ran";
  EXPECT_TRUE(handledSend);
  EXPECT_EQ(sendResult, 42);

  // No callback after that.
  const size_t before = client.Events().size();
  browser->ExecuteScript(L"window.cefQuery({request: 'after'})");
  kittest::PumpUntil([] { return false; }, 1000);
  EXPECT_EQ(client.Events().size(), before);
  DestroyWindow(target);
}

}  // namespace
