// Starts a GUI program and watches it from outside, as a person at the screen would:
//   startup_observer [--start-up-only] WINDOW_CLASS EXE [ARGUMENTS...]
// 1. start-up: from the moment before CreateProcess to the first visible window of that class, and
//    to the first picture on the screen that shows the window's first painted frame: the first
//    sample of the window's area that agrees (98 % of the sampled pixels) with its settled look,
//    taken once the area has not changed for a second; and the CPU time the program used by then;
// 2. idle: with the window shown and settled, what the program's Linux process ran for 10 s (CPU
//    time and wake-ups of all its threads), read from the kernel through Wine's Z: drive: first
//    with the pointer away from the window, then for another 10 s with it resting on the window.
// --start-up-only takes the first figure alone. Then the program is ended. Output: one line
// "key=value ..." on stdout; exit code 0 when every figure was taken. The program itself carries
// nothing for this: no hook, no switch.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "screen_sampler.h"
#include "ui_driver.h"
#include "unix_process.h"

namespace {

constexpr DWORD kWindowWaitMs = 60000;
constexpr double kSettledMs = 1000;     // no change for this long: the window has settled
constexpr double kAtLeastMs = 2000;     // samples taken after the window appeared, at least
constexpr double kAtMostMs = 15000;     // ... and at most
constexpr double kSameFrame = 0.999;    // a sample this close to the previous one shows no change
constexpr double kFirstFrame = 0.98;    // a sample this close to the settled look shows the frame
constexpr DWORD kIdleMs = 10000;
constexpr DWORD kPointerSettleMs = 500;  // for the window to see the pointer come

// Milliseconds since the observer's start mark.
class Stopwatch {
 public:
  Stopwatch() {
    QueryPerformanceFrequency(&freq_);
    Restart();
  }
  void Restart() { QueryPerformanceCounter(&start_); }
  double Ms() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 / static_cast<double>(freq_.QuadPart);
  }

 private:
  LARGE_INTEGER freq_{}, start_{};
};

// The observed program: ended when the observer is done with it.
class Child {
 public:
  bool Start(const std::wstring& exe, std::wstring command_line) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
    if (!CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                        &pi_)) {
      return false;
    }
    return true;
  }
  ~Child() {
    if (!pi_.hProcess) return;
    if (Running()) {
      TerminateProcess(pi_.hProcess, 0);
      WaitForSingleObject(pi_.hProcess, 10000);
    }
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  bool Running() const { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }
  DWORD pid() const { return pi_.dwProcessId; }

 private:
  PROCESS_INFORMATION pi_{};
};

std::wstring Quoted(const std::wstring& s) {
  return s.find_first_of(L" \t\"") == std::wstring::npos && !s.empty() ? s : L"\"" + s + L"\"";
}

struct Frames {
  double first_frame_ms = -1;
  std::string timeline;  // "ms:agreement" of each distinct picture with the settled one
  int captures = 0;
  double sampling_ms = 0;
  RECT rect{};
};

// Samples the window's area until it settles; the first frame is the first distinct picture that
// agrees with the settled one.
Frames WatchFrames(HWND hwnd, const Child& child, const Stopwatch& clock, double window_ms) {
  bench::ScreenSampler sampler;
  struct Picture {
    double ms;
    bench::Sample sample;
  };
  std::vector<Picture> pictures;
  Frames f;
  bench::Sample s;
  double last_change = window_ms;
  for (;;) {
    const double now = clock.Ms();
    if (now - window_ms > kAtMostMs) break;
    if (now - window_ms >= kAtLeastMs && now - last_change >= kSettledMs) break;
    if (!child.Running()) return f;
    if (!sampler.Take(hwnd, s)) return f;
    const double taken = clock.Ms();  // the picture was on the screen by now
    ++f.captures;
    if (pictures.empty() || bench::Agreement(s, pictures.back().sample) < kSameFrame) {
      pictures.push_back({taken, s});
      last_change = taken;
    }
    Sleep(1);
  }
  f.sampling_ms = clock.Ms() - window_ms;
  if (pictures.empty()) return f;
  const bench::Sample& settled = pictures.back().sample;
  f.rect = settled.rect;
  char item[64];
  for (const Picture& p : pictures) {
    const double agreement = bench::Agreement(p.sample, settled);
    std::snprintf(item, sizeof item, "%s%.1f:%.3f", f.timeline.empty() ? "" : ",", p.ms, agreement);
    f.timeline += item;
    if (f.first_frame_ms < 0 && agreement >= kFirstFrame) f.first_frame_ms = p.ms;
  }
  return f;
}

