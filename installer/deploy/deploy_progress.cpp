#include "deploy/deploy_progress.h"

namespace {

// Hands `record` over with the post; it stays with the caller when the post fails.
bool TryPost(HWND window, UINT message, std::unique_ptr<DeployProgressRecord>& record, LPARAM lparam) {
  if (!PostMessageW(window, message, reinterpret_cast<WPARAM>(record.get()), lparam)) return false;
  record.release();  // the receiver owns it now
  return true;
}

}  // namespace

bool PostDeployProgress(HWND window, int code, std::unique_ptr<DeployProgressRecord> record) {
  return TryPost(window, UM_DEPLOY_PROGRESS, record, static_cast<LPARAM>(code));
}

bool PostFinalDeployProgress(HWND window, int code, std::unique_ptr<DeployProgressRecord> record,
                             const std::atomic<bool>& stop) {
  constexpr DWORD kRetryMs = 5;
  while (!TryPost(window, UM_DEPLOY_PROGRESS, record, static_cast<LPARAM>(code))) {
    if (!IsWindow(window) || stop.load()) return false;
    Sleep(kRetryMs);
  }
  return true;
}

bool PostPackageSize(HWND window, const SOUI::SStringW& size_text) {
  auto record = std::make_unique<DeployProgressRecord>();
  record->first = size_text;
  return TryPost(window, UM_PACKAGE_SIZE, record, 0);
}
