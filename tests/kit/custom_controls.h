// Two classes of the kind an application adds: a rounded container that cuts its surface with a mask,
// and a button that paints its own face through a message map.
#pragma once

#include "kit/kit.h"

namespace kittest {

// The window and its children are drawn to a surface first, and OnCommitSurface copies that
// through a rounded shape. This is why children are cut at the corners as well.
class SRoundTest : public SOUI::SWindow {
  SOUI_CLASS_NAME(SOUI::SWindow, L"roundtest")
 public:
  // Asks for a surface of its own, which OnCommitSurface needs as its source.
  SRoundTest() { m_bLayeredWindow = true; }
  HRESULT SetAttribute(const SOUI::SStringW& name, const SOUI::SStringW& value, BOOL bLoading) override {
    if (name.CompareNoCase(L"cornerSize") == 0) {
      // A value that does not parse returns before AfterAttribute, so it is not counted in
      // afterCalls.
      if (!m_corner.Parse(value)) return E_INVALIDARG;
      return AfterAttribute(name, value, bLoading, S_OK);
    }
    return SOUI::SWindow::SetAttribute(name, value, bLoading);
  }
  HRESULT AfterAttribute(const SOUI::SStringW& name, const SOUI::SStringW& value, BOOL bLoading, HRESULT hr) override {
    ++afterCalls;
    return SOUI::SWindow::AfterAttribute(name, value, bLoading, hr);
  }
  void OnCommitSurface(SOUI::IRenderTarget* dst, LPCRECT rcDst, SOUI::IRenderTarget* src, LPCRECT rcSrc,
                       BYTE alpha) override {
    SOUI::CRect rc = GetClientRect();
    SOUI::SAutoRefPtr<SOUI::IRenderTarget> mask;
    if (!GetRenderFactory()->CreateRenderTarget(&mask, rc.Width(), rc.Height())) return;
    // Moves the origin so that client coordinates can be used as they are: the client's top left
    // corner lands on the mask's pixel (0, 0).
    mask->SetViewportOrg(SOUI::CPoint(-rc.left, -rc.top));
    mask->ClearRect(&rc, 0);
    SOUI::SAutoRefPtr<SOUI::IBrush> brush;
    // Only the brush's full alpha matters. Its colour is replaced by the surface's pixels below.
    GetRenderFactory()->CreateSolidColorBrush(0xFF99B3BA, &brush);
    mask->SelectObject(brush);
    int r = m_corner.toPixelSize(GetScale());
    if (r == 0) mask->FillRectangle(&rc);
    else mask->FillRoundRect(&rc, POINT{r, r});
    // From here on a drawn pixel is kept only as far as the mask already has alpha there. The
    // shape has to be filled before this, or nothing would remain.
    mask->SetXfermode(SOUI::kSrcIn_Mode);
    mask->AlphaBlend(&rc, src, &rc, 255);
    // The window's alpha is applied in this step alone; the copy into the mask used 255, so it
    // does not count twice.
    dst->AlphaBlend(rcDst, mask, &rc, alpha);
  }
  int afterCalls = 0;

 private:
  SOUI::SLayoutSize m_corner{0.f};
};

// A button whose face is its skin plus its text drawn at "textPos".
class SFaceButtonTest : public SOUI::SButton {
  SOUI_CLASS_NAME(SOUI::SButton, L"facebtn")
 public:
  HRESULT SetAttribute(const SOUI::SStringW& name, const SOUI::SStringW& value, BOOL bLoading) override {
    if (name.CompareNoCase(L"textPos") == 0) {
      // Both values are parsed before either member changes, so a bad text leaves the old position
      // whole.
      SOUI::SLayoutSize v[2];
      if (!SOUI::ParseLayoutSize2(value, v)) return E_INVALIDARG;
      m_x = v[0];
      m_y = v[1];
      return AfterAttribute(name, value, bLoading, S_FALSE);
    }
    if (name.CompareNoCase(L"drawMode") == 0) {
      if (value != L"freeDraw" && value != L"horzIconText") return E_FAIL;
      return AfterAttribute(name, value, bLoading, S_FALSE);
    }
    return SOUI::SButton::SetAttribute(name, value, bLoading);
  }
  int paints = 0;

 protected:
  void OnPaint(SOUI::IRenderTarget* rt) {
    ++paints;
    SOUI::SPainter painter;
    // BeforePaint and AfterPaint share the painter and have to enclose the drawing.
    BeforePaint(rt, painter);
    SOUI::CRect rc = GetClientRect();
    DrawButtonSkin(rt, rc);
    SOUI::SStringW text = GetWindowText();
    // The offsets are turned into pixels on each paint, so they follow a change of scale. The text
    // comes after the skin, which would cover it otherwise.
    rt->TextOut(rc.left + m_x.toPixelSize(GetScale()), rc.top + m_y.toPixelSize(GetScale()), text, text.GetLength());
    AfterPaint(rt, painter);
  }
  SOUI::SLayoutSize m_x, m_y;

  // OnPaint is reached through this map, so a paint message runs it in place of the button's own
  // painting.
  SOUI_MSG_MAP_BEGIN()
    MSG_WM_PAINT_EX(OnPaint)
  SOUI_MSG_MAP_END()
};

}  // namespace kittest
