// SToolTip: the tooltip of a host window. When the mouse rests on a kit window with a tooltip text
// ("tip"), the text shows below the pointer in a system tooltip window; it goes when the mouse
// moves to another window, leaves the host or presses.
#pragma once

#include <windows.h>

#include "kit/sstring.h"

namespace SOUI {

class SWindow;

class SToolTip {
 public:
  static constexpr UINT_PTR kTimerId = 0x50F2;
  static constexpr UINT kDelayMs = 400;

  SToolTip() = default;
  ~SToolTip();
  SToolTip(const SToolTip&) = delete;
  SToolTip& operator=(const SToolTip&) = delete;

  void Attach(HWND host) { m_host = host; }
  // The window under the mouse changed (null: none): the shown tip goes; a new one waits its delay.
  void OnHoverChanged(SWindow* hover);
  // The delay is over: shows the pending text at the pointer.
  void OnTimer();
  void Hide();
  // Frees the tooltip window (the host goes).
  void Destroy();
  // The system tooltip window, once a tip was shown.
  HWND GetHwnd() const { return m_tip; }

 private:
  bool EnsureWindow();

  HWND m_host = nullptr;
  HWND m_tip = nullptr;
  SStringW m_text;
  bool m_bShown = false;
};

}  // namespace SOUI
