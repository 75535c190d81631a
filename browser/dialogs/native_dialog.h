// CZTBrowserDialogImpl: the framework's second browser dialog, a base for hosts. A modal host
// dialog over "LAYOUT:xml_native_browser_impl" with a loading view, a main view and a load-failed
// view, a reload button and a close button; with that layout named it also floats a small close
// window over the page's top-right corner. It answers the page's script queries through its own
// bridge (queries a hook wants done in the background go to a thread pool made on first need) and
// follows the framework's gray mode. The dialog never attaches itself to its browser control nor
// loads a page: a derived dialog does that in OnControlsReady.
//
// As in the browser dialog, only the main frame of an https document of a trusted host is
// answered, the user's token goes only to activity hosts' https pages, and every query ends
// exactly once.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "browser/bridge/script_handler.h"
#include "browser/bound_call.h"
#include "browser/client_handler_impl.h"
#include "browser/gray_mode/colorize_handler.h"
#include "browser/thread_pool_plus.h"
#include "browser/zt_host_dialog.h"
#include "controls/dpi/dpi_handler2.h"
#include "engine/browser_control.h"
#include "kit/animateimg.h"
#include "kit/dpi.h"

// Ends the dialog with wParam as its result (hosts send it).
constexpr UINT UM_BROWSER_END_DIALOG = WM_USER + 1;

// The close window floated over the dialog's page: one button that closes its owner.
class CZTBrowserImplCloseWnd : public SOUI::SHostWnd, public SOUI::SDpiHandler<CZTBrowserImplCloseWnd> {
 public:
  CZTBrowserImplCloseWnd();
  void SetOwnerHandle(HWND owner) { m_owner = owner; }
  BOOL IsAutoScale() const override { return FALSE; }  // keeps the layout's scale
  using SOUI::SHostWnd::GetScale;

  BEGIN_MSG_MAP_EX(CZTBrowserImplCloseWnd)
    if (SOUI::SDpiHandler<CZTBrowserImplCloseWnd>::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) {
      return TRUE;
    }
    CHAIN_MSG_MAP(SOUI::SHostWnd)
  END_MSG_MAP()

 protected:
  BOOL _HandleEvent(SOUI::EventArgs* evt) override;

 private:
  HWND m_owner = nullptr;
};

class CZTBrowserDialogImpl : public SZTHostDialog,
                             public CZTBrowserClientImpl,
                             public CBrowserScriptHandler,
                             public SOUI::SDpiHandler2<CZTBrowserDialogImpl>,
                             public SOUI::SColorizeHandler<CZTBrowserDialogImpl> {
  SOUI_CLASS_NAME(SZTHostDialog, L"CZTBrowserDialogImpl")

 public:
  explicit CZTBrowserDialogImpl(const wchar_t* layout = nullptr);
  ~CZTBrowserDialogImpl() override;

  // Hooks of derived dialogs: the controls were looked up; the address the reload button loads;
  // whether the close button stays once a page has loaded.
  virtual void OnControlsReady() {}
  virtual std::wstring GetPageUrl() { return L""; }
  virtual bool KeepCloseButton() { return true; }

  void RefreshUserInfo();
  void ShowCloseWindow();
  HWND CloseWindowHandle() const { return m_closeWnd.m_hWnd; }
  SOUI::SBaseBrowserEx* Browser() const { return m_browser; }
  bool IsClosing() const { return m_closing; }
  using SOUI::SHostWnd::GetScale;

  void OnLoadStart(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
                   int transition, const wchar_t* url) override;
  void OnLoadEnd(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
                 int httpStatus, const wchar_t* url) override;
  void OnLoadError(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
                   cef_errorcode_t code, const wchar_t* errorText, const wchar_t* failedUrl) override;
  bool OnQuery(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
               int64_t queryId, const wchar_t* request, bool persistent, CefQueryCallback callback) override;

  BEGIN_MSG_MAP_EX(CZTBrowserDialogImpl)
    if (OwnStep(uMsg, wParam, lParam, lResult)) return TRUE;
    BOUND_CALL_RECEIVER()
    if (SOUI::SDpiHandler2<CZTBrowserDialogImpl>::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) {
      return TRUE;
    }
    if (uMsg == WM_INITDIALOG) SOUI::SColorizeHandler<CZTBrowserDialogImpl>::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult);
    CHAIN_MSG_MAP(SZTHostDialog)
    REFLECT_NOTIFICATIONS()
  END_MSG_MAP()

 protected:
  BOOL _HandleEvent(SOUI::EventArgs* evt) override { return OnCommand(evt); }

 private:
  bool OwnStep(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void InitControls();
  BOOL OnCommand(SOUI::EventArgs* evt);
  void Reload();
  // Runs a query through the bridge where `onUI` says, and answers it or moves it on.
  void DispatchQuery(const std::wstring& request, const CefQueryCallback& callback);
  ThreadPoolPlus& Pool();

  SOUI::SBaseBrowserEx* m_browser = nullptr;
  SOUI::SWindow* m_loadingText = nullptr;
  SOUI::SWindow* m_loadingView = nullptr;
  SOUI::SAnimateImgWnd* m_loadingAnimation = nullptr;
  SOUI::SWindow* m_mainView = nullptr;
  SOUI::SWindow* m_failedView = nullptr;
  std::atomic<bool> m_closing{false};
  std::once_flag m_poolOnce;
  std::unique_ptr<ThreadPoolPlus> m_pool;
  CZTBrowserImplCloseWnd m_closeWnd;
  const bool m_showCloseWindow;
};
