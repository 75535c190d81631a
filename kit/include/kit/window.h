// SWindow ("window"): the kit's window object. A tree of windows lives in a host (SHostWnd); every
// rectangle is in the host's client coordinates.
//
// Attributes: "name", "id", "pos", "size", "width", "height", "offset", "float", "visible" ("show"),
// "enable", "text", "skin", "class" (a style class of the UI defaults), "colorBkgnd", "colorText",
// "colorTextHover", "colorTextPush", "colorTextDisable", "font", "align" (left|center|right),
// "valign" (top|middle|bottom), "multiLines", "dotted" (end ellipsis), "padding", "cursor",
// "focusable", "drawFocusRect", "alpha", "layeredWindow", "clipClient", "tip" (tooltip text),
// "msgTransparent" (the mouse passes through the window and its children to what lies below).
#pragma once

#include <map>
#include <vector>

#include "kit/animation.h"
#include "kit/event.h"
#include "kit/layout.h"
#include "kit/log.h"
#include "kit/msgmap.h"
#include "kit/skin.h"
#include "kit/style.h"

namespace SOUI {

class SHostWnd;

// Reasons of WM_SETFOCUS (second parameter).
enum FocusReason { FocusReasonByCode = 0, FocusReasonByMouse = 1, FocusReasonByRestore = 2 };
// OnGetDlgCode answers.
enum { SC_WANTARROWS = 0x0001, SC_WANTTAB = 0x0002, SC_WANTRETURN = 0x0004, SC_WANTCHARS = 0x0008,
       SC_WANTALLKEYS = 0xFFFF };
// GetWindow codes.
enum { GSW_FIRSTCHILD = 0, GSW_LASTCHILD, GSW_PREVSIBLING, GSW_NEXTSIBLING, GSW_PARENT };

// Font and text colour saved by BeforePaint for AfterPaint.
struct SPainter {
  IRenderObj* oldFont = nullptr;
  COLORREF oldTextColor = 0;
};

class SWindow : public SObject, public ITimelineHandler {
 public:
  typedef SObject SBaseClass;
  static const wchar_t* ClassName() { return L"window"; }
  static int GetClassType() { return Window; }
  const wchar_t* GetObjectClass() const override { return L"window"; }
  int GetObjectType() const override { return Window; }
  bool IsClass(const wchar_t* name) const override;  // "window", "IWindow", "IObject"

  SWindow();
  ~SWindow() override;

  // ---- tree
  SWindow* GetParent() const { return m_pParent; }
  SWindow* GetWindow(int code) const;
  int GetChildrenCount() const { return static_cast<int>(m_children.size()); }
  SWindow* GetChild(int index) const;
  SWindow* GetRoot() const;
  // Adds a child (the tree takes a reference) after `after`, or last when it is null.
  void InsertChild(SWindow* child, SWindow* after = nullptr);
  // Takes a child out of the tree and drops the tree's reference.
  bool DestroyChild(SWindow* child);
  void DestroyAllChildren();
  // Creates windows for the element children of the node (element name = window class) and adds
  // them; unknown classes are logged and skipped. False when nothing could be created.
  virtual BOOL CreateChildren(pugi::xml_node node);
  BOOL InitFromXml(pugi::xml_node node) override;

  SWindow* FindChildByName(const wchar_t* name, int deep = -1) const;
  SWindow* FindChildByID(int id, int deep = -1) const;
  // Typed lookup: the window must also answer IsClass(T::ClassName()); a failure is logged.
  template <class T>
  T* FindChildByName2(const wchar_t* name, int deep = -1) const {
    SWindow* w = FindChildByName(name, deep);
    if (!w || !w->IsClass(T::ClassName())) {
      SLOG_FMTW(L"FindChildByName2 Failed, no window of class %s with name of %s was found within %d levels",
                T::ClassName(), name, deep);
      return nullptr;
    }
    return static_cast<T*>(w);
  }

  // ---- identity and attributes
  int GetID() const { return m_nID; }
  void SetID(int id) { m_nID = id; }
  const SStringW& GetName() const { return m_strName; }
  void SetName(const SStringW& name) { m_strName = name; }
  SWND GetSwnd() const { return reinterpret_cast<SWND>(this); }
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  // S_OK after loading: repaint.
  HRESULT AfterAttribute(const SStringW& name, const SStringW& value, BOOL bLoading, HRESULT hr) override;
  SwndStyle& GetStyle() { return m_style; }
  const SwndStyle& GetStyle() const { return m_style; }
  ISkinObj* GetSkin() const { return m_pBgSkin; }

