// The program's own path and folder, and the module that contains this code.
#pragma once

#include <windows.h>

#include <string>

// Full path of the running executable (any length; empty when it cannot be had).
std::wstring GetModulePathW();
// Its folder, always with a trailing backslash.
std::wstring GetModuleFolderW();
// The same in the system code page, with the trailing backslash only when asked.
std::string GetModuleFolderA(bool addBackslash);

// The module (executable or DLL) that contains this code; its reference count is not changed.
HMODULE GetThisModuleHandle();
// That module's folder (trailing backslash only when asked); fileName, when given, receives the
// module's file name without folder.
std::string GetThisModuleFolderA(bool addBackslash, std::string* fileName);
