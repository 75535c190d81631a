// Message maps. Native windows (SNativeWnd, SHostWnd) override ProcessWindowMessage with
// BEGIN_MSG_MAP_EX / END_MSG_MAP; kit windows (SWindow) override ProcessSwndMessage with
// SOUI_MSG_MAP_BEGIN / SOUI_MSG_MAP_END, which chains to the base class (SBaseClass). Inside both,
// the handler macros below work alike; a handler may call SetMsgHandled(FALSE) to let the message go on.
#pragma once

#include <windowsx.h>

#include "kit/types.h"

// Routes a window message through a list of if-tests, one per map entry, in the order written.
// Each entry turns the handled flag on, calls its function and returns TRUE if the flag is still
// on; a handler that clears it lets the test run on to later entries. The flag belongs to the
// object, so the outer function saves it before the entries run and restores it afterwards: a
// handler may send another message to the same window, and the inner call must not change what the
// outer entry then reads. A nonzero dwMsgMapID matches no entry.
#define BEGIN_MSG_MAP_EX(theClass)                                                                     \
 public:                                                                                               \
  BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,      \
                            DWORD dwMsgMapID = 0) override {                                           \
    BOOL bOldMsgHandled = IsMsgHandled();                                                              \
    BOOL bRet = _ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID);                \
    SetMsgHandled(bOldMsgHandled);                                                                     \
    return bRet;                                                                                       \
  }                                                                                                    \
  BOOL _ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,     \
                             DWORD dwMsgMapID) {                                                       \
    (void)hWnd; (void)uMsg; (void)wParam; (void)lParam; (void)lResult;                                 \
    if (dwMsgMapID != 0) return FALSE;

// Closes only the inner function, since the wrapper is already complete. FALSE tells the caller
// that no entry took the message, though lResult may still hold the value of a handler that
// declined it. Base classes are not tried from here: a map that needs their handlers must name
// them with CHAIN_MSG_MAP, as SHostDialog does to keep the painting and input of SHostWnd.
#define END_MSG_MAP() \
  return FALSE;       \
  }

// Notifications of child Win32 controls (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM,
// WM_CTLCOLOR*, WM_HSCROLL, WM_VSCROLL) sent back to the control that sent them, as the message plus
// OCM__BASE; see SNativeWnd::ReflectNotifications.
#ifndef OCM__BASE
#define OCM__BASE (WM_USER + 0x1c00)
#endif
// Its place in the map matters: an entry above it that takes a notification keeps it from the
// control. With WM_USER at 0x400 the offset is 0x2000, so WM_COMMAND (0x0111) comes back to the
// control as 0x2111 and cannot be mistaken for a command of the control's own children.
#define REFLECT_NOTIFICATIONS()                                                   \
  if (ReflectNotifications(uMsg, wParam, lParam, lResult)) return TRUE;

// The qualified name makes this a direct call to that class's map; an unqualified one would enter
// the most derived override again and recurse without end. Entries above the chain see the message
// first, and those below it see only what the chained class left. The map id is left out, so the
// chained map runs with its default. A chained handler that clears the handled flag does not
// disturb this map, as the chained wrapper restores it.
#define CHAIN_MSG_MAP(theChainClass)                                                   \
  if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) return TRUE;

// The same save and restore of the handled flag, for windows that have no HWND of their own. The
// handler macros work in both kinds of map because they use only uMsg, wParam, lParam, lResult and
// the flag; CHAIN_MSG_MAP also names hWnd, which is not a parameter here.
#define SOUI_MSG_MAP_BEGIN()                                                                      \
 public:                                                                                          \
  BOOL ProcessSwndMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override {   \
    BOOL bOldMsgHandled = IsMsgHandled();                                                         \
    BOOL bRet = _ProcessSwndMessage(uMsg, wParam, lParam, lResult);                               \
    SetMsgHandled(bOldMsgHandled);                                                                \
    return bRet;                                                                                  \
  }                                                                                               \
  BOOL _ProcessSwndMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {           \
    (void)uMsg; (void)wParam; (void)lParam; (void)lResult;

// What no entry took climbs one class at a time through SBaseClass, so no chain line is needed.
// SBaseClass must name the direct base: a class that merely inherits the name would get its
// parent's base and skip the parent's handlers.
#define SOUI_MSG_MAP_END() \
  return SBaseClass::ProcessSwndMessage(uMsg, wParam, lParam, lResult); \
  }

