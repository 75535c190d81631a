/*
 * Shows a page in a native layout centred on the main window and switches its loading, main and
 * failed views as loads start, end or fail. Load end and load error arriving on another thread are
 * sent to the UI thread, while the user scripts of a load start are issued where it arrives. A
 * small separate window can carry a close button over the dialog, from load start until a load end
 * that does not keep it. Once m_closing is set, reloads and view changes stop.
 */
#include "browser/dialogs/native_dialog.h"

#include "browser/dialogs/load_failure.h"
#include "browser/dialogs/page_scripts.h"
#include "browser/dialogs/query_answer.h"
#include "browser/dialogs/trusted_pages.h"
#include "framework/framework_host.h"
#include "kit/units.h"

using namespace SOUI;

namespace {

const wchar_t kNativeLayout[] = L"LAYOUT:xml_native_browser_impl";
const wchar_t kCloseLayout[] = L"LAYOUT:xml_browser_close";
// The close window's side and its distance from the dialog's top, in layout units.
constexpr int kCloseSide = 40, kCloseOffset = 20;

bool OnUIThread() {
  IZentariFramework* host = GetFramework();
  return host && host->IsUIThread();
}

// Units of the layouts at a scale in percent, halves going up.
int UnitsToPixels(int units, int scale) { return (units * scale + 50) / 100; }

}  // namespace

CZTBrowserImplCloseWnd::CZTBrowserImplCloseWnd() : SHostWnd(kCloseLayout) {}

// The click closes the dialog, not this window: WM_CLOSE goes to m_owner, whose WM_DESTROY step
// then destroys this window too. It is posted, so this handler returns first.
BOOL CZTBrowserImplCloseWnd::_HandleEvent(EventArgs* evt) {
  if (evt->GetID() == EventCmd::EventID && evt->nameFrom == L"browser_close_wnd") {
    evt->bubbleUp = false;
    if (m_owner) ::PostMessageW(m_owner, WM_CLOSE, 0, 0);
    return TRUE;
  }
  return SHostWnd::_HandleEvent(evt);
}

// The close window is wanted only when the caller names the native layout itself, compared by
// text. A null `layout` shows the same layout with m_showCloseWindow false.
CZTBrowserDialogImpl::CZTBrowserDialogImpl(const wchar_t* layout)
    : SZTHostDialog(layout ? layout : kNativeLayout),
      m_showCloseWindow(layout && std::wstring(layout) == kNativeLayout) {}

// Workers are joined before the other members go, as a running query may still use them.
CZTBrowserDialogImpl::~CZTBrowserDialogImpl() {
  m_pool.reset();  // drops queued queries and joins the workers
  if (m_closeWnd.IsWindow()) m_closeWnd.DestroyWindow();
}

bool CZTBrowserDialogImpl::OwnStep(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_CREATE:
      // Handed straight to SHostWnd, past SZTHostDialog, and reported as handled; WM_MOUSEWHEEL
      // below goes the same way.
      result = SHostWnd::OnCreateMsg(msg, wParam, lParam);
      return true;
    case WM_INITDIALOG:
      InitControls();
      result = 0;
      return false;
    case WM_MOUSEWHEEL:
      result = SHostWnd::OnMouseWheelMsg(msg, wParam, lParam);
      return true;
    case WM_DESTROY:
      // Set first, so a late Reload or load callback finds it and leaves the views alone.
      m_closing.exchange(true);
      if (m_browser) m_browser->SetClientHandler(nullptr);
      if (m_closeWnd.IsWindow()) m_closeWnd.DestroyWindow();
      result = 0;
      return false;
    case UM_BROWSER_END_DIALOG:
      // wParam is the dialog's result. The flag goes up before EndDialog, so callbacks arriving
      // until the window is destroyed change no view.
      m_closing.exchange(true);
      EndDialog(static_cast<INT_PTR>(wParam));
      result = 0;
      return true;
    default:
      return false;
  }
}

