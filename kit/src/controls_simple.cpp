// "img", "progress", "caption" and "tabctrl".
#include "kit/controls.h"
#include "kit/hostwnd.h"

namespace SOUI {

// ---- img

HRESULT SImageWnd::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name == L"iconIndex") {
    int n = 0;
    if (!ParseInt(value, n)) return E_INVALIDARG;
    m_nFrame = n;
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  return SWindow::SetAttribute(name, value, bLoading);
}

void SImageWnd::SetIcon(int frame) {
  m_nFrame = frame;
  Invalidate();
}

// The skin frame is stretched over the client area as the whole picture; the base class's painting
// is not called.
void SImageWnd::OnPaint(IRenderTarget* rt) {
  if (m_pBgSkin) {
    CRect rc = GetClientRect();
    m_pBgSkin->DrawByIndex(rt, &rc, m_nFrame);
  }
}

// ---- progress

HRESULT SProgress::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name == L"bkgndSkin" || name == L"posSkin") {
    bool bg = name == L"bkgndSkin";
    (bg ? m_strSkinBg : m_strSkinPos) = value;
    (bg ? m_pSkinBg : m_pSkinPos) = value.IsEmpty() ? nullptr : LookupSkin(value);
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  int v = 0;
  if (name == L"min" || name == L"max" || name == L"value") {
    if (!ParseInt(value, v)) return E_INVALIDARG;
    // The attributes take effect in the order they arrive, so a value is clamped to the range set
    // so far.
    if (name == L"min") SetRange(v, m_nMax);
    else if (name == L"max") SetRange(m_nMin, v);
    else SetValue(v);
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  if (name == L"vertical") {
    m_bVertical = ParseBool(value);
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  return SWindow::SetAttribute(name, value, bLoading);
}

// A value outside the range is moved to the nearer end and still counts as success. An unchanged
// value causes no repaint.
BOOL SProgress::SetValue(int value) {
  if (value < m_nMin) value = m_nMin;
  if (value > m_nMax) value = m_nMax;
  if (value == m_nValue) return TRUE;
  m_nValue = value;
  Invalidate();
  return TRUE;
}

// A max below min collapses the range to min, and OnPaint then draws no bar.
void SProgress::SetRange(int min, int max) {
  m_nMin = min;
  m_nMax = max < min ? min : max;
  // Brings the current value into the new range. The separate Invalidate is needed because the
  // bar's length changes with the range even when the value stays the same.
  SetValue(m_nValue);
  Invalidate();
}

void SProgress::GetRange(int* min, int* max) const {
  if (min) *min = m_nMin;
  if (max) *max = m_nMax;
}

void SProgress::OnScaleChanged(int scale) {
  SWindow::OnScaleChanged(scale);
  if (!m_strSkinBg.IsEmpty()) m_pSkinBg = LookupSkin(m_strSkinBg);
  if (!m_strSkinPos.IsEmpty()) m_pSkinPos = LookupSkin(m_strSkinPos);
}

void SProgress::OnPaint(IRenderTarget* rt) {
  CRect rc = GetClientRect();
  if (m_pSkinBg) m_pSkinBg->DrawByIndex(rt, &rc, 0);
  if (!m_pSkinPos || m_nMax <= m_nMin || m_nValue <= m_nMin) return;
  // The wide type keeps the product of pixels and progress from overflowing an int. In a range of
  // 0 to 100, value 25 fills 50 of 200 pixels; a vertical bar grows from the bottom up.
  long long span = m_nMax - m_nMin, done = m_nValue - m_nMin;
  CRect pos = rc;
  if (m_bVertical) pos.top = rc.bottom - static_cast<int>(rc.Height() * done / span);
  else pos.right = rc.left + static_cast<int>(rc.Width() * done / span);
  m_pSkinPos->DrawByIndex(rt, &pos, 0);
}

CSize SProgress::MeasureContent(int wid, int hei) {
  return m_pSkinBg ? CSize(m_pSkinBg->GetSkinSize()) : CSize();
}

// ---- caption

void SCaption::OnLButtonDown(UINT flags, CPoint pt) {
  HWND host = GetHostHwnd();
  if (!host || IsZoomed(host)) return;
  m_bDragging = true;
  POINT screen = pt;
  ClientToScreen(host, &screen);
  m_ptStart = screen;
  ::GetWindowRect(host, &m_rcStart);
}

// The position is worked out from the start of the drag, not from the last move, so no error
// builds up: a window at 100 grabbed at 150 goes to 130 when the pointer reaches 180.
void SCaption::OnMouseMove(UINT flags, CPoint pt) {
  HWND host = GetHostHwnd();
  if (!m_bDragging || !host) return;
  POINT screen = pt;
  ClientToScreen(host, &screen);
  ::SetWindowPos(host, nullptr, m_rcStart.left + screen.x - m_ptStart.x, m_rcStart.top + screen.y - m_ptStart.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SCaption::OnLButtonUp(UINT flags, CPoint pt) { m_bDragging = false; }

// ---- tabctrl

HRESULT STabCtrl::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name == L"curSel") {
    int n = 0;
    if (!ParseInt(value, n)) return E_INVALIDARG;
    m_nCurSel = n;
    // While loading, the index is just stored, as the pages come later; CreateChildren applies it
    // once they exist.
    if (!bLoading) SetCurSel(n);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SWindow::SetAttribute(name, value, bLoading);
}

BOOL STabCtrl::CreateChildren(pugi::xml_node node) {
  BOOL ok = SWindow::CreateChildren(node);
  // A stored index that matches no page falls back to the first page.
  if (GetItemCount() > 0 && !SetCurSel(m_nCurSel)) SetCurSel(0);
  return ok;
}

int STabCtrl::GetItemCount() const {
  int n = 0;
  for (SWindow* c : m_children) n += c->IsClass(STabPage::ClassName()) ? 1 : 0;
  return n;
}

// Counts down over the pages alone, so children of other classes do not shift the index. Gives
// null when there is no such page.
STabPage* STabCtrl::GetItem(int index) const {
  for (SWindow* c : m_children) {
    if (!c->IsClass(STabPage::ClassName())) continue;
    if (index-- == 0) return static_cast<STabPage*>(c);
  }
  return nullptr;
}

// An index out of range is refused before the selection changes. Otherwise one page is shown and
// the others are hidden, which is what keeps a single page visible.
BOOL STabCtrl::SetCurSel(int index) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  m_nCurSel = index;
  for (int i = 0; i < GetItemCount(); ++i) GetItem(i)->SetVisible(i == index, TRUE);
  return TRUE;
}

}  // namespace SOUI
