// SRadioBox3: a radio box with an aligned mark, grouped with its "radio3" siblings.
#include "controls/radio_box3.h"

#include <algorithm>

#include "controls/enum_attribute.h"

namespace SOUI {
namespace {

// Draws a mark and text in one window and lets a click or gained focus check it. Measuring, the
// text rectangle and the mark rectangle all start from the mark skin's frame size at the current
// scale, so a change to one must be carried to the others. Clicks, focus and the attribute all end
// in SetCheck; the state change that follows is where the previously checked sibling is unchecked,
// with its events muted.
const wchar_t kMarkSkin[] = L"_skin.sys.radio";
const wchar_t kFocusSkin[] = L"_skin.sys.focusradio";
const wchar_t* const kAligns[] = {L"left", L"center", L"right"};
// Paired by index with kAligns: "right" is found at 2 and gives AlignRight, so both arrays need
// the same order and length. The vertical pair below works alike.
const int kAlignValues[] = {SRadioBox3::AlignLeft, SRadioBox3::AlignCenter, SRadioBox3::AlignRight};
const wchar_t* const kValigns[] = {L"top", L"middle", L"bottom"};
const int kValignValues[] = {SRadioBox3::AlignTop, SRadioBox3::AlignMiddle, SRadioBox3::AlignBottom};

}  // namespace

SRadioBox3::SRadioBox3() : m_mark(kMarkSkin), m_focus(kFocusSkin) {
  // DT_LEFT is 0, so clearing the centre and right bits is what really aligns the text left.
  m_style.m_nTextAlign = (m_style.m_nTextAlign & ~(DT_CENTER | DT_RIGHT)) | DT_LEFT;
  m_bFocusable = true;
}

void SRadioBox3::SetCheckQuietly(SWindow* w, BOOL checked) {
  SEventSet* events = w->GetEventSet();
  // The earlier mute state is put back, not simply switched off, so a window that was already
  // muted stays muted.
  bool muted = events->isMuted();
  events->setMutedState(true);
  w->SetCheck(checked);
  events->setMutedState(muted);
}

HRESULT SRadioBox3::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name.CompareNoCase(L"skin") == 0 || name.CompareNoCase(L"focusSkin") == 0) {
    bool mark = name.CompareNoCase(L"skin") == 0;
    (mark ? m_mark : m_focus).Set(value, GetScale());
    // Only the mark's frame size enters the layout; the focus skin is drawn into the mark's
    // rectangle, so changing it needs no relayout here.
    if (mark && !bLoading) RequestRelayout();
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (name.CompareNoCase(L"checked") == 0) {
    BOOL checked = value != L"0";
    if (bLoading) SetCheckQuietly(this, checked);
    else SetCheck(checked);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (name.CompareNoCase(L"iconAlign") == 0 || name.CompareNoCase(L"iconValign") == 0) {
    bool horizontal = name.CompareNoCase(L"iconAlign") == 0;
    int i = horizontal ? FindEnumValue(value, kAligns) : FindEnumValue(value, kValigns);
    // An unknown word leaves the earlier alignment in place.
    if (i < 0) return E_FAIL;
    (horizontal ? m_nIconAlign : m_nIconValign) = horizontal ? kAlignValues[i] : kValignValues[i];
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  if (name.CompareNoCase(L"sep") == 0) {
    if (!m_sep.Parse(value)) return E_INVALIDARG;
    if (!bLoading) RequestRelayout();
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  return SWindow::SetAttribute(name, value, bLoading);
}

void SRadioBox3::OnColorize(COLORREF cr) {
  SWindow::OnColorize(cr);
  m_mark.OnColorize(cr);
  m_focus.OnColorize(cr);
}

void SRadioBox3::OnScaleChanged(int scale) {
  SWindow::OnScaleChanged(scale);
  m_mark.OnScaleChanged(scale);
  m_focus.OnScaleChanged(scale);
}

// In a client area of 100 by 30 with a 16 by 16 frame, right and middle give left 84 and top 7, so
// the mark is (84, 7, 100, 23).
CRect SRadioBox3::GetMarkRect() const {
  CRect client = GetClientRect();
  CSize frame = SkinSizeAtScale(m_mark, GetScale());
  int left = client.left, top = client.top;
  if (m_nIconAlign == AlignCenter) left += (client.Width() - frame.cx) / 2;
  else if (m_nIconAlign == AlignRight) left = client.right - frame.cx;
  if (m_nIconValign == AlignMiddle) top += (client.Height() - frame.cy) / 2;
  else if (m_nIconValign == AlignBottom) top = client.bottom - frame.cy;
  return CRect(left, top, left + frame.cy, top + frame.cy);
}

void SRadioBox3::GetTextRect(LPRECT rc) {
  CRect r = GetClientRect();
  CSize frame = SkinSizeAtScale(m_mark, GetScale());
  int gap = m_sep.toPixelSize(GetScale());
  // With a 16 pixel frame and a gap of 4 the text starts 20 pixels in. Centre and middle match no
  // branch and take nothing from their axis.
  if (m_nIconAlign == AlignLeft) r.left += frame.cx + gap;
  else if (m_nIconAlign == AlignRight) r.right -= frame.cx + gap;
  if (m_nIconValign == AlignTop) r.top += gap + frame.cy;
  else if (m_nIconValign == AlignBottom) r.bottom -= gap + frame.cy;
  *rc = r;
}

CSize SRadioBox3::MeasureContent(int wid, int hei) {
  CSize size = m_text.shown.IsEmpty() ? CSize() : MeasureText(m_text.shown, wid, m_style.GetTextAlign());
  if (!m_mark) return size;
  CSize frame = SkinSizeAtScale(m_mark, GetScale());
  // A text of 40 by 14 with a 16 by 16 frame and a gap of 4 measures 60 by 16; the gap counts even
  // when the text is empty.
  return CSize(size.cx + m_sep.toPixelSize(GetScale()) + frame.cx, std::max(size.cy, frame.cy));
}

void SRadioBox3::OnStateChanging(DWORD oldState, DWORD newState) {
  SWindow::OnStateChanging(oldState, newState);
  // Only the step from unchecked to checked goes on. Unchecking the sibling below brings it here
  // as well, and this test ends that call at once.
  if (!(newState & WndState_Check) || (oldState & WndState_Check)) return;
  // The search does not skip this window, so it relies on IsChecked not yet reporting the new
  // state here.
  if (SWindow* checked = GetSelectedSiblingInGroup()) SetCheckQuietly(checked, FALSE);
}

SWindow* SRadioBox3::GetSelectedSiblingInGroup() {
  if (!m_pParent) return nullptr;
  for (int i = 0; i < m_pParent->GetChildrenCount(); ++i) {
    SWindow* w = m_pParent->GetChild(i);
    if (w->IsClass(L"radio3") && w->IsChecked()) return w;
  }
  return nullptr;
}

void SRadioBox3::DrawFocus(IRenderTarget* rt) {
  if (m_focus && m_style.m_bDrawFocusRect && IsFocused()) {
    CRect mark = GetMarkRect();
    m_focus->DrawByIndex(rt, &mark, 0);
    return;
  }
  SWindow::DrawFocus(rt);
}

void SRadioBox3::OnPaint(IRenderTarget* rt) {
  if (m_mark) {
    CRect mark = GetMarkRect();
    m_mark->DrawByState(rt, &mark, m_dwState);
  }
  SWindow::OnPaint(rt);
}

void SRadioBox3::OnLButtonUp(UINT flags, CPoint pt) {
  // The pushed bit is tested before the base class handles the release, and a release outside the
  // window checks nothing.
  if ((m_dwState & WndState_PushDown) && GetWindowRect().PtInRect(pt) && !IsChecked()) SetCheck(TRUE);
  SWindow::OnLButtonUp(flags, pt);
}

void SRadioBox3::OnSetFocus(SWND wndOld, int reason) {
  if (reason != FocusReasonByRestore && !IsChecked()) SetCheck(TRUE);
  Invalidate();
}

}  // namespace SOUI
