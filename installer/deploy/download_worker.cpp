// The download worker: the package into "Vantor.tmp" in the install folder, then unpacked there.
#include <winsock2.h>  // before <windows.h>: libcurl's headers need WinSock 2
#include <windows.h>

#include <fmt/xchar.h>

#include <memory>
#include <ostream>

#include "deploy/ansi_path.h"
#include "deploy/deploy_manager.h"
#include "deploy/deploy_progress.h"
#include "deploy/handle_stream.h"
#include "deploy/inside_files.h"
#include "deploy/zip_extract.h"
#include "request/session.h"

namespace {

constexpr DWORD kStartDelayMs = 300;
constexpr DWORD kDeleteDelayMs = 100;
constexpr size_t kFileBuffer = 1 << 18;

std::unique_ptr<DeployProgressRecord> Record(int percent, const wchar_t* first, const wchar_t* second) {
  auto record = std::make_unique<DeployProgressRecord>();
  record->percent = percent;
  record->first = first;
  record->second = second;
  return record;
}

}  // namespace

void VideViduDeployManager::DownloadThread(std::string package_url, std::wstring install_folder, HWND window) {
  try {
    transfer_progress_.Reset();
    Sleep(kStartDelayMs);
    const std::wstring temp = fmt::format(L"{}\\Vantor.tmp", install_folder);
    win::UniqueHandle file = InsideFolder(install_folder).OpenForWriting(L"Vantor.tmp");
    if (!file && GetLastError() == kErrorReparsePointEncountered) {
      // A link in its place: what it points to is never written.
      PostFinalDeployProgress(window, kDeployDownloadFailed, nullptr, download_stop_);
      return;
    }
    // When the file cannot be made, the transfer stops at its first write and the unpack fails.
    HandleStreamBuf file_buffer(std::move(file), kFileBuffer);
    std::ostream out(&file_buffer);

    request::Session session;
    session.SetUrl(package_url);
    session.SetProgressCallback([this, window](std::int64_t total, std::int64_t now, std::int64_t, std::int64_t,
                                               std::intptr_t) { return OnDownloadProgress(window, total, now); });
    const request::Response response = session.Download(out);

    file_buffer.Close();  // a failed write leaves a file that does not unpack
    if (response.status_code == 200) {
      // A record only when the bar moves (at most 51 for any number of entries).
      PercentGate gate;
      const bool unpacked = BridgeZipDecompressionToFile(temp, install_folder, [window, &gate](int percent) {
        if (gate.Changed(percent / 2 + 50)) {
          PostDeployProgress(window, kDeployProgress, Record(percent / 2 + 50, L"解压中...", L"请稍候"));
        }
      });
      if (unpacked) {
        PostFinalDeployProgress(window, kDeployDone, Record(100, L"0 KB/s", L"完成"), download_stop_);
      } else {
        PostFinalDeployProgress(window, kDeployUnzipFailed, nullptr, download_stop_);
      }
    } else if (!download_stop_.load()) {
      PostFinalDeployProgress(window, kDeployDownloadFailed, nullptr, download_stop_);
    }
  } catch (...) {
    PostFinalDeployProgress(window, kDeployDownloadFailed, nullptr, download_stop_);
  }
}

bool VideViduDeployManager::OnDownloadProgress(HWND window, std::int64_t total, std::int64_t downloaded) {
  if (download_stop_.load()) return false;
  if (auto record = transfer_progress_.Update(total, downloaded, TransferProgress::Clock::now())) {
    PostDeployProgress(window, kDeployProgress, std::move(record));
  }
  return true;
}

bool VideViduDeployManager::BridgeZipDecompressionToFile(const std::wstring& zip_file, const std::wstring& folder,
                                                         const std::function<void(int)>& progress) {
  const std::string zip_ansi = AnsiPathFromWide(zip_file);  // throws for a path with no ANSI form
  const std::string folder_ansi = AnsiPathFromWide(folder);
  const bool extracted = ExtractZipToFolder(zip_ansi.c_str(), folder_ansi.c_str(), [this, &progress](int percent) {
    if (download_stop_.load()) return false;
    if (progress) progress(percent);
    return true;
  });
  if (!extracted) return false;
  Sleep(kDeleteDelayMs);
  DeleteFileW(zip_file.c_str());
  return true;
}
