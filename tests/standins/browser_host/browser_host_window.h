// The host program's window, over "LAYOUT:xml_browser_host" in the installer's look: the framework
// host of the browser dialogs (FrameworkHostWnd), naming the configuration file it was given. It
// shows the page address and the configuration file and opens either dialog over the address;
// started for one dialog, it opens that one at once and closes when the dialog ends.
#pragma once

#include "framework_host/framework_host_wnd.h"
#include "host_arguments.h"
#include "kit/kit.h"

class BrowserHostWindow : public FrameworkHostWnd, public SOUI::SDpiHandler<BrowserHostWindow> {
 public:
  explicit BrowserHostWindow(HostArguments args);
  ~BrowserHostWindow() override;

  // The result of the last dialog opened from the window; -1 before the first.
  int LastDialogResult() const { return last_result_; }

  BEGIN_MSG_MAP_EX(BrowserHostWindow)
  CHAIN_MSG_MAP(SOUI::SDpiHandler<BrowserHostWindow>)
  MSG_WM_INITDIALOG(OnInitDialogMessage)
  MSG_WM_CLOSE(OnClose)
  MESSAGE_HANDLER_EX(OpenAtStartMessage(), OnOpenAtStart)
  CHAIN_MSG_MAP(FrameworkHostWnd)
  END_MSG_MAP()

  EVENT_MAP_BEGIN()
  EVENT_NAME_COMMAND(L"btn_open_browser", OnOpenBrowser)
  EVENT_NAME_COMMAND(L"btn_open_native", OnOpenNative)
  EVENT_NAME_COMMAND(L"btn_host_close", OnClose)
  CHAIN_EVENT_MAP(FrameworkHostWnd)
  EVENT_MAP_END()

 private:
  BOOL OnInitDialogMessage(HWND focus, LPARAM param);
  void OnClose() { DestroyWindow(); }
  // Posted at the end of the set-up when a dialog was asked for on the command line.
  static UINT OpenAtStartMessage();
  LRESULT OnOpenAtStart(UINT message, WPARAM wparam, LPARAM lparam);
  void OnOpenBrowser() { OpenDialog(HostArguments::Dialog::kBrowser); }
  void OnOpenNative() { OpenDialog(HostArguments::Dialog::kNative); }
  // Runs the dialog over the address and shows how it ended.
  void OpenDialog(HostArguments::Dialog dialog);

  HostArguments args_;
  int last_result_ = -1;
};

// Creates, shows and runs the window until it is closed; the kit must be set up (SetUpHostKit).
// Returns the message loop's exit code, or, when a dialog was asked for, that dialog's result.
int RunBrowserHost(const HostArguments& args);
