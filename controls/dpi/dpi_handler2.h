// SDpiHandler2: the scale handling that the framework's dialogs mix in. A dialog class T derives
// from it and passes its window messages through ProcessWindowMessage; T provides GetScale() (the
// scale of its tree) and SetScale(scale, target rectangle) (lays the tree out again at the scale and
// moves the window there), as the kit's host window does.
//
// The dialog is laid out for 100 %; its size then (the base) is taken from the window at
// WM_INITDIALOG. The scale is the configured one ("dialConfig.ini", see dpi_scale.h), applied at
// start, on a display change, on a DPI change (the suggested scale for the system setting, else the
// configured one again) and on the registered messages "PrivateScaleChange" and
// "PrivateRefreshScale". The scaled window stays inside its monitor's work area. Only
// WM_GETDPISCALEDSIZE is answered; every message goes on to the next step of the dialog's map.
#pragma once

#include <windows.h>

#include "controls/dpi/dpi_scale.h"
#include "win/work_area.h"

namespace SOUI {

// Window messages of per-monitor scaling (not every SDK level declares the first).
constexpr UINT kWmGetDpiScaledSize = 0x02E4;

template <class T>
class SDpiHandler2 {
 public:
  SDpiHandler2()
      : m_scaleChangeMsg(RegisterWindowMessageW(L"PrivateScaleChange")),
        m_refreshMsg(RegisterWindowMessageW(L"PrivateRefreshScale")) {}
  virtual ~SDpiHandler2() = default;

  virtual bool IsAutoScale() { return true; }
  // Applies the scale when it differs from the tree's (or when forced) and moves to the target.
  virtual void OnScaleChanged(int scale, const RECT* target, bool force) {
    T* self = static_cast<T*>(this);
    if ((scale & 0xFFFF) != self->GetScale() || force) self->SetScale(scale, target);
  }

  static int GetScale(HWND hwnd) { return ConfiguredDialogScale(hwnd); }
  static int NormalizeScale(int scale) { return NormalizeDialogScale(scale); }

  bool ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_INITDIALOG) {
      m_initialised = true;
      ApplyScale(hwnd, IsAutoScale() ? GetScale(hwnd) : 100, true, nullptr, false);
      result = 0;
    } else if (msg == kWmGetDpiScaledSize) {
      // Until the base is known there is no size to answer with: the system keeps its own.
      if (m_baseWidth == 0 || m_baseHeight == 0) return false;
      const SIZE size = ScaledSize(NormalizeScale(static_cast<int>(wParam) * 100 / 96));
      *reinterpret_cast<SIZE*>(lParam) = size;
      result = TRUE;
      return true;
    } else if (msg == WM_DPICHANGED) {
      if (m_initialised) OnDpiChanged(hwnd, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      result = 0;
    } else if (msg == WM_DISPLAYCHANGE) {
      Refresh(hwnd);
      result = 0;
    } else if (msg == m_scaleChangeMsg) {
      if (IsAutoScale()) ApplyScale(hwnd, GetScale(hwnd), false, nullptr, false);
      result = 0;
    } else if (msg == m_refreshMsg) {
      Refresh(hwnd);
      result = 0;
    }
    return false;
  }

  void Refresh(HWND hwnd) {
    if (IsAutoScale()) ApplyScale(hwnd, GetScale(hwnd), true, nullptr, true);
  }
  void OnDpiChanged(HWND hwnd, int dpi, const RECT* suggested) {
    if (!IsAutoScale()) return;
    if (ReadScaleType() == 2 && suggested) {
      ApplyScale(hwnd, NormalizeScale(dpi * 100 / 96), false, suggested, false);
    } else {
      PostMessageW(hwnd, m_refreshMsg, 0, 0);
    }
  }
  void Rescale(HWND hwnd) { ApplyScale(hwnd, IsAutoScale() ? GetScale(hwnd) : 100, true, nullptr, false); }
  void RescaleKeepBase(HWND hwnd) {
    if (IsAutoScale()) ApplyScale(hwnd, GetScale(hwnd), false, nullptr, false);
  }
  // The base size at the scale.
  SIZE ScaledSize(int scale) const { return SIZE{m_baseWidth * scale / 100, m_baseHeight * scale / 100}; }

  int BaseWidth() const { return m_baseWidth; }
  int BaseHeight() const { return m_baseHeight; }

 private:
  // Scales the base about `around` (the window's rectangle when null), taking the base from the
  // window first when asked and it is not known yet.
  void ApplyScale(HWND hwnd, int scale, bool takeBase, const RECT* around, bool force) {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    if (takeBase && (m_baseWidth == 0 || m_baseHeight == 0)) {
      m_baseWidth = rc.right - rc.left;
      m_baseHeight = rc.bottom - rc.top;
    }
    // A dialog that grows about its centre may reach past the screen's edge: it moves back into
    // the work area.
    const RECT target = win::KeptInWorkArea(CenteredRect(around ? *around : rc, ScaledSize(scale)));
    OnScaleChanged(scale, &target, force);
  }

  int m_baseWidth = 0;
  int m_baseHeight = 0;
  bool m_initialised = false;
  UINT m_scaleChangeMsg;
  UINT m_refreshMsg;
};

}  // namespace SOUI
