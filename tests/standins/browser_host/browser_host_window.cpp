/*
 * Runs the host window from creation to exit code. RunBrowserHost creates the window and sends
 * WM_INITDIALOG itself; that handler fills in the texts and, when a dialog was asked for, posts a
 * private message. The message loop then delivers it, OpenDialog runs the dialog modally and
 * stores its result, and the window is destroyed, which ends the loop.
 */
#include "browser_host_window.h"

#include <string>

#include "host_dialogs.h"

using namespace SOUI;

namespace {

constexpr wchar_t kBlankPage[] = L"about:blank";

}  // namespace

BrowserHostWindow::BrowserHostWindow(HostArguments args)
    : FrameworkHostWnd(L"LAYOUT:xml_browser_host", args.config), args_(std::move(args)) {}

BrowserHostWindow::~BrowserHostWindow() { EndHost(); }

BOOL BrowserHostWindow::OnInitDialogMessage(HWND, LPARAM) {
  if (SWindow* url = FindChildByName(L"txt_host_url"))
    url->SetWindowText(args_.url.empty() ? kBlankPage : args_.url.c_str());
  if (SWindow* config = FindChildByName(L"txt_host_config")) config->SetWindowText(args_.config.c_str());
  // Posted, not sent: the dialog must wait until RunBrowserHost has centred and shown its owner
  // and the loop is running.
  if (args_.dialog != HostArguments::Dialog::kNone) PostMessage(OpenAtStartMessage());
  return FALSE;  // message result 0
}

UINT BrowserHostWindow::OpenAtStartMessage() {
  static const UINT message = ::RegisterWindowMessageW(L"TalliskoBrowserHostOpenAtStart");
  return message;
}

LRESULT BrowserHostWindow::OnOpenAtStart(UINT, WPARAM, LPARAM) {
  OpenDialog(args_.dialog);
  DestroyWindow();  // the program's one dialog has ended: so does the program
  return 0;
}

void BrowserHostWindow::OpenDialog(HostArguments::Dialog dialog) {
  const std::wstring url = args_.url.empty() ? kBlankPage : args_.url;
  last_result_ = dialog == HostArguments::Dialog::kNative ? RunNativeDialogFromHost(m_hWnd, url)
                                                          : RunBrowserDialogFromHost(m_hWnd, url);
  if (SWindow* status = FindChildByName(L"txt_host_status")) {
    status->SetWindowText((L"对话框已关闭，结果 " + std::to_wstring(last_result_)).c_str());
  }
}

int RunBrowserHost(const HostArguments& args) {
  BrowserHostWindow window(args);
  if (!window.Create(nullptr, 0, 0, 0, 0)) return 1;  // size 0: the layout's
  window.SendMessage(WM_INITDIALOG);
  window.CenterWindow(window.m_hWnd);
  window.ShowWindow(SW_SHOWNORMAL);
  const int code = SApplication::getSingleton().Run(window.m_hWnd);
  // The window is gone by now, but the object still lives on the stack, so the stored result can
  // be read.
  return args.dialog == HostArguments::Dialog::kNone ? code : window.LastDialogResult();
}
