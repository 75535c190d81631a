// The deploy road's diagnostics: one line to the debugger output.
#pragma once

#include <windows.h>

#include <string>

// Writes "Tallisko <topic>: <what>" to the debugger output, followed by ": error <code> (<system
// text>)" when `error` is given.
void DebugOutput(const wchar_t* topic, const std::wstring& what, DWORD error = 0);
