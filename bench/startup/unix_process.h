// A Wine process seen from the Linux side, through Wine's Z: drive (Z:\proc): which Linux process
// runs a Windows program, and how much it ran. Under Wine every Windows process is one Linux
// process whose command line is the Windows one.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace bench {

// The Linux process id of the running Windows program `exe` (its full Windows path, as it was
// started), or 0 when none runs. When several do, the one with the highest id.
int FindUnixProcess(const std::wstring& exe);

// What the kernel counted for all threads of a Linux process so far.
struct RunCounters {
  bool ok = false;
  std::uint64_t cpu_ns = 0;    // time on a CPU
  std::uint64_t wakeups = 0;   // voluntary context switches: each time a thread went to sleep
  int threads = 0;
  std::map<int, std::uint64_t> wakeups_by_thread;  // thread id -> its wake-ups
};
RunCounters ReadRunCounters(int unix_pid);

// CPU time the whole process has used since it started, threads that ended included, in
// milliseconds (the kernel counts it in ticks of 10 ms); -1 when it cannot be read.
double ProcessCpuMs(int unix_pid);

}  // namespace bench
