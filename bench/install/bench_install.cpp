// Runs the deploy manager's workers the way the main window does, with a message-only window, and
// the same work done the barest way (the floors); prints what bench/install/run compares:
//   bench_install install URL FOLDER         download and unpack; seconds, and private memory (peak
//                                            and before the start) sampled every 5 ms
//   bench_install clean FOLDER               uninstall FOLDER (which holds Uninstall.exe); seconds
//   bench_install unpack ZIP FOLDER          only the unpack of a package already on disk; seconds
//   bench_install download-floor URL FILE    the same download through the same TLS, straight into
//                                            FILE; seconds
//   bench_install inflate ZIP                every entry of the package decrypted and inflated into
//                                            memory, no files: the unpack's own work; seconds
//   bench_install decrypt ZIP                every entry only decrypted in memory, the unpack's way;
//                                            seconds
//   bench_install write-floor SOURCE FOLDER  the files of the tree SOURCE (read into memory first,
//                                            not timed) created, written and closed under FOLDER;
//                                            seconds
//   bench_install delete-floor FOLDER        deletes FOLDER's tree with a bare DeleteFileW /
//                                            RemoveDirectoryW loop (no folder checks, no progress);
//                                            takes only a folder named "tree-floor", the bench's own tree
//   bench_install link-checked-floor FOLDER  the same, each file's real path checked before it goes,
//                                            as deleting safely under Wine needs; takes only "tree-floor"
// Output: one line "key=value ..." on stdout; exit code 0 when the work succeeded.
#include <windows.h>
#include <psapi.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "deploy/deploy_manager.h"
#include "deploy/deploy_progress.h"
#include "deploy/zip_extract.h"
#include "floors.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> g_final{-1};
Clock::time_point g_unpack_start{};  // the first unpack record: the download is over

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == UM_DEPLOY_PROGRESS) {
    auto record = AdoptDeployProgressRecord(wp);  // freed, as the window does
    const int code = static_cast<int>(lp);
    if (code == kDeployProgress && record && record->second == L"请稍候" && g_unpack_start == Clock::time_point{}) {
      g_unpack_start = Clock::now();
    }
    if (code == kDeployDone || code == kDeployUnzipFailed || code == kDeployDownloadFailed ||
        code == kDeployCleanDone || code == kDeployCleanFailed) {
      g_final = code;
    }
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND MakeWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"TalliskoBench";
  RegisterClassW(&wc);
  return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

void PumpUntilFinal() {
  MSG m;
  while (g_final < 0 && GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
}

// Private committed bytes. Wine reports them as PagefileUsage (PrivateUsage stays 0, and the peak
// figures are not kept), so the peak is sampled.
SIZE_T PrivateBytes() {
  PROCESS_MEMORY_COUNTERS c{};
  c.cb = sizeof c;
  GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c);
  return c.PagefileUsage;
}

std::wstring Wide(const char* s) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
  w.resize(w.size() - 1);
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: bench_install install URL FOLDER | clean FOLDER | unpack ZIP FOLDER | download-floor URL FILE |\n"
                 "                     inflate ZIP | decrypt ZIP | write-floor SOURCE FOLDER | delete-floor FOLDER | link-checked-floor FOLDER\n");
    return 2;
  }
  const std::string mode = argv[1];
  HWND window = MakeWindow();
  VideViduDeployManager* manager = VideViduDeployManager::Instance();

  if (mode == "install" && argc >= 4) {
    const SIZE_T before = PrivateBytes();
    std::atomic<bool> sampling{true};
    std::atomic<SIZE_T> peak{before};
    std::thread sampler([&] {
      while (sampling) {
        const SIZE_T now = PrivateBytes();
        if (now > peak) peak = now;
        Sleep(5);
      }
    });
    const auto t0 = Clock::now();
    manager->StartDownload(argv[2], Wide(argv[3]), window);
    PumpUntilFinal();
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    sampling = false;
    sampler.join();
    const double download = std::chrono::duration<double>(g_unpack_start - t0).count();
    std::printf("seconds=%.3f download_seconds=%.3f code=%d private_before=%zu private_peak=%zu\n", seconds, download,
                g_final.load(), before, static_cast<size_t>(peak.load()));
    return g_final == kDeployDone ? 0 : 1;
  }
  if (mode == "clean") {
    const auto t0 = Clock::now();
    manager->StartClean(Wide(argv[2]), window);
    PumpUntilFinal();
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("seconds=%.3f code=%d\n", seconds, g_final.load());
    return g_final == kDeployCleanDone ? 0 : 1;
  }
  if (mode == "delete-floor" || mode == "link-checked-floor") {
    const std::string folder = argv[2];
    const std::string kFloorTree = "\\tree-floor";
    if (folder.size() < kFloorTree.size() || folder.compare(folder.size() - kFloorTree.size(), kFloorTree.size(), kFloorTree) != 0) {
      std::fprintf(stderr, "%s deletes only the bench's own folder ...\\tree-floor\n", mode.c_str());
      return 2;
    }
    const auto t0 = Clock::now();
    const int removed =
        mode == "delete-floor" ? bench::BareDelete(Wide(argv[2])) : bench::DeleteCheckingLinks(Wide(argv[2]));
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const bool gone = GetFileAttributesW(Wide(argv[2]).c_str()) == INVALID_FILE_ATTRIBUTES;
    std::printf("seconds=%.3f removed=%d code=%d\n", seconds, removed, gone ? 0 : 1);
    return gone ? 0 : 1;
  }
  if (mode == "download-floor" && argc >= 4) {
    const auto t0 = Clock::now();
    const std::int64_t bytes = bench::DownloadToFile(argv[2], Wide(argv[3]));
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("seconds=%.3f bytes=%lld code=%d\n", seconds, static_cast<long long>(bytes), bytes >= 0 ? 0 : 1);
    return bytes >= 0 ? 0 : 1;
  }
  if (mode == "inflate" || mode == "decrypt") {
    const auto t0 = Clock::now();
    const std::int64_t bytes = mode == "inflate" ? bench::InflateInMemory(argv[2]) : bench::DecryptInMemory(argv[2]);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("seconds=%.3f bytes=%lld code=%d\n", seconds, static_cast<long long>(bytes), bytes >= 0 ? 0 : 1);
    return bytes >= 0 ? 0 : 1;
  }
  if (mode == "write-floor" && argc >= 4) {
    const bench::TreeInMemory tree(Wide(argv[2]));
    if (!tree.ok()) {
      std::fprintf(stderr, "cannot read the tree %s\n", argv[2]);
      return 1;
    }
    const auto t0 = Clock::now();
    const int files = tree.WriteTo(Wide(argv[3]));
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("seconds=%.3f files=%d bytes=%lld code=%d\n", seconds, files, static_cast<long long>(tree.bytes()),
                files >= 0 ? 0 : 1);
    return files >= 0 ? 0 : 1;
  }
  if (mode == "unpack" && argc >= 4) {
    const auto t0 = Clock::now();
    const bool ok = ExtractZipToFolder(argv[2], argv[3], nullptr);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("seconds=%.3f code=%d\n", seconds, ok ? 0 : 1);
    return ok ? 0 : 1;
  }
  std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
  return 2;
}
