// MainDlg: the looks of the window's states. Each step acts only on controls that exist.
#include "main_window/main_dlg.h"
#include "win/work_area.h"

using namespace SOUI;

void MainDlg::Show(SWindow* w, bool visible) {
  if (w) w->SetVisible(visible ? TRUE : FALSE, TRUE);
}

void MainDlg::ShowUninstallModeLook() {
  Show(custom_install_button_, false);
  Show(deploy_button_, false);
  Show(agreement_image_, false);
  Show(agreement_check_, false);
  Show(progress_, false);
  Show(keep_button_, true);
  Show(uninstall_button_, true);
}

void MainDlg::ShowInstallingLook() {
  Show(agreement_image_, false);
  Show(agreement_check_, false);
  Show(deploy_button_, false);
  Show(status_text_, true);
  Show(progress_, true);
  Show(custom_install_button_, false);
  if (status_text_) status_text_->SetWindowText(L"正在安装中...，预计耗时1到3分钟");
  if (close_button_) close_button_->EnableWindow(FALSE, TRUE);
  SetLayoutHeight(kClosedHeight);  // closes the install-location panel
}

void MainDlg::ShowUninstallingLook() {
  Show(keep_button_, false);
  Show(uninstall_button_, false);
  if (close_button_) close_button_->EnableWindow(FALSE, TRUE);
  Show(deploy_button_, false);
  Show(agreement_image_, false);
  Show(agreement_check_, false);
  Show(progress_, true);
  if (status_text_) status_text_->SetWindowText(L"卸载中...");
  Show(status_text_, true);
}

void MainDlg::SetLayoutHeight(int height) {
  if (!m_hWnd) return;
  RECT rc;
  GetWindowRect(&rc);
  rc.bottom = rc.top + MulDiv(height, GetScale(), 100);
  // Grown, it may reach past the bottom of the screen: it moves up into the work area.
  rc = win::KeptInWorkArea(rc);
  SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER);
}
