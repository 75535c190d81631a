// Finding and ending running copies of a program by its executable's name.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// True when a running process's executable name equals `exe_name` exactly (letter case counts);
// false when none does or the process list cannot be read.
bool IsProcessRunning(const wchar_t* exe_name);

// Ids of the processes whose executable name equals `exe_name` ignoring letter case, in the order
// the process list gives them; empty when it cannot be read.
std::vector<DWORD> FindProcessIdsByName(const std::wstring& exe_name);

// Terminates process `pid` (exit code 0) and waits up to 3 s for it to end. True only when it
// ended; false when it cannot be opened or terminated, or is still there after 3 s.
bool TerminateProcessAndWait(DWORD pid);

// As TerminateProcessAndWait, but only while process `pid` still runs an executable named
// `exe_name` (ignoring letter case): an id read from the process list earlier may by now belong to
// another program. False, with nothing ended, when it does not.
bool TerminateNamedProcessAndWait(DWORD pid, const std::wstring& exe_name);
