// SHostWnd: a top-level window of class "SOUIHOST" that holds a tree of kit windows built from a
// layout ("LAYOUT:name"), paints it with the render factory and feeds it mouse and key input. Without
// a Win32 window it can also build and render its tree off-screen.
//
// Layout document: <SOUI attributes...><root attributes...>windows...</root></SOUI>. Attributes of
// <SOUI>: "title", "bigIcon" / "smallIcon" ("NAME:size"), "width", "height", "margin" (resize
// border when "resizable"), "resizable", "minSize" "w,h", "wndType" ("appMain" ends SApplication::Run
// when destroyed), "toolWindow", "translucent" (per-pixel alpha layered window), "trCtx" (translation
// context).
#pragma once

#include <map>
#include <vector>

#include "kit/colorize.h"
#include "kit/nativewnd.h"
#include "kit/tooltip.h"
#include "kit/window.h"

namespace SOUI {

// The painter of a host's non-client frame. The kit's hosts draw their frame inside the client
// area, so its tree stays empty; it keeps the host's colorize colour like the host's root.
class SNcPainter {
 public:
  SNcPainter();
  SWindow* GetRoot() const { return m_root; }

 private:
  SAutoRefPtr<SWindow> m_root;
};

class SHostWnd : public SNativeWnd {
  SOUI_CLASS_NAME(SNativeWnd, L"SHostWnd")
 public:
  explicit SHostWnd(const wchar_t* layoutResId = nullptr);
  // A window still alive here is destroyed with only this class's handlers: release the last
  // reference (or destroy the window) first when a subclass handles WM_DESTROY.
  ~SHostWnd() override;

  // Creates the window and its tree; a size of 0 takes the layout's width and height.
  HWND Create(HWND hWndParent, int x = 0, int y = 0, int cx = 0, int cy = 0);
  HWND Create(HWND hWndParent, DWORD style, DWORD exStyle, int x, int y, int cx, int cy);
  // Applies the host attributes of a <SOUI> node and builds its <root>'s windows (replacing any tree).
  BOOL InitFromXml(pugi::xml_node xmlSoui) override;
  // Builds the layout's tree without a Win32 window (off-screen use).
  BOOL LoadLayout();
  // Lays out and paints the tree into a new target of the host's size (one reference handed over).
  BOOL RenderOffscreen(IRenderTarget** out);

  SWindow* GetRoot() { return m_pRoot; }
  SWindow* FindChildByName(const wchar_t* name, int deep = -1) { return m_pRoot->FindChildByName(name, deep); }
  SWindow* FindChildByID(int id, int deep = -1) { return m_pRoot->FindChildByID(id, deep); }
  template <class T>
  T* FindChildByName2(const wchar_t* name, int deep = -1) { return m_pRoot->FindChildByName2<T>(name, deep); }

  int GetScale() const { return m_nScale; }
  // Colorizes the tree and the non-client painter's (0: their own colours); UM_SETCOLORIZE does it too.
  void SetColorize(COLORREF cr);
  SNcPainter* GetNcPainter() { return &m_ncPainter; }
  // Changes the scale: every window is told, the tree is laid out again and the window is moved to
  // the target rectangle (when given; else it keeps its place and takes its size at scale 100
  // times the new scale).
  void SetScale(int scale, LPCRECT rcTarget = nullptr);
  const SStringW& GetTranslatorContext() const { return m_strTrCtx; }
  CSize GetHostSize() const { return m_szHost; }
  // Resizes an off-screen host (a real window follows its Win32 size).
  void SetHostSize(CSize sz);

  // ---- services for the windows of the tree
  // The host's event handler: sees every event that bubbles up from the tree.
  virtual BOOL _HandleEvent(EventArgs* evt) { return FALSE; }
  // Runs the event handler; while it runs, GetCurrentEvent gives the event (a handler called by
  // EVENT_NAME_COMMAND can set its bubbleUp again to let later entries see it).
  BOOL OnFireEvent(EventArgs* evt);
  EventArgs* GetCurrentEvent() const { return m_pCurEvent; }
  // The whole picture, or a part (client coordinates), is to be painted again; the host renders
  // what was asked since the last frame, once, when its thread's loop gets to it.
  void InvalidateHost();
  void InvalidateHostRect(const CRect& rc);
  void MarkLayoutDirty();
  SWindow* GetFocus() const { return m_pFocus; }
  void SetFocusWnd(SWindow* w, int reason = FocusReasonByCode);
  SWindow* GetHover() const { return m_pHover; }
  void RegisterTimelineHandler(ITimelineHandler* h);
  void UnregisterTimelineHandler(ITimelineHandler* h);
  void RegisterAccel(DWORD accel, SWindow* target);
  void UnregisterAccel(DWORD accel, SWindow* target);
  // A window leaves the tree: drop every pointer the host keeps to it.
  void OnWindowDetached(SWindow* w);
  // A window's tooltip text changed.
  void OnToolTipChanged(SWindow* w);
  // The system tooltip window, once a tip was shown (null before).
  HWND GetToolTipHwnd() const { return m_toolTip.GetHwnd(); }

