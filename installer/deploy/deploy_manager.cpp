/*
 * Starts and stops the download and clean-up threads, each paired with its own atomic stop flag. A
 * start call joins the old worker, clears the flag, checks the folder and only then launches the
 * thread, whose later results arrive as window messages. Stopping is cooperative, so the caller
 * blocks until the worker has seen its flag and returned.
 */
#include "deploy/deploy_manager.h"

#include <system_error>

#include "deploy/deploy_progress.h"
#include "deploy/folder_checks.h"

namespace {
CZTSingletonSlot<VideViduDeployManager> g_manager;
}  // namespace

VideViduDeployManager* VideViduDeployManager::Instance() {
  return g_manager.Get([] { return new VideViduDeployManager(); });
}

VideViduDeployManager::~VideViduDeployManager() {
  StopAndJoin(download_worker_, download_stop_);
  StopAndJoin(clean_worker_, clean_stop_);
}

void VideViduDeployManager::StopAndJoin(std::thread& worker, std::atomic<bool>& stop) {
  // A worker that has already finished is still joinable and must be joined here, since assigning
  // to a joinable std::thread terminates the process.
  if (!worker.joinable()) return;
  stop.exchange(true);
  worker.join();
}

void VideViduDeployManager::StopDownload() { StopAndJoin(download_worker_, download_stop_); }

int VideViduDeployManager::StartDownload(const std::string& package_url, const std::wstring& install_folder,
                                         HWND window) {
  StopAndJoin(download_worker_, download_stop_);
  // Cleared only after the join; earlier, the old worker could miss its stop and keep the caller
  // waiting.
  download_stop_.exchange(false);
  if (!PathExists(install_folder)) return kDeployFolderMissing;
  try {
    download_worker_ = std::thread(&VideViduDeployManager::DownloadThread, this, package_url, install_folder, window);
  } catch (const std::system_error&) {
    PostDeployProgress(window, kDeployDownloadFailed);
    return kDeployFolderMissing;
  }
  return kDeployProgress;
}

int VideViduDeployManager::StartClean(const std::wstring& install_folder, HWND window) {
  // Stopped first, as a download still unpacking could write into the folder being deleted.
  StopAndJoin(download_worker_, download_stop_);
  StopAndJoin(clean_worker_, clean_stop_);
  clean_stop_.exchange(false);
  if (!PathExists(install_folder)) return kDeployCleanFailed;
  try {
    // The worker changes the process's current folder; a relative name must keep its meaning.
    clean_worker_ = std::thread(&VideViduDeployManager::CleanThread, this, AbsolutePath(install_folder), window);
  } catch (const std::system_error&) {
    PostDeployProgress(window, kDeployCleanFailed);
    return kDeployCleanFailed;
  }
  return kDeployCleaning;
}
