// The browser dialogs' looks and views with real pages: web commands in the address size the box or
// make it full screen (Escape closes that); the loading view, the failed view after a load error
// with its reload budget, and the reload button; the user's token and record in session storage
// only on the activity host's https page; the native dialog's gray mode and its close window.
#include <gtest/gtest.h>

#include "browser/dialogs/page_scripts.h"
#include "dialog_fixture.h"
#include "framework/framework_host.h"
#include "gui_helpers.h"
#include "kit_fixture.h"
#include "scratch_dir.h"
#include "test_env.h"

namespace {

// URL-safe base64 of a box text, as pages put it after "runparam=".
std::string RunParam(const std::string& json) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  for (size_t i = 0; i < json.size(); i += 3) {
    const unsigned n = (static_cast<unsigned char>(json[i]) << 16) |
                       (i + 1 < json.size() ? static_cast<unsigned char>(json[i + 1]) << 8 : 0) |
                       (i + 2 < json.size() ? static_cast<unsigned char>(json[i + 2]) : 0);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    if (i + 1 < json.size()) out += kAlphabet[(n >> 6) & 63];
    if (i + 2 < json.size()) out += kAlphabet[n & 63];
  }
  return out;
}

RECT WindowRect(HWND h) {
  RECT r{};
  ::GetWindowRect(h, &r);
  return r;
}

bool Shown(SOUI::SHostWnd& host, const wchar_t* name) {
  SOUI::SWindow* w = host.FindChildByName(name);
  return w && w->IsVisible(TRUE);
}

TEST_F(DialogTest, WebCommandsInTheAddressSizeTheBoxOrMakeItFullScreenWhichEscapeCloses) {
  // A box of 600 x 400 with a title: its window is 634 x 434, centred over the host.
  {
    SOUI::SAutoRefPtr<ZentariBrowserDialog> dialog;
    dialog.Attach(new ZentariBrowserDialog());
    const std::string param = RunParam(R"({"box_type":"dialog","box_size":[600,400],"box_title":"盒子 title"})");
    dialog->SetUrl((PageAt("bridge.html") + L"?runparam=" + testenv::Wide(param) + L"&b=2").c_str());
    Run(*dialog, [&] {
      const RECT r = WindowRect(dialog->m_hWnd);
      EXPECT_EQ(r.right - r.left, 634);
      EXPECT_EQ(r.bottom - r.top, 434);
      const RECT host = WindowRect(window->m_hWnd);
      EXPECT_NEAR((r.left + r.right) / 2, (host.left + host.right) / 2, 1);
      EXPECT_EQ(dialog->FindChildByName(L"browser_dlg_title")->GetWindowText(), L"盒子 title");
      ASSERT_TRUE(WaitLoaded(PageAt("bridge.html")));
      kittest::PumpUntil([&] { return dialog->Browser()->HasFrame(); }, 10000);
      kittest::PumpUntil([] { return false; }, 300);  // the page's last paint
      kittest::Render(*dialog, L"browser-dialog-box");
      dialog->EndDialog(IDOK);
    });
  }
  // A page far larger than the screen is kept inside the work area.
  {
    SOUI::SAutoRefPtr<ZentariBrowserDialog> dialog;
    dialog.Attach(new ZentariBrowserDialog());
    dialog->SetUrl((PageAt("bridge.html") + L"?runparam=" + testenv::Wide(RunParam(R"({"box_size":[9000,9000]})"))).c_str());
    Run(*dialog, [&] {
      RECT area{};
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
      const RECT r = WindowRect(dialog->m_hWnd);
      EXPECT_GE(r.left, area.left);
      EXPECT_GE(r.top, area.top);
      EXPECT_LE(r.right, area.right);
      EXPECT_LE(r.bottom, area.bottom);
      dialog->EndDialog(IDOK);
    });
  }
  // Full screen, with and without its close button; Escape ends both with 2.
  for (const char* type : {"fullscreen", "fullscreen_close"}) {
    SCOPED_TRACE(type);
    SOUI::SAutoRefPtr<ZentariBrowserDialog> dialog;
    dialog.Attach(new ZentariBrowserDialog());
    dialog->SetUrl((PageAt("bridge.html") + L"?runparam=" +
                    testenv::Wide(RunParam(std::string(R"({"box_type":")") + type + "\"}")))
                       .c_str());
    const INT_PTR result = Run(*dialog, [&] {
      EXPECT_EQ(Shown(*dialog, L"btn_fullscreen_close"), std::string(type) == "fullscreen_close");
      ASSERT_TRUE(WaitLoaded(PageAt("bridge.html")));
      SetForegroundWindow(dialog->m_hWnd);
      INPUT keys[2] = {};
      keys[0].type = keys[1].type = INPUT_KEYBOARD;
      keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
      keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
      SendInput(2, keys, sizeof(INPUT));
    });
    EXPECT_EQ(result, IDCANCEL) << "Escape closes a full-screen box";
  }
}

