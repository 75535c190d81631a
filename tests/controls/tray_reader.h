// What Wine's notification area shows, read back from the screen and the shell: Wine's desktop
// draws the taskbar "Shell_TrayWnd" along the bottom of the screen with each icon in it, and its
// tooltip window answers WM_GETTEXT with the tip it shows. The tests' icons are solid colours, so an
// icon is found by its colour.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace traytest {

// The middle of the 16 x 16 icon of that colour (RGB()) in the taskbar, in screen coordinates.
std::optional<POINT> FindIcon(COLORREF color);
// Waits until the icon of that colour shows (or is gone) without handling this thread's messages,
// so timers of this thread stand still meanwhile. False when it did not within `limitMs`.
bool WaitForIcon(COLORREF color, bool shown, int limitMs = 10000);
// A 16 x 16 icon of one opaque colour (the caller destroys it), for a test whose program has its
// own icons.
HICON MakeSolidIcon(COLORREF color);
// Whether the shell holds the icon (window, id): a change of nothing succeeds only for an icon it has.
bool ShellHasIcon(HWND window, UINT id);
// Puts the real mouse on the icon so that the shell shows its tooltip.
void HoverIcon(POINT icon);
// The text of the shell's tooltip that is showing; empty when none shows.
std::wstring ShownTip();

}  // namespace traytest
