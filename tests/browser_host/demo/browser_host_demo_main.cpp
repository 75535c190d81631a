// The demo's driver of the browser road (scripts/lib/demo-browser.sh): opens each browser dialog of
// the host program over the loopback peer's demo page, saves a screenshot of the screen once the page
// is there, and closes the dialog; the program must end with the dialog's result.
//   browser_host_demo.exe HOST_PROGRAM OUT_FOLDER PEERS_LOG
#include <windows.h>

#include <cstdio>
#include <string>

#include "host_driver.h"

namespace {

constexpr DWORD kWindowWaitMs = 60000;
constexpr DWORD kFirstFrameMs = 3000;

bool ShowDialog(const std::wstring& program, const std::wstring& out, const std::wstring& peersLog, int step,
                const wchar_t* dialog) {
  const bool browserDialog = dialog[0] == L'b';
  const std::string page = "/pages/host-demo.html?dialog=" + std::string(browserDialog ? "browser" : "native");
  const std::wstring url = L"https://localhost:8443" + std::wstring(page.begin(), page.end());
  // The browser dialog asks for its page with the statistics' arguments added.
  const std::string requested = browserDialog ? page + "&stat_game=0&stat_tool=0" : page;
  const e2e::Process host = hostdriver::StartForDialog(program, dialog, url, out + L"\\browser_host.ini");
  if (!host.ok()) return false;
  HWND window = nullptr;
  const bool shown = e2e::WaitUntil(
      [&] {
        window = hostdriver::WindowTitled(host.pid(), hostdriver::kDialogTitle);
        return window && hostdriver::PeerServed(peersLog, requested);
      },
      kWindowWaitMs);
  if (shown) {
    e2e::Pause(kFirstFrameMs);
    const std::wstring shot = out + L"\\0" + std::to_wstring(step) + L"-" + dialog + L"-dialog.png";
    e2e::SaveScreenshot(shot);
    std::wprintf(L"  screenshot: %ls\n", shot.c_str());
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  DWORD code = 0;
  if (!host.WaitExit(30000, &code)) host.Kill();
  std::wprintf(L"%ls dialog: %ls, ended with %lu\n", dialog, shown ? L"shown over the page" : L"NOT SHOWN", code);
  return shown && code == IDCANCEL;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fwprintf(stderr, L"usage: browser_host_demo.exe HOST_PROGRAM OUT_FOLDER PEERS_LOG\n");
    return 2;
  }
  bool ok = ShowDialog(argv[1], argv[2], argv[3], 1, L"browser");
  ok = ShowDialog(argv[1], argv[2], argv[3], 2, L"native") && ok;
  return ok ? 0 : 1;
}
