#include "gui_helpers.h"

namespace kittest {

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, int limitMs) {
  ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(limitMs);
  while (!done()) {
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump();
  }
  return true;
}

void MouseMove(HWND hwnd, int x, int y) { SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
void MouseDown(HWND hwnd, int x, int y) {
  MouseMove(hwnd, x, y);
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}
void MouseUp(HWND hwnd, int x, int y) { SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
void Click(HWND hwnd, int x, int y) {
  MouseDown(hwnd, x, y);
  MouseUp(hwnd, x, y);
}

POINT CenterOf(SOUI::SWindow* w) {
  SOUI::CRect rc = w->GetWindowRect();
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

}  // namespace kittest
