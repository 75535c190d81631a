// The installer's main window under test: started (or found) process, its window, real clicks on
// the places of the main layout, and what its pixels say about its state.
#pragma once

#include <windows.h>

#include <string>

#include "main_layout.h"
#include "ui_driver.h"

namespace e2e {

class InstallerWindow {
 public:
  InstallerWindow() = default;
  // Ends the process when it still runs: a failed test leaves no window behind.
  ~InstallerWindow();
  InstallerWindow(InstallerWindow&&) = default;
  InstallerWindow& operator=(InstallerWindow&&) = default;

  // Starts `exe` with `args` and waits (up to `ms`) for its main window to be drawn.
  static InstallerWindow Start(const std::wstring& exe, const std::wstring& args = L"", DWORD ms = 60000);
  // Waits (up to `ms`) for a drawn main window of any process (the uninstaller's relocated copy).
  static InstallerWindow Find(DWORD ms = 60000);

  bool ok() const { return hwnd_ != nullptr && process_.ok(); }
  HWND hwnd() const { return hwnd_; }
  double scale() const { return scale_; }
  DWORD pid() const { return process_.pid(); }
  std::wstring ImagePath() const { return process_.ImagePath(); }

  void Click(layout::Point p) const { ClickAt(hwnd_, scale_, p.x, p.y); }
  // Clicks once at `p` and waits (up to 30 s) until `done` says the click took effect; false, and
  // a line naming the point, when it had none.
  bool ClickUntil(layout::Point p, const std::function<bool()>& done) const;
  // Window height in layout units, and a wait for a given one.
  int Height() const { return LayoutHeight(hwnd_, scale_); }
  bool WaitForHeight(int height, DWORD ms = 30000) const;

  Pixels Capture(layout::Rect r) const { return CapturePixels(hwnd_, scale_, r.x, r.y, r.w, r.h); }
  COLORREF Pixel(layout::Point p) const { return PixelAt(hwnd_, scale_, p.x, p.y); }
  // Whether the region holds white text (at least a few near-white pixels).
  bool ShowsText(layout::Rect r) const;
  // The deploy button's face is green (enabled) rather than grey (disabled) or hidden.
  bool DeployLooksEnabled() const;
  // The uninstall look's buttons: "我再想想" on its green face, "立即卸载" on its grey one.
  bool ShowsUninstallButtons() const;
  // The status line shows a text (installing, uninstalling, or how it ended).
  bool ShowsStatus() const { return ShowsText(layout::kStatusMiddle); }
  // The close button's cross is drawn light (enabled) rather than dim (disabled).
  bool CloseLooksEnabled() const;
  // The status line (layout::kStatusLine) and the close button's look taken from one picture of the
  // screen, so that both belong to the same frame: while the close button is disabled the window
  // is at work.
  struct StatusView {
    Pixels statusLine;
    bool closeEnabled = false;
  };
  StatusView CaptureStatusView() const;
  bool WaitForCloseEnabled(DWORD ms = 120000) const;

  // Waits for the process to end; true when it did.
  bool WaitForExit(DWORD ms = 60000) const { return process_.WaitExit(ms); }
  bool Running() const { return process_.ok() && !process_.WaitExit(0); }

 private:
  bool WaitForDrawn(DWORD ms) const;

  Process process_;
  HWND hwnd_ = nullptr;
  double scale_ = 1.0;
};

// The main window's class name.
inline constexpr wchar_t kMainWindowClass[] = L"SOUIHOST";

// Green dominates: an enabled green button face.
bool IsGreen(COLORREF c);

}  // namespace e2e
