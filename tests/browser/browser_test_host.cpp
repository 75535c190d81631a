/*
 * Empties the calling thread's queue of messages posted to no window, which the -1 handle selects,
 * and counts them.
 */
#include "browser_test_host.h"

int DrainThreadWakeUps() {
  int count = 0;
  MSG msg;
  while (::PeekMessageW(&msg, reinterpret_cast<HWND>(-1), WM_NULL, WM_NULL, PM_REMOVE)) ++count;
  return count;
}
