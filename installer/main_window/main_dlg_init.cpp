// MainDlg: looking up the controls and the first state of the window.
#include "analytics/reporter.h"
#include "deploy/package_size_probe.h"
#include "main_window/analytics_events.h"
#include "main_window/free_space.h"
#include "main_window/main_dlg.h"
#include "product/product_names.h"

using namespace SOUI;

void MainDlg::InitControls() {
  // Each missing control is logged once by the typed look-up and stays null.
  close_button_ = FindChildByName2<SWindow>(L"vantor_btn_close");
  deploy_button_ = FindChildByName2<SWindow>(L"btn_vantor_deploy");
  agreement_image_ = FindChildByName2<SWindow>(L"img_vantor_user_agreement");
  agreement_check_ = FindChildByName2<SWindow>(L"vantor_check_user_agreement");
  status_text_ = FindChildByName2<SWindow>(L"txt_install_time");
  progress_ = FindChildByName2<SProgress>(L"vantor_progress_control");
  keep_button_ = FindChildByName2<SWindow>(L"vantor_btn_no_uninstall");
  uninstall_button_ = FindChildByName2<SWindow>(L"vantor_btn_uninstall");
  install_location_text_ = FindChildByName2<SWindow>(L"txt_install_location");
  select_location_button_ = FindChildByName2<SWindow>(L"btn_select_install_location");
  package_size_text_ = FindChildByName2<SWindow>(L"txt_package_size");
  disk_space_text_ = FindChildByName2<SWindow>(L"txt_disk_space");
  custom_install_button_ = FindChildByName2<SWindow>(L"btn_custom_installation");
}

void MainDlg::OnInitDialog() {
  if (agreement_check_) {
    agreement_check_->SubscribeEvent(EventCmd::EventID, Subscriber(&MainDlg::OnAgreementCheckChanged, this));
    agreement_check_->SetCheck(FALSE);
  }
  if (deploy_button_) deploy_button_->EnableWindow(FALSE, TRUE);
  // The installer's folder (the default); the uninstaller's comes from its command line below.
  install_folder_ = start_.uninstaller ? std::wstring(product::kDefaultInstallFolder) : start_.install_folder;
  if (install_location_text_) install_location_text_->SetWindowText(install_folder_.c_str());
  StartPackageSizeProbe(m_hWnd);  // when no thread can be started the size stays empty
  RefreshFreeSpace();
  if (!start_.uninstaller) {
    // The analytics set-up of the first report (about 25 ms under Wine) waits for the first frame.
    PostMessage(ShownMessage());
    return;
  }
  install_folder_ = start_.install_folder;  // the panel stays closed: its text is not updated
  ShowUninstallModeLook();
}

void MainDlg::RefreshFreeSpace() {
  if (!disk_space_text_) return;
  if (std::optional<std::wstring> text = FreeSpaceText(install_folder_)) disk_space_text_->SetWindowText(text->c_str());
}

UINT MainDlg::ShownMessage() {
  static const UINT message = RegisterWindowMessageW(L"TalliskoMainWindowShown");
  return message;
}

LRESULT MainDlg::OnShownMessage(UINT, WPARAM, LPARAM) {
  CReporter::Instance()->Report(kEventSetShow);
  return 0;
}
