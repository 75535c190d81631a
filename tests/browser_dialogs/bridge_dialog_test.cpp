// The script bridge from real pages in the browser dialog: each command called from page script
// through window.cefQuery reaches its handler and the page gets the answer; pages that are not
// trusted (another host, a child frame of a trusted page, an http page) get code 1 and change
// nothing; BrowserWindowClose closes the dialog and OpenUrl "inner" opens a second one over it; a
// dialog closed with a query pending leaves no late answer and no engine.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialog_fixture.h"
#include "framework/framework_host.h"
#include "gui_helpers.h"
#include "test_env.h"

namespace {

// Returns a marker text when the clipboard can't be opened, so a comparison fails with a readable
// reason; a clipboard without Unicode text gives an empty string.
std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"(clipboard busy)";
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    // The text is copied while the block is locked. The handle still belongs to the clipboard, so
    // it is unlocked but not freed.
    if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
      text = p;
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return text;
}

// Failing to open the clipboard is recorded as a test failure but does not stop the caller, which
// goes on with whatever the clipboard held.
void SetClipboardText(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) {
    ADD_FAILURE() << "the clipboard could not be opened to set it";
    return;
  }
  EmptyClipboard();
  // The size counts the terminating null: "before" takes 7 characters, 14 bytes with Windows'
  // two-byte wchar_t. SetClipboardData needs a movable block, hence the flag and the lock around
  // the copy.
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  memcpy(GlobalLock(mem), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(mem);
  // Once the clipboard accepts the block the system owns it, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, mem);
  CloseClipboard();
}

// Matches any part of a recorded call, so a line that is only the beginning of a longer call
// counts too.
bool Recorded(const std::string& line) {
  for (const std::string& call : StandinCalls()) {
    if (call.find(line) != std::string::npos) return true;
  }
  return false;
}

// The cases run in table order on one page and share the clipboard: "copy-bad" expects the text
// that "copy" left there, so these two must keep their order.
TEST_F(DialogTest, EveryCommandFromATrustedPageReachesItsHandlerAndThePageGetsTheAnswer) {
  // Differs from what "copy" writes, so that case can't pass on text left over from an earlier
  // run.
  SetClipboardText(L"before");
  struct Case {
    // Also the last argument of the page script and the key Note searches by, so it must be unique
    // in the table; a repeated tag could be met by an earlier case's answer.
    const char* tag;
    std::wstring call;  // page script
    int code;
    std::string answerHas;  // part of the answer text the page got
    // Runs after the answer has arrived, for effects that the answer doesn't show; null when the
    // answer is enough.
    std::function<void()> check;
  } cases[] = {
      {"hide", L"call('BrowserWindowHide', {}, 'hide')", 0, R"({"code":0,"message":{}})", nullptr},
      {"click", L"call('BrowserWindowClick', null, 'click')", 0, R"({"code":0,"message":{}})", nullptr},
      {"init", L"call('BrowserWindowInit', undefined, 'init')", 0, R"({"code":0,"message":{}})", nullptr},
      {"third", L"call('ThirdPartyLogin', {}, 'third')", 0, R"({"code":0,"message":{}})", nullptr},
      {"reward", L"call('RewardPaymentSuccess', {}, 'reward')", 0, R"({"code":0,"message":{}})", nullptr},
      {"copy", L"call('CopyToClipboard', {data: '剪贴 text'}, 'copy')", 0, R"("code":0)",
       [] { EXPECT_EQ(ClipboardText(), L"剪贴 text"); }},
      {"copy-bad", L"call('CopyToClipboard', {data: 5}, 'copy-bad')", 1, R"("code":1)",
       [] { EXPECT_EQ(ClipboardText(), L"剪贴 text") << "a refused copy keeps the clipboard"; }},
      {"outside", L"call('OpenUrl', {url: 'https://localhost:8443/pages/next.html'}, 'outside')", 0, R"("code":0)",
       [] { EXPECT_TRUE(Recorded("OpenExternal https://localhost:8443/pages/next.html")); }},
      {"version", L"call('GetClientInfo', {}, 'version')", 0, R"({"code":0,"message":{"version":"3.14.15"}})", nullptr},
      {"login", L"call('UserLogin', {login_from: 2, bind_code: 'b'}, 'login')", 0, R"("code":0)", nullptr},
      {"login-bad", L"raw('{\"func_name\":\"UserLogin\",\"param_list\":\"x\"}', 'login-bad')", 1, R"("code":1)",
       nullptr},
      {"download", L"call('DownloadEvent', {type: 'QQGame'}, 'download')", 0, R"({"code":0,"message":"ok"})", nullptr},
      {"download-other", L"call('DownloadEvent', {type: 'QQGameX'}, 'download-other')", 1,
       R"({"code":1,"message":"invalid type"})", nullptr},
      {"report", L"call('ReportAnalytics', {x_event_id: 'tallisko_page_test', x_page: 3}, 'report')", 0, R"("code":0)",
       nullptr},
      {"params", L"call('RequestParam', {request_type: 12}, 'params')", 0, R"("netbar_type":"1")", nullptr},
      {"unknown", L"call('NoSuchCommand', {}, 'unknown')", 1, R"({"code":1,"message":{}})", nullptr},
      {"broken", L"raw('{\"func_name\": ', 'broken')", 1, R"({"code":1,"message":{}})", nullptr},
  };
  SOUI::SAutoRefPtr<ZentariBrowserDialog> dialog;
  dialog.Attach(new ZentariBrowserDialog());
  dialog->SetUrl(PageAt("bridge.html").c_str());
  // The lambda runs inside DoModal. A failed ASSERT leaves only the lambda, so the dialog stays
  // open until Run ends it with -1, and the result check below fails as well.
  const INT_PTR result = Run(*dialog, [&] {
    ASSERT_TRUE(WaitLoaded(PageAt("bridge.html")));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tag);
      Script(dialog->Browser(), c.call);
      // Script hands back no result; the answer comes through the page log, and Note pumps
      // messages while it waits for it.
      const Json::Value note = Note(c.tag);
      EXPECT_EQ(note["code"].asInt(), c.code) << note.toStyledString();
      EXPECT_NE(note["answer"].asString().find(c.answerHas), std::string::npos) << note["answer"].asString();
      if (c.check) c.check();
    }
    // The last command closes the dialog.
    Script(dialog->Browser(), L"call('BrowserWindowClose', {}, 'close')");
  });
  EXPECT_EQ(result, IDCANCEL) << "BrowserWindowClose ends the dialog as its close button does";
}

