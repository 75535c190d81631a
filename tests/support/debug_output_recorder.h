// What this process writes to the debugger output (OutputDebugString, from any thread) while a
// recorder lives: the program's diagnostics, read the way a debugger reads them.
#pragma once

#include <windows.h>

#include <string>

namespace testsupport {

class DebugOutputRecorder {
 public:
  DebugOutputRecorder();
  ~DebugOutputRecorder();
  DebugOutputRecorder(const DebugOutputRecorder&) = delete;
  DebugOutputRecorder& operator=(const DebugOutputRecorder&) = delete;

  // Everything written so far, as UTF-8 (the system turns wide texts into the ANSI code page
  // first), one line per call.
  std::string Text() const;
  // The first line written so far that contains `part`, without its line break; empty when none.
  std::string LineWith(const std::string& part) const;

 private:
  void* handler_ = nullptr;
};

}  // namespace testsupport
