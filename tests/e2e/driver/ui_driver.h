// Drives real programs the way a person would: starts them, finds their windows, clicks with the
// real mouse (SendInput), takes screenshots, and reads what they left on the machine.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

// A started process; the handle is closed (never the process killed) when the object goes.
class Process {
 public:
  Process() = default;
  ~Process();
  Process(Process&& o) noexcept;
  Process& operator=(Process&& o) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Starts "exe" args in folder cwd (empty: the exe's folder). Check ok() for success.
  static Process Start(const std::wstring& exe, const std::wstring& args, const std::wstring& cwd = L"");
  // Starts a whole command line as Windows starts a registered one (the program is the line's
  // first item), in the current folder. Check ok() for success.
  static Process StartCommandLine(const std::wstring& commandLine);
  // Takes hold of running process `pid` started by someone else, only while it runs `image` (full
  // path, letter case ignored): an id read earlier may by now name another program. Check ok().
  static Process OpenRunning(DWORD pid, const std::wstring& image);
  // Takes hold of the process that owns `hwnd`, only while the window is still there.
  static Process OpenWindowOwner(HWND hwnd);
  bool ok() const { return handle_ != nullptr; }
  DWORD pid() const { return pid_; }
  HANDLE handle() const { return handle_; }
  // Waits for the end; true with the exit code when it ended in time.
  bool WaitExit(DWORD ms, DWORD* code = nullptr) const;
  void Kill() const;
  // Full path of its executable; empty when it cannot be read.
  std::wstring ImagePath() const;

 private:
  HANDLE handle_ = nullptr;
  DWORD pid_ = 0;
};

// The first visible top-level window of the process with that class (any class when null), or null
// when there is none now. pid 0 matches any process.
HWND FindVisibleWindow(DWORD pid, const wchar_t* windowClass);
// The same, waiting for it; null after ms milliseconds.
HWND WaitForWindow(DWORD pid, const wchar_t* windowClass, DWORD ms);
// True when the window is gone (or hidden) within ms milliseconds.
bool WaitForWindowGone(HWND hwnd, DWORD ms);
// Pumps this thread's messages for ms milliseconds (lets other processes draw).
void Pause(DWORD ms);

// Scale of a window whose layout is `layoutWidth` units wide: its width in pixels over that.
double WindowScale(HWND hwnd, int layoutWidth);
// Makes the window the foreground window (the one that gets the input); true when it is.
bool BringToFront(HWND hwnd, DWORD ms);
// Brings the window to the front, moves the real cursor to (x, y) layout units inside the window at
// `scale` and clicks the left button.
void ClickAt(HWND hwnd, double scale, int x, int y);
// Presses and releases a virtual key.
void PressKey(WORD vk);

// Height of the window in layout units at `scale` (rounded).
int LayoutHeight(HWND hwnd, double scale);

// Saves the whole screen as PNG (under Wine: the virtual desktop). True when written.
bool SaveScreenshot(const std::wstring& pngPath);
// Saves the part of the screen that the window covers as PNG. True when written.
bool SaveWindowShot(HWND hwnd, const std::wstring& pngPath);
// Colour of one screen pixel at (x, y) layout units inside the window.
COLORREF PixelAt(HWND hwnd, double scale, int x, int y);

// Layout units in pixels at `scale`, rounded as every capture and click here rounds them.
inline int UnitsToPixels(int units, double scale) { return static_cast<int>(units * scale + 0.5); }

// The screen pixels of a rectangle given in layout units inside the window, row by row.
struct Pixels {
  // A colour no capture of the screen has: a pixel of a picture that is not opaque, whose colour
  // on the screen depends on what lies behind it. Comparisons skip it.
  static constexpr COLORREF kSeeThrough = 0xFF000000;
  int width = 0, height = 0;
  std::vector<COLORREF> colors;
  // How many pixels satisfy `test`.
  int Count(const std::function<bool(COLORREF)>& test) const;
};
Pixels CapturePixels(HWND hwnd, double scale, int x, int y, int w, int h);
// Pixels whose red, green and blue all differ by at most `tolerance` count as equal, and so do
// see-through ones; the number of pixels that differ otherwise (every pixel when the sizes differ).
int DifferentPixels(const Pixels& a, const Pixels& b, int tolerance = 24);
// Near white: every channel at least `floor`.
bool IsBright(COLORREF c, int floor = 225);

// Window text of the window (its title).
std::wstring WindowTitle(HWND hwnd);
// The process that owns the window; 0 when it is gone.
DWORD WindowProcessId(HWND hwnd);

// Pumps messages and asks `done` every 50 ms until it says yes (true) or `ms` pass (false).
bool WaitUntil(const std::function<bool()>& done, DWORD ms);

// Shortcut file contents read back through the shell.
struct Shortcut {
  bool ok = false;
  std::wstring target, arguments, workingFolder;
};
Shortcut ReadShortcut(const std::wstring& lnkPath);

// A string value from HKEY_LOCAL_MACHINE (64-bit view); `exists` tells whether it was there.
std::wstring ReadMachineString(const std::wstring& key, const std::wstring& value, bool* exists = nullptr);
bool MachineKeyExists(const std::wstring& key);

}  // namespace e2e