  BEGIN_MSG_MAP_EX(SHostWnd)
    MESSAGE_HANDLER_EX(WM_CREATE, OnCreateMsg)
    MESSAGE_HANDLER_EX(WM_SIZE, OnSize)
    MESSAGE_HANDLER_EX(WM_PAINT, OnPaintMsg)
    MESSAGE_HANDLER_EX(WM_ERASEBKGND, OnEraseBkgndMsg)
    MESSAGE_HANDLER_EX(WM_SHOWWINDOW, OnShowWindowMsg)
    MESSAGE_HANDLER_EX(WM_ACTIVATE, OnActivateMsg)
    MESSAGE_HANDLER_EX(kActivateOwnedPopup, OnActivateOwnedPopup)
    MESSAGE_HANDLER_EX(WM_MOUSEMOVE, OnMouseMsg)
    MESSAGE_HANDLER_EX(WM_LBUTTONDOWN, OnMouseMsg)
    MESSAGE_HANDLER_EX(WM_LBUTTONUP, OnMouseMsg)
    MESSAGE_HANDLER_EX(WM_LBUTTONDBLCLK, OnMouseMsg)
    MESSAGE_HANDLER_EX(WM_RBUTTONDOWN, OnMouseMsg)
    MESSAGE_HANDLER_EX(WM_RBUTTONUP, OnMouseMsg)
    MESSAGE_HANDLER_EX(WM_MOUSELEAVE, OnMouseLeaveMsg)
    MESSAGE_HANDLER_EX(WM_MOUSEWHEEL, OnMouseWheelMsg)
    MESSAGE_HANDLER_EX(WM_CAPTURECHANGED, OnCaptureChanged)
    MESSAGE_HANDLER_EX(WM_SETCURSOR, OnSetCursor)
    MESSAGE_HANDLER_EX(WM_NCHITTEST, OnNcHitTest)
    MESSAGE_HANDLER_EX(WM_KEYDOWN, OnKeyMsg)
    MESSAGE_HANDLER_EX(WM_KEYUP, OnKeyMsg)
    MESSAGE_HANDLER_EX(WM_CHAR, OnKeyMsg)
    MESSAGE_HANDLER_EX(WM_SYSKEYDOWN, OnKeyMsg)
    MESSAGE_HANDLER_EX(WM_SYSKEYUP, OnKeyMsg)
    MESSAGE_HANDLER_EX(WM_SYSCHAR, OnKeyMsg)
    MESSAGE_HANDLER_EX(WM_SETFOCUS, OnSetFocusMsg)
    MESSAGE_HANDLER_EX(WM_KILLFOCUS, OnKillFocusMsg)
    MESSAGE_HANDLER_EX(WM_TIMER, OnTimerMsg)
    MESSAGE_HANDLER_EX(WM_GETMINMAXINFO, OnGetMinMaxInfo)
    MESSAGE_HANDLER_EX(WM_DESTROY, OnDestroyMsg)
    MESSAGE_HANDLER_EX(UM_SETCOLORIZE, OnSetColorizeMsg)
    if (uMsg == UpdateMessage()) { OnUpdate(); lResult = 0; return TRUE; }
  END_MSG_MAP()

