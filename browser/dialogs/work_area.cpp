/*
 * Shrinks a rectangle to a monitor's work area, then shifts it inside; without monitor data it
 * comes back unchanged.
 */
#include "browser/dialogs/work_area.h"

#include <algorithm>

#include "win/work_area.h"

RECT KeepInWorkArea(RECT rect, HWND window) {
  HMONITOR monitor = window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                            : MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return rect;
  const RECT& area = info.rcWork;
  // No larger than the area (and not empty), then moved inside it.
  rect.right = rect.left + std::clamp(rect.right - rect.left, 1L, std::max(1L, area.right - area.left));
  // The inner max keeps clamp's upper bound at 1 or more, as clamp requires; a height of -5
  // becomes 1.
  rect.bottom = rect.top + std::clamp(rect.bottom - rect.top, 1L, std::max(1L, area.bottom - area.top));
  return win::MovedInside(rect, area);
}
