// Drives real programs the way a person would: starts them, finds their windows, clicks with the
// real mouse (SendInput), takes screenshots, and reads what they left on the machine.
#pragma once

#include <windows.h>

#include <string>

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
  bool ok() const { return handle_ != nullptr; }
  DWORD pid() const { return pid_; }
  HANDLE handle() const { return handle_; }
  // Waits for the end; true with the exit code when it ended in time.
  bool WaitExit(DWORD ms, DWORD* code = nullptr) const;
  void Kill() const;

 private:
  HANDLE handle_ = nullptr;
  DWORD pid_ = 0;
};

// The first visible top-level window of the process with that class (any class when null), or null
// after ms milliseconds. pid 0 matches any process.
HWND WaitForWindow(DWORD pid, const wchar_t* windowClass, DWORD ms);
// True when the window is gone (or hidden) within ms milliseconds.
bool WaitForWindowGone(HWND hwnd, DWORD ms);
// Pumps this thread's messages for ms milliseconds (lets other processes draw).
void Pause(DWORD ms);

// Scale of a window whose layout is `layoutWidth` units wide: its width in pixels over that.
double WindowScale(HWND hwnd, int layoutWidth);
// Moves the real cursor to (x, y) layout units inside the window at `scale` and clicks the left button.
void ClickAt(HWND hwnd, double scale, int x, int y);
// Presses and releases a virtual key.
void PressKey(WORD vk);

// Saves the whole screen as PNG (under Wine: the virtual desktop). True when written.
bool SaveScreenshot(const std::wstring& pngPath);
// Colour of one screen pixel at (x, y) layout units inside the window.
COLORREF PixelAt(HWND hwnd, double scale, int x, int y);

// Window text of the window (its title).
std::wstring WindowTitle(HWND hwnd);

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
