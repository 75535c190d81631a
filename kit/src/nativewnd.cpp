/*
 * Binds a C++ object to a Win32 window and brings the window's messages to it. CreateNative passes
 * the object as the creation parameter, and WindowProc stores it in the window's user data at
 * WM_NCCREATE, where later messages find it. ProcessWindowMessage is asked first, and
 * DefWindowProcW takes what it leaves. WM_NCDESTROY cuts the link and ends with OnFinalMessage.
 * m_bDying marks an object on its way out, on which WindowProc must take no more references.
 */
#include "kit/nativewnd.h"

#include "kit/app.h"

namespace SOUI {

// With the user data cleared, WindowProc finds no object, so neither ProcessWindowMessage nor
// OnFinalMessage is called on this path.
SNativeWnd::~SNativeWnd() {
  m_bDying = true;
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    // The derived parts are gone: let the last messages go to the default handling.
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    ::DestroyWindow(m_hWnd);
  }
}

// The window is destroyed while the object is still whole, so derived handlers see its last
// messages. m_bDying is set first: a reference taken and released by WindowProc now would end the
// object's life a second time.
void SNativeWnd::OnFinalRelease() {
  m_bDying = true;
  if (IsWindow()) ::DestroyWindow(m_hWnd);
  delete this;
}

HWND SNativeWnd::CreateNative(const wchar_t* name, DWORD style, DWORD exStyle, int x, int y, int cx, int cy,
                              HWND parent, UINT id) {
  SApplication* app = SApplication::getSingletonPtr();
  // An object has one window at a time. m_hWnd is filled during WM_NCCREATE, so handlers can use
  // it before CreateWindowExW returns.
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
  // Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, have no object yet.
  if (!self) return DefWindowProcW(hWnd, msg, wp, lp);
  // The object stays whole until its handler returns, whatever the handler releases.
  bool hold = !self->m_bDying;
  // The decision is kept in `hold`, because the handler may change m_bDying and Release must match
  // this AddRef.
  if (hold) self->AddRef();
  LRESULT result = 0;
  if (!self->ProcessWindowMessage(hWnd, msg, wp, lp, result, 0)) result = DefWindowProcW(hWnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
    self->m_hWnd = nullptr;
    self->OnFinalMessage(hWnd);
  }
  // This may delete the object, so nothing after it touches `self`.
  if (hold) self->Release();
  return result;
}

// Sends a child's notification back to the child as OCM__BASE plus the message: WM_COMMAND
// (0x0111) arrives there as 0x2111. FALSE means that nothing was sent.
BOOL SNativeWnd::ReflectNotifications(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
  HWND child = nullptr;
  switch (uMsg) {
    case WM_COMMAND:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
      child = reinterpret_cast<HWND>(lParam);
      break;
    case WM_NOTIFY:
      child = lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
      break;
    case WM_DRAWITEM:
      // A zero wParam means a menu, whose hwndItem is no window.
      if (wParam) child = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
      break;
    case WM_MEASUREITEM:
      // This structure carries no window handle, so the child is looked up by its control id.
      if (wParam) child = ::GetDlgItem(m_hWnd, reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID);
      break;
    default:
      return FALSE;
  }
  // Only the window's own children: a handle in a message is not trusted to name one.
  if (!child || !m_hWnd || !::IsChild(m_hWnd, child) || ::GetParent(child) != m_hWnd) return FALSE;
  lResult = ::SendMessageW(child, OCM__BASE + uMsg, wParam, lParam);
  return TRUE;
}

BOOL SNativeWnd::CenterWindow(HWND hWndCenter) {
  if (!m_hWnd) return FALSE;
  if (!hWndCenter) {
    // No window named: the owner, else the active window.
    hWndCenter = ::GetWindow(m_hWnd, GW_OWNER);
    if (!hWndCenter) hWndCenter = ::GetActiveWindow();
  }
  bool other = hWndCenter && hWndCenter != m_hWnd && ::IsWindow(hWndCenter);
  RECT rc;
  ::GetWindowRect(m_hWnd, &rc);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  // The monitor is that of the window centred on, so the result lands on the same screen. Without
  // such a window, the work area of this window's own monitor is the area to centre in.
  if (!GetMonitorInfoW(MonitorFromWindow(other ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi)) return FALSE;
  RECT area = mi.rcWork;
  if (other) ::GetWindowRect(hWndCenter, &area);
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  int x = (area.left + area.right) / 2 - w / 2, y = (area.top + area.bottom) / 2 - h / 2;
  // Right and bottom are corrected before left and top, so a window larger than the work area
  // keeps its top left corner visible.
  if (x + w > mi.rcWork.right) x = mi.rcWork.right - w;
  if (y + h > mi.rcWork.bottom) y = mi.rcWork.bottom - h;
  if (x < mi.rcWork.left) x = mi.rcWork.left;
  if (y < mi.rcWork.top) y = mi.rcWork.top;
  return ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace SOUI
