// Where a page may put its browser dialog: page sizes clamped to the work area, and the dialog's
// window centred over its reference area and kept inside its bounds.
#pragma once

#include <windows.h>

// The work area of the monitor nearest the window (the primary monitor for a null window).
RECT WorkAreaNear(HWND window);
// Each side of a page area clamped to 0 .. what the work area leaves beside the window's frame.
SIZE ClampPageSize(SIZE page, const RECT& workArea);
// Sizes the window to the page area plus the frame and centres it:
// - a child window in its parent's client area;
// - otherwise over its owner window, else the active window, when that is visible and not
//   minimised, else over the work area of the monitor nearest the window;
// the size clamped to, and the position kept inside, that client area or the work area of the
// monitor under the centre. Z order unchanged.
void CenterBoxWindow(HWND window, SIZE page);
