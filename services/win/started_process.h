// The handles CreateProcessW hands back, owned. Under Wine a Linux program started this way (a
// Z:\ path) gets no process handle, and the thread handle is then left as whatever Wine's stack
// held, which can be one of this process's own live handles: closing it would close that handle
// under its owner. So the thread handle is owned only together with a process handle.
#pragma once

#include <windows.h>

#include "win/unique_handle.h"

namespace win {

struct StartedProcess {
  UniqueHandle process;  // empty for a Linux program under Wine
  UniqueHandle thread;
};

inline StartedProcess TakeStartedProcess(const PROCESS_INFORMATION& started) {
  StartedProcess owned;
  if (!started.hProcess) return owned;
  owned.process.reset(started.hProcess);
  owned.thread.reset(started.hThread);
  return owned;
}

}  // namespace win
