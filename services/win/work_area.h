// Windows kept on the screen: a rectangle moved, as little as needed and never resized, into the
// work area (the screen less the taskbar) of the monitor it is on.
#pragma once

#include <windows.h>

namespace win {

// The rectangle moved to lie inside `area`. One wider or taller than the area keeps its left or top
// edge on the area's, so that its caption and close button stay reachable.
inline RECT MovedInside(RECT rc, const RECT& area) {
  const LONG width = rc.right - rc.left, height = rc.bottom - rc.top;
  LONG left = rc.left, top = rc.top;
  if (left + width > area.right) left = area.right - width;
  if (top + height > area.bottom) top = area.bottom - height;
  if (left < area.left) left = area.left;
  if (top < area.top) top = area.top;
  return RECT{left, top, left + width, top + height};
}

// The rectangle made no larger than `area` (and not empty), then moved inside it.
inline RECT FittedInside(RECT rc, const RECT& area) {
  const LONG roomX = area.right - area.left > 1 ? area.right - area.left : 1;
  const LONG roomY = area.bottom - area.top > 1 ? area.bottom - area.top : 1;
  const LONG width = rc.right - rc.left, height = rc.bottom - rc.top;
  rc.right = rc.left + (width < 1 ? 1 : width > roomX ? roomX : width);
  rc.bottom = rc.top + (height < 1 ? 1 : height > roomY ? roomY : height);
  return MovedInside(rc, area);
}

// The rectangle moved inside the work area of the monitor nearest to it; unchanged when the
// monitor cannot be asked.
inline RECT KeptInWorkArea(const RECT& rc) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST), &info)) return rc;
  return MovedInside(rc, info.rcWork);
}

}  // namespace win
