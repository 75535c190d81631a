// MainDlg: the risk notice, the install-location panel and the folder picker.
#include "analytics/reporter.h"
#include "main_window/analytics_events.h"
#include "main_window/folder_picker.h"
#include "main_window/main_dlg.h"

using namespace SOUI;

BOOL MainDlg::OnAgreementCheckChanged(EventArgs*) {
  if (!agreement_check_) return TRUE;
  const bool ticked = agreement_check_->IsChecked() != FALSE;
  if (ticked) CReporter::Instance()->Report(kEventDisclaimerClick);  // every tick reports again
  if (deploy_button_) deploy_button_->EnableWindow(ticked ? TRUE : FALSE, TRUE);
  return TRUE;
}

void MainDlg::OnBtnCustomInstallation() {
  if (custom_install_button_) {
    expanded_ = !expanded_;
    custom_install_button_->SetAttribute(L"iconIndex", expanded_ ? L"1" : L"0", FALSE);
  }
  if (agreement_image_) {
    // Square lower corners while the panel below it is open.
    agreement_image_->SetAttribute(L"skin", expanded_ ? L"skin_vantor_user_agreement_bkg2" : L"skin_vantor_user_agreement_bkg",
                                   FALSE);
  }
  SetLayoutHeight(expanded_ ? kExpandedHeight : kClosedHeight);
}

void MainDlg::OnBtnSelectInstallLocation() {
  std::optional<std::wstring> picked = PickFolder(m_hWnd, L"请选择安装位置");
  if (!picked) return;  // cancelled, or no dialog
  install_folder_ = InstallFolderIn(*picked);
  if (install_location_text_) install_location_text_->SetWindowText(install_folder_.c_str());
  RefreshFreeSpace();
}