// Centred on the framework's main window (on the point 0, 0 without one), then the controls.
void CZTBrowserDialogImpl::InitControls() {
  RECT main{};
  if (IZentariFramework* host = GetFramework()) {
    if (HWND mainWindow = host->GetMainWindow(nullptr)) ::GetWindowRect(mainWindow, &main);
  }
  RECT own{};
  GetWindowRect(&own);
  const int cx = (main.left + main.right) / 2, cy = (main.top + main.bottom) / 2;
  // Halves round down: an 801 by 600 window on a main window centred at (900, 550) gets 400 and
  // 300, so it goes to (500, 250) with size 800 by 600.
  const int hw = (own.right - own.left) / 2, hh = (own.bottom - own.top) / 2;
  SetWindowPos(HWND_TOP, cx - hw, cy - hh, 2 * hw, 2 * hh, SWP_SHOWWINDOW);
  m_browser = FindChildByName2<SBaseBrowserEx>(L"browser_impl_browser");
  m_loadingText = FindChildByName(L"browser_impl_text_loading");
  m_loadingView = FindChildByName(L"browser_impl_loading");
  m_loadingAnimation = FindChildByName2<SAnimateImgWnd>(L"browser_impl_ani_loading");
  m_mainView = FindChildByName(L"browser_impl_main");
  m_failedView = FindChildByName(L"browser_impl_page_failed");
  // Runs last, when the control pointers above are set; those the layout lacks are null.
  OnControlsReady();
}

BOOL CZTBrowserDialogImpl::OnCommand(EventArgs* evt) {
  if (evt->GetID() == EventCmd::EventID) {
    if (evt->nameFrom == L"btn_close") {
      evt->bubbleUp = false;
      EndDialog(IDCANCEL);
      return TRUE;
    }
    if (evt->nameFrom == L"browser_impl_reset_load_btn") {
      evt->bubbleUp = false;
      Reload();
      return TRUE;
    }
  }
  return SZTHostDialog::_HandleEvent(evt);
}

// The reload button: loads the page's address again (a new engine when the last one ended).
void CZTBrowserDialogImpl::Reload() {
  if (m_closing) return;
  if (m_loadingAnimation) m_loadingAnimation->Start();
  if (m_loadingView) m_loadingView->SetVisible(TRUE, TRUE);
  if (m_failedView) m_failedView->SetVisible(FALSE, TRUE);
  // The address is asked for at each reload, not remembered from the first load.
  const std::wstring url = GetPageUrl();
  if (m_browser && !m_browser->IsLoadSuppressed()) m_browser->LoadUrl(url.c_str());
}

// The user's token and record again (an activity host's page only, the document shown now), then
// the page is asked to read them (when it has the function: a page without it is left alone).
void CZTBrowserDialogImpl::RefreshUserInfo() {
  if (!m_browser) return;
  // The same document is checked and then written to, so a navigation in between cannot bring the
  // token into another page.
  scoped_refptr<CefFrame> page = m_browser->GetMainDocument();
  if (!page) return;
  if (MayGetUserToken(true, page->GetURL(), page->GetOrigin())) {
    const std::wstring origin = page->GetOrigin();
    m_browser->ExecuteScriptIn(page, ForOriginOnly(origin, MakeTokenScript()).c_str());
    m_browser->ExecuteScriptIn(page, ForOriginOnly(origin, MakeUserScript()).c_str());
  }
  // Sent after the two scripts, so the page's function finds the new values. A page that was given
  // no token is asked as well.
  m_browser->ExecuteScriptIn(page, L"window.refreshUserInfo?.();");
}

