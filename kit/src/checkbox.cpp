// "check": a box by state (checked frames follow the four state frames) and its text.
#include <algorithm>

#include "kit/controls.h"

namespace SOUI {
namespace {

constexpr int kBoxTextGap = 4;  // dp between the box and the text

}  // namespace

// Both skins are fetched at scale 100 here; OnScaleChanged looks the focus skin up again by its
// stored name when the scale changes.
SCheckBox::SCheckBox() {
  m_bFocusable = true;
  m_strSkinName = L"_skin.sys.checkbox";
  m_strFocusSkin = L"_skin.sys.focuscheckbox";
  m_pBgSkin = GETSKIN(m_strSkinName, 100);
  m_pFocusSkin = GETSKIN(m_strFocusSkin, 100);
}

HRESULT SCheckBox::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name == L"focusSkin") {
    // The name is kept next to the pointer because OnScaleChanged needs it. An empty name clears
    // both, and DrawFocus then falls back to the base class's focus drawing.
    m_strFocusSkin = value;
    m_pFocusSkin = value.IsEmpty() ? nullptr : LookupSkin(value);
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  if (name == L"checked") {
    SetCheck(ParseBool(value));
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SWindow::SetAttribute(name, value, bLoading);
}

void SCheckBox::OnScaleChanged(int scale) {
  SWindow::OnScaleChanged(scale);
  if (!m_strFocusSkin.IsEmpty()) m_pFocusSkin = LookupSkin(m_strFocusSkin);
}

CSize SCheckBox::BoxSize() const { return SkinSizeAtScale(m_pBgSkin, GetScale()); }

// Puts the box at the left edge, centred vertically: a box 16 pixels high in a client height of 30
// starts 7 pixels down.
CRect SCheckBox::GetCheckRect() {
  CRect rc = GetClientRect();
  CSize box = BoxSize();
  int top = rc.top + (rc.Height() - box.cy) / 2;
  return CRect(rc.left, top, rc.left + box.cx, top + box.cy);
}

void SCheckBox::GetTextRect(LPRECT rc) {
  CRect r = GetClientRect();
  CSize box = BoxSize();
  // Without a box the text keeps the full client width. MeasureContent drops the gap in the same
  // case, and the two must agree or the text gets less room than was measured.
  if (box.cx > 0) r.left += box.cx + SLayoutSize(static_cast<float>(kBoxTextGap), SLayoutSize::dp).toPixelSize(GetScale());
  *rc = r;
}

int SCheckBox::BoxFrame() const {
  int states = m_pBgSkin ? m_pBgSkin->GetStates() : 1;
  if (states == 2) return IsChecked() ? 1 : 0;
  // The checked look is the second half of an eight-frame skin, not the pushed frame.
  int state = StateToFrame(m_dwState & ~DWORD(WndState_Check));
  // With eight frames, state frame 1 becomes 5 when checked. A frame the skin does not have falls
  // back to 0.
  if (states >= 8 && IsChecked()) state += 4;
  return state < states ? state : 0;
}

void SCheckBox::OnPaint(IRenderTarget* rt) {
  if (m_pBgSkin) {
    CRect box = GetCheckRect();
    m_pBgSkin->DrawByIndex(rt, &box, BoxFrame());
  }
  SWindow::OnPaint(rt);
}

void SCheckBox::DrawFocus(IRenderTarget* rt) {
  if (!m_style.m_bDrawFocusRect) return;
  if (m_pFocusSkin) {
    CRect box = GetCheckRect();
    m_pFocusSkin->DrawByIndex(rt, &box, 0);
  } else {
    SWindow::DrawFocus(rt);
  }
}

void SCheckBox::OnLButtonUp(UINT flags, CPoint pt) {
  // The toggle comes before the base call, so whatever that call sets off finds the new check
  // state.
  if ((m_dwState & WndState_PushDown) && GetWindowRect().PtInRect(pt)) SetCheck(!IsChecked());
  SWindow::OnLButtonUp(flags, pt);
}

void SCheckBox::OnLButtonDblClk(UINT flags, CPoint pt) { SWindow::OnLButtonDown(flags, pt); }

void SCheckBox::OnKeyDown(UINT ch, UINT rep, UINT flags) {
  if (ch != VK_SPACE || IsDisabled(TRUE)) {
    SetMsgHandled(FALSE);
    return;
  }
  // Toggled before the command fires, so that a handler reads the new state.
  SetCheck(!IsChecked());
  FireCommand();
}

CSize SCheckBox::MeasureContent(int wid, int hei) {
  CSize box = BoxSize();
  int gap = box.cx > 0 ? SLayoutSize(static_cast<float>(kBoxTextGap), SLayoutSize::dp).toPixelSize(GetScale()) : 0;
  // The text gets the width left beside the box and gap. A 16x16 box, a gap of 4 and text of 50x14
  // give 70x16.
  CSize text = m_text.shown.IsEmpty() ? CSize()
                                       : MeasureText(m_text.shown, wid > 0 ? wid - box.cx - gap : -1, m_style.GetTextAlign());
  return CSize(box.cx + gap + text.cx, std::max(box.cy, text.cy));
}

}  // namespace SOUI
