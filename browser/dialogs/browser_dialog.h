// ZentariBrowserDialog: the framework's modal web dialog. A framework host dialog whose layout holds
// the browser control, a title, a loading view and a load-failed view; it opens one page (SetUrl),
// sized as a box with a title or full screen as the page's address asks (web commands), answers the
// page's script queries through the script bridge and its process messages as web commands, puts
// the user's token into pages of the maker's activity hosts and routes DownloadEvent requests to
// named handlers kept for its life.
//
// Only trusted pages steer it: queries and web commands are answered for the main frame of an https
// document of the build's trusted hosts alone (any other page's query gets code 1 and "{}"); the
// user's token goes only to the main frame of an https page of an activity host, into that very
// document. Every query ends exactly once: answered, failed, or cancelled when its document goes
// or the dialog closes; a command is not run for a query that was cancelled before its turn.
#pragma once

#include <windows.h>

#include <list>
#include <map>
#include <memory>
#include <string>

#include "browser/bound_call.h"
#include "browser/bridge/script_handler.h"
#include "browser/client_handler_impl.h"
#include "browser/custom_evt_handler.h"
#include "browser/web_commands/web_command_manager.h"
#include "browser/web_commands/web_command_owner.h"
#include "browser/zt_host_dialog.h"
#include "controls/dpi/dpi_handler2.h"
#include "engine/browser_control.h"
#include "kit/animateimg.h"
#include "core/critical_section.h"

// Load the stored address (no arguments).
constexpr UINT UM_BROWSER_NAVIGATE = 0x4020;
// Run a script: wParam is a heap std::wstring the dialog takes over and frees. Workers post it
// through the live-dialog list (browser/dialogs/live_dialogs.h), never to a bare window handle.
constexpr UINT UM_BROWSER_RUN_SCRIPT = 0x4083;

class ZentariBrowserDialog : public SZTHostDialog,
                             public CZTBrowserClientImpl,
                             public SOUI::SDpiHandler2<ZentariBrowserDialog>,
                             public CBrowserScriptHandler,
                             public WebCommandOwner {
  SOUI_CLASS_NAME(SZTHostDialog, L"ZentariBrowserDialog")

 public:
  ZentariBrowserDialog();
  // Over `layout` (the default layout when null), with `manager` as its own.
  explicit ZentariBrowserDialog(WebCommandManager* manager, const wchar_t* layout = nullptr);
  ~ZentariBrowserDialog() override;

  // Before the modal run: the address (web command, statistics suffix, full-screen layout).
  void SetUrl(const wchar_t* url);
  void SetTitle(const wchar_t* title) override;
  // Makes the window ahead of the modal run.
  void Create(HWND owner);
  INT_PTR DoModal(HWND owner = nullptr) override;
  SOUI::SMessageLoop* GetMsgLoop() override;
  void EndDialog(INT_PTR result) override { SZTHostDialog::EndDialog(result); }
  HWND OwnerWindow() const override { return m_hWnd; }
  void Close();
  // The guarded load on the browser control.
  void LoadUrl(const wchar_t* url);
  void ApplyBoxJson(const std::string& json);
  bool GetCommandText(int id, std::wstring& out) const;

  // Named download-request handlers.
  std::shared_ptr<CustomBrowserEvtHandler> FindHandler(const std::wstring& type);
  std::shared_ptr<CustomBrowserEvtHandler> CreateHandler(const std::wstring& type);
  void AddHandler(std::shared_ptr<CustomBrowserEvtHandler> handler);

  const std::wstring& GetUrl() const { return m_url; }
  int ReloadBudget() const { return m_reloadBudget; }
  SOUI::SBaseBrowserEx* Browser() const { return m_browser; }
  using SOUI::SHostWnd::GetScale;

  // Engine callbacks.
  void OnLoadStart(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
                   int transition, const wchar_t* url) override;
  void OnLoadEnd(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
                 int httpStatus, const wchar_t* url) override;
  void OnLoadError(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
                   cef_errorcode_t code, const wchar_t* errorText, const wchar_t* failedUrl) override;
  bool OnBeforeBrowse(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                      scoped_refptr<CefFrame> frame, scoped_refptr<CefRequest> request, bool userGesture,
                      bool isRedirect, cef_transition_type_t transition, const wchar_t* url) override;
  bool OnProcessMessageReceived(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                                scoped_refptr<CefFrame> frame, cef_process_id_t source, const char* name, int id,
                                const char* text) override;
  bool OnQuery(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
               int64_t queryId, const wchar_t* request, bool persistent, CefQueryCallback callback) override;

  BEGIN_MSG_MAP_EX(ZentariBrowserDialog)
    if (OwnStep(uMsg, wParam, lParam, lResult)) return TRUE;
    BOUND_CALL_RECEIVER()
    if (SOUI::SDpiHandler2<ZentariBrowserDialog>::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) {
      return TRUE;
    }
    CHAIN_MSG_MAP(SZTHostDialog)
  END_MSG_MAP()

 protected:
  // Bridge commands this dialog answers itself.
  std::wstring OnBrowserWindowClose(const std::wstring& param) override;
  std::wstring OnDownloadEvent(const std::wstring& param) override;
  BOOL _HandleEvent(SOUI::EventArgs* evt) override { return OnCommand(evt); }

 private:
  // The dialog's own steps of the message map; true when the message was handled.
  bool OwnStep(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void InitControls();
  void ApplyBox();
  BOOL OnCommand(SOUI::EventArgs* evt);
  bool OnResetLoad(SOUI::EventArgs* evt);
  bool Retry();
  void ShowFailedView();
  void ShowLoadingView();
  // Runs a trusted page's query (from a document of `origin`) on the UI thread and answers it.
  void RunQuery(const std::wstring& request, const std::wstring& origin, const CefQueryCallback& callback);

  std::unique_ptr<WebCommandManager> m_manager;
  int m_reloadBudget = 3;
  std::wstring m_url;
  std::wstring m_title;
  std::map<int, std::wstring> m_commandTexts;
  bool m_preCreated = false;
  bool m_escapeCloses = false;
  CZTCriticalSection m_handlerLock;
  std::list<std::shared_ptr<CustomBrowserEvtHandler>> m_handlers;
  // The window's serial among the live dialogs (browser/dialogs/live_dialogs.h), 0 without one.
  uint64_t m_liveSerial = 0;
  // The origin of the document whose query runs (while it runs).
  std::wstring m_queryOrigin;

  SOUI::SWindow* m_titleText = nullptr;
  SOUI::SWindow* m_webPage = nullptr;
  SOUI::SAnimateImgWnd* m_loading = nullptr;
  SOUI::SWindow* m_loadingText = nullptr;
  SOUI::SWindow* m_failedView = nullptr;
  SOUI::SWindow* m_resetButton = nullptr;
  SOUI::SBaseBrowserEx* m_browser = nullptr;
};
