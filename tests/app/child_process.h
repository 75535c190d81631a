// Programs started by the process tests, with a temporary folder of the test's choosing, and what
// can be read of a running process from outside.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/unique_handle.h"

struct ChildProcess {
  win::UniqueHandle process;
  DWORD pid = 0;
  // Waits for the end; true with the exit code when it ended within `ms`.
  bool WaitExit(DWORD ms, DWORD* code) const;
};

// Starts `exe` with exactly `command_line`, in `folder`, with TEMP and TMP set to `temp` (the rest
// of this process's environment is kept). An empty process on failure.
ChildProcess StartWithTemp(const std::wstring& exe, const std::wstring& command_line, const std::wstring& folder,
                           const std::wstring& temp);

// Ids of the running processes started by `parent` whose executable is named `name` (any case).
std::vector<DWORD> ChildrenNamed(DWORD parent, const wchar_t* name);

// The command line another process was started with, read from its process parameters; empty when
// it cannot be read.
std::wstring CommandLineOf(HANDLE process);
// The full path of another process's executable.
std::wstring ImageOf(HANDLE process);