TEST_F(DialogTest, UntrustedPagesGetCodeOneAndChangeNothing) {
  SetClipboardText(L"kept");
  struct Case {
    const char* what;
    std::wstring url;    // the dialog's page
    // Put directly before the call: the child frame case runs
    // "document.getElementById('inner').contentWindow.call(...)", while an empty prefix calls in
    // the main frame.
    std::wstring frame;  // script that reaches the page that calls (the main frame or its child)
  } cases[] = {
      {"another host", PageAt("bridge.html", "127.0.0.1"), L""},
      {"an http page", PageAt("bridge.html", "localhost", "http", 8080), L""},
      {"a child frame of a trusted page", PageAt("framed.html"),
       L"document.getElementById('inner').contentWindow."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SOUI::SAutoRefPtr<ZentariBrowserDialog> dialog;
    dialog.Attach(new ZentariBrowserDialog());
    dialog->SetUrl(c.url.c_str());
    // Each case has its own tag because the notes of all three dialogs stay visible to Note for
    // the whole test.
    const std::string tag = std::string("untrusted-") + c.what;
    Run(*dialog, [&] {
      // In the frame case the page that calls is the child, so its load is the one to wait for.
      // The two earlier cases can't satisfy this wait, as their addresses differ in host or in
      // scheme and port.
      ASSERT_TRUE(WaitLoaded(c.frame.empty() ? c.url : PageAt("bridge.html")));
      Script(dialog->Browser(), c.frame + L"call('CopyToClipboard', {data: 'stolen'}, '" + testenv::Wide(tag) + L"')");
      const Json::Value note = Note(tag);
      EXPECT_EQ(note["code"].asInt(), 1);
      EXPECT_EQ(note["answer"].asString(), R"({"code":1,"message":{}})");
      EXPECT_EQ(ClipboardText(), L"kept");
      Script(dialog->Browser(), c.frame + L"call('BrowserWindowClose', {}, 'not-closed')");
      EXPECT_EQ(Note("not-closed")["code"].asInt(), 1);
      EXPECT_TRUE(dialog->IsWindow()) << "an untrusted page closed the dialog";
      // The page has just been refused the close, so the test ends the dialog itself.
      dialog->EndDialog(IDOK);
    });
  }
}

TEST_F(DialogTest, OpenUrlInnerOpensASecondDialogOverTheFirst) {
  // Translate is the address the inner dialog is expected to load, instead of the one passed to
  // OpenUrl.
  WriteStandinSettings("[UrlManager]\r\nOpenExternal=record\r\nTranslate=https://localhost:8443/pages/bridge.html?inner=1\r\n");
  SOUI::SAutoRefPtr<ZentariBrowserDialog> dialog;
  dialog.Attach(new ZentariBrowserDialog());
  dialog->SetUrl(PageAt("bridge.html").c_str());
  bool innerChecked = false;
  Run(*dialog, [&] {
    ASSERT_TRUE(WaitLoaded(PageAt("bridge.html")));
    // The inner dialog runs modally inside this test's wait: it is looked at from its own run.
    When([&] { return GetFramework()->GetActiveDialog() != dialog.get(); },
         [&] {
           SZTHostDialog* inner = GetFramework()->GetActiveDialog();
           ASSERT_NE(inner, nullptr);
           EXPECT_EQ(inner->Next(), dialog.get()) << "the second dialog runs over the first";
           // WaitLoaded compares the beginning of the address, so the query part matters: the
           // outer page's address lacks "?inner=1" and can't match.
           EXPECT_TRUE(WaitLoaded(PageAt("bridge.html?inner=1"))) << "the inner dialog loads the translated address";
           RECT r{};
           ::GetWindowRect(inner->m_hWnd, &r);
           // The box_size of 500 by 300 is expected to give a window 34 larger each way: 534 by
           // 334.
           EXPECT_EQ(r.right - r.left, 534);
           EXPECT_EQ(r.bottom - r.top, 334);
           // Set only after the ASSERT above has passed; if that one fails, the outer wait runs
           // out and reports that there was no second dialog.
           innerChecked = true;
           inner->EndDialog(IDOK);
         });
    Script(dialog->Browser(),
           L"call('OpenUrl', {url: 'https://localhost:8443/pages/anything', type: 'Inner', box_title: 'inner box',"
           L" box_size: [500, 300]}, 'open-inner')");
    EXPECT_EQ(Note("open-inner")["code"].asInt(), 0);
    ASSERT_TRUE(kittest::PumpUntil([&] { return innerChecked; }, 30000)) << "no second dialog";
    // The inner run is nested in the outer one, so the outer dialog is ended only after it has
    // become the active one again.
    ASSERT_TRUE(kittest::PumpUntil([&] { return GetFramework()->GetActiveDialog() == dialog.get(); }, 10000));
    dialog->EndDialog(IDOK);
  });
}

TEST_F(DialogTest, ClosingWithAQueryPendingLeavesNoLateAnswerAndNoEngine) {
  SOUI::SAutoRefPtr<ZentariBrowserDialog> dialog;
  dialog.Attach(new ZentariBrowserDialog());
  dialog->SetUrl(PageAt("bridge.html").c_str());
  Run(*dialog, [&] {
    ASSERT_TRUE(WaitLoaded(PageAt("bridge.html")));
    // The page asks; the dialog ends before its UI thread gets to the query, which waits in its
    // queue or has not even arrived.
    Script(dialog->Browser(), L"call('GetClientInfo', {}, 'late')");
    dialog->EndDialog(IDOK);
  });
  // NoNote keeps pumping messages for the 3 seconds, which gives a late answer the chance to show
  // up.
  EXPECT_TRUE(NoNote("late", 3000)) << "a query reached its page after the dialog closed";
  // The process id keeps other processes' engines out of the check, and the closing dash keeps
  // process 412 from matching the entries of 4120.
  const std::wstring prefix = L"tallisko-engine-" + std::to_wstring(GetCurrentProcessId()) + L"-";
  EXPECT_TRUE(kittest::PumpUntil(
      [&] {
        // Each poll lists the temp directory afresh, and one name starting with the prefix is
        // enough to keep waiting, for up to 20 seconds.
        for (const auto& d : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
          if (d.path().filename().wstring().rfind(prefix, 0) == 0) return false;
        }
        return true;
      },
      20000))
      << "an engine of the closed dialog is still there";
}

}  // namespace
