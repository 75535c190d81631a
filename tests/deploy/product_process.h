// A copy of the stand-in product started by a test; ended by the test when still running.
#pragma once

#include <windows.h>

#include <string>

class ProductProcess {
 public:
  // Copies the stand-in product to `exe` (making its folder) and starts it there.
  explicit ProductProcess(const std::wstring& exe);
  ~ProductProcess();
  ProductProcess(const ProductProcess&) = delete;
  ProductProcess& operator=(const ProductProcess&) = delete;

  bool started() const { return process_ != nullptr; }
  DWORD pid() const { return pid_; }
  HANDLE handle() const { return process_; }
  // Whether the process has ended (without waiting).
  bool Ended() const { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }
  DWORD ExitCode() const;
  // The time it ended, in 100 ns units; 0 while it runs.
  ULONGLONG ExitTime() const;

 private:
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
};
