// Runs a program under this process as its debugger: what it writes to the debugger output, which
// DLL files it loads, and its exit code.
#pragma once

#include <string>
#include <vector>

struct DebugRun {
  bool started = false;
  unsigned long exitCode = ~0ul;
  std::vector<std::string> debugOutput;   // as the system hands it over (narrow)
  std::vector<std::wstring> loadedFiles;  // full paths of the DLLs mapped into it
};

// pathFront, when not empty, is put in front of PATH for the program.
DebugRun RunUnderDebugger(const std::wstring& commandLine, const std::wstring& folder, const std::wstring& pathFront);