 protected:
  // Everything not handled by a map goes to DefWindowProc.
  LRESULT OnCreateMsg(UINT, WPARAM, LPARAM);
  LRESULT OnSize(UINT, WPARAM, LPARAM);
  LRESULT OnPaintMsg(UINT, WPARAM, LPARAM);
  LRESULT OnEraseBkgndMsg(UINT, WPARAM, LPARAM) { return 1; }
  LRESULT OnShowWindowMsg(UINT, WPARAM wParam, LPARAM);
  // A window disabled under a modal popup of its own (a dialog's owner) can still be made active:
  // Wine does so when the foreground comes back to this thread from a window of another thread
  // that closed, after the popup opened. Left so, it stays over its popup for the mouse and eats
  // the clicks meant for the popup; the activation is handed on to the popup (posted, so that it
  // happens after the activation in progress).
  LRESULT OnActivateMsg(UINT, WPARAM wParam, LPARAM);
  LRESULT OnActivateOwnedPopup(UINT, WPARAM, LPARAM);
  static constexpr UINT kActivateOwnedPopup = 11978;
  LRESULT OnMouseMsg(UINT, WPARAM, LPARAM);
  LRESULT OnMouseLeaveMsg(UINT, WPARAM, LPARAM);
  // The wheel goes to the window under the cursor, then up its parents until one handles it; the
  // point it carries is turned into client coordinates.
  LRESULT OnMouseWheelMsg(UINT, WPARAM, LPARAM);
  LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM);
  LRESULT OnSetCursor(UINT, WPARAM, LPARAM);
  LRESULT OnNcHitTest(UINT, WPARAM, LPARAM);
  LRESULT OnKeyMsg(UINT, WPARAM, LPARAM);
  LRESULT OnSetFocusMsg(UINT, WPARAM, LPARAM);
  LRESULT OnKillFocusMsg(UINT, WPARAM, LPARAM);
  LRESULT OnTimerMsg(UINT, WPARAM, LPARAM);
  LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM);
  LRESULT OnDestroyMsg(UINT, WPARAM, LPARAM);
  LRESULT OnSetColorizeMsg(UINT, WPARAM wParam, LPARAM) {
    SetColorize(static_cast<COLORREF>(wParam));
    return 0;
  }
  void OnUpdate();
  static UINT UpdateMessage();
  // A first key press that neither the focused window nor an accelerator took; TRUE when used.
  virtual BOOL OnUnhandledKey(UINT vk) { return FALSE; }
  // Fires the command of the visible, enabled window with that id; FALSE when there is none.
  BOOL ClickDefaultButton(int id);

  // Paints the part of the tree into the kept back buffer (all of it for a new buffer); false when
  // the whole buffer was painted or nothing could be. Present shows the part of the buffer.
  bool Render(CRect dirty);
  void Present(const CRect& dirty);
  // True when the root's own background colour paints every pixel of `rc` opaquely, so that what
  // the back buffer held there needs no clearing first.
  bool RootPaintsOpaque(const CRect& rc) const;
  // Renders what was invalidated; returns the part painted.
  CRect RenderPending();
  void ScheduleUpdate();
  void UpdateHover(CPoint pt);
  SWindow* SwndFromPoint(SWindow* w, CPoint pt) const;

  // The host's size at scale 100, from the last size it was given.
  void RememberBaseSize(CSize sz);

  // Drops the tree's windows and the host's pointers into them (the root stays).
  void ClearTree();

  SStringW m_strLayout;
  SAutoRefPtr<SWindow> m_pRoot;
  SNcPainter m_ncPainter;
  double m_baseSize[2] = {0, 0};
  bool m_bScaling = false;
  int m_nScale = 100;
  CSize m_szHost;
  SStringW m_strTrCtx;
  bool m_bTranslucent = false;
  bool m_bAppMain = false;
  bool m_bResizable = false;
  bool m_bUpdatePending = false;
  bool m_bDirtyAll = false;
  CRect m_rcDirty;
  SLayoutSize m_margin[4];
  SLayoutSize m_minSize[2];
  HICON m_hIconBig = nullptr, m_hIconSmall = nullptr;
  SAutoRefPtr<IRenderTarget> m_pCache;
  SAutoRefPtr<SWindow> m_pHover, m_pCapture, m_pFocus;
  bool m_bTrackingLeave = false;
  std::vector<ITimelineHandler*> m_timeline;
  bool m_bTimerOn = false;
  std::multimap<DWORD, SWindow*> m_accels;
  EventArgs* m_pCurEvent = nullptr;
  SToolTip m_toolTip;
};

// SHostDialog: a host window run modally. DoModal creates the window (owned by and disabling the
// owner; a window made before the run keeps its owner), sends WM_INITDIALOG, shows it and runs a nested message loop until EndDialog; then it
// destroys the window and returns the result. WM_CLOSE ends it with IDCANCEL, a command from a
// control with id IDOK or IDCANCEL with that id. A run also ends, with IDCANCEL when no result was
// set, when its window is destroyed or a WM_QUIT arrives (the quit is posted again for the outer loop).
class SHostDialog : public SHostWnd {
  SOUI_CLASS_NAME(SHostWnd, L"SHostDialog")
 public:
  explicit SHostDialog(const wchar_t* layoutResId = nullptr);
  ~SHostDialog() override;
  virtual INT_PTR DoModal(HWND hWndOwner = nullptr);
  // Stores the result and ends the modal loop at once (also from a message sent by another thread);
  // ignored outside a modal loop or once a result is set.
  virtual void EndDialog(INT_PTR result);
  // The loop that runs this window: the modal loop during a run, else the thread's own loop.
  virtual SMessageLoop* GetMsgLoop();
  void OnFinalMessage(HWND hWnd) override;

  BEGIN_MSG_MAP_EX(SHostDialog)
    MSG_WM_CLOSE(OnCancel)
    CHAIN_MSG_MAP(SHostWnd)
  END_MSG_MAP()

  EVENT_MAP_BEGIN()
    EVENT_ID_COMMAND(IDOK, OnOK)
    EVENT_ID_COMMAND(IDCANCEL, OnCancel)
    CHAIN_EVENT_MAP(SHostWnd)
  EVENT_MAP_END()

 protected:
  void OnOK() { EndDialog(IDOK); }
  void OnCancel() { EndDialog(IDCANCEL); }
  static constexpr INT_PTR kNoResult = static_cast<INT_PTR>(0xCCCCCCCC);
  INT_PTR m_nRetCode = kNoResult;  // set once, at construction, to "no result"
  SMessageLoop* m_pModalLoop = nullptr;  // exists only during DoModal
  // Esc clicks the button with id IDCANCEL, Enter the one with id IDOK.
  BOOL OnUnhandledKey(UINT vk) override;
};

}  // namespace SOUI
