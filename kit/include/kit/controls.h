// The standard controls: "img", "button", "imgbtn", "text", "progress", "caption", "check",
// "tabctrl" with its "page" children.
#pragma once

#include "kit/window.h"

namespace SOUI {

// "img": draws one frame ("iconIndex", default 0) of its skin over the whole window.
class SImageWnd : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"img")
 public:
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  void SetIcon(int frame);
  int GetIcon() const { return m_nFrame; }

 protected:
  void OnPaint(IRenderTarget* rt);
  int m_nFrame = 0;

  SOUI_MSG_MAP_BEGIN()
    MSG_WM_ERASEBKGND_EX(OnEraseBkgndColor)
    MSG_WM_PAINT_EX(OnPaint)
  SOUI_MSG_MAP_END()
};

// "button": a push button. Its skin is drawn by state; "animate" "1" fades the hover frame in and
// out; "accel" names a key ("Esc", "Enter", "Space", "F1".."F12", a letter or digit, with "Ctrl+",
// "Alt+", "Shift+") that clicks it. A click, the space key and the accelerator fire the command event.
class SButton : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"button")
 public:
  SButton();
  ~SButton() override;
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  bool OnAcceleratorPressed() override;
  void OnStateChanged(DWORD oldState, DWORD newState) override;
  void OnNextFrame() override;
  bool WantsFrames() const override;
  // Accelerator key as a word: virtual key in the low byte, modifiers above (see ParseAccel).
  DWORD GetAccel() const { return m_dwAccel; }

 protected:
  // Draws the skin by state, cross-fading normal and hover frames while the hover animation runs.
  void DrawButtonSkin(IRenderTarget* rt, const CRect& rc);
  // The hover fade's progress 0-255, or -1 when no fade runs.
  int GetHoverFadeAlpha() const { return m_bFading ? m_byFadeAlpha : -1; }
  void OnPaint(IRenderTarget* rt);
  void OnKeyDown(UINT ch, UINT rep, UINT flags);
  CSize MeasureContent(int wid, int hei) override;
  void OnContainerChanged(SHostWnd* oldHost, SHostWnd* newHost) override;

  DWORD m_dwAccel = 0;
  bool m_bAnimate = false;
  bool m_bFading = false;
  BYTE m_byFadeAlpha = 0;
  ULONGLONG m_fadeStart = 0;

  SOUI_MSG_MAP_BEGIN()
    MSG_WM_ERASEBKGND_EX(OnEraseBkgndColor)
    MSG_WM_PAINT_EX(OnPaint)
    MSG_WM_KEYDOWN(OnKeyDown)
  SOUI_MSG_MAP_END()
};

// "imgbtn": a button that is only its skin.
class SImageButton : public SButton {
  SOUI_CLASS_NAME(SButton, L"imgbtn")
};

// "text": static text (see SWindow's text attributes).
class SStatic : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"text")
};

// "progress": "bkgndSkin" over the whole bar, "posSkin" over the part min..value; "min", "max",
// "value"; "vertical" fills from the bottom.
class SProgress : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"progress")
 public:
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  // The value is kept within the range.
  BOOL SetValue(int value);
  int GetValue() const { return m_nValue; }
  void SetRange(int min, int max);
  void GetRange(int* min, int* max) const;
  void OnScaleChanged(int scale) override;

 protected:
  void OnPaint(IRenderTarget* rt);
  CSize MeasureContent(int wid, int hei) override;
  SAutoRefPtr<ISkinObj> m_pSkinBg, m_pSkinPos;
  SStringW m_strSkinBg, m_strSkinPos;
  int m_nMin = 0, m_nMax = 100, m_nValue = 0;
  bool m_bVertical = false;

  SOUI_MSG_MAP_BEGIN()
    MSG_WM_PAINT_EX(OnPaint)
  SOUI_MSG_MAP_END()
};

// "caption": dragging it with the left button moves the host window.
class SCaption : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"caption")
 protected:
  void OnLButtonDown(UINT flags, CPoint pt);
  void OnLButtonUp(UINT flags, CPoint pt);
  void OnMouseMove(UINT flags, CPoint pt);
  bool m_bDragging = false;
  CPoint m_ptStart;   // screen position of the press
  CRect m_rcStart;    // host window rectangle at the press

  SOUI_MSG_MAP_BEGIN()
    MSG_WM_LBUTTONDOWN(OnLButtonDown)
    MSG_WM_LBUTTONUP(OnLButtonUp)
    MSG_WM_MOUSEMOVE(OnMouseMove)
  SOUI_MSG_MAP_END()
};

// "check": a box ("skin", default "_skin.sys.checkbox": eight frames, normal, hover, pushed, disabled,
// then the same checked; a two-frame skin is unchecked, checked) at the left, vertically centred, and
// the text 4dp after it; "focusSkin" (default
// "_skin.sys.focuscheckbox") marks the box while focused; "checked". A click or the space key toggles
// it and fires the command event.
class SCheckBox : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"check")
 public:
  SCheckBox();
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  void GetTextRect(LPRECT rc) override;
  void OnScaleChanged(int scale) override;
  ISkinObj* GetFocusSkin() const { return m_pFocusSkin; }

 protected:
  // The box's rectangle and its size at this window's scale.
  CRect GetCheckRect();
  CSize BoxSize() const;
  int BoxFrame() const;
  void OnPaint(IRenderTarget* rt);
  void OnLButtonUp(UINT flags, CPoint pt);
  void OnLButtonDblClk(UINT flags, CPoint pt);
  void OnKeyDown(UINT ch, UINT rep, UINT flags);
  void DrawFocus(IRenderTarget* rt) override;
  CSize MeasureContent(int wid, int hei) override;

  SAutoRefPtr<ISkinObj> m_pFocusSkin;
  SStringW m_strFocusSkin;

  SOUI_MSG_MAP_BEGIN()
    MSG_WM_ERASEBKGND_EX(OnEraseBkgndColor)
    MSG_WM_PAINT_EX(OnPaint)
    MSG_WM_LBUTTONUP(OnLButtonUp)
    MSG_WM_LBUTTONDBLCLK(OnLButtonDblClk)
    MSG_WM_KEYDOWN(OnKeyDown)
  SOUI_MSG_MAP_END()
};

// "page": one page of a tab control.
class STabPage : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"page")
};

// "tabctrl": shows one of its "page" children ("curSel", default 0); the pages fill it.
class STabCtrl : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"tabctrl")
 public:
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  BOOL CreateChildren(pugi::xml_node node) override;
  int GetItemCount() const;
  STabPage* GetItem(int index) const;
  // Shows page `index` and hides the others; false when there is no such page.
  BOOL SetCurSel(int index);
  int GetCurSel() const { return m_nCurSel; }

 protected:
  int m_nCurSel = 0;
};

// Accelerator text to a key word (virtual key | FSHIFT/FCONTROL/FALT << 8); 0 when malformed.
DWORD ParseAccel(const SStringW& text);

}  // namespace SOUI
