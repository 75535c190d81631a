// The kit's DPI handler of a host class T: on WM_INITDIALOG it takes the scale of the window's own
// DPI (per-monitor in a process that is per-monitor aware); on WM_DPICHANGED it takes the new DPI's
// scale and moves the window to the rectangle the system suggests. Every message goes on.
#pragma once

#include <windows.h>

namespace SOUI {

// The scale in percent of a window's DPI: the window's own DPI where the system tells it, else the
// DPI of the screen.
int WindowDpiScale(HWND hWnd);

template <class T>
class SDpiHandler {
 public:
  virtual ~SDpiHandler() = default;
  virtual BOOL IsAutoScale() const { return TRUE; }
  // Re-lays out the host at the scale and moves it to the target (when given); nothing when the
  // scale is the host's already.
  virtual void OnScaleChanged(int scale, const RECT* target) {
    T* self = static_cast<T*>(this);
    if (scale != self->GetScale()) self->SetScale(scale, target);
  }
  BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                            DWORD dwMsgMapID = 0) {
    if (!IsAutoScale()) return FALSE;
    if (uMsg == WM_INITDIALOG) {
      OnScaleChanged(WindowDpiScale(hWnd), nullptr);
    } else if (uMsg == WM_DPICHANGED) {
      OnScaleChanged(MulDiv(HIWORD(wParam), 100, 96), reinterpret_cast<const RECT*>(lParam));
    }
    return FALSE;
  }
};

}  // namespace SOUI
