// Opens a window with the browser control the way a dialog does and prints what bench/engine/run
// compares with the engine on its own:
//   bench_engine first-frame URL            seconds from creating the window to the first frame of
//                                           the page (its centre pixel in the page's colour) in the
//                                           control
//   bench_engine animate URL SECONDS REPORT once the page's first frame is in, writes
//                                           "<Unix pid> <Windows pid>" to REPORT and shows the page
//                                           for SECONDS: the frames the control decoded and this
//                                           program's CPU seconds meanwhile, in all and by thread
//                                           (the window's thread draws, the decoder's decodes, the
//                                           others carry the frames from the engine). Then it
//                                           stops the page (its script's stop()) at several
//                                           moments of the animation and times each time until
//                                           the page's final state is shown. Last, the page stays
//                                           still: once it has settled it writes REPORT.static and
//                                           for SECONDS counts the frames decoded and the CPU.
// The page's background is #20c060, #c02060 once stopped. Output: one line "key=value ..." on
// stdout; exit code 0 on success.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <tlhelp32.h>

#include <vector>

#include "engine/browser_control.h"
#include "frame_decoder.h"
#include "gui_helpers.h"
#include "kit_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char kLayout[] = R"(<SOUI width="640" height="480" translucent="0">
  <root><SBaseBrowserEx name="browser" pos="0,0,-0,-0"/></root>
</SOUI>)";

// True when the frame's centre pixel is that colour (0xRRGGBB).
bool CentreIs(SOUI::IBitmap* frame, DWORD rgb) {
  if (!frame || frame->Width() <= 0 || frame->Height() <= 0) return false;
  const DWORD p = frame->GetPixelBits()[(frame->Height() / 2) * frame->Width() + frame->Width() / 2];
  auto within = [&](int shift) { return std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((rgb >> shift) & 0xff)) < 24; };
  return within(16) && within(8) && within(0);
}
constexpr DWORD kRunning = 0x20c060, kStopped = 0xc02060;

double Seconds(const FILETIME& kernel, const FILETIME& user) {
  auto value = [](const FILETIME& f) { return (static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  return static_cast<double>(value(kernel) + value(user)) / 1e7;
}

// This program's CPU seconds so far: in all, on the window's thread, on the frame decoder's thread.
struct Cpu {
  double all = 0, window = 0, decoder = 0;
  Cpu operator-(const Cpu& o) const { return {all - o.all, window - o.window, decoder - o.decoder}; }
};

Cpu CpuNow(DWORD windowThread) {
  Cpu c;
  FILETIME created, exited, kernel, user;
  if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) c.all = Seconds(kernel, user);
  using GetDescription = HRESULT(WINAPI*)(HANDLE, PWSTR*);
  auto describe = reinterpret_cast<GetDescription>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snap == INVALID_HANDLE_VALUE) return c;
  THREADENTRY32 te{sizeof(te)};
  for (BOOL more = Thread32First(snap, &te); more; more = Thread32Next(snap, &te)) {
    if (te.th32OwnerProcessID != GetCurrentProcessId()) continue;
    HANDLE t = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, te.th32ThreadID);
    if (!t) continue;
    if (GetThreadTimes(t, &created, &exited, &kernel, &user)) {
      PWSTR name = nullptr;
      if (te.th32ThreadID == windowThread) {
        c.window += Seconds(kernel, user);
      } else if (describe && SUCCEEDED(describe(t, &name)) && name && wcscmp(name, engine::kFrameDecoderThreadName) == 0) {
        c.decoder += Seconds(kernel, user);
      }
      if (name) LocalFree(name);
    }
    CloseHandle(t);
  }
  CloseHandle(snap);
  return c;
}

std::string UnixPid() {
  std::ifstream stat("Z:\\proc\\self\\stat");
  std::string pid;
  stat >> pid;
  return pid;
}