void CZTBrowserDialogImpl::ShowCloseWindow() {
  // OnLoadStart calls this on the engine thread, but a window belongs to the thread that makes it
  // and needs that thread's message loop. The call is posted, so the engine does not wait.
  if (!OnUIThread()) {
    PostBoundCallTo(m_hWnd, NewPostedCall(&CZTBrowserDialogImpl::ShowCloseWindow, this));
    return;
  }
  // Tested on the UI thread, after any wait in the queue: the dialog may be gone by now, or
  // another frame's load start may have made the window already.
  if (m_closeWnd.IsWindow() || !IsWindow()) return;
  m_closeWnd.Create(m_hWnd, 0, 0, 0, 0);
  if (!m_closeWnd.IsWindow()) return;
  // Given before the window is shown, so that a click has a dialog to close.
  m_closeWnd.SetOwnerHandle(m_hWnd);
  m_closeWnd.SendMessage(WM_INITDIALOG, 0, 0);
  RECT own{};
  GetWindowRect(&own);
  // At a scale of 150 the side is (40 * 150 + 50) / 100 = 60 pixels and the offset 30. The left
  // edge then lies 120 pixels from the dialog's right edge, leaving a gap of one side.
  const int side = UnitsToPixels(kCloseSide, GetScale()), offset = UnitsToPixels(kCloseOffset, GetScale());
  ::MoveWindow(m_closeWnd.m_hWnd, own.right - 2 * side, own.top + offset, side, side, TRUE);
  m_closeWnd.ShowWindow(SW_SHOW);
}

// Engine thread. The token goes only to an activity host's https page, into that document.
void CZTBrowserDialogImpl::OnLoadStart(SCefBrowserBaseEx* control, scoped_refptr<CefBrowser>,
                                       scoped_refptr<CefFrame> frame, int, const wchar_t*) {
  if (control && frame && MayGetUserToken(frame->IsMain(), frame->GetURL(), frame->GetOrigin())) {
    const std::wstring origin = frame->GetOrigin();
    control->ExecuteScriptIn(frame, ForOriginOnly(origin, MakeTokenScript()).c_str());
    control->ExecuteScriptIn(frame, ForOriginOnly(origin, MakeUserScript()).c_str());
  }
  // Outside the token test: a child frame or a page of another host brings up the close window
  // too.
  if (m_showCloseWindow) ShowCloseWindow();
}

void CZTBrowserDialogImpl::OnLoadEnd(SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                                     scoped_refptr<CefFrame> frame, int httpStatus, const wchar_t* url) {
  if (!OnUIThread()) {
    // The base's member pointer leads back to this override by virtual dispatch, now on the UI
    // thread. The engine thread waits, so `url` stays valid meanwhile.
    auto call = MakeBoundCall(&CZTBrowserClientImpl::OnLoadEnd, this, control, browser, frame, httpStatus, url);
    SendBoundCallTo(m_hWnd, call);
    return;
  }
  // Comes before the m_closing test, so the close button and window go even while the dialog
  // closes. A child frame's load end counts as well.
  if (!KeepCloseButton()) {
    if (SWindow* close = FindChildByName(L"btn_close")) close->SetVisible(FALSE, TRUE);
    if (m_showCloseWindow && m_closeWnd.IsWindow()) m_closeWnd.DestroyWindow();
  }
  if (m_closing) return;
  if (m_loadingAnimation) m_loadingAnimation->Stop();
  if (m_loadingView) m_loadingView->SetVisible(FALSE, TRUE);
  if (m_mainView) m_mainView->SetVisible(TRUE, TRUE);
}

void CZTBrowserDialogImpl::OnLoadError(SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                                       scoped_refptr<CefFrame> frame, cef_errorcode_t code, const wchar_t* errorText,
                                       const wchar_t* failedUrl) {
  if (!OnUIThread()) {
    auto call = MakeBoundCall(&CZTBrowserClientImpl::OnLoadError, this, control, browser, frame, code, errorText,
                              failedUrl);
    SendBoundCallTo(m_hWnd, call);
    return;
  }
  if (!IsPageLoadFailure(frame, code)) return;
  if (m_closing) return;
  // The main view is left as it was. The failed view's reload button leads to Reload, which hides
  // that view and starts the loading one again.
  if (m_loadingAnimation) m_loadingAnimation->Stop();
  if (m_loadingView) m_loadingView->SetVisible(FALSE, TRUE);
  if (m_failedView) m_failedView->SetVisible(TRUE, TRUE);
}
