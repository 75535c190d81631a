// SNativeWnd: a Win32 window whose messages go to a virtual message map. It is a counted kit object:
// every message is dispatched with a reference held, so a window object released inside one of its
// own handlers lives until the handler has returned. The last Release destroys the window first
// (the whole object still handles its WM_DESTROY), then deletes the object.
#pragma once

#include "kit/msgloop.h"
#include "kit/msgmap.h"
#include "kit/object.h"
#include "kit/sstring.h"

namespace SOUI {

class SNativeWnd : public SObject {
  SOUI_CLASS_NAME(SObject, L"SNativeWnd")
 public:
  SNativeWnd() = default;
  ~SNativeWnd() override;
  // Destroys the window (when it still exists) while the object is whole, then deletes it. An
  // override that keeps the object calls this one's steps itself.
  void OnFinalRelease() override;

  // Creates the window with the application's window class; null on failure.
  HWND CreateNative(const wchar_t* name, DWORD style, DWORD exStyle, int x, int y, int cx, int cy,
                    HWND parent, UINT id = 0);
  HWND m_hWnd = nullptr;
  HWND GetHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }  // NOLINT

  virtual BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                    DWORD dwMsgMapID = 0);
  // After WM_NCDESTROY, when the handle is gone. An object that owns itself releases its
  // reference here (never `delete this`: the dispatch still holds one). Overrides call the base.
  virtual void OnFinalMessage(HWND hWnd) {}
  void SetMsgHandled(BOOL handled) { m_bMsgHandled = handled; }
  BOOL IsMsgHandled() const { return m_bMsgHandled; }

  BOOL IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
  BOOL DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }
  BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
  }
  BOOL GetWindowRect(LPRECT rc) const { return ::GetWindowRect(m_hWnd, rc); }
  BOOL GetClientRect(LPRECT rc) const { return ::GetClientRect(m_hWnd, rc); }
  LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return ::SendMessageW(m_hWnd, msg, wp, lp); }
  BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return ::PostMessageW(m_hWnd, msg, wp, lp); }
  UINT_PTR SetTimer(UINT_PTR id, UINT ms) { return ::SetTimer(m_hWnd, id, ms, nullptr); }
  BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
  // Centres the window on another window (no argument: the owner, else the active window), kept
  // inside that window's monitor's work area; given its own handle (or with neither), on the work
  // area of its monitor.
  BOOL CenterWindow(HWND hWndCenter = nullptr);

  // Sends a child control's notification back to the control (message + OCM__BASE); TRUE when the
  // message is one and came from a child window of this one.
  BOOL ReflectNotifications(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

  // The window procedure of the kit's window class.
  static LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp);

 protected:
  BOOL m_bMsgHandled = FALSE;
  // Set once the object is on its way out: dispatches no longer take references.
  bool m_bDying = false;
};

}  // namespace SOUI
