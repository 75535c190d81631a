// The installer's long-running work: at most one download worker (download the package, unpack
// it) and one clean worker (stop the product, delete its folders). The main window starts them and
// hears from them only through UM_DEPLOY_PROGRESS; a start call only says whether a worker started.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "core/singleton.h"
#include "deploy/transfer_progress.h"

class VideViduDeployManager : public CZTSingleton<VideViduDeployManager> {
 public:
  // The one manager, built on first use; never released.
  static VideViduDeployManager* Instance();

  // Stops and joins the workers still running.
  virtual ~VideViduDeployManager();
  VideViduDeployManager(const VideViduDeployManager&) = delete;
  VideViduDeployManager& operator=(const VideViduDeployManager&) = delete;

  // Stops and joins a running download, then starts a new one of `package_url` into
  // `install_folder`, reporting to `window`. 1 when it started; 3 when nothing exists at the folder's path
  // (nothing started, nothing posted). A running clean-up is left alone. When the system refuses a
  // new thread, code 4 is posted to `window` and 3 returned.
  int StartDownload(const std::string& package_url, const std::wstring& install_folder, HWND window);

  // Stops and joins a running download and a running clean-up, then starts the clean-up of
  // `install_folder` (made absolute first) and the product's per-user folders. 5 when it started;
  // 7 when nothing exists at the folder's path (nothing started, nothing posted). When the system refuses a
  // new thread, code 7 is posted to `window` and 7 returned.
  int StartClean(const std::wstring& install_folder, HWND window);

  // Stops and joins a running download.
  void StopDownload();

  // Starts the first regular file named exactly "Tallisko.exe" found by a depth-first walk of
  // `install_folder` (folder links are not entered), with the install folder as working folder,
  // and does not wait for it. True when it was started; otherwise false, with the reason (and the
  // system's error code when the system refused) in the debugger output. A walk that cannot read
  // a folder ends it as "not found".
  bool LaunchInstalled(const std::wstring& install_folder);

  // Terminates every process whose executable is named "Tallisko.exe" (any letter case), one after
  // the other, waiting up to 3 s for each to end. Reports nothing.
  void KillRunningProduct();

 private:
  VideViduDeployManager() = default;

  // Download worker (download_worker.cpp).
  void DownloadThread(std::string package_url, std::wstring install_folder, HWND window);
  bool OnDownloadProgress(HWND window, std::int64_t total, std::int64_t downloaded);
  bool BridgeZipDecompressionToFile(const std::wstring& zip_file, const std::wstring& folder,
                                    const std::function<void(int)>& progress);

  // Clean worker (clean_worker.cpp).
  void CleanThread(std::wstring install_folder, HWND window);
  // `last`: the name of one direct entry of `folder` that is deleted only after everything else in
  // the tree went, and only when `delete_last` is true (the uninstaller in the install folder: it
  // stays unless the whole uninstall succeeded, so a failed one can be started again from the
  // list of programs).
  bool DeleteTree(const std::wstring& folder, int total, int* deleted, const std::function<void(int)>& progress,
                  const std::wstring& last = std::wstring(), bool delete_last = true);

  static void StopAndJoin(std::thread& worker, std::atomic<bool>& stop);

  std::thread download_worker_;
  std::atomic<bool> download_stop_{false};
  std::thread clean_worker_;
  std::atomic<bool> clean_stop_{false};
  TransferProgress transfer_progress_;  // download worker's thread only
};
