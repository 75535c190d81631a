#include "product_process.h"

#include <shlobj.h>

#include "folders.h"

ProductProcess::ProductProcess(const std::wstring& exe) {
  SHCreateDirectoryExW(nullptr, exe.substr(0, exe.rfind(L'\\')).c_str(), nullptr);
  if (!CopyFileW(StandInProduct().c_str(), exe.c_str(), FALSE)) return;
  // Quoted so that a path with spaces stays one argument, and not const because CreateProcessW may
  // write to this buffer.
  std::wstring command = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
  CloseHandle(pi.hThread);
  process_ = pi.hProcess;
  pid_ = pi.dwProcessId;
  WaitForInputIdle(process_, 10000);  // its window is up: it runs for real
}

ProductProcess::~ProductProcess() {
  if (!process_) return;
  if (!Ended()) {
    TerminateProcess(process_, 1);
    // TerminateProcess returns before the process is gone.
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

DWORD ProductProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_, &code);
  return code;
}

ULONGLONG ProductProcess::ExitTime() const {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process_, &created, &exited, &kernel, &user)) return 0;
  return (static_cast<ULONGLONG>(exited.dwHighDateTime) << 32) | exited.dwLowDateTime;
}
