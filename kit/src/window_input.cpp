// SWindow: state, visibility, focus, events and the default message map.
#include "kit/hostwnd.h"
#include "kit/translator.h"
#include "kit/window.h"

namespace SOUI {

// Bits in remove are cleared before add is applied, so a bit in both ends up set. OnStateChanging
// runs while m_dwState still holds the old value, OnStateChanged after the switch. With no net
// change there are no notifications and no repaint.
DWORD SWindow::ModifyState(DWORD add, DWORD remove, BOOL bRepaint) {
  DWORD old = m_dwState;
  DWORD now = (old & ~remove) | add;
  if (now == old) return old;
  OnStateChanging(old, now);
  m_dwState = now;
  OnStateChanged(old, now);
  if (bRepaint && NeedRedrawWhenStateChange()) Invalidate();
  return old;
}

void SWindow::OnStateChanged(DWORD oldState, DWORD newState) {
  EventSwndStateChanged evt(this, oldState, newState);
  FireEvent(&evt);
}

void SWindow::SetCheck(BOOL checked) {
  ModifyState(checked ? DWORD(WndState_Check) : 0u, checked ? 0u : DWORD(WndState_Check), TRUE);
}

BOOL SWindow::IsDisabled(BOOL bCheckParent) const {
  if (m_dwState & WndState_Disable) return TRUE;
  // Climbs the parents when asked, so a window inside a disabled one counts as disabled although
  // its own bit is clear.
  return bCheckParent && m_pParent ? m_pParent->IsDisabled(TRUE) : FALSE;
}

BOOL SWindow::IsVisible(BOOL bCheckParent) const {
  if (!m_bVisible) return FALSE;
  return bCheckParent && m_pParent ? m_pParent->IsVisible(TRUE) : TRUE;
}

void SWindow::EnableWindow(BOOL enable, BOOL bUpdate) {
  if (enable) {
    ModifyState(0, WndState_Disable, bUpdate);
  } else {
    // Hover and press are dropped along with enabling, so the window does not come back looking
    // pressed.
    ModifyState(WndState_Disable, WndState_Hover | WndState_PushDown, bUpdate);
    if (m_pContainer) m_pContainer->OnWindowDetached(this);
  }
  Invalidate();
}

void SWindow::SetVisible(BOOL visible, BOOL bUpdate) {
  bool v = visible != FALSE;
  if (v == m_bVisible) return;
  // Set before ModifyState, so handlers of the state change already see the new visibility.
  m_bVisible = v;
  // Repainting is off here because bUpdate decides it at the end, after the relayout request.
  ModifyState(v ? 0u : DWORD(WndState_Invisible), v ? DWORD(WndState_Invisible) : DWORD(WndState_Hover | WndState_PushDown), FALSE);
  if (!v && m_pContainer) m_pContainer->OnWindowDetached(this);
  RequestRelayout();
  if (bUpdate) Invalidate();
}

BOOL SWindow::IsFocused() const { return m_pContainer && m_pContainer->GetFocus() == this; }

void SWindow::SetFocus() {
  if (m_pContainer) m_pContainer->SetFocusWnd(this, FocusReasonByCode);
}

void SWindow::KillFocus() {
  // Acts just when this window holds the focus, so it cannot take it from another; IsFocused also
  // proves m_pContainer is not null.
  if (IsFocused()) m_pContainer->SetFocusWnd(nullptr, FocusReasonByCode);
}

BOOL SWindow::FireEvent(EventArgs* evt) {
  if (!evt || m_evtSet.isMuted()) return FALSE;
  // A handler may release the last outside reference, so one is held while the event travels.
  SAutoRefPtr<SWindow> keep(this);
  m_evtSet.FireEvent(evt);
  // The window's own handlers run first, then the container if the event bubbles; handled counts
  // both.
  if (evt->bubbleUp && m_pContainer && m_pContainer->OnFireEvent(evt)) ++evt->handled;
  return evt->handled > 0;
}

BOOL SWindow::FireCommand() {
  EventCmd evt(this);
  return FireEvent(&evt);
}

LRESULT SWindow::SSendMessage(UINT msg, WPARAM wp, LPARAM lp, BOOL* pbMsgHandled) {
  // ProcessSwndMessage still uses members after the handler returns, so the window must outlive
  // it.
  SAutoRefPtr<SWindow> keep(this);
  LRESULT result = 0;
  BOOL handled = ProcessSwndMessage(msg, wp, lp, result);
  if (pbMsgHandled) *pbMsgHandled = handled;
  return result;
}

void SWindow::SDispatchMessage(UINT msg, WPARAM wp, LPARAM lp) {
  SAutoRefPtr<SWindow> keep(this);
  SSendMessage(msg, wp, lp);
  // Handlers may add or remove children, so the walk uses a copied list whose references keep
  // those children alive. The parent gets the message before them.
  std::vector<SAutoRefPtr<SWindow>> children(m_children.begin(), m_children.end());
  for (auto& c : children) c->SDispatchMessage(msg, wp, lp);
}

BOOL SWindow::ProcessSwndMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
  // A handler can send this window another message, so the flag of the outer message is saved here
  // and restored at the end.
  BOOL bOldMsgHandled = IsMsgHandled();
  BOOL handled = TRUE;
  SetMsgHandled(TRUE);
  CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  lResult = 0;
  switch (uMsg) {
    case WM_ERASEBKGND: lResult = OnEraseBkgnd(reinterpret_cast<IRenderTarget*>(wParam)); break;
    case WM_PAINT: OnPaint(reinterpret_cast<IRenderTarget*>(wParam)); break;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), pt); break;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), pt); break;
    case WM_MOUSEHOVER: OnMouseHover(); break;
    case WM_MOUSELEAVE: OnMouseLeave(); break;
    case WM_SETFOCUS: OnSetFocus(static_cast<SWND>(wParam), static_cast<int>(lParam)); break;
    case WM_KILLFOCUS: OnKillFocus(static_cast<SWND>(wParam)); break;
    case WM_LANGUAGE_CHANGED:
      if (m_text.autoTranslate) {
        // Translates from the raw text, not the shown one, so repeated language changes start from
        // the original wording.
        m_text.shown = tr(m_text.raw);
        RequestRelayout();
        Invalidate();
      }
      break;
    default: handled = FALSE; break;
  }
  // A handler may clear the flag to decline a message, which then reports as unhandled although a
  // case matched.
  if (handled) handled = IsMsgHandled();
  SetMsgHandled(bOldMsgHandled);
  return handled;
}

