// The scale of the framework's dialogs: "dialConfig.ini" beside the program (section "dialconfig",
// "scaletype" 1 fixed scale, 2 the system's, other 100; "scale" the fixed percent) read at each
// use, and the system's scale by Windows version. Every scale is snapped to 85, 100 or 130.
#pragma once

#include <windows.h>

#include <string>

namespace SOUI {

// Below 100 gives 85, below 130 gives 100, anything else 130.
int NormalizeDialogScale(int scale);
// The configured scale for the window, snapped.
int ConfiguredDialogScale(HWND hwnd);
// Program folder + "dialConfig.ini".
std::wstring DialConfigPath();
// "scaletype" (default 1) and "scale" (default 100) of the file.
int ReadScaleType();
int ReadConfiguredScale();
// The monitor's scale in percent for the window: by the version of "ntdll.dll", LOGPIXELSX (6.1,
// 6.2), GetDpiForMonitor (6.3 to 10.0.14954) or GetDpiForWindow (newer); 100 for older systems
// and for every failure on the way.
int SystemScale(HWND hwnd);
// LOGPIXELSX of the window's screen DC x 100 / 96.
int LogPixelsScale(HWND hwnd);

struct SystemVersion {
  int major = 0, minor = 0, build = 0, revision = 0;
};
// The file version of "ntdll.dll"; false when the version block cannot be read (the output then
// stays as it was, as it does when the fixed record is missing or short).
bool ReadSystemVersion(SystemVersion* version);
// Major, then minor, then build at least.
bool IsVersionAtLeast(const SystemVersion& version, int major, int minor, int build);
// Width and height of the whole monitor nearest the window; 0 x 0 when there is none.
SIZE MonitorSizeOfWindow(HWND hwnd);
// Looks the window's monitor up; always false.
bool LookUpWindowMonitor(HWND hwnd);

// A rectangle of `size` centred on `around` (halves truncated toward zero).
RECT CenteredRect(const RECT& around, SIZE size);

}  // namespace SOUI
