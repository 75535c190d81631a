// SCheckBoxEx: the text's place and the natural size with the chosen gap.
#include "controls/checkbox_ex.h"

#include <algorithm>

namespace SOUI {

HRESULT SCheckBoxEx::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name.CompareNoCase(L"spacing") == 0) {
    if (!m_spacing.Parse(value)) return E_INVALIDARG;
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SCheckBox::SetAttribute(name, value, bLoading);
}

void SCheckBoxEx::GetTextRect(LPRECT rc) {
  CRect r = GetClientRect();
  // Without a skin there is no box to step over, and the text gets the whole client rectangle.
  if (m_pBgSkin) r.left += BoxSize().cx + m_spacing.toPixelSize(GetScale());
  *rc = r;
}

CSize SCheckBoxEx::MeasureContent(int wid, int hei) {
  CSize box = BoxSize();
  int gap = m_pBgSkin ? m_spacing.toPixelSize(GetScale()) : 0;
  int room = wid > 0 ? wid - box.cx - gap : -1;
  CSize size = m_text.shown.IsEmpty() ? CSize() : MeasureText(m_text.shown, room > 0 ? room : -1, m_style.GetTextAlign());
  if (m_pBgSkin) {
    // A box of 16 x 16, a gap of 4 and a text of 60 x 14 make 80 x 16. Without a skin the result
    // is the text's size alone.
    size.cx += gap + box.cx;
    size.cy = std::max(size.cy, box.cy);
  }
  return size;
}

}  // namespace SOUI