// Any message: LRESULT func(UINT uMsg, WPARAM wParam, LPARAM lParam)
#define MESSAGE_HANDLER_EX(msg, func)                 \
  if (uMsg == (msg)) {                                \
    SetMsgHandled(TRUE);                              \
    lResult = func(uMsg, wParam, lParam);             \
    if (IsMsgHandled()) return TRUE;                  \
  }

// Both ends are included, and the function tells the messages apart by uMsg. An entry for one
// message inside the range has to stand above this one, or the range takes it first.
#define MESSAGE_RANGE_HANDLER_EX(msgFirst, msgLast, func) \
  if (uMsg >= (msgFirst) && uMsg <= (msgLast)) {          \
    SetMsgHandled(TRUE);                                  \
    lResult = func(uMsg, wParam, lParam);                 \
    if (IsMsgHandled()) return TRUE;                      \
  }

// BOOL func(HWND hWndFocus, LPARAM lInitParam)
#define MSG_WM_INITDIALOG(func)                                   \
  if (uMsg == WM_INITDIALOG) {                                    \
    SetMsgHandled(TRUE);                                          \
    lResult = (LRESULT)func((HWND)wParam, lParam);                \
    if (IsMsgHandled()) return TRUE;                              \
  }

// void func()
#define MSG_WM_CLOSE(func)  \
  if (uMsg == WM_CLOSE) {   \
    SetMsgHandled(TRUE);    \
    func();                 \
    lResult = 0;            \
    if (IsMsgHandled()) return TRUE; \
  }

// Taking the message ends the search, so a class derived from SHostWnd must call
// SetMsgHandled(FALSE) in its handler for the chained OnDestroyMsg to run as well.
#define MSG_WM_DESTROY(func) \
  if (uMsg == WM_DESTROY) {  \
    SetMsgHandled(TRUE);     \
    func();                  \
    lResult = 0;             \
    if (IsMsgHandled()) return TRUE; \
  }

// void func(UINT nType, SOUI::CSize size)
#define MSG_WM_SIZE(func)                                                         \
  if (uMsg == WM_SIZE) {                                                          \
    SetMsgHandled(TRUE);                                                          \
    func((UINT)wParam, ::SOUI::CSize(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); \
    lResult = 0;                                                                  \
    if (IsMsgHandled()) return TRUE;                                              \
  }

// void func(UINT uNotifyCode, int nID, HWND wndCtl)
#define MSG_WM_COMMAND(func)                                           \
  if (uMsg == WM_COMMAND) {                                            \
    SetMsgHandled(TRUE);                                               \
    func((UINT)HIWORD(wParam), (int)LOWORD(wParam), (HWND)lParam);     \
    lResult = 0;                                                       \
    if (IsMsgHandled()) return TRUE;                                   \
  }

// void func(UINT_PTR nIDEvent)
#define MSG_WM_TIMER(func)      \
  if (uMsg == WM_TIMER) {       \
    SetMsgHandled(TRUE);        \
    func((UINT_PTR)wParam);     \
    lResult = 0;                \
    if (IsMsgHandled()) return TRUE; \
  }

// Kit windows: void func(SOUI::IRenderTarget* pRT)
#define MSG_WM_PAINT_EX(func)                      \
  if (uMsg == WM_PAINT) {                          \
    SetMsgHandled(TRUE);                           \
    func((::SOUI::IRenderTarget*)wParam);          \
    lResult = 0;                                   \
    if (IsMsgHandled()) return TRUE;               \
  }

// Kit windows: BOOL func(SOUI::IRenderTarget* pRT)
#define MSG_WM_ERASEBKGND_EX(func)                 \
  if (uMsg == WM_ERASEBKGND) {                     \
    SetMsgHandled(TRUE);                           \
    lResult = func((::SOUI::IRenderTarget*)wParam); \
    if (IsMsgHandled()) return TRUE;               \
  }

// GET_X_LPARAM and GET_Y_LPARAM keep the sign of each 16-bit half, which matters for points left
// of or above the client area: lParam 0x0014FFFB gives (-5, 20), where LOWORD would give x =
// 65531. The function is not told which message came.
#define SOUI_MOUSE_HANDLER_(msg, func)                                                     \
  if (uMsg == (msg)) {                                                                     \
    SetMsgHandled(TRUE);                                                                   \
    func((UINT)wParam, ::SOUI::CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));        \
    lResult = 0;                                                                           \
    if (IsMsgHandled()) return TRUE;                                                       \
  }
