// SSkinButtonEx: flat or gradient rounded faces with a one-pixel border.
#include "controls/skin_button_ex.h"

#include "controls/enum_attribute.h"

namespace SOUI {
namespace {

// Paints a button face in two steps, the fill and then a border over its edge, both with the same
// corner radius. The state index picks the two fill colours and the border colour.
const wchar_t* const kTileModes[] = {L"clamp", L"repeat", L"mirror"};

}  // namespace

HRESULT SSkinButtonEx::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name.CompareNoCase(L"vertical") == 0) {
    m_bVertical = ParseBool(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (name.CompareNoCase(L"tilemode") == 0) {
    int mode = FindEnumValue(value, kTileModes);
    if (mode < 0) return E_FAIL;
    // The position in kTileModes is the enum value, so the names must stay in the order of
    // TileMode.
    m_tileMode = static_cast<TileMode>(mode);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SSkinButton::SetAttribute(name, value, bLoading);
}

void SSkinButtonEx::_DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) {
  CRect r(*rc);
  int radius = CornerRadius(r.Width(), r.Height());
  POINT round{radius, radius};
  COLORREF first = m_colors.m_crUp[index], second = m_colors.m_crDown[index];
  if (first == second) {
    COLORREF c = first;
    // Scales the colour's own opacity in the top byte: 0xFF at alpha 128 gives 255 * 128 / 255 =
    // 128.
    if (alpha != 0xFF) c = (first & 0x00FFFFFF) | (static_cast<COLORREF>(GetAValue(first) * alpha / 255) << 24);
    if (radius >= 1) rt->FillSolidRoundRect(&r, round, c);
    else rt->FillSolidRect(&r, c);
  } else {
    CRect inner = r;
    inner.DeflateRect(1, 1);
    rt->GradientFill2(&inner, round, first, second, m_bVertical, alpha);
  }
  // CR_INVALID marks a state without a border colour of its own.
  COLORREF border = m_colors.m_crBorder[index] != CR_INVALID ? m_colors.m_crBorder[index] : m_colors.m_crBorder[0];
  SApplication* app = SApplication::getSingletonPtr();
  SAutoRefPtr<IPen> pen;
  if (!app || !app->GetRenderFactory()->CreatePen(PS_SOLID, border, 1, &pen)) return;
  IRenderObj* old = rt->SelectObject(pen);
  rt->DrawRoundRect(&r, round);
  // Puts the earlier pen back before the local one is released.
  if (old) rt->SelectObject(old);
}

}  // namespace SOUI
