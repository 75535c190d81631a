/*
 * Gives a window's scale in percent of 96 dpi, so 144 dpi becomes 150.
 */
#include "kit/dpi.h"

namespace SOUI {

int WindowDpiScale(HWND hWnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Looked up at run time because older Windows lacks it; the device context's dpi then serves
  // instead.
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  UINT dpi = (getDpiForWindow && hWnd) ? getDpiForWindow(hWnd) : 0;
  if (!dpi) {
    HDC dc = ::GetDC(hWnd);
    dpi = dc ? static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSX)) : 96;
    if (dc) ::ReleaseDC(hWnd, dc);
  }
  return MulDiv(static_cast<int>(dpi), 100, 96);
}

}  // namespace SOUI
