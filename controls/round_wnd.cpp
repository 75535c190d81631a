// SRoundWnd: the surface is kept only where a rounded mask is opaque.
#include "controls/round_wnd.h"

namespace SOUI {

SRoundWnd::SRoundWnd() { m_bLayeredWindow = true; }

HRESULT SRoundWnd::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name.CompareNoCase(L"cornerSize") == 0) {
    if (!m_cornerSize.Parse(value)) return E_INVALIDARG;
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  return SWindow::SetAttribute(name, value, bLoading);
}

void SRoundWnd::OnCommitSurface(IRenderTarget* dst, LPCRECT rcDst, IRenderTarget* src, LPCRECT rcSrc, BYTE alpha) {
  // The kit hands over the surface of the window rectangle in host coordinates, which is the client
  // rectangle: the mask is made in the same coordinates.
  CRect rc = GetClientRect();
  IRenderFactory* factory = GetRenderFactory();
  SAutoRefPtr<IRenderTarget> mask;
  SAutoRefPtr<IBrush> brush;
  if (!factory || rc.IsRectEmpty() || !factory->CreateRenderTarget(&mask, rc.Width(), rc.Height()) ||
      !factory->CreateSolidColorBrush(kMaskColor, &brush)) {
    SWindow::OnCommitSurface(dst, rcDst, src, rcSrc, alpha);  // square corners rather than nothing
    return;
  }
  mask->SetViewportOrg(CPoint(-rc.left, -rc.top));
  mask->ClearRect(&rc, 0);
  mask->SelectObject(brush);
  int r = m_cornerSize.toPixelSize(GetScale());
  if (r == 0) mask->FillRectangle(&rc);
  else mask->FillRoundRect(&rc, POINT{r, r});
  mask->SetXfermode(kSrcIn_Mode);
  mask->AlphaBlend(&rc, src, &rc, 255);
  dst->AlphaBlend(rcDst, mask, &rc, alpha);
}

}  // namespace SOUI
