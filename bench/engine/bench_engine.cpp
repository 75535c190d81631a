// Opens a window with the browser control the way a dialog does and prints what bench/engine/run
// compares with the engine on its own:
//   bench_engine first-frame URL            seconds from creating the window to the first frame of
//                                           the page (its centre pixel in the page's colour) in the
//                                           control
//   bench_engine animate URL SECONDS REPORT once the page's first frame is in, writes
//                                           "<Unix pid> <Windows pid>" to REPORT, shows the page
//                                           for SECONDS and prints the frames seen (the moving
//                                           box's row changed since the last look, looked at as
//                                           often as the message loop turns) and this program's
//                                           CPU seconds meanwhile
// The page's background is #20c060. Output: one line "key=value ..." on stdout; exit code 0 on
// success.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/browser_control.h"
#include "gui_helpers.h"
#include "kit_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char kLayout[] = R"(<SOUI width="640" height="480" translucent="0">
  <root><SBaseBrowserEx name="browser" pos="0,0,-0,-0"/></root>
</SOUI>)";

// True when the frame's centre pixel is the page's background colour.
bool ShowsThePage(SOUI::IBitmap* frame) {
  if (!frame || frame->Width() <= 0 || frame->Height() <= 0) return false;
  const DWORD p = frame->GetPixelBits()[(frame->Height() / 2) * frame->Width() + frame->Width() / 2];
  const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
  return std::abs(r - 0x20) < 24 && std::abs(g - 0xc0) < 24 && std::abs(b - 0x60) < 24;
}

// A checksum of the row the moving box crosses.
uint32_t BoxRowSum(SOUI::IBitmap* frame) {
  if (!frame || frame->Height() <= 0) return 0;
  const int y = std::min(frame->Height() - 1, frame->Height() * 60 / 480);
  const DWORD* row = frame->GetPixelBits() + static_cast<size_t>(y) * frame->Width();
  uint32_t sum = 0;
  for (int x = 0; x < frame->Width(); ++x) sum = sum * 31 + row[x];
  return sum;
}

double CpuSeconds() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto value = [](const FILETIME& f) { return (static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  return static_cast<double>(value(kernel) + value(user)) / 1e7;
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
  return kittest::PumpUntil([&] { return ShowsThePage((*browser)->GetFrame()); }, 60000);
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
  {
    std::ofstream report(std::string(argv[4]) + ".part", std::ios::binary);
    report << UnixPid() << " " << GetCurrentProcessId() << "\n";
  }
  MoveFileExA((std::string(argv[4]) + ".part").c_str(), argv[4], MOVEFILE_REPLACE_EXISTING);
  const double cpu0 = CpuSeconds();
  int frames = 0;
  uint32_t last = BoxRowSum(browser->GetFrame());
  kittest::PumpUntil([&] {
    const uint32_t now = BoxRowSum(browser->GetFrame());
    if (now != last) last = now, ++frames;
    return false;
  }, seconds * 1000);
  std::printf("frames=%d cpu_seconds=%.3f code=0\n", frames, CpuSeconds() - cpu0);
  host.DestroyWindow();
  return 0;
}
