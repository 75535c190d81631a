// SButtonEx ("buttonex"): a push button whose face is an icon and its text, side by side, stacked or
// each at its own position, both moved by a small offset while the button is pressed or checked.
// Everything but the face (click, accelerator, hover fade of the background skin, command event) is
// the kit button's.
//
// Attributes: "pushOffset" "x,y", "icon" (skin name), "iconIndex" (frame; -1: the frame of the
// state), "drawMode" ("freeDraw", "vertIconText", "vertTextIcon", "horzIconText", "horzTextIcon"),
// "sepSize" (gap between icon and text), "iconPos" "x,y" and "textPos" "x,y" (freeDraw positions in
// the content rectangle). Names in any letter case; draw modes exactly as written.
#pragma once

#include "controls/named_skin.h"

namespace SOUI {

class SButtonEx : public SButton {
  SOUI_CLASS_NAME(SButton, L"buttonex")
 public:
  enum DrawMode { FreeDraw = 0, VertIconText = 1, VertTextIcon = 2, HorzIconText = 3, HorzTextIcon = 4 };

  SButtonEx();
  ~SButtonEx() override;

  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  void OnScaleChanged(int scale) override;

  // Draws the icon handle (at `size` in the default unit) instead of the icon skin. The button owns
  // the handle it holds and destroys it with itself; the previous handle goes back to the caller,
  // who then owns it.
  HICON SetIconHandle(HICON icon, int size);
  void SetIconShown(bool shown);
  // Icon size in pixels: the handle's size, else the icon skin's frame at this window's scale, else 0.
  CSize CalcIconSize() const;
  // Icon, text and gap as the draw mode places them, plus the padding.
  CSize CalcContentSize(IRenderTarget* rt) const;
  // The same, measured with the window's font in a target of its own.
  virtual CSize QueryContentSize();

  DrawMode GetDrawMode() const { return m_drawMode; }
  int GetIconIndex() const { return m_iconIndex; }
  ISkinObj* GetIconSkin() const { return m_icon; }
  // Offsets and positions in pixels at this window's scale.
  CPoint GetPushOffset() const { return ToPixels(m_pushOffset); }
  CPoint GetIconPos() const { return ToPixels(m_iconPos); }
  CPoint GetTextPos() const { return ToPixels(m_textPos); }
  int GetSepSize() const { return m_sepSize.toPixelSize(GetScale()); }

 protected:
  void OnPaint(IRenderTarget* rt);
  // Draws the icon (handle, else skin frame) into rc; nothing while the icon is hidden.
  void DrawIconPart(IRenderTarget* rt, const CRect& rc);
  CSize TextExtent(IRenderTarget* rt) const;
  CPoint ToPixels(const SLayoutSize (&point)[2]) const {
    return CPoint(point[0].toPixelSize(GetScale()), point[1].toPixelSize(GetScale()));
  }

  HICON m_hIcon = nullptr;
  SLayoutSize m_iconSize{32.f};
  SNamedSkin m_icon;
  int m_iconIndex = 0;
  SLayoutSize m_iconPos[2];
  SLayoutSize m_textPos[2];
  SLayoutSize m_pushOffset[2] = {SLayoutSize(2.f), SLayoutSize(2.f)};
  SLayoutSize m_sepSize{5.f};
  DrawMode m_drawMode = HorzIconText;
  bool m_bIconShown = true;

  SOUI_MSG_MAP_BEGIN()
    MSG_WM_PAINT_EX(OnPaint)
  SOUI_MSG_MAP_END()
};

}  // namespace SOUI
