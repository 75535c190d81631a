// Stands in for the framework's browser dialogs until they are part of the build: a framework
// dialog over the dialog's own layout whose browser control shows the page at once (the loading
// view is put away), ended by its close buttons or WM_CLOSE with result 2. The dialogs themselves
// replace this file.
#include <string>
#include <vector>

#include "browser/browser_routines.h"
#include "browser/client_handler_impl.h"
#include "browser/zt_host_dialog.h"
#include "engine/browser_control.h"
#include "host_dialogs.h"

using namespace SOUI;

namespace {

// What the stand-in needs of a layout: its browser control and the views to show and to hide.
struct DialogLayout {
  const wchar_t* layout;
  const wchar_t* browser;
  std::vector<const wchar_t*> shown;
  std::vector<const wchar_t*> hidden;
};

const DialogLayout kBrowserDialog{L"LAYOUT:xml_browser_dlg",
                                  L"browser_dlg_browser",
                                  {L"browser_dlg_browser"},
                                  {L"browser_dlg_loading", L"text_loading"}};
const DialogLayout kNativeDialog{
    L"LAYOUT:xml_native_browser_impl", L"browser_impl_browser", {L"browser_impl_main"}, {L"browser_impl_loading"}};

class StandInDialog : public SZTHostDialog {
 public:
  StandInDialog(const DialogLayout& layout, std::wstring url)
      : SZTHostDialog(layout.layout), layout_(layout), url_(std::move(url)) {}

  BEGIN_MSG_MAP_EX(StandInDialog)
  MSG_WM_INITDIALOG(OnInit)
  MSG_WM_DESTROY(OnDestroy)
  CHAIN_MSG_MAP(SZTHostDialog)
  END_MSG_MAP()

  EVENT_MAP_BEGIN()
  EVENT_NAME_COMMAND(L"btn_close", OnCloseButton)
  EVENT_NAME_COMMAND(L"btn_fullscreen_close", OnCloseButton)
  CHAIN_EVENT_MAP(SZTHostDialog)
  EVENT_MAP_END()

 private:
  BOOL OnInit(HWND, LPARAM) {
    SetMsgHandled(FALSE);  // the kit's dialog sees it too
    CenterWindow(::GetWindow(m_hWnd, GW_OWNER));
    for (const wchar_t* name : layout_.shown) {
      if (SWindow* w = FindChildByName(name)) w->SetVisible(TRUE, TRUE);
    }
    for (const wchar_t* name : layout_.hidden) {
      if (SWindow* w = FindChildByName(name)) w->SetVisible(FALSE, TRUE);
    }
    browser_ = FindChildByName2<SBaseBrowserEx>(layout_.browser);
    client_.AttachToBrowser(browser_);
    BrowserLoadUrl(browser_, url_.c_str());
    return TRUE;
  }
  void OnDestroy() {
    SetMsgHandled(FALSE);
    BrowserDetachClient(browser_);
    browser_ = nullptr;
  }
  void OnCloseButton() { EndDialog(IDCANCEL); }

  const DialogLayout& layout_;
  std::wstring url_;
  CZTBrowserClientImpl client_;
  SBaseBrowserEx* browser_ = nullptr;
};

}  // namespace

int RunBrowserDialogFromHost(HWND owner, const std::wstring& url) {
  StandInDialog dialog(kBrowserDialog, url);
  return static_cast<int>(dialog.DoModal(owner));
}

int RunNativeDialogFromHost(HWND owner, const std::wstring& url) {
  StandInDialog dialog(kNativeDialog, url);
  return static_cast<int>(dialog.DoModal(owner));
}