// The browser dialog, counting the load errors it is told of (on the UI thread).
class CountingDialog : public ZentariBrowserDialog {
 public:
  int errors = 0;
  void OnLoadError(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
                   cef_errorcode_t code, const wchar_t* text, const wchar_t* url) override {
    if (GetFramework()->IsUIThread()) ++errors;
    ZentariBrowserDialog::OnLoadError(control, browser, frame, code, text, url);
  }
};

TEST_F(DialogTest, ALoadErrorReloadsWhileTheBudgetLastsThenTheFailedViewAndItsButtonLoadAgain) {
  SOUI::SAutoRefPtr<CountingDialog> dialog;
  dialog.Attach(new CountingDialog());
  dialog->SetUrl(L"https://localhost:8446/closed.html");  // nothing listens there
  Run(*dialog, [&] {
    EXPECT_TRUE(Shown(*dialog, L"browser_dlg_loading")) << "the loading view first";
    ASSERT_TRUE(kittest::PumpUntil([&] { return Shown(*dialog, L"browser_dlg_web_page_failed"); }, 30000))
        << "no failed view after the load errors";
    EXPECT_EQ(dialog->errors, 4) << "the first load and three reloads";
    EXPECT_EQ(dialog->ReloadBudget(), 0);
    EXPECT_FALSE(Shown(*dialog, L"browser_dlg_web_page"));
    kittest::Render(*dialog, L"browser-dialog-failed");
    // The reload button fills the budget again; its own load takes one of the three, so three
    // loads fail before the failed view is back.
    ClickControl(*dialog, L"reset_load_btn");
    ASSERT_TRUE(kittest::PumpUntil([&] { return dialog->errors == 7 && Shown(*dialog, L"browser_dlg_web_page_failed"); },
                                   30000))
        << dialog->errors << " load errors";
    kittest::PumpUntil([] { return false; }, 1000);
    EXPECT_EQ(dialog->errors, 7) << "no reload past the budget";
    dialog->EndDialog(IDOK);
  });
}

