// MainDlg: the installer's only window, and the uninstaller's when the program runs as
// "Uninstall.exe". Built from "LAYOUT:xml_main_dlg"; it shows the product, the risk notice, the
// deploy button, the install-location panel and, while working, a status line and a progress bar.
// Its handlers start the install or the uninstall through the deploy manager, report the usage
// events, and apply what the workers post (UM_DEPLOY_PROGRESS, UM_PACKAGE_SIZE).
//
// It is also the framework host (FrameworkHostWnd), naming no configuration file. Everything else
// runs on the UI thread.
#pragma once

#include <memory>
#include <string>

#include "deploy/deploy_progress.h"
#include "framework_host/framework_host_wnd.h"
#include "kit/kit.h"
#include "main_window/start_arguments.h"

class MainDlg : public FrameworkHostWnd, public SOUI::SDpiHandler<MainDlg> {
 public:
  // Heights of the window in layout units: without and with the install-location panel.
  static constexpr int kClosedHeight = 405;
  static constexpr int kExpandedHeight = 517;

  explicit MainDlg(StartArguments start = StartArguments::OfThisProcess());
  ~MainDlg() override;

  // Handler of the tray icon control's EventTrayNotify: a left click hides or shows the window, a
  // right click opens the tray menu "SMENU:menu_tray" (its item 6 closes the window). The main
  // layout holds no tray icon; one added to the window's tree reaches it through the event handler.
  BOOL OnEventTrayNotify(SOUI::EventArgs* evt);

  BEGIN_MSG_MAP_EX(MainDlg)
  CHAIN_MSG_MAP(SOUI::SDpiHandler<MainDlg>)  // follows the monitor's scale; passes every message on
  MSG_WM_INITDIALOG(OnInitDialogMessage)
  MSG_WM_CLOSE(OnClose)
  MSG_WM_SIZE(OnSize)
  MSG_WM_COMMAND(OnCommand)
  MESSAGE_HANDLER_EX(UM_DEPLOY_PROGRESS, OnDeployProgressMessage)
  MESSAGE_HANDLER_EX(UM_PACKAGE_SIZE, OnPackageSizeMessage)
  MESSAGE_HANDLER_EX(ShownMessage(), OnShownMessage)
  CHAIN_MSG_MAP(FrameworkHostWnd)  // the host's messages, then the kit's host window
  END_MSG_MAP()

 protected:
  // Events of the tree: command events by sender name and the tray icon's events (see
  // OnCommandEvent), the rest to the kit.
  BOOL _HandleEvent(SOUI::EventArgs* evt) override { return OnCommandEvent(evt); }

 private:
  // ---- message map (main_dlg.cpp)
  BOOL OnInitDialogMessage(HWND focus, LPARAM param);
  void OnClose();
  void OnSize(UINT type, SOUI::CSize size);
  void OnCommand(UINT notify_code, int id, HWND control);
  LRESULT OnDeployProgressMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnPackageSizeMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // Posted to itself at the end of the first set-up: runs once the first frame is on the screen.
  static UINT ShownMessage();
  LRESULT OnShownMessage(UINT message, WPARAM wparam, LPARAM lparam);
  BOOL OnCommandEvent(SOUI::EventArgs* evt);

  // ---- set-up (main_dlg_init.cpp)
  void InitControls();
  void OnInitDialog();
  void RefreshFreeSpace();

  // ---- looks (main_dlg_looks.cpp)
  void ShowUninstallModeLook();
  void ShowInstallingLook();
  void ShowUninstallingLook();
  // Sets the window's height to a layout height at the window's scale, keeping position and width.
  void SetLayoutHeight(int height);
  static void Show(SOUI::SWindow* w, bool visible);

  // ---- deploy (main_dlg_deploy.cpp)
  void OnBtnDeploy();
  void OnBtnUninstall();
  // Applies one status code of a worker; the record (may be null) is freed on return.
  HRESULT OnDeployResult(std::unique_ptr<DeployProgressRecord> record, int code);
  // The status line of a finished job; the close button works again.
  void ShowFinalStatus(const wchar_t* status);

  // ---- options (main_dlg_options.cpp)
  BOOL OnAgreementCheckChanged(SOUI::EventArgs* evt);
  void OnBtnCustomInstallation();
  void OnBtnSelectInstallLocation();

  // ---- language (main_dlg_language.cpp)
  // 1: Chinese ("translator:lang_cn"), anything else: Japanese ("translator:lang_jp").
  void SwitchLanguage(int language);

  StartArguments start_;
  std::wstring install_folder_;
  bool expanded_ = false;  // the install-location panel is open

  SOUI::SAutoRefPtr<SOUI::SWindow> close_button_;
  SOUI::SAutoRefPtr<SOUI::SWindow> deploy_button_;
  SOUI::SAutoRefPtr<SOUI::SWindow> agreement_image_;
  SOUI::SAutoRefPtr<SOUI::SWindow> agreement_check_;
  SOUI::SAutoRefPtr<SOUI::SWindow> status_text_;
  SOUI::SAutoRefPtr<SOUI::SProgress> progress_;
  SOUI::SAutoRefPtr<SOUI::SWindow> keep_button_;       // "我再想想"
  SOUI::SAutoRefPtr<SOUI::SWindow> uninstall_button_;  // "立即卸载"
  SOUI::SAutoRefPtr<SOUI::SWindow> install_location_text_;
  SOUI::SAutoRefPtr<SOUI::SWindow> select_location_button_;
  SOUI::SAutoRefPtr<SOUI::SWindow> package_size_text_;
  SOUI::SAutoRefPtr<SOUI::SWindow> disk_space_text_;
  SOUI::SAutoRefPtr<SOUI::SWindow> custom_install_button_;
};