void SWindow::OnLButtonDown(UINT flags, CPoint pt) {
  if (IsDisabled(TRUE)) return;
  ModifyState(WndState_PushDown, 0, TRUE);
}

void SWindow::OnLButtonUp(UINT flags, CPoint pt) {
  // A release counts just if the press began here and was not cancelled, as happens when the
  // window is disabled or hidden meanwhile.
  if (!(m_dwState & WndState_PushDown)) return;
  ModifyState(0, WndState_PushDown, TRUE);
  // Releasing outside the window cancels the click, and a window with neither id nor name sends no
  // command. The pressed bit is already cleared, so handlers see the released state.
  if (GetWindowRect().PtInRect(pt) && (m_nID != 0 || !m_strName.IsEmpty())) FireCommand();
}

void SWindow::OnMouseHover() {
  if (!IsDisabled(TRUE)) ModifyState(WndState_Hover, 0, TRUE);
}

// Unlike hovering, leaving has no disabled check, so the hover bit can still be cleared on a
// disabled window.
void SWindow::OnMouseLeave() { ModifyState(0, WndState_Hover, TRUE); }

void SWindow::OnSetFocus(SWND wndOld, int reason) { Invalidate(); }

void SWindow::OnKillFocus(SWND wndFocus) { Invalidate(); }

}  // namespace SOUI
