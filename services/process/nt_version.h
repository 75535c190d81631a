// The Windows version numbers as ntdll reports them (not subject to compatibility shims).
#pragma once

#include <windows.h>

// False when ntdll.dll is not loaded or lacks RtlGetNtVersionNumbers. The build number loses its
// upper bits, which carry build-type flags.
bool GetNtVersionNumbers(DWORD* major, DWORD* minor, DWORD* build);
