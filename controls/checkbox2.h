// SCheckBox2 ("check2"): a check box that draws its box at the right edge of the window, centred
// vertically, and its text to the left of it. A click or the space key toggles it and fires the
// command event.
//
// Attributes: "skin" (the box by window state; default "_skin.sys.checkbox"), "focusSkin" (marks the
// box while focused; default "_skin.sys.focuscheckbox"), "checked" (true unless "0" or "false" in
// any letter case), "spacing" (gap between text and box, a layout size, default 4).
#pragma once

#include "controls/named_skin.h"

namespace SOUI {

class SCheckBox2 : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"check2")
 public:
  SCheckBox2();

  UINT OnGetDlgCode() override { return SC_WANTCHARS; }
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  void OnColorize(COLORREF cr) override;
  BOOL NeedRedrawWhenStateChange() override { return TRUE; }
  // The client rectangle left of the gap and the box (the padding is not applied).
  void GetTextRect(LPRECT rc) override;
  void OnScaleChanged(int scale) override;

  // The box at the right edge, centred vertically; the client rectangle when there is no box skin.
  CRect GetBoxRect() const;
  ISkinObj* GetBoxSkin() const { return m_box; }
  ISkinObj* GetFocusSkin() const { return m_focus; }
  const SLayoutSize& GetSpacing() const { return m_spacing; }

 protected:
  // The box skin's frame size at this window's scale (0 x 0 without a skin).
  CSize BoxSize() const;
  CSize MeasureContent(int wid, int hei) override;
  void DrawFocus(IRenderTarget* rt) override;

  void OnPaint(IRenderTarget* rt);
  void OnLButtonDblClk(UINT flags, CPoint pt);
  void OnLButtonUp(UINT flags, CPoint pt);
  void OnKeyDown(UINT ch, UINT rep, UINT flags);

  SNamedSkin m_box;
  SNamedSkin m_focus;
  SLayoutSize m_spacing{4.f};

  SOUI_MSG_MAP_BEGIN()
    MSG_WM_PAINT_EX(OnPaint)
    MSG_WM_LBUTTONDBLCLK(OnLButtonDblClk)
    MSG_WM_LBUTTONUP(OnLButtonUp)
    MSG_WM_KEYDOWN(OnKeyDown)
  SOUI_MSG_MAP_END()
};

}  // namespace SOUI