  // ---- state
  DWORD GetState() const { return m_dwState; }
  // Adds and removes state bits; returns the old state. Repaints when asked and the state changed.
  DWORD ModifyState(DWORD add, DWORD remove, BOOL bRepaint = FALSE);
  BOOL IsChecked() const { return (m_dwState & WndState_Check) != 0; }
  void SetCheck(BOOL checked);
  BOOL IsDisabled(BOOL bCheckParent = FALSE) const;
  BOOL IsVisible(BOOL bCheckParent = FALSE) const;
  void EnableWindow(BOOL enable, BOOL bUpdate = FALSE);
  void SetVisible(BOOL visible, BOOL bUpdate = FALSE);
  BOOL IsFocusable() const { return m_bFocusable; }
  BOOL IsFocused() const;
  void SetFocus();
  void KillFocus();
  BYTE GetAlpha() const { return m_style.m_byAlpha; }
  // Drawn through a surface of its own ("layeredWindow").
  bool IsLayeredWindow() const { return m_bLayeredWindow; }
  const SStringW& GetToolTipText() const { return m_strToolTip; }
  void SetToolTipText(const wchar_t* text);
  BOOL IsMsgTransparent() const { return m_bMsgTransparent; }
  void SetAlpha(BYTE alpha);

  // ---- text (texts from layouts are translated; texts set in code are shown as given)
  SStringW GetWindowText(BOOL bRawText = FALSE) const;
  void SetWindowText(const wchar_t* text);
  // The text translated in the host's translation context.
  SStringW tr(const SStringW& text) const;

  // ---- geometry and layout
  CRect GetWindowRect() const { return m_rcWindow; }
  void GetWindowRect(LPRECT rc) const { *rc = m_rcWindow; }
  CRect GetClientRect() const { return m_rcWindow; }
  void GetClientRect(LPRECT rc) const { *rc = m_rcWindow; }
  // Client rectangle less padding.
  virtual void GetTextRect(LPRECT rc);
  // Places the window and stops laying it out ("float"); the children are laid out again.
  void Move(LPCRECT rc);
  void Move(int x, int y, int cx = -1, int cy = -1);
  // Natural size: content plus padding, or the "width"/"height" given. wid/hei: room (-1 unknown).
  virtual CSize GetDesiredSize(int wid, int hei);
  SPosLayout& GetLayoutParam() { return m_layout; }
  BOOL IsFloat() const { return m_bFloat; }
  // Marks the layout of this window's parent stale; the host lays out again before the next paint.
  void RequestRelayout(SWND hSource = 0, BOOL bSourceResizable = TRUE);
  // Lays out the children now when the layout is stale.
  void UpdateLayout();
  int GetScale() const;
  // The scale changed: skins are fetched for the new one; called for every window of the tree.
  virtual void OnScaleChanged(int scale);

  // ---- painting
  // Asks the host to paint the window (or a part of it, in host client coordinates) again.
  void Invalidate();
  void InvalidateRect(LPCRECT rc);
  // Where the window draws: its rectangle moved by the animations of it and its parents.
  CRect GetDrawnRect() const;
  // Paints the window and its children into the target.
  void DrawTree(IRenderTarget* rt);
  // Layered windows ("layeredWindow", or alpha below 255) are drawn into a surface of their own and
  // handed here; the default blends the source rectangle into the destination at the alpha.
  virtual void OnCommitSurface(IRenderTarget* dst, LPCRECT rcDst, IRenderTarget* src, LPCRECT rcSrc, BYTE alpha);
  virtual BOOL NeedRedrawWhenStateChange() { return TRUE; }
  // Colorizes this window and its descendants (0: their own colours again; see kit/colorize.h).
  void DoColorize(COLORREF cr);
  COLORREF GetColorize() const { return m_crColorize; }
  // The colorize colour changed: the default fetches the window's skins again (they come colorized).
  virtual void OnColorize(COLORREF cr);