TEST_F(DialogTest, TheUsersTokenReachesOnlyTheActivityHostsHttpsPage) {
  const std::wstring token = L"tok'en\\\"<x>";
  const std::wstring name = L"名字 \"quoted\"";
  const int64_t id = 1234567890123LL;
  const int32_t type = 7;
  host()->SetSharedData(L"UserToken", token.c_str(), static_cast<DWORD>((token.size() + 1) * sizeof(wchar_t)));
  host()->SetSharedData(L"UserName", name.c_str(), static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t)));
  host()->SetSharedData(L"UserId", &id, sizeof id);
  host()->SetSharedData(L"UserAccountType", &type, sizeof type);
  struct Case {
    const char* what;
    std::wstring url;
    bool gets;
  } cases[] = {
      {"the activity host", PageAt("bridge.html", "act.localhost"), true},
      {"an activity host with a word", PageAt("bridge.html", "act-x.localhost"), true},
      {"a trusted host that is no activity host", PageAt("bridge.html"), false},
      {"the activity host over http", PageAt("bridge.html", "act.localhost", "http", 8080), false},
      {"another site naming the activity host in its query", PageAt("bridge.html?https://act.localhost/", "127.0.0.1"),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SOUI::SAutoRefPtr<ZentariBrowserDialog> dialog;
    dialog.Attach(new ZentariBrowserDialog());
    dialog->SetUrl(c.url.c_str());
    const std::string tag = std::string("storage-") + c.what;
    Run(*dialog, [&] {
      ASSERT_TRUE(WaitLoaded(c.url.substr(0, c.url.find(L'?'))));
      // The scripts run right after the page's document is made: a moment later they have.
      kittest::PumpUntil([] { return false; }, 500);
      Script(dialog->Browser(), L"storage('" + testenv::Wide(tag) + L"')");
      const Json::Value note = Note(tag);
      if (c.gets) {
        EXPECT_EQ(testenv::Wide(note["token"].asString()), token);
        Json::Value user;
        ASSERT_TRUE(Json::Reader().parse(note["user"].asString(), user)) << note["user"].asString();
        EXPECT_EQ(testenv::Wide(user["login_id"].asString()), name);
        EXPECT_EQ(user["user_id"].asInt64(), id);
        EXPECT_EQ(user["user_type"].asInt(), type);
      } else {
        EXPECT_TRUE(note["token"].isNull()) << note.toStyledString();
        EXPECT_TRUE(note["user"].isNull());
      }
      dialog->EndDialog(IDOK);
    });
  }
}

TEST_F(DialogTest, TheNativeDialogIsGrayOnlyWhenTheConfigurationSaysOneAndOffersItsCloseWindow) {
  struct Case {
    const char* value;
    bool gray;
  } cases[] = {{"1", true}, {"01", false}, {"true", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    WriteStandinSettings(std::string("[main]\r\ngray=") + c.value + "\r\n");
    SOUI::SAutoRefPtr<NativeTestDialog> dialog;
    dialog.Attach(new NativeTestDialog(PageAt("bridge.html"), L"LAYOUT:xml_native_browser_impl"));
    const INT_PTR result = Run(*dialog, [&] {
      EXPECT_EQ(dialog->GetRoot()->GetColorize(), c.gray ? 0xFF000000u : 0u);
      ASSERT_TRUE(WaitLoaded(PageAt("bridge.html")));
      ASSERT_TRUE(kittest::PumpUntil([&] { return dialog->CloseWindowHandle() && IsWindowVisible(dialog->CloseWindowHandle()); }, 10000))
          << "no close window at the load start";
      // 40 x 40 at scale 100, 80 pixels left of the dialog's right edge and 20 below its top.
      const RECT own = WindowRect(dialog->m_hWnd), close = WindowRect(dialog->CloseWindowHandle());
      const int scale = dialog->GetScale();
      const int side = (40 * scale + 50) / 100, offset = (20 * scale + 50) / 100;
      EXPECT_EQ(close.right - close.left, side);
      EXPECT_EQ(close.left, own.right - 2 * side);
      EXPECT_EQ(close.top, own.top + offset);
      if (c.gray || std::string(c.value) == "") {
        kittest::PumpUntil([&] { return dialog->Browser()->HasFrame(); }, 10000);
        kittest::PumpUntil([] { return false; }, 300);  // the page's last paint
        kittest::Render(*dialog, c.gray ? L"native-browser-dialog-gray" : L"native-browser-dialog");
      }
      // Its one choice: the close button closes the dialog.
      POINT p{side / 2, side / 2};
      ClientToScreen(dialog->CloseWindowHandle(), &p);
      kittest::RealClick(p);
    });
    EXPECT_EQ(result, IDCANCEL) << "the close window closes its dialog";
  }
}

}  // namespace
