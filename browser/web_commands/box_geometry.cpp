/*
 * Turns a page size into a window rectangle, working out each axis alone with the same helpers.
 * ClampPageSize limits a page so that page plus frame fits the work area. CenterBoxWindow picks
 * the area to centre over and the bounds to stay in, adds the frame and places the window in one
 * call.
 */
#include "browser/web_commands/box_geometry.h"

#include <algorithm>

#include "browser/web_commands/box_params.h"

namespace {

RECT WorkAreaOf(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (monitor && GetMonitorInfoW(monitor, &info)) return info.rcWork;
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

// A room of 1920 allows 0 to 1886. The inner max keeps the upper limit from falling below 0, which
// std::clamp does not permit.
LONG ClampSide(LONG side, LONG room) { return std::clamp<LONG>(side, 0, std::max<LONG>(room - kBoxFrame, 0)); }

// The window's side along one axis: the page plus the frame, at most the room of the bounds.
LONG WindowSide(LONG page, LONG low, LONG high) {
  return static_cast<LONG>(std::min<LONGLONG>(static_cast<LONGLONG>(page) + kBoxFrame, std::max<LONG>(high - low, 0)));
}

// The start of a side centred over [areaLow, areaHigh] (halves rounded toward zero), kept inside
// [low, high].
LONG CenteredStart(LONG side, LONG areaLow, LONG areaHigh, LONG low, LONG high) {
  // A side of 834 over 0..1920 starts at 960 - 417 = 543. LONGLONG keeps the sum of the two edges
  // from overflowing.
  const LONGLONG start = (static_cast<LONGLONG>(areaLow) + areaHigh) / 2 - side / 2;
  return static_cast<LONG>(std::clamp<LONGLONG>(start, low, std::max<LONGLONG>(low, static_cast<LONGLONG>(high) - side)));
}

}  // namespace

RECT WorkAreaNear(HWND window) {
  return WorkAreaOf(window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                           : MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY));
}

SIZE ClampPageSize(SIZE page, const RECT& workArea) {
  return SIZE{ClampSide(page.cx, workArea.right - workArea.left), ClampSide(page.cy, workArea.bottom - workArea.top)};
}

void CenterBoxWindow(HWND window, SIZE page) {
  RECT area{}, bounds{};
  if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) {
    // Client coordinates suit both uses here, since SetWindowPos places a child relative to its
    // parent's client area.
    GetClientRect(GetParent(window), &area);
    bounds = area;
  } else {
    HWND reference = GetWindow(window, GW_OWNER);
    if (!reference) reference = GetActiveWindow();
    if (!(reference && IsWindowVisible(reference) && !IsIconic(reference) && GetWindowRect(reference, &area))) {
      area = WorkAreaNear(window);
    }
    // The bounds come from the monitor that holds most of the area, so a dialog over an owner on a
    // second monitor stays there.
    bounds = WorkAreaOf(MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST));
  }
  const LONG width = WindowSide(page.cx, bounds.left, bounds.right);
  const LONG height = WindowSide(page.cy, bounds.top, bounds.bottom);
  const LONG x = CenteredStart(width, area.left, area.right, bounds.left, bounds.right);
  const LONG y = CenteredStart(height, area.top, area.bottom, bounds.top, bounds.bottom);
  SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER);
}
