#include "browser/dialogs/work_area.h"

#include <algorithm>

RECT KeepInWorkArea(RECT rect, HWND window) {
  HMONITOR monitor = window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                            : MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return rect;
  const RECT& area = info.rcWork;
  const LONG width = std::clamp(rect.right - rect.left, 1L, std::max(1L, area.right - area.left));
  const LONG height = std::clamp(rect.bottom - rect.top, 1L, std::max(1L, area.bottom - area.top));
  const LONG left = std::clamp(rect.left, area.left, area.right - width);
  const LONG top = std::clamp(rect.top, area.top, area.bottom - height);
  return {left, top, left + width, top + height};
}
