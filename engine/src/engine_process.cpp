#include "engine_process.h"

#include "engine_objects.h"
#include "websocket.h"
#include "win/started_process.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {
namespace {

// The script holds a loopback connection to a socket that only this program listens on. When the
// program ends for any reason (or lets the engine go) the connection breaks: the script ends the
// engine's process group and removes the engine's data folder. When the engine ends first, the
// script says "ended" on the connection, so the program learns it at once, and waits for the
// program to let go before it cleans up. Its own output goes to launch.log there (Wine hands a
// Linux program none of the caller's handles).
const char kLaunchScript[] =
    "d=$1; port=$2; shift 2\n"
    "exec >>\"$d/launch.log\" 2>&1\n"
    "trap '' PIPE\n"
    "exec 3<>\"/dev/tcp/127.0.0.1/$port\" || exit 1\n"
    "setsid \"$@\" >\"$d/engine.log\" 2>&1 </dev/null &\n"
    "p=$!\n"
    "echo $p >\"$d/engine.pid\"\n"
    "echo \"engine $p started\"\n"
    "( cat <&3 >/dev/null 2>&1; echo \"the program let go: ending the engine $p\"; kill -KILL -$p 2>/dev/null ) &\n"
    "w=$!\n"
    "wait $p\n"
    "echo \"engine $p ended\"\n"
    "printf 'ended\\n' >&3\n"
    "wait $w\n"
    "kill -KILL -$p 2>/dev/null\n"
    "rm -rf -- \"$d\"\n";

// How long the launcher may take to call back once it was started (it does so first thing).
constexpr int kLauncherCallbackMs = 15000;

std::wstring NewDataDir() {
  static std::atomic<unsigned> counter{0};
  wchar_t tmp[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, tmp);
  std::wstring base(tmp, n);
  if (!base.empty() && base.back() != L'\\') base += L'\\';
  return base + L"tallisko-engine-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(++counter) + L"-" + std::to_wstring(GetTickCount());
}

// The port and path of "DevToolsActivePort", once it holds both lines.
bool ReadPortFile(const std::wstring& dir, uint16_t* port, std::string* path) {
  std::ifstream f(std::filesystem::path(dir + L"\\DevToolsActivePort"));
  std::string first, second;
  if (!f || !std::getline(f, first) || !std::getline(f, second)) return false;
  int p = std::atoi(first.c_str());
  if (p <= 0 || p > 65535 || second.empty() || second[0] != '/') return false;
  *port = static_cast<uint16_t>(p);
  *path = second;
  return true;
}

// Under Wine, a program file that is not a Windows program (no "MZ" at its start: a Linux binary,
// a shell script) is started as a Unix process, whatever form its path takes (Z:\..., \\?\Z:\...,
// /usr/bin/..., another drive); such a process can only be held through the launcher. A file that
// cannot be read is left to CreateProcessW, which says why.
bool IsUnixProgram(const std::wstring& path) {
  const win::UniqueHandle file = win::FromFileHandle(CreateFileW(path.c_str(), GENERIC_READ,
                                                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                                 nullptr, OPEN_EXISTING, 0, nullptr));
  char magic[2] = {};
  DWORD read = 0;
  if (!file || !ReadFile(file.get(), magic, sizeof magic, &read, nullptr)) return false;
  return !(read == sizeof magic && magic[0] == 'M' && magic[1] == 'Z');
}

}  // namespace

bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::string UnixPathOf(const std::wstring& windowsPath) {
  using Fn = char*(__cdecl*)(const wchar_t*);
  static auto fn = reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!fn) return {};
  char* p = fn(windowsPath.c_str());
  if (!p) return {};
  std::string s(p);
  HeapFree(GetProcessHeap(), 0, p);
  return s;
}

std::wstring QuoteArgument(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring q = L"\"";
  size_t slashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    if (c == L'"') q.append(slashes * 2 + 1, L'\\');
    else q.append(slashes, L'\\');
    slashes = 0;
    q += c;
  }
  q.append(slashes * 2, L'\\');
  q += L'"';
  return q;
}

EngineProcess::~EngineProcess() { Release(); }

bool EngineProcess::Start(const EngineLaunch& launch, const std::atomic<bool>& cancel, std::string* error, int waitMs) {
  dataDir_ = NewDataDir();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(dataDir_), ec);
  if (ec) {
    *error = "cannot make the engine's data folder";
    return false;
  }
  DeleteFileW((dataDir_ + L"\\DevToolsActivePort").c_str());
  const std::wstring& exe = launch.executable;
  const bool unixEngine = RunningUnderWine() && IsUnixProgram(exe);
  if (!(unixEngine ? StartUnix(launch, error) : StartWindows(launch, error))) return false;
  // Polled every 20 ms: the endpoint file, and whether the engine (or its launcher) has ended.
  for (int waited = 0; waited < waitMs && !cancel; waited += 20) {
    if (ReadPortFile(dataDir_, &port_, &browserPath_)) return true;
    if (Ended()) {
      *error = "the engine ended before it was ready";
      Release();
      return false;
    }
    if (unixEngine && lifelineSocket_ == INVALID_SOCKET && waited >= kLauncherCallbackMs) {
      *error = "the engine's launcher did not call back";
      Release();
      return false;
    }
    Sleep(20);
  }
  *error = cancel ? "cancelled" : "the engine wrote no DevToolsActivePort in time";
  Release();
  return false;
}