struct Idle {
  bool ok = false;
  double cpu_ms = 0;
  std::uint64_t wakeups = 0;
  std::string by_thread;  // "thread:wake-ups,..." of the threads that woke; "main" is the first thread
};

// What the Linux process `unix_pid` ran while the observer slept for kIdleMs.
Idle WatchIdle(int unix_pid) {
  const bench::RunCounters before = bench::ReadRunCounters(unix_pid);
  Sleep(kIdleMs);
  const bench::RunCounters after = bench::ReadRunCounters(unix_pid);
  Idle idle;
  idle.ok = before.ok && after.ok;
  idle.cpu_ms = static_cast<double>(after.cpu_ns - before.cpu_ns) / 1e6;
  idle.wakeups = after.wakeups - before.wakeups;
  for (const auto& [tid, n] : after.wakeups_by_thread) {
    const auto was = before.wakeups_by_thread.find(tid);
    const std::uint64_t woke = n - (was == before.wakeups_by_thread.end() ? 0 : was->second);
    if (woke == 0) continue;
    idle.by_thread += (idle.by_thread.empty() ? "" : ",") + (tid == unix_pid ? std::string("main") : std::to_string(tid));
    idle.by_thread += ":" + std::to_string(woke);
  }
  if (idle.by_thread.empty()) idle.by_thread = "-";
  return idle;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool start_up_only = argc > 1 && std::wcscmp(argv[1], L"--start-up-only") == 0;
  if (start_up_only) {
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_observer [--start-up-only] WINDOW_CLASS EXE [ARGUMENTS...]\n");
    return 2;
  }
  const wchar_t* window_class = argv[1];
  wchar_t full[MAX_PATH];
  if (!GetFullPathNameW(argv[2], MAX_PATH, full, nullptr)) return 2;
  const std::wstring exe = full;
  std::wstring command_line = Quoted(exe);
  for (int i = 3; i < argc; ++i) command_line += L" " + Quoted(argv[i]);

  // The pointer starts away from where the window will be (the screen's top-left corner).
  SetCursorPos(0, 0);
  Stopwatch clock;
  Child child;
  if (!child.Start(exe, command_line)) {
    std::fprintf(stderr, "cannot start %ls (error %lu)\n", exe.c_str(), GetLastError());
    return 1;
  }
  HWND hwnd = nullptr;
  while (!(hwnd = e2e::FindVisibleWindow(child.pid(), window_class))) {
    if (!child.Running() || clock.Ms() > kWindowWaitMs) {
      std::fprintf(stderr, "no visible window of class %ls came\n", window_class);
      return 1;
    }
    Sleep(1);
  }
  const double window_ms = clock.Ms();
  const Frames frames = WatchFrames(hwnd, child, clock, window_ms);
  if (frames.first_frame_ms < 0) {
    std::fprintf(stderr, "the window's first frame was not seen (%d samples)\n", frames.captures);
    return 1;
  }

  const int unix_pid = bench::FindUnixProcess(exe);
  const double startup_cpu_ms = bench::ProcessCpuMs(unix_pid);  // up to the settled window
  const RECT& r = frames.rect;
  // Idle with the pointer away from the window, then resting on its middle.
  Idle away, hover;
  if (!start_up_only) {
    away = WatchIdle(unix_pid);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Sleep(kPointerSettleMs);
    hover = WatchIdle(unix_pid);
  }
  if (!unix_pid || (!start_up_only && (!away.ok || !hover.ok)) || !child.Running()) {
    std::fprintf(stderr, "the program's Linux process could not be read (pid %d)\n", unix_pid);
    return 1;
  }
  std::printf("window_ms=%.1f frame_ms=%.1f startup_cpu_ms=%.0f width=%ld height=%ld samples=%d sample_gap_ms=%.2f "
              "pictures=%s",
              window_ms, frames.first_frame_ms, startup_cpu_ms, r.right - r.left, r.bottom - r.top, frames.captures,
              frames.sampling_ms / frames.captures, frames.timeline.c_str());
  if (!start_up_only) {
    std::printf(
        " idle_seconds=%lu idle_cpu_ms=%.2f idle_wakeups=%llu woke=%s hover_cpu_ms=%.2f hover_wakeups=%llu "
        "hover_woke=%s",
        kIdleMs / 1000, away.cpu_ms, static_cast<unsigned long long>(away.wakeups), away.by_thread.c_str(),
        hover.cpu_ms, static_cast<unsigned long long>(hover.wakeups), hover.by_thread.c_str());
  }
  std::printf(" code=0\n");
  return 0;
}
