// MainDlg: starting the install and the uninstall, and what the workers report.
#include <filesystem>
#include <system_error>

#include "analytics/reporter.h"
#include "deploy/deploy_manager.h"
#include "deploy/inside_files.h"
#include "deploy/package_address.h"
#include "main_window/analytics_events.h"
#include "main_window/main_dlg.h"
#include "process/module_paths.h"
#include "product/product_names.h"
#include "system/product_shortcut.h"
#include "system/uninstall_entry.h"

using namespace SOUI;

void MainDlg::OnBtnDeploy() {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(install_folder_), ec);  // checked by StartDownload
  // The uninstaller that the uninstall entry names; a failed copy does not stop the install, but
  // a link in its place does: this program runs elevated and never writes through one.
  const bool linked = !InsideFolder(install_folder_).CopyInto(GetModulePathW(), product::kUninstaller) &&
                      GetLastError() == kErrorReparsePointEncountered;
  ShowInstallingLook();
  CReporter::Instance()->Report(kEventSetClick);
  if (linked) {
    OnDeployResult(nullptr, kDeployDownloadFailed);
    return;
  }
  const int started = VideViduDeployManager::Instance()->StartDownload(PackageUrl(), install_folder_, m_hWnd);
  // No worker runs when the folder could not be made: end the busy look as a failed download
  // does, so the window can be closed.
  if (started == kDeployFolderMissing) OnDeployResult(nullptr, kDeployDownloadFailed);
}

void MainDlg::OnBtnUninstall() {
  ShowUninstallingLook();
  CReporter::Instance()->Report(kEventUninstallClick);
  const int started = VideViduDeployManager::Instance()->StartClean(install_folder_, m_hWnd);
  // No worker runs when the folder is missing: end the busy look as a failed clean-up does.
  if (started == kDeployCleanFailed) OnDeployResult(nullptr, kDeployCleanFailed);
}

void MainDlg::ShowFinalStatus(const wchar_t* status) {
  if (status_text_) status_text_->SetWindowText(status);
  if (close_button_) close_button_->EnableWindow(TRUE, TRUE);
}

HRESULT MainDlg::OnDeployResult(std::unique_ptr<DeployProgressRecord> record, int code) {
  switch (code) {
    case kDeployDone:
      Show(agreement_image_, true);
      Show(agreement_check_, true);
      Show(deploy_button_, true);
      Show(status_text_, false);
      Show(progress_, false);
      WriteUninstallEntry(install_folder_);
      CreateProductShortcut(install_folder_);
      if (close_button_) close_button_->EnableWindow(TRUE, TRUE);
      // A product that did not start leaves its reason in the debugger output; the install stands
      // and the shortcut starts it.
      VideViduDeployManager::Instance()->LaunchInstalled(install_folder_);
      DestroyWindow();  // the main window: the message loop and the process end
      return S_OK;
    case kDeployProgress:
    case kDeployCleaning:
      if (progress_ && record) progress_->SetValue(record->percent);
      return S_OK;
    case kDeployUnzipFailed:
      ShowFinalStatus(L"解压失败");
      return S_OK;
    case kDeployDownloadFailed:
      ShowFinalStatus(L"下载失败");
      return E_FAIL;
    case kDeployCleanDone:
      ShowFinalStatus(L"卸载成功");
      DeleteUninstallEntry(product::kName);
      DeleteProductShortcut();
      return S_OK;
    case kDeployCleanFailed:
      ShowFinalStatus(L"卸载失败");
      return S_OK;
    default:  // 3 is never posted; other codes are not ours
      return S_OK;
  }
}
