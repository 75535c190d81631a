// The two window messages by which the installer's workers report to the main window, the record
// they carry, and the status codes of UM_DEPLOY_PROGRESS.
//
// The poster allocates a record with new and hands it over with the post; from then on it belongs
// to the receiver, which frees it in every branch (also for codes it ignores). When the post fails
// the poster frees it.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "kit/sstring.h"

// From a deploy worker: wParam a DeployProgressRecord* or 0, lParam the status code.
constexpr UINT UM_DEPLOY_PROGRESS = 0x4009;
// From the package-size probe: wParam a DeployProgressRecord* whose first text is the size, lParam 0.
constexpr UINT UM_PACKAGE_SIZE = 0x400A;

struct DeployProgressRecord {
  std::int32_t percent = 0;  // 0 to 100; 0 where the code carries no progress
  SOUI::SStringW first;      // speed or size text
  SOUI::SStringW second;     // status text
};

// Status codes of UM_DEPLOY_PROGRESS. The deploy manager's start calls return values from the same
// number space (1 or 3, 5 or 7); 3 is never posted.
enum DeployStatus : int {
  kDeployDone = 0,           // package downloaded, unpacked, temporary file removed
  kDeployProgress = 1,       // download 0-50, unpack 50-100
  kDeployUnzipFailed = 2,    // also: stopped after the answer's headers, or during unpacking
  kDeployFolderMissing = 3,  // only returned by StartDownload
  kDeployDownloadFailed = 4,
  kDeployCleaning = 5,       // clean-up started (no record) or progressing
  kDeployCleanDone = 6,
  kDeployCleanFailed = 7,    // clean-up failed or stopped
};

// Posts UM_DEPLOY_PROGRESS with `record` (may be null) and `code`. The record passes to the
// receiver when the post succeeds and is freed here when it fails. Returns whether it was posted.
bool PostDeployProgress(HWND window, int code, std::unique_ptr<DeployProgressRecord> record = nullptr);

// Posts a worker's final code (0, 2, 4, 6 or 7), which the window must not miss: it ends the busy
// look. A post the system refuses (the window's queue is full) is tried again every few
// milliseconds until it goes, the window is gone, or `stop` is set (the window's thread is then
// waiting for the worker to end and cannot empty its queue). Returns whether it was posted.
bool PostFinalDeployProgress(HWND window, int code, std::unique_ptr<DeployProgressRecord> record,
                             const std::atomic<bool>& stop);

// Lets a percent through only when it differs from the last one let through: progress is posted
// only when the bar would change, so a run over many thousand files or entries posts at most 101
// records.
class PercentGate {
 public:
  bool Changed(int percent) {
    if (percent == last_) return false;
    last_ = percent;
    return true;
  }

 private:
  int last_ = -1;
};

// Posts UM_PACKAGE_SIZE with a record holding `size_text` as its first text; ownership as above.
bool PostPackageSize(HWND window, const SOUI::SStringW& size_text);

// The receiver's side: takes ownership of the record a message carries (null for wParam 0).
inline std::unique_ptr<DeployProgressRecord> AdoptDeployProgressRecord(WPARAM wparam) {
  return std::unique_ptr<DeployProgressRecord>(reinterpret_cast<DeployProgressRecord*>(wparam));
}
