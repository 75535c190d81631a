// The browser dialog's engine callbacks. They arrive on the control's engine thread: load end,
// load error, before-browse and process messages are carried to the UI thread by sent bound calls
// (the engine thread waits for them); a query is checked where it arrives and then posted to the UI
// thread with copies of what it needs, so the engine thread goes on and sees its document go while
// the command works (the answer of a cancelled query then reaches nobody).
#include "browser/dialogs/browser_dialog.h"

#include <utility>

#include "browser/bound_call.h"
#include "browser/dialogs/load_failure.h"
#include "browser/dialogs/page_scripts.h"
#include "browser/dialogs/query_answer.h"
#include "browser/dialogs/trusted_pages.h"
#include "engine/cef_types.h"
#include "framework/framework_host.h"
#include "util/encoding.h"

using namespace SOUI;

namespace {

bool OnUIThread() {
  IZentariFramework* host = GetFramework();
  return host && host->IsUIThread();
}

std::wstring FromUtf8(const char* text) { return text ? Utf8ToUtf16(text) : std::wstring(); }

}  // namespace

// Runs on the calling (engine) thread. The user's token goes only to the main frame of an https
// page of an activity host, into that very document, and the script checks its origin itself.
void ZentariBrowserDialog::OnLoadStart(SCefBrowserBaseEx* control, scoped_refptr<CefBrowser>,
                                       scoped_refptr<CefFrame> frame, int, const wchar_t*) {
  if (!control || !frame || !MayGetUserToken(frame->IsMain(), frame->GetURL(), frame->GetOrigin())) return;
  const std::wstring origin = frame->GetOrigin();
  control->ExecuteScriptIn(frame, ForOriginOnly(origin, MakeTokenScript()).c_str());
  control->ExecuteScriptIn(frame, ForOriginOnly(origin, MakeUserScript()).c_str());
}

void ZentariBrowserDialog::OnLoadEnd(SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                                     scoped_refptr<CefFrame> frame, int httpStatus, const wchar_t* url) {
  if (!OnUIThread()) {
    auto call = MakeBoundCall(&CZTBrowserClientImpl::OnLoadEnd, this, control, browser, frame, httpStatus, url);
    SendBoundCallTo(m_hWnd, call);
    return;
  }
  if (m_loading) {
    m_loading->Stop();
    m_loading->SetVisible(FALSE, TRUE);
  }
  if (m_loadingText) m_loadingText->SetVisible(FALSE, TRUE);
  if (m_browser) m_browser->SetVisible(TRUE, TRUE);
}

// A failed load of the page reloads it while the budget lasts, then shows the failed view. A child
// frame's failure, or a load that was aborted (a navigation cancelled or replaced by another),
// leaves the page as it is. An engine that ended shows the failed view at once; its reload button
// starts a new engine.
void ZentariBrowserDialog::OnLoadError(SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                                       scoped_refptr<CefFrame> frame, cef_errorcode_t code, const wchar_t* errorText,
                                       const wchar_t* failedUrl) {
  if (!OnUIThread()) {
    auto call = MakeBoundCall(&CZTBrowserClientImpl::OnLoadError, this, control, browser, frame, code, errorText,
                              failedUrl);
    SendBoundCallTo(m_hWnd, call);
    return;
  }
  if (code == ERR_ENGINE_ENDED) {
    if (m_loading) m_loading->Stop();
    ShowFailedView();
    return;
  }
  if (!IsPageLoadFailure(frame, code)) return;
  if (!Retry()) ShowFailedView();
}

// An address marked to be opened outside is handed out (http and https only) and not opened here.
bool ZentariBrowserDialog::OnBeforeBrowse(SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                                          scoped_refptr<CefFrame> frame, scoped_refptr<CefRequest> request,
                                          bool userGesture, bool isRedirect, cef_transition_type_t transition,
                                          const wchar_t* url) {
  if (!OnUIThread()) {
    auto call = MakeBoundCall(&CZTBrowserClientImpl::OnBeforeBrowse, this, control, browser, frame, request,
                              userGesture, isRedirect, transition, url);
    SendBoundCallTo(m_hWnd, call);
    return call.result;
  }
  if (!m_manager) return false;
  return !m_manager->CheckUrl(transition, url ? url : L"");
}

// A web command of a trusted page (the main frame of an https page of a trusted host).
bool ZentariBrowserDialog::OnProcessMessageReceived(SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                                                    scoped_refptr<CefFrame> frame, cef_process_id_t source,
                                                    const char* name, int id, const char* text) {
  if (!OnUIThread()) {
    auto call = MakeBoundCall(&CZTBrowserClientImpl::OnProcessMessageReceived, this, control, browser, frame, source,
                              name, id, text);
    SendBoundCallTo(m_hWnd, call);
    return true;
  }
  if (!IsTrustedPage(frame)) return true;
  m_commandTexts[id] = FromUtf8(text);
  if (m_manager) m_manager->RunCommand(id, text ? text : "");
  return true;
}

bool ZentariBrowserDialog::OnQuery(SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame,
                                   int64_t, const wchar_t* request, bool, CefQueryCallback callback) {
  if (!IsTrustedPage(frame)) {
    callback(MakeAnswer(1, L"{}").c_str(), 1);
    return true;
  }
  std::wstring text = request ? request : L"";
  std::wstring origin = frame->GetOrigin();
  if (OnUIThread()) {
    RunQuery(text, origin, callback);
    return true;
  }
  // The query waits for the UI thread without holding the engine thread; a dialog that is closing
  // takes no more (its queries are cancelled with it).
  PostBoundCallTo(m_hWnd, NewPostedTask(this, [this, text, origin, callback] { RunQuery(text, origin, callback); }));
  return true;
}

// UI thread: a query whose document is still there runs its command; the answer goes back with
// its code, and an answer that is not JSON reaches the page as code 1 all the same.
void ZentariBrowserDialog::RunQuery(const std::wstring& request, const std::wstring& origin,
                                    const CefQueryCallback& callback) {
  if (!callback.IsActive()) return;  // cancelled while it waited: the command does not run
  // A command may run a modal loop (a save dialog) in which another query runs.
  const std::wstring outer = std::exchange(m_queryOrigin, origin);
  std::wstring answer = RunCommand(request);
  m_queryOrigin = outer;
  const int code = AnswerCode(answer);
  callback(answer.c_str(), code);
}
