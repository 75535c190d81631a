#include "unix_process.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace bench {
namespace {

// A Windows file handle, closed when it goes.
class File {
 public:
  explicit File(const std::wstring& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~File() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// A search of a folder's entries, closed when it goes.
class FolderSearch {
 public:
  explicit FolderSearch(const std::wstring& pattern) : handle_(FindFirstFileW(pattern.c_str(), &data_)) {}
  ~FolderSearch() {
    if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
  }
  FolderSearch(const FolderSearch&) = delete;
  FolderSearch& operator=(const FolderSearch&) = delete;
  // Calls `visit(name)` for every entry.
  template <typename Visit>
  void ForEach(Visit visit) {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    do visit(std::wstring(data_.cFileName));
    while (FindNextFileW(handle_, &data_));
  }

 private:
  WIN32_FIND_DATAW data_{};
  HANDLE handle_;
};

// Kernel files report no size: they are read until the end.
std::string ReadProcFile(const std::wstring& path) {
  File f(path);
  std::string text;
  if (f.get() == INVALID_HANDLE_VALUE) return text;
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(f.get(), buf, sizeof buf, &got, nullptr) && got > 0) text.append(buf, got);
  return text;
}

std::wstring ProcPath(int pid, const wchar_t* rest) { return L"Z:\\proc\\" + std::to_wstring(pid) + rest; }

bool IsNumber(const std::wstring& name) {
  if (name.empty()) return false;
  for (wchar_t c : name) {
    if (c < L'0' || c > L'9') return false;
  }
  return true;
}

// Narrow text of a path of ASCII letters; other characters never match a command line here.
std::string Narrow(const std::wstring& w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::uint64_t StatusValue(const std::string& status, const char* key) {
  const size_t at = status.find(key);
  if (at == std::string::npos) return 0;
  return std::strtoull(status.c_str() + at + std::strlen(key), nullptr, 10);
}

}  // namespace

int FindUnixProcess(const std::wstring& exe) {
  const std::string want = Narrow(exe);
  int found = 0;
  FolderSearch search(L"Z:\\proc\\*");
  search.ForEach([&](const std::wstring& name) {
    if (!IsNumber(name)) return;
    const int pid = std::stoi(name);
    const std::string line = ReadProcFile(ProcPath(pid, L"\\cmdline"));
    // The first argument is the program, then a NUL or a space before its arguments.
    if (line.size() < want.size() || _strnicmp(line.c_str(), want.c_str(), want.size()) != 0) return;
    if (line.size() > want.size() && line[want.size()] != '\0' && line[want.size()] != ' ') return;
    if (pid > found) found = pid;
  });
  return found;
}

RunCounters ReadRunCounters(int unix_pid) {
  RunCounters c;
  FolderSearch search(ProcPath(unix_pid, L"\\task\\*"));
  search.ForEach([&](const std::wstring& tid) {
    if (!IsNumber(tid)) return;
    const std::wstring task = ProcPath(unix_pid, L"\\task\\") + tid;
    // schedstat: nanoseconds on a CPU, nanoseconds waiting to run, times it was put on a CPU.
    std::istringstream sched(ReadProcFile(task + L"\\schedstat"));
    std::uint64_t run_ns = 0;
    if (!(sched >> run_ns)) return;
    const std::string status = ReadProcFile(task + L"\\status");
    c.cpu_ns += run_ns;
    const std::uint64_t wakeups = StatusValue(status, "\nvoluntary_ctxt_switches:");
    c.wakeups += wakeups;
    c.wakeups_by_thread[std::stoi(tid)] = wakeups;
    ++c.threads;
    c.ok = true;
  });
  return c;
}

double ProcessCpuMs(int unix_pid) {
  // Fields after the command name in parentheses, which may hold spaces: state is the 3rd field,
  // user time the 14th and system time the 15th.
  const std::string stat = ReadProcFile(ProcPath(unix_pid, L"\\stat"));
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  std::uint64_t user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::strtoull(field.c_str(), nullptr, 10);
    if (i == 15) system = std::strtoull(field.c_str(), nullptr, 10);
  }
  if (!fields) return -1;
  return static_cast<double>(user + system) * 10.0;  // USER_HZ is 100 on Linux
}

}  // namespace bench