// void func(UINT nFlags, SOUI::CPoint point)
#define MSG_WM_LBUTTONDOWN(func) SOUI_MOUSE_HANDLER_(WM_LBUTTONDOWN, func)
#define MSG_WM_LBUTTONUP(func) SOUI_MOUSE_HANDLER_(WM_LBUTTONUP, func)
// In a Win32 window class with CS_DBLCLKS, the second quick press arrives as this message instead
// of WM_LBUTTONDOWN, so a control that counts presses needs both entries.
#define MSG_WM_LBUTTONDBLCLK(func) SOUI_MOUSE_HANDLER_(WM_LBUTTONDBLCLK, func)
#define MSG_WM_RBUTTONDOWN(func) SOUI_MOUSE_HANDLER_(WM_RBUTTONDOWN, func)
// In a native window, DefWindowProc makes WM_CONTEXTMENU out of this message, so a handler that
// takes it suppresses that.
#define MSG_WM_RBUTTONUP(func) SOUI_MOUSE_HANDLER_(WM_RBUTTONUP, func)
// Win32 can send this without any real movement, for example when the window under the cursor
// changes, so handlers should compare the point with the last one.
#define MSG_WM_MOUSEMOVE(func) SOUI_MOUSE_HANDLER_(WM_MOUSEMOVE, func)

// void func()
#define MSG_WM_MOUSEHOVER(func) \
  if (uMsg == WM_MOUSEHOVER) {  \
    SetMsgHandled(TRUE);        \
    func();                     \
    lResult = 0;                \
    if (IsMsgHandled()) return TRUE; \
  }
// A Win32 window gets this once for each TrackMouseEvent request, so tracking has to be asked for
// again after the mouse returns.
#define MSG_WM_MOUSELEAVE(func) \
  if (uMsg == WM_MOUSELEAVE) {  \
    SetMsgHandled(TRUE);        \
    func();                     \
    lResult = 0;                \
    if (IsMsgHandled()) return TRUE; \
  }

// void func(UINT nChar, UINT nRepCnt, UINT nFlags)
#define MSG_WM_KEYDOWN(func)                                                          \
  if (uMsg == WM_KEYDOWN) {                                                           \
    SetMsgHandled(TRUE);                                                              \
    func((UINT)wParam, (UINT)(lParam & 0xFFFF), (UINT)((lParam & 0xFFFF0000) >> 16)); \
    lResult = 0;                                                                      \
    if (IsMsgHandled()) return TRUE;                                                  \
  }
// nChar is a character here, not a virtual key code as in MSG_WM_KEYDOWN. The masks split the low
// 32 bits of lParam: 0x401E0002 gives a repeat count of 2 and flags 0x401E.
#define MSG_WM_CHAR(func)                                                             \
  if (uMsg == WM_CHAR) {                                                              \
    SetMsgHandled(TRUE);                                                              \
    func((UINT)wParam, (UINT)(lParam & 0xFFFF), (UINT)((lParam & 0xFFFF0000) >> 16)); \
    lResult = 0;                                                                      \
    if (IsMsgHandled()) return TRUE;                                                  \
  }

// Kit windows: void func(SOUI::SWND wndOld, int reason)  /  void func(SOUI::SWND wndFocus)
#define MSG_WM_SETFOCUS_EX(func)               \
  if (uMsg == WM_SETFOCUS) {                   \
    SetMsgHandled(TRUE);                       \
    func((::SOUI::SWND)wParam, (int)lParam);   \
    lResult = 0;                               \
    if (IsMsgHandled()) return TRUE;           \
  }
// For kit windows only: in a native map wParam would be an HWND, and the cast would pass it off as
// an SWND. Unlike the focus-gain entry, it hands no reason on.
#define MSG_WM_KILLFOCUS_EX(func)              \
  if (uMsg == WM_KILLFOCUS) {                  \
    SetMsgHandled(TRUE);                       \
    func((::SOUI::SWND)wParam);                \
    lResult = 0;                               \
    if (IsMsgHandled()) return TRUE;           \
  }
