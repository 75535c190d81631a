// SCheckBox2: box at the right, text at the left, toggled by click and space.
#include "controls/checkbox2.h"

#include <algorithm>

namespace SOUI {
namespace {

const wchar_t kBoxSkin[] = L"_skin.sys.checkbox";
const wchar_t kFocusSkin[] = L"_skin.sys.focuscheckbox";

}  // namespace

SCheckBox2::SCheckBox2() : m_box(kBoxSkin), m_focus(kFocusSkin) { m_bFocusable = true; }

HRESULT SCheckBox2::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name.CompareNoCase(L"skin") == 0 || name.CompareNoCase(L"focusSkin") == 0) {
    bool box = name.CompareNoCase(L"skin") == 0;
    (box ? m_box : m_focus).Set(value, GetScale());
    // Only the box takes up room in the layout. The focus skin is drawn into the box's rectangle,
    // so changing it moves nothing.
    if (box && !bLoading) RequestRelayout();
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (name.CompareNoCase(L"checked") == 0) {
    SetCheck(ParseBool(value));
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (name.CompareNoCase(L"spacing") == 0) {
    if (!m_spacing.Parse(value)) return E_INVALIDARG;
    if (!bLoading) RequestRelayout();
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SWindow::SetAttribute(name, value, bLoading);
}

void SCheckBox2::OnColorize(COLORREF cr) {
  SWindow::OnColorize(cr);
  m_box.OnColorize(cr);
  m_focus.OnColorize(cr);
}

void SCheckBox2::OnScaleChanged(int scale) {
  SWindow::OnScaleChanged(scale);
  m_box.OnScaleChanged(scale);
  m_focus.OnScaleChanged(scale);
}

CSize SCheckBox2::BoxSize() const { return SkinSizeAtScale(m_box, GetScale()); }

// In a client area of 200 x 20 at the origin, a 16 x 16 box takes 184,2 to 200,18. With a gap of 4
// pixels GetTextRect then ends at 180.
CRect SCheckBox2::GetBoxRect() const {
  CRect rc = GetClientRect();
  if (!m_box) return rc;
  CSize box = BoxSize();
  int top = rc.top + (rc.Height() - box.cy) / 2;
  return CRect(rc.right - box.cx, top, rc.right, top + box.cy);
}

void SCheckBox2::GetTextRect(LPRECT rc) {
  CRect r = GetClientRect();
  if (m_box) r.right -= BoxSize().cx + m_spacing.toPixelSize(GetScale());
  *rc = r;
}

CSize SCheckBox2::MeasureContent(int wid, int hei) {
  CSize box = BoxSize();
  int gap = m_spacing.toPixelSize(GetScale());
  // A width of 100 less a box of 16 and a gap of 4 leaves 80 for the text. When no width is given
  // or nothing is left, -1 is passed instead.
  int room = wid > 0 ? wid - box.cx - gap : -1;
  CSize text = m_text.shown.IsEmpty() ? CSize() : MeasureText(m_text.shown, room > 0 ? room : -1, m_style.GetTextAlign());
  return CSize(box.cx + gap + text.cx, std::max(text.cy, box.cy));
}

void SCheckBox2::DrawFocus(IRenderTarget* rt) {
  if (m_focus) {
    CRect box = GetBoxRect();
    m_focus->DrawByIndex(rt, &box, 0);
  } else {
    SWindow::DrawFocus(rt);
  }
}

void SCheckBox2::OnPaint(IRenderTarget* rt) {
  // The box goes first, so whatever the base class paints comes on top of it.
  if (m_box) {
    CRect box = GetBoxRect();
    m_box->DrawByState(rt, &box, m_dwState);
  }
  SWindow::OnPaint(rt);
}

// The second press of a double click is handled as an ordinary press.
void SCheckBox2::OnLButtonDblClk(UINT flags, CPoint pt) { SWindow::OnLButtonDown(flags, pt); }

void SCheckBox2::OnLButtonUp(UINT flags, CPoint pt) {
  // The press must have begun on this window and end inside it. The toggle comes before the base
  // handler, so anything that handler triggers already sees the new state.
  if ((m_dwState & WndState_PushDown) && GetWindowRect().PtInRect(pt)) SetCheck(!IsChecked());
  SWindow::OnLButtonUp(flags, pt);
}

void SCheckBox2::OnKeyDown(UINT ch, UINT rep, UINT flags) {
  // Other keys are marked as not handled, so they stay available to further processing.
  if (ch != VK_SPACE) {
    SetMsgHandled(FALSE);
    return;
  }
  if (IsChecked()) ModifyState(0, WndState_Check, TRUE);
  else ModifyState(WndState_Check, 0, TRUE);
  // Fired after the state has changed, so a handler that reads the check gets the new value.
  FireCommand();
}

}  // namespace SOUI
