// SRadioBox2: the radio skin over the whole window, an icon at an offset, the text after an offset.
#include "controls/radio_box2.h"

#include <cwchar>

namespace SOUI {

HRESULT SRadioBox2::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name.CompareNoCase(L"iconSkin") == 0) {
    m_icon.Set(value, GetScale());
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  if (name.CompareNoCase(L"iconPos") == 0) {
    // Seeded with the present offset because swscanf leaves unread pieces untouched: "12" alone
    // changes x and keeps y.
    int x = m_ptIcon.x, y = m_ptIcon.y;
    swscanf(value.c_str(), L"%d,%d", &x, &y);
    m_ptIcon = CPoint(x, y);
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  if (name.CompareNoCase(L"textOffset") == 0) {
    if (!m_textOffset.Parse(value)) return E_INVALIDARG;
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  return SRadioBox::SetAttribute(name, value, bLoading);
}

void SRadioBox2::OnScaleChanged(int scale) {
  SRadioBox::OnScaleChanged(scale);
  // The icon is a separate skin of this class, so it has to be fetched again here for the new
  // scale.
  m_icon.OnScaleChanged(scale);
}

void SRadioBox2::GetTextRect(LPRECT rc) {
  SWindow::GetTextRect(rc);
  rc->left += m_textOffset.toPixelSize(GetScale());
}

CSize SRadioBox2::MeasureContent(int wid, int hei) {
  // With a radio skin the text plays no part in the size, so long text does not widen the button.
  if (m_pBgSkin) return SkinSizeAtScale(m_pBgSkin, GetScale());
  return SWindow::MeasureContent(wid, hei);
}

void SRadioBox2::OnPaint(IRenderTarget* rt) {
  CRect client = GetClientRect();
  if (m_pBgSkin) {
    // Only the background drops the disabled bit; the icon below receives the full state.
    int frame = StateToFrame(m_dwState & ~DWORD(WndState_Disable));  // disabled keeps the enabled look
    m_pBgSkin->DrawByIndex(rt, &client, frame);
  }
  if (m_icon) {
    // The offset is in raw pixels, while the icon's size follows the scale.
    CRect icon(client.TopLeft() + m_ptIcon, SkinSizeAtScale(m_icon, GetScale()));
    m_icon->DrawByState(rt, &icon, m_dwState);
  }
  // Comes last so that the text lies over both skins.
  SWindow::OnPaint(rt);
}

}  // namespace SOUI
