#include "deploy/deploy_progress.h"

namespace {

bool PostRecord(HWND window, UINT message, std::unique_ptr<DeployProgressRecord> record, LPARAM lparam) {
  if (!PostMessageW(window, message, reinterpret_cast<WPARAM>(record.get()), lparam)) return false;
  record.release();  // the receiver owns it now
  return true;
}

}  // namespace

bool PostDeployProgress(HWND window, int code, std::unique_ptr<DeployProgressRecord> record) {
  return PostRecord(window, UM_DEPLOY_PROGRESS, std::move(record), static_cast<LPARAM>(code));
}

bool PostPackageSize(HWND window, const SOUI::SStringW& size_text) {
  auto record = std::make_unique<DeployProgressRecord>();
  record->first = size_text;
  return PostRecord(window, UM_PACKAGE_SIZE, std::move(record), 0);
}
