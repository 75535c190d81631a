// Times the browser dialog against the browser control it is built on, with the host program's
// window as the framework host and a page of the loopback peer:
//   bench_dialog open URL           seconds from the dialog's modal run to the first frame of the
//                                   page (its centre pixel in the page's colour) in its control
//   bench_dialog control URL        the same for a bare window with the control, the size of the
//                                   dialog's page
//   bench_dialog bridge URL N       N bridge queries (GetClientInfo) of the page one after the
//                                   other, through the dialog: milliseconds in the page
//   bench_dialog bare URL N         N queries answered at once by a bare handler of a control
// Output: one line "key=value ..." on stdout; exit code 0 on success.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/soui_engine.h"
#include "browser/dialogs/browser_dialog.h"
#include "browser_host_window.h"
#include "gui_helpers.h"
#include "host_kit.h"
#include "kit/notify_center.h"

namespace {

using Clock = std::chrono::steady_clock;

bool ShowsThePage(SOUI::IBitmap* frame) {
  if (!frame || frame->Width() <= 0 || frame->Height() <= 0) return false;
  const DWORD p = frame->GetPixelBits()[(frame->Height() / 2) * frame->Width() + frame->Width() / 2];
  const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
  return std::abs(r - 0x20) < 24 && std::abs(g - 0xc0) < 24 && std::abs(b - 0x60) < 24;
}

std::wstring Wide(const char* s) { return std::wstring(s, s + strlen(s)); }

// The dialog that hands the page's "result:" query to the bench and the rest to the bridge.
class TimedDialog : public ZentariBrowserDialog {
 public:
  std::wstring result;
  bool OnQuery(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
               int64_t id, const wchar_t* request, bool persistent, CefQueryCallback callback) override {
    if (request && std::wstring(request).rfind(L"result:", 0) == 0) {
      result = request + 7;
      callback(L"{}", 0);
      return true;
    }
    return ZentariBrowserDialog::OnQuery(control, browser, frame, id, request, persistent, callback);
  }
};

// A bare handler: every query answered at once on the engine thread.
class BareHandler : public CZTBrowserClientImpl {
 public:
  std::wstring result;
  bool OnQuery(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame>, int64_t,
               const wchar_t* request, bool, CefQueryCallback callback) override {
    if (request && std::wstring(request).rfind(L"result:", 0) == 0) result = request + 7;
    callback(L"{}", 0);
    return true;
  }
};

const char kControlLayout[] = R"(<SOUI width="800" height="581" translucent="0">
  <root><SBaseBrowserEx name="browser" pos="0,0,-0,-0"/></root>
</SOUI>)";

int Run(const std::string& mode, const std::wstring& url, int n) {
  SOUIEngine engine;
  if (!SetUpHostKit(engine, GetModuleHandleW(nullptr))) return 3;
  HostArguments args;
  BrowserHostWindow host(args);
  host.Create(nullptr, 0, 0, 0, 0);
  host.SendMessage(WM_INITDIALOG);
  host.ShowWindow(SW_SHOWNORMAL);
  int code = 1;
  if (mode == "open" || mode == "bridge") {
    SOUI::SAutoRefPtr<TimedDialog> dialog;
    dialog.Attach(new TimedDialog());
    dialog->SetUrl(url.c_str());
    const auto t0 = Clock::now();
    SOUI::SNotifyCenter::getSingletonPtr()->RunOnUIAsync([&] {
      if (mode == "open") {
        if (kittest::PumpUntil([&] { return dialog->Browser() && ShowsThePage(dialog->Browser()->GetFrame()); }, 60000)) {
          printf("code=0 seconds=%.3f\n", std::chrono::duration<double>(Clock::now() - t0).count());
          code = 0;
        }
      } else if (kittest::PumpUntil([&] { return dialog->Browser() && ShowsThePage(dialog->Browser()->GetFrame()); }, 60000)) {
        dialog->Browser()->ExecuteScript((L"roundTrips(" + std::to_wstring(n) + L", JSON.stringify({func_name: 'ThirdPartyLogin'}))").c_str());
        if (kittest::PumpUntil([&] { return !dialog->result.empty(); }, 120000)) {
          printf("code=0 ms=%ls\n", dialog->result.c_str());
          code = 0;
        }
      }
      dialog->EndDialog(IDOK);
    });
    dialog->DoModal(host.m_hWnd);
  } else if (mode == "control" || mode == "bare") {
    SOUI::SHostWnd window;
    BareHandler handler;
    const auto t0 = Clock::now();
    if (!kittest::ShowHostFromXml(window, kControlLayout)) return 4;
    auto* browser = window.FindChildByName2<SOUI::SBaseBrowserEx>(L"browser");
    browser->SetClientHandler(&handler);
    browser->LoadUrl(url.c_str());
    if (kittest::PumpUntil([&] { return ShowsThePage(browser->GetFrame()); }, 60000)) {
      if (mode == "control") {
        printf("code=0 seconds=%.3f\n", std::chrono::duration<double>(Clock::now() - t0).count());
        code = 0;
      } else {
        browser->ExecuteScript((L"roundTrips(" + std::to_wstring(n) + L", 'ping')").c_str());
        if (kittest::PumpUntil([&] { return !handler.result.empty(); }, 120000)) {
          printf("code=0 ms=%ls\n", handler.result.c_str());
          code = 0;
        }
      }
    }
    browser->SetClientHandler(nullptr);
    window.DestroyWindow();
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const int code = Run(argv[1], Wide(argv[2]), argc > 3 ? atoi(argv[3]) : 0);
  if (code != 0) printf("code=%d\n", code);
  fflush(stdout);
  return code;
}
