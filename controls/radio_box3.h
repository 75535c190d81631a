// SRadioBox3 ("radio3"): a radio box of its own on the kit window, with the mark placed by
// alignment. Its group is its siblings of class "radio3" only: checking one unchecks the checked one
// of them without firing that one's events. A click or gaining the focus (other than when the host
// window gets it back) checks it; nothing unchecks it but a sibling or SetCheck. The class is not
// registered with the kit; code creates it.
//
// Attributes: "skin" (the mark by window state; default "_skin.sys.radio"), "focusSkin" (drawn in
// the mark's place while focused when "drawFocusRect" is on; default "_skin.sys.focusradio"),
// "checked" (false only for "0"; a layout's value fires no events), "iconAlign" ("left", "center",
// "right"), "iconValign" ("top", "middle", "bottom"), "sep" (gap between mark and text, layout size,
// default 4).
//
// The mark is a square of the skin's frame height, placed as if it were as wide as the frame; the
// text takes the client rectangle less the mark's frame and the gap on the mark's side.
#pragma once

#include "controls/named_skin.h"

namespace SOUI {

class SRadioBox3 : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"radio3")
 public:
  enum IconAlign { AlignLeft = 0, AlignCenter = 0x100, AlignRight = 0x200 };
  enum IconValign { AlignTop = 0, AlignMiddle = 0x1000, AlignBottom = 0x2000 };

  SRadioBox3();
  UINT OnGetDlgCode() override { return 0; }
  BOOL IsSiblingsAutoGroupped() override { return TRUE; }
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  void OnColorize(COLORREF cr) override;
  // The first window of the parent's children (from the first) that is a checked "radio3".
  SWindow* GetSelectedSiblingInGroup() override;
  BOOL NeedRedrawWhenStateChange() override { return TRUE; }
  void GetTextRect(LPRECT rc) override;
  void OnScaleChanged(int scale) override;

  CRect GetMarkRect() const;
  ISkinObj* GetMarkSkin() const { return m_mark; }
  ISkinObj* GetFocusSkin() const { return m_focus; }
  int GetIconAlign() const { return m_nIconAlign; }
  int GetIconValign() const { return m_nIconValign; }
  const SLayoutSize& GetSep() const { return m_sep; }

 protected:
  void OnStateChanging(DWORD oldState, DWORD newState) override;
  CSize MeasureContent(int wid, int hei) override;
  void DrawFocus(IRenderTarget* rt) override;

  void OnPaint(IRenderTarget* rt);
  void OnLButtonUp(UINT flags, CPoint pt);
  void OnSetFocus(SWND wndOld, int reason);

  // SetCheck with the window's events muted (as they were before afterwards).
  static void SetCheckQuietly(SWindow* w, BOOL checked);

  SNamedSkin m_mark;
  SNamedSkin m_focus;
  int m_nIconAlign = AlignLeft;
  int m_nIconValign = AlignMiddle;
  SLayoutSize m_sep{4.f};

  SOUI_MSG_MAP_BEGIN()
    MSG_WM_PAINT_EX(OnPaint)
    MSG_WM_LBUTTONUP(OnLButtonUp)
    MSG_WM_SETFOCUS_EX(OnSetFocus)
  SOUI_MSG_MAP_END()
};

}  // namespace SOUI