// Creates the window, loads the page and waits for its first frame; false after a minute.
bool OpenPage(SOUI::SHostWnd& host, const char* url, SOUI::SBaseBrowserEx** browser) {
  if (!kittest::ShowHostFromXml(host, kLayout)) return false;
  *browser = host.FindChildByName2<SOUI::SBaseBrowserEx>(L"browser");
  if (!*browser) return false;
  std::wstring wide(url, url + strlen(url));
  (*browser)->LoadUrl(wide.c_str());
  return kittest::PumpUntil([&] { return CentreIs((*browser)->GetFrame(), kRunning); }, 60000);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (!((mode == "first-frame" && argc == 3) || (mode == "animate" && argc == 5))) {
    std::fprintf(stderr, "usage: bench_engine first-frame URL | animate URL SECONDS REPORT\n");
    return 2;
  }
  kittest::KitApp kit;
  SOUI::RegisterBrowserControl(kit.app->GetObjectFactoryMgr());
  SOUI::SHostWnd host;
  SOUI::SBaseBrowserEx* browser = nullptr;
  const auto t0 = Clock::now();
  if (!OpenPage(host, argv[2], &browser)) {
    std::printf("code=1\n");
    return 1;
  }
  if (mode == "first-frame") {
    std::printf("seconds=%.3f code=0\n", std::chrono::duration<double>(Clock::now() - t0).count());
    host.DestroyWindow();
    return 0;
  }
  const int seconds = std::atoi(argv[3]);
  const std::string report = argv[4];
  auto mark = [](const std::string& path, const std::string& text) {
    {
      std::ofstream f(path + ".part", std::ios::binary);
      f << text;
    }
    MoveFileExA((path + ".part").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
  };
  const DWORD windowThread = GetCurrentThreadId();
  // Handles messages for that long, waking for nothing else (a still page's cost is then the
  // control's and the engine's alone).
  auto pause = [](int ms) {
    const UINT_PTR timer = SetTimer(nullptr, 0, static_cast<UINT>(ms), nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == timer) break;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    KillTimer(nullptr, timer);
  };

  // The page animates.
  mark(report, UnixPid() + " " + std::to_string(GetCurrentProcessId()) + "\n");
  const Cpu cpu0 = CpuNow(windowThread);
  const int decoded0 = browser->FramesDecoded();
  pause(seconds * 1000);
  const Cpu cpu = CpuNow(windowThread) - cpu0;
  const int frames = browser->FramesDecoded() - decoded0;

  // The page stops at moments spread over the animation's frames.
  std::vector<double> finals;
  for (int i = 0; i < 12; ++i) {
    pause(150 + (i * 37) % 200);
    const auto t0 = Clock::now();
    browser->ExecuteScript(L"stop()");
    if (!kittest::PumpUntil([&] { return CentreIs(browser->GetFrame(), kStopped); }, 10000)) {
      std::printf("code=1 stopped page not shown\n");
      return 1;
    }
    finals.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    browser->ExecuteScript(L"go()");
    if (!kittest::PumpUntil([&] { return CentreIs(browser->GetFrame(), kRunning); }, 10000)) {
      std::printf("code=1 running page not shown\n");
      return 1;
    }
  }
  std::sort(finals.begin(), finals.end());

  // The page stands still.
  browser->ExecuteScript(L"stop()");
  if (!kittest::PumpUntil([&] { return CentreIs(browser->GetFrame(), kStopped); }, 10000)) return 1;
  pause(1000);
  const int decoded1 = browser->FramesDecoded();
  const Cpu still0 = CpuNow(windowThread);
  mark(report + ".static", "still\n");
  pause(seconds * 1000);
  const Cpu still = CpuNow(windowThread) - still0;
  const int decoded2 = browser->FramesDecoded();

  std::printf("frames=%d cpu_seconds=%.3f draw_seconds=%.3f decode_seconds=%.3f final_ms_median=%.0f final_ms_max=%.0f "
              "static_frames=%d static_cpu_seconds=%.3f code=0\n",
              frames, cpu.all, cpu.window, cpu.decoder, finals[finals.size() / 2], finals.back(),
              decoded2 - decoded1, still.all);
  host.DestroyWindow();
  return 0;
}
