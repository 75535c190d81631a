// Keeping a window a page asked for on the screen.
#pragma once

#include <windows.h>

// The rectangle made to fit the work area of the monitor nearest `window` (or nearest the
// rectangle when there is no window): no larger than the work area, moved inside it.
RECT KeepInWorkArea(RECT rect, HWND window);
