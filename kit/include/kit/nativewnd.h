// SNativeWnd: a Win32 window whose messages go to a virtual message map; SMessageLoop: a message loop.
#pragma once

#include "kit/msgmap.h"
#include "kit/sstring.h"

namespace SOUI {

class SNativeWnd {
 public:
  SNativeWnd() = default;
  SNativeWnd(const SNativeWnd&) = delete;
  SNativeWnd& operator=(const SNativeWnd&) = delete;
  virtual ~SNativeWnd();

  // Creates the window with the application's window class; null on failure.
  HWND CreateNative(const wchar_t* name, DWORD style, DWORD exStyle, int x, int y, int cx, int cy,
                    HWND parent, UINT id = 0);
  HWND m_hWnd = nullptr;
  HWND GetHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }  // NOLINT

  virtual BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                    DWORD dwMsgMapID = 0);
  // After WM_NCDESTROY, when the handle is gone.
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
  // Centres the window on the work area of its monitor (no argument or its own handle), or on
  // another window, kept inside that window's monitor's work area.
  BOOL CenterWindow(HWND hWndCenter = nullptr);

  // The window procedure of the kit's window class.
  static LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp);

 protected:
  BOOL m_bMsgHandled = FALSE;
};

// GetMessage loop until WM_QUIT or Quit(). A nested loop (a modal dialog's) posts WM_QUIT again when
// it meets one, so the outer loop ends too.
class SMessageLoop {
 public:
  explicit SMessageLoop(bool nested = false) : m_bNested(nested) {}
  // Returns the quit code.
  int Run();
  // Ends Run after the message being handled.
  void Quit(int code = 0) { m_bQuit = true; m_nQuitCode = code; }
  bool IsRunning() const { return m_bRunning; }

 private:
  bool m_bNested;
  bool m_bQuit = false;
  bool m_bRunning = false;
  int m_nQuitCode = 0;
};

}  // namespace SOUI
