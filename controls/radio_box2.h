// SRadioBox2 ("radio2"): a kit radio box drawn as a tab-like button. Its radio skin ("skin") fills
// the whole window: frame 2 when checked or pushed, else 1 when hovered, else 0. An icon skin may be
// drawn over it at a fixed offset from the top-left corner, by window state, and the text is moved
// right by an offset. It groups with its sibling radio boxes as the kit's radio box does, and draws no
// focus mark. Only the subclass "radioex" is registered with the kit.
//
// Attributes of its own: "iconSkin" (a skin name), "iconPos" ("x,y" in pixels, not scaled; a piece
// that is not a number keeps its old value), "textOffset" (a layout size). Each repaints when set
// after loading.
#pragma once

#include "controls/named_skin.h"

namespace SOUI {

class SRadioBox2 : public SRadioBox {
  SOUI_CLASS_NAME(SRadioBox, L"radio2")
 public:
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  // The window's text rectangle (client less padding) with its left edge moved by the text offset.
  void GetTextRect(LPRECT rc) override;
  void OnScaleChanged(int scale) override;

  ISkinObj* GetIconSkin() const { return m_icon; }
  CPoint GetIconPos() const { return m_ptIcon; }
  const SLayoutSize& GetTextOffset() const { return m_textOffset; }

 protected:
  // The radio skin's size at this window's scale, or the text's without a radio skin.
  CSize MeasureContent(int wid, int hei) override;
  void DrawFocus(IRenderTarget* rt) override {}
  void OnPaint(IRenderTarget* rt);

  SNamedSkin m_icon;
  CPoint m_ptIcon;
  SLayoutSize m_textOffset;

  SOUI_MSG_MAP_BEGIN()
    MSG_WM_PAINT_EX(OnPaint)
  SOUI_MSG_MAP_END()
};

}  // namespace SOUI
