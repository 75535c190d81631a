// MainDlg: construction, the window-message map and the command events of the tree.
#include "main_window/main_dlg.h"

#include "controls/tray_notify_event.h"

using namespace SOUI;

namespace {

// The tray menu's exit item.
constexpr int kTrayMenuExit = 6;

}  // namespace

MainDlg::MainDlg(StartArguments start) : FrameworkHostWnd(L"LAYOUT:xml_main_dlg"), start_(std::move(start)) {}

// EndHost runs in the destructor body, while this object's members and its base still exist.
MainDlg::~MainDlg() { EndHost(); }

BOOL MainDlg::OnInitDialogMessage(HWND, LPARAM) {
  InitControls();
  OnInitDialog();
  return FALSE;  // message result 0
}

// Close requests from the tray menu and from the host's CloseComponent arrive here as WM_CLOSE.
void MainDlg::OnClose() { DestroyWindow(); }

void MainDlg::OnSize(UINT type, CSize) {
  SetMsgHandled(FALSE);  // the host lays the tree out again
  SWindow* max = GetRoot()->FindChildByName(L"btn_max");
  SWindow* restore = GetRoot()->FindChildByName(L"btn_restore");
  // Both buttons are needed for the swap; if one is missing, neither is changed.
  if (!max || !restore) return;
  // Other size types, such as minimizing, leave the buttons as they are.
  if (type == SIZE_MAXIMIZED) {
    restore->SetVisible(TRUE);
    max->SetVisible(FALSE);
  } else if (type == SIZE_RESTORED) {
    restore->SetVisible(FALSE);
    max->SetVisible(TRUE);
  }
}

void MainDlg::OnCommand(UINT notify_code, int id, HWND) {
  // A notify code of 0 marks a menu choice. The close is posted, so the window is destroyed only
  // after this handler has returned.
  if (notify_code == 0 && id == kTrayMenuExit) PostMessage(WM_CLOSE);
}

LRESULT MainDlg::OnDeployProgressMessage(UINT, WPARAM wparam, LPARAM lparam) {
  // The record arrives as a raw pointer in wparam; adopting it makes this side its owner, and
  // OnDeployResult takes it over together with the status code.
  return OnDeployResult(AdoptDeployProgressRecord(wparam), static_cast<int>(lparam));
}

LRESULT MainDlg::OnPackageSizeMessage(UINT, WPARAM wparam, LPARAM) {
  // Adopted before the text control is checked, so the record is freed even when there is no
  // control to show it.
  std::unique_ptr<DeployProgressRecord> record = AdoptDeployProgressRecord(wparam);
  if (package_size_text_ && record) package_size_text_->SetWindowText(record->first);
  return 0;
}

// Tries the tray icon first, then the table of sender names, and leaves everything else to the
// kit.
BOOL MainDlg::OnCommandEvent(EventArgs* evt) {
  using Action = void (*)(MainDlg&);
  struct Sender {
    const wchar_t* name;
    Action action;
  };
  // The lambdas capture nothing and so convert to plain function pointers. The table is built
  // once, and the window is passed in with each call.
  static const Sender kSenders[] = {
      {L"vantor_btn_close", [](MainDlg& d) { d.DestroyWindow(); }},
      {L"vantor_btn_no_uninstall", [](MainDlg& d) { d.DestroyWindow(); }},
      {L"btn_min", [](MainDlg& d) { d.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE); }},
      {L"btn_max", [](MainDlg& d) { d.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE); }},
      {L"btn_restore", [](MainDlg& d) { d.SendMessage(WM_SYSCOMMAND, SC_RESTORE); }},
      {L"zh_cn", [](MainDlg& d) { d.SwitchLanguage(1); }},
      {L"jp", [](MainDlg& d) { d.SwitchLanguage(0); }},
      {L"btn_vantor_deploy", [](MainDlg& d) { d.OnBtnDeploy(); }},
      {L"vantor_btn_uninstall", [](MainDlg& d) { d.OnBtnUninstall(); }},
      {L"btn_custom_installation", [](MainDlg& d) { d.OnBtnCustomInstallation(); }},
      {L"btn_select_install_location", [](MainDlg& d) { d.OnBtnSelectInstallLocation(); }},
  };
  // A tray icon ("shellnotifyicon") in the window's tree reports its mouse activity here.
  if (evt->GetID() == EventTrayNotify::EventID && evt->sender && evt->sender->IsClass(L"shellnotifyicon")) {
    return OnEventTrayNotify(evt);
  }
  if (evt->GetID() == EventCmd::EventID) {
    for (const Sender& sender : kSenders) {
      if (evt->nameFrom != sender.name) continue;
      // Cleared before the action runs; if it is still false afterwards, the event ends here and
      // the kit's handler does not see it.
      evt->bubbleUp = false;
      sender.action(*this);
      if (!evt->bubbleUp) return TRUE;
    }
  }
  // The qualified call goes straight to the kit's host window, also for command events whose
  // sender is not in the table.
  return SHostWnd::_HandleEvent(evt);
}
