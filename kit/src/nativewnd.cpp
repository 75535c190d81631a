#include "kit/nativewnd.h"

#include "kit/app.h"

namespace SOUI {

SNativeWnd::~SNativeWnd() {
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    // The derived parts are gone: let the last messages go to the default handling.
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    ::DestroyWindow(m_hWnd);
  }
}

HWND SNativeWnd::CreateNative(const wchar_t* name, DWORD style, DWORD exStyle, int x, int y, int cx, int cy,
                              HWND parent, UINT id) {
  SApplication* app = SApplication::getSingletonPtr();
  if (!app || m_hWnd) return nullptr;
  return CreateWindowExW(exStyle, app->GetHostClassName().c_str(), name ? name : L"", style, x, y, cx, cy, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), app->GetModule(), this);
}

BOOL SNativeWnd::ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                      DWORD dwMsgMapID) {
  return FALSE;
}

LRESULT CALLBACK SNativeWnd::WindowProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) {
  SNativeWnd* self = nullptr;
  if (msg == WM_NCCREATE) {
    self = static_cast<SNativeWnd*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    if (self) self->m_hWnd = hWnd;
  } else {
    self = reinterpret_cast<SNativeWnd*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(hWnd, msg, wp, lp);
  LRESULT result = 0;
  if (!self->ProcessWindowMessage(hWnd, msg, wp, lp, result, 0)) result = DefWindowProcW(hWnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
    self->m_hWnd = nullptr;
    self->OnFinalMessage(hWnd);
  }
  return result;
}

BOOL SNativeWnd::CenterWindow(HWND hWndCenter) {
  if (!m_hWnd) return FALSE;
  bool other = hWndCenter && hWndCenter != m_hWnd && ::IsWindow(hWndCenter);
  RECT rc;
  ::GetWindowRect(m_hWnd, &rc);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  if (!GetMonitorInfoW(MonitorFromWindow(other ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi)) return FALSE;
  RECT area = mi.rcWork;
  if (other) ::GetWindowRect(hWndCenter, &area);
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  int x = (area.left + area.right) / 2 - w / 2, y = (area.top + area.bottom) / 2 - h / 2;
  if (x + w > mi.rcWork.right) x = mi.rcWork.right - w;
  if (y + h > mi.rcWork.bottom) y = mi.rcWork.bottom - h;
  if (x < mi.rcWork.left) x = mi.rcWork.left;
  if (y < mi.rcWork.top) y = mi.rcWork.top;
  return ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int SMessageLoop::Run() {
  m_bRunning = true;
  MSG msg;
  while (!m_bQuit) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      m_nQuitCode = static_cast<int>(msg.wParam);
      if (m_bNested) PostQuitMessage(m_nQuitCode);
      break;
    }
    if (got == -1) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  m_bRunning = false;
  return m_nQuitCode;
}

}  // namespace SOUI