// True once the engine is known to have ended: its launcher said so or let go of the lifeline (a
// Linux engine), or its process ended (a Windows engine). Never waits.
bool EngineProcess::Ended() {
  if (process_) return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0;
  auto readable = [](SOCKET s) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval none{0, 0};
    return select(0, &set, nullptr, nullptr, &none) > 0;
  };
  if (lifelineSocket_ == INVALID_SOCKET) {
    if (listener_ == INVALID_SOCKET || !readable(listener_)) return false;
    lifelineSocket_ = accept(listener_, nullptr, nullptr);
    closesocket(listener_);
    listener_ = INVALID_SOCKET;
    if (lifelineSocket_ == INVALID_SOCKET) return true;
    SetHandleInformation(reinterpret_cast<HANDLE>(lifelineSocket_), HANDLE_FLAG_INHERIT, 0);
  }
  // Anything from the launcher ("ended") or its end of the connection closing means the engine ended.
  return readable(lifelineSocket_);
}

bool EngineProcess::StartUnix(const EngineLaunch& launch, std::string* error) {
  const std::string dir = UnixPathOf(dataDir_);
  const std::string exe = UnixPathOf(launch.executable);
  const std::string sh = UnixPathOf(L"Z:\\bin\\bash");
  if (dir.empty() || exe.empty() || sh.empty()) {
    *error = "no Unix path for the engine or its folder";
    return false;
  }
  {
    std::ofstream script(std::filesystem::path(dataDir_ + L"\\launch.sh"), std::ios::binary);
    script << kLaunchScript;
    if (!script) {
      *error = "cannot write the launch script";
      return false;
    }
  }
  EnsureWinsock();
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int alen = sizeof a;
  if (listener == INVALID_SOCKET || bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&a), &alen) != 0) {
    if (listener != INVALID_SOCKET) closesocket(listener);
    *error = "no lifeline socket";
    return false;
  }
  SetHandleInformation(reinterpret_cast<HANDLE>(listener), HANDLE_FLAG_INHERIT, 0);
  listener_ = listener;
  std::wstring cmd = L"Z:\\bin\\bash " + QuoteArgument(Wide(dir + "/launch.sh")) + L" " + QuoteArgument(Wide(dir)) + L" " +
                     std::to_wstring(ntohs(a.sin_port)) + L" " +
                     QuoteArgument(Wide(exe)) + L" --remote-debugging-port=0 " +
                     QuoteArgument(Wide("--user-data-dir=" + dir)) + L" --no-first-run --no-default-browser-check";
  if (!launch.extraArgs.empty()) cmd += L" " + launch.extraArgs;
  cmd += L" about:blank";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    *error = "the engine's launch script did not start";
    return false;
  }
  // Under Wine a Linux process has no handle to wait on (the launcher's connection tells), and the
  // thread handle is not one: only what TakeStartedProcess owns is closed.
  win::TakeStartedProcess(pi);
  return true;
}

bool EngineProcess::StartWindows(const EngineLaunch& launch, std::string* error) {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (!job) {
    *error = "no job object";
    return false;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  std::wstring cmd = QuoteArgument(launch.executable) + L" --remote-debugging-port=0 " +
                     QuoteArgument(L"--user-data-dir=" + dataDir_) + L" --no-first-run --no-default-browser-check";
  if (!launch.extraArgs.empty()) cmd += L" " + launch.extraArgs;
  cmd += L" about:blank";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr,
                      nullptr, &si, &pi)) {
    CloseHandle(job);
    *error = "the engine did not start";
    return false;
  }
  win::StartedProcess started = win::TakeStartedProcess(pi);
  if (!started.process) {
    // Wine ran it as a Unix program after all (it is running already): nothing here can hold it.
    CloseHandle(job);
    *error = "the engine gave no process handle";
    return false;
  }
  AssignProcessToJobObject(job, started.process.get());
  ResumeThread(started.thread.get());
  process_ = started.process.release();
  lifeline_ = job;
  return true;
}

void EngineProcess::Release() {
  if (listener_ != INVALID_SOCKET) {
    closesocket(listener_);
    listener_ = INVALID_SOCKET;
  }
  if (process_) {
    CloseHandle(process_);
    process_ = nullptr;
  }
  if (lifelineSocket_ != INVALID_SOCKET) {
    closesocket(lifelineSocket_);
    lifelineSocket_ = INVALID_SOCKET;
  }
  if (lifeline_) {
    CloseHandle(lifeline_);
    lifeline_ = nullptr;
  }
}

}  // namespace engine
