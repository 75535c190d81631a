// The native browser dialog's page queries. A trusted page's query goes through the dialog's
// bridge where it arrives; a command that needs the UI thread is posted there, one a hook wants
// done in the background goes to the dialog's pool (made once, on first need). The query keeps
// its own copies on the way, and a query cancelled on the way (its document went, the dialog
// closed) is dropped wherever it waits.
#include "browser/dialogs/native_dialog.h"

#include "browser/dialogs/trusted_pages.h"
#include "framework/framework_host.h"

namespace {

bool OnUIThread() {
  IZentariFramework* host = GetFramework();
  return host && host->IsUIThread();
}

}  // namespace

bool CZTBrowserDialogImpl::OnQuery(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame,
                                   int64_t, const wchar_t* request, bool, CefQueryCallback callback) {
  if (m_closing) return false;
  if (!IsTrustedPage(frame)) {
    callback(MakeAnswer(1, L"{}").c_str(), 1);
    return true;
  }
  DispatchQuery(request ? request : L"", callback);
  return true;
}

void CZTBrowserDialogImpl::DispatchQuery(const std::wstring& request, const CefQueryCallback& callback) {
  if (!callback.IsActive() || m_closing) return;
  const bool onUI = OnUIThread();
  std::wstring answer;
  const int result = Dispatch(request, onUI, answer);
  if (result == kNeedsUIThread && !onUI) {
    PostBoundCallTo(m_hWnd, NewPostedTask(this, [this, request, callback] { DispatchQuery(request, callback); }));
    return;
  }
  if (result == kNeedsWorker) {
    Pool().enqueue(TaskPriorityNormal, [this, request, callback] { DispatchQuery(request, callback); });
    return;
  }
  callback(answer.c_str(), result);
}

ThreadPoolPlus& CZTBrowserDialogImpl::Pool() {
  std::call_once(m_poolOnce, [this] { m_pool = std::make_unique<ThreadPoolPlus>(); });
  return *m_pool;
}
