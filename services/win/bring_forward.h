// Brings a top-level window in front of the others: restored when minimised, shown, made the
// foreground and active window, and topmost for a moment. The last call's result.
#pragma once

#include <windows.h>

namespace win {

inline BOOL BringForward(HWND window) {
  ShowWindow(window, IsIconic(window) ? SW_SHOWNORMAL : SW_SHOW);
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace win
