// "button": flat or gradient button faces per state with a border.
#include "kit/app.h"
#include "kit/skin.h"

namespace SOUI {

SSkinButton::SSkinButton() {
  static const BtnColors defaults = {
      {RGBA(0x70, 0x70, 0x70, 255), RGBA(0x3C, 0x7F, 0xB1, 255), RGBA(0x2C, 0x62, 0x8B, 255), RGBA(0xAD, 0xB2, 0xB5, 255)},
      {RGBA(0xF2, 0xF2, 0xF2, 255), RGBA(0xEA, 0xF6, 0xFD, 255), RGBA(0xC4, 0xE5, 0xF6, 255), RGBA(0xF4, 0xF4, 0xF4, 255)},
      {RGBA(0xDD, 0xDD, 0xDD, 255), RGBA(0xBE, 0xE6, 0xFD, 255), RGBA(0x98, 0xD1, 0xEF, 255), RGBA(0xF4, 0xF4, 0xF4, 255)}};
  m_colors = defaults;
}

// Colour names are a prefix plus a state suffix, and the suffix position is the frame index:
// "colorUpHover" sets m_crUp[1]. Names not handled here go on to the base class.
HRESULT SSkinButton::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  static const wchar_t* const suffix[] = {L"", L"Hover", L"Push", L"Disable"};
  struct Table { const wchar_t* prefix; COLORREF* colors; };
  const Table tables[] = {{L"colorBorder", m_colors.m_crBorder}, {L"colorUp", m_colors.m_crUp}, {L"colorDown", m_colors.m_crDown}};
  for (const Table& t : tables) {
    for (int i = 0; i < 4; ++i) {
      if (name == SStringW(t.prefix) + suffix[i]) return ParseColor(value, t.colors[i]) ? S_FALSE : E_INVALIDARG;
    }
  }
  if (name == L"cornerRadius") {
    int r = 0;
    if (!ParseInt(value, r) || r < 0) return E_INVALIDARG;
    m_nCornerRadius = r;
    return S_FALSE;
  }
  if (name == L"cornerPercent") {
    float f = 0;
    if (!ParseFloat(value, f) || f < 0) return E_INVALIDARG;
    m_fCornerPercent = f;
    return S_FALSE;
  }
  return ISkinObj::SetAttribute(name, value, bLoading);
}

int SSkinButton::CornerRadius(int width, int height) const {
  // A positive percent wins over the fixed radius. It is a fraction of the shorter side, not a
  // value up to 100: 0.25 on an 80 by 24 button gives 6.
  if (m_fCornerPercent > 0) return static_cast<int>((width < height ? width : height) * m_fCornerPercent);
  return m_nCornerRadius;
}

void SSkinButton::_DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) {
  CRect r(*rc);
  int radius = CornerRadius(r.Width(), r.Height());
  POINT round{radius, radius};
  COLORREF up = Colorized(m_colors.m_crUp[index]), down = Colorized(m_colors.m_crDown[index]);
  // Equal colours need no gradient. The solid fill has no alpha argument, so alpha is worked into
  // the colour; the gradient call takes it separately.
  if (up == down) {
    rt->FillSolidRoundRect(&r, round, WithAlpha(up, alpha));
  } else {
    rt->GradientFill2(&r, round, up, down, true, alpha);
  }
  // A state without its own border colour uses that of frame 0; if that is unset too, no border is
  // drawn. The test comes before Colorized so that the marker value is compared unchanged.
  COLORREF border = m_colors.m_crBorder[index] != CR_INVALID ? m_colors.m_crBorder[index] : m_colors.m_crBorder[0];
  if (border == CR_INVALID) return;
  border = Colorized(border);
  SApplication* app = SApplication::getSingletonPtr();
  SAutoRefPtr<IPen> pen;
  if (!app || !app->GetRenderFactory()->CreatePen(PS_SOLID, WithAlpha(border, alpha), 1, &pen)) return;
  IRenderObj* old = rt->SelectObject(pen);
  rt->DrawRoundRect(&r, round);
  // Puts the earlier pen back before the local pointer lets go of the new one, so later drawing on
  // this target does not use the border pen.
  if (old) rt->SelectObject(old);
}

}  // namespace SOUI