  // ---- events and messages
  SEventSet* GetEventSet() { return &m_evtSet; }
  int SubscribeEvent(int eventId, EventHandler handler) { return m_evtSet.subscribeEvent(eventId, std::move(handler)); }
  // Subscribers first; then, while it bubbles, the host's event handler. TRUE when anyone handled it.
  BOOL FireEvent(EventArgs* evt);
  BOOL FireCommand();
  LRESULT SSendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0, BOOL* pbMsgHandled = nullptr);
  // Sends the message to this window and all its descendants.
  void SDispatchMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0);
  virtual BOOL ProcessSwndMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
  void SetMsgHandled(BOOL handled) { m_bMsgHandled = handled; }
  BOOL IsMsgHandled() const { return m_bMsgHandled; }
  virtual UINT OnGetDlgCode() { return 0; }
  // An accelerator of this window was pressed; TRUE when it acted.
  virtual bool OnAcceleratorPressed() { return false; }
  virtual void OnStateChanging(DWORD oldState, DWORD newState) {}
  // Fires EventSwndStateChanged; classes that override it call it first.
  virtual void OnStateChanged(DWORD oldState, DWORD newState);
  // Whether this window forms a group with its siblings of its kind (radio boxes do).
  virtual BOOL IsSiblingsAutoGroupped() { return FALSE; }
  // The checked window of this window's group among its siblings, or null (none, or no group).
  virtual SWindow* GetSelectedSiblingInGroup() { return nullptr; }

  // ---- animation
  // Runs the animation on this window (the window takes a reference), firing 8111 when it starts and
  // 8112 when it stops.
  void StartAnimation(IAnimation* ani);
  void ClearAnimation();
  IAnimation* GetAnimation() const { return m_pAnimation; }
  void OnNextFrame() override;

  // ---- host
  SHostWnd* GetContainer() const { return m_pContainer; }
  HWND GetHostHwnd() const;
  IRenderFactory* GetRenderFactory() const;
  void SetContainer(SHostWnd* host);  // for this window and all its descendants

 protected:
  // Default handlers (derived maps call them to pass a message on).
  void OnPaint(IRenderTarget* rt);
  BOOL OnEraseBkgnd(IRenderTarget* rt);
  // Fills the background colour only, for classes that draw their skin themselves.
  BOOL OnEraseBkgndColor(IRenderTarget* rt);
  void OnLButtonDown(UINT flags, CPoint pt);
  void OnLButtonUp(UINT flags, CPoint pt);
  void OnMouseHover();
  void OnMouseLeave();
  void OnSetFocus(SWND wndOld, int reason);
  void OnKillFocus(SWND wndFocus);

  // Paint steps: font and text colour of the current state, and their restoration.
  void BeforePaint(IRenderTarget* rt, SPainter& painter);
  void AfterPaint(IRenderTarget* rt, SPainter& painter);
  virtual void DrawText(IRenderTarget* rt, const wchar_t* text, int len, LPRECT rc, UINT format);
  virtual void DrawFocus(IRenderTarget* rt);
  // Text measurement of the natural size (no padding); the skin's size when there is no text.
  virtual CSize MeasureContent(int wid, int hei);
  // Measures text with this window's normal-state font at its scale.
  CSize MeasureText(const SStringW& text, int maxWidth, UINT format) const;
  // State index of the style and skins: 3 disabled, 2 pushed or checked, 1 hover, 0 normal.
  int StateIndex() const;
  // Sets m_rcWindow from the layout and lays out the children.
  void OnRelayout(const CRect& rc);
  // Attaches the accelerator of this window to the host (windows with "accel" do).
  virtual void OnContainerChanged(SHostWnd* oldHost, SHostWnd* newHost) {}
  // A skin by name at this window's scale (null and one log line when unknown).
  ISkinObj* LookupSkin(const SStringW& name) const;
  // Whether the window needs the host's frame clock (a running animation; classes add their own).
  virtual bool WantsFrames() const;
  // Registers with the host's frame clock or leaves it, as WantsFrames says.
  void UpdateTimeline();

  SWindow* m_pParent = nullptr;
  SHostWnd* m_pContainer = nullptr;
  std::vector<SAutoRefPtr<SWindow>> m_children;
  SStringW m_strName;
  int m_nID = 0;
  DWORD m_dwState = WndState_Normal;
  bool m_bVisible = true;
  bool m_bFocusable = false;
  bool m_bFloat = false;
  bool m_bLayeredWindow = false;
  bool m_bClipClient = false;
  bool m_bLayoutDirty = true;
  BOOL m_bMsgHandled = FALSE;
  CRect m_rcWindow;
  SPosLayout m_layout;
  SwndStyle m_style;
  SAutoRefPtr<ISkinObj> m_pBgSkin;
  SStringW m_strSkinName;
  struct {
    SStringW raw;
    SStringW shown;
    bool autoTranslate = false;
  } m_text;
  SEventSet m_evtSet;
  SAutoRefPtr<IAnimation> m_pAnimation;
  bool m_bAniStarted = false;
  SAutoRefPtr<IRenderTarget> m_pLayer;  // the surface of a layered window, kept between frames
  COLORREF m_crColorize = 0;
  SStringW m_strToolTip;
  bool m_bMsgTransparent = false;
  mutable std::map<SStringW, SAutoRefPtr<ISkinObj>> m_colorizedSkins;

 private:
  void PaintSelfAndChildren(IRenderTarget* rt);
  CPoint GetAnimationOffset() const;
  // Makes the layered window's surface ready (cleared); false when it cannot be made.
  bool PrepareLayer();
  void ApplyClassAttributes(const SStringW& className, BOOL bLoading);
  friend void LayoutChildren(SWindow* parent);
};

}  // namespace SOUI
