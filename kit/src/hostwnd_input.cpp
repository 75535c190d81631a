// SHostWnd: mouse, keyboard, focus, cursor and accelerators.
#include "kit/hostwnd.h"

namespace SOUI {
namespace {

// A null w gives false, and a window counts as its own ancestor.
bool IsSelfOrAncestor(const SWindow* ancestor, const SWindow* w) {
  for (; w; w = w->GetParent()) {
    if (w == ancestor) return true;
  }
  return false;
}

// Builds the lookup key for m_accels: virtual key in the low byte, modifier flags in the next.
// Ctrl+S is 0x53 with FCONTROL (0x08), so 0x0853. Registered accelerators must use the same
// packing.
DWORD KeyWithModifiers(WPARAM vk, LPARAM lParam) {
  DWORD mods = 0;
  if (GetKeyState(VK_SHIFT) & 0x8000) mods |= FSHIFT;
  if (GetKeyState(VK_CONTROL) & 0x8000) mods |= FCONTROL;
  // A system key's context bit says that Alt is down.
  if ((GetKeyState(VK_MENU) & 0x8000) || (lParam & (1 << 29))) mods |= FALT;
  return static_cast<DWORD>(vk & 0xFF) | (mods << 8);
}

}  // namespace

// Children are tried from last to first, so a later sibling wins where two overlap. A hidden or
// message-transparent window takes its whole subtree out of the search, and a child cannot be hit
// outside its parent's rectangle.
SWindow* SHostWnd::SwndFromPoint(SWindow* w, CPoint pt) const {
  if (!w->IsVisible() || w->IsMsgTransparent() || !w->GetWindowRect().PtInRect(pt)) return nullptr;
  for (int i = w->GetChildrenCount() - 1; i >= 0; --i) {
    if (SWindow* hit = SwndFromPoint(w->GetChild(i), pt)) return hit;
  }
  return w;
}

void SHostWnd::UpdateHover(CPoint pt) {
  SAutoRefPtr<SWindow> hit(SwndFromPoint(m_pRoot, pt));
  if (hit == m_pHover) return;
  SAutoRefPtr<SWindow> old = m_pHover;
  // The new hover is stored before either window is told, so handlers already see the final state.
  // The local references keep both windows alive through the calls.
  m_pHover = hit;
  if (old) old->SSendMessage(WM_MOUSELEAVE);
  if (hit) hit->SSendMessage(WM_MOUSEHOVER);
  // Reads m_pHover again rather than hit, because a handler above may have changed it, for example
  // through OnWindowDetached.
  m_toolTip.OnHoverChanged(m_pHover);
}

LRESULT SHostWnd::OnMouseMsg(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  // Windows drops a leave request once it has delivered WM_MOUSELEAVE, so OnMouseLeaveMsg clears
  // the flag and the next mouse message asks again.
  if (!m_bTrackingLeave) {
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
    m_bTrackingLeave = TrackMouseEvent(&tme) != FALSE;
  }
  // Hit testing uses window rectangles, so pending layout has to be settled first.
  m_pRoot->UpdateLayout();
  switch (uMsg) {
    case WM_MOUSEMOVE:
      // During a press, moves go to the captured window wherever the pointer is, and the hover
      // stays frozen until the button is released.
      if (m_pCapture) {
        SAutoRefPtr<SWindow> target = m_pCapture;
        target->SSendMessage(uMsg, wParam, lParam);
      } else {
        UpdateHover(pt);
        if (SAutoRefPtr<SWindow> target = m_pHover) target->SSendMessage(uMsg, wParam, lParam);
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      UpdateHover(pt);
      m_toolTip.Hide();
      SAutoRefPtr<SWindow> target = m_pHover;
      if (!target) break;
      if (target->IsFocusable() && !target->IsDisabled(TRUE)) SetFocusWnd(target, FocusReasonByMouse);
      m_pCapture = target;
      ::SetCapture(m_hWnd);
      // The second press of a quick pair arrives as a double click: a window that does not take
      // double clicks gets it as a press, so the second click of a pair is a click too.
      BOOL handled = FALSE;
      target->SSendMessage(uMsg, wParam, lParam, &handled);
      // The capture test skips the substitute press if the double-click handler ended the press or
      // the target was detached meanwhile.
      if (uMsg == WM_LBUTTONDBLCLK && !handled && m_pCapture == target) target->SSendMessage(WM_LBUTTONDOWN, wParam, lParam);
      break;
    }
    case WM_LBUTTONUP: {
      SAutoRefPtr<SWindow> target = m_pCapture ? m_pCapture : m_pHover;
      // Must be cleared before ReleaseCapture, which sends WM_CAPTURECHANGED synchronously:
      // OnCaptureChanged would otherwise take this normal release for an interrupted press.
      m_pCapture = nullptr;
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      if (target) target->SSendMessage(uMsg, wParam, lParam);
      // The click handler may have destroyed the host window. Otherwise the hover, frozen during
      // the press, catches up with the pointer here.
      if (m_hWnd) UpdateHover(pt);
      break;
    }
    default: {
      UpdateHover(pt);
      if (SAutoRefPtr<SWindow> target = m_pHover) target->SSendMessage(uMsg, wParam, lParam);
      break;
    }
  }
  return 0;
}

LRESULT SHostWnd::OnMouseLeaveMsg(UINT, WPARAM, LPARAM) {
  m_bTrackingLeave = false;
  m_toolTip.OnHoverChanged(nullptr);
  // While a press is captured the hover is kept; the button release recomputes it.
  if (!m_pCapture && m_pHover) {
    SAutoRefPtr<SWindow> old = m_pHover;
    m_pHover = nullptr;
    old->SSendMessage(WM_MOUSELEAVE);
  }
  return 0;
}

// Wheel messages carry screen coordinates, unlike the other mouse messages, so the point is
// converted and repacked for the children. The message climbs from the window under the pointer
// through its parents until one handles it; if none does, it is left to default processing.
LRESULT SHostWnd::OnMouseWheelMsg(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ::ScreenToClient(m_hWnd, &pt);
  m_pRoot->UpdateLayout();
  const LPARAM client = MAKELPARAM(pt.x, pt.y);
  for (SAutoRefPtr<SWindow> w(SwndFromPoint(m_pRoot, CPoint(pt.x, pt.y))); w; w = w->GetParent()) {
    BOOL handled = FALSE;
    w->SSendMessage(uMsg, wParam, client, &handled);
    if (handled) return 0;
  }
  SetMsgHandled(FALSE);
  return 0;
}

LRESULT SHostWnd::OnCaptureChanged(UINT, WPARAM, LPARAM lParam) {
  // lParam is the window gaining the capture; when that is this host itself, the press goes on.
  if (m_pCapture && reinterpret_cast<HWND>(lParam) != m_hWnd) {
    // Capture taken away mid-press: the press ends without a click.
    SAutoRefPtr<SWindow> w = m_pCapture;
    m_pCapture = nullptr;
    w->ModifyState(0, WndState_PushDown, TRUE);
  }
  return 0;
}

LRESULT SHostWnd::OnSetCursor(UINT, WPARAM, LPARAM lParam) {
  if (LOWORD(lParam) != HTCLIENT) {
    SetMsgHandled(FALSE);
    return 0;
  }
  SStringW name;
  // The nearest non-empty cursor name wins, starting at the captured or hovered window. A name
  // missing from the table still ends the climb and shows the arrow.
  for (SWindow* w = m_pCapture ? m_pCapture.get() : m_pHover.get(); w && name.IsEmpty(); w = w->GetParent()) {
    name = w->GetStyle().m_strCursor;
  }
  static const struct { const wchar_t* name; LPCWSTR id; } cursors[] = {
      {L"hand", IDC_HAND}, {L"ibeam", IDC_IBEAM}, {L"wait", IDC_WAIT}, {L"cross", IDC_CROSS},
      {L"sizeall", IDC_SIZEALL}, {L"no", IDC_NO}};
  LPCWSTR id = IDC_ARROW;
  for (auto& c : cursors) {
    if (name == c.name) id = c.id;
  }
  ::SetCursor(LoadCursorW(nullptr, id));
  return TRUE;
}

// The focused window gets the key first, though characters reach it only if it asks for them with
// SC_WANTCHARS. Only an unhandled first press goes on to accelerators, and then, for WM_KEYDOWN
// alone, to OnUnhandledKey.
LRESULT SHostWnd::OnKeyMsg(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (SAutoRefPtr<SWindow> focus = m_pFocus) {
    bool isChar = uMsg == WM_CHAR || uMsg == WM_SYSCHAR;
    if (!isChar || (focus->OnGetDlgCode() & SC_WANTCHARS)) {
      BOOL handled = FALSE;
      focus->SSendMessage(uMsg, wParam, lParam, &handled);
      if (handled) return 0;
    }
  }
  // A key held down repeats its WM_KEYDOWN: accelerators and default keys act on the first only.
  bool firstPress = (uMsg == WM_KEYDOWN || uMsg == WM_SYSKEYDOWN) && !(lParam & (1 << 30));
  if (firstPress) {
    DWORD key = KeyWithModifiers(wParam, lParam);
    // Targets are copied with references before any is called, since a handler may register or
    // unregister accelerators and so disturb the iteration.
    std::vector<SAutoRefPtr<SWindow>> targets;
    for (auto it = m_accels.lower_bound(key); it != m_accels.end() && it->first == key; ++it) targets.emplace_back(it->second);
    for (auto& t : targets) {
      if (t->OnAcceleratorPressed()) return 0;
    }
    if (uMsg == WM_KEYDOWN && OnUnhandledKey(static_cast<UINT>(wParam))) return 0;
  }
  SetMsgHandled(FALSE);
  return 0;
}

// FALSE means nothing was clicked: no such child, or it is hidden or disabled. The reference keeps
// the button alive if its command removes it.
BOOL SHostWnd::ClickDefaultButton(int id) {
  SAutoRefPtr<SWindow> w = m_pRoot->FindChildByID(id);
  if (!w || !w->IsVisible(TRUE) || w->IsDisabled(TRUE)) return FALSE;
  w->FireCommand();
  return TRUE;
}

void SHostWnd::SetFocusWnd(SWindow* w, int reason) {
  if (w == m_pFocus) return;
  SAutoRefPtr<SWindow> old = m_pFocus;
  // Updated before the notifications, so a handler that queries the focus sees the new owner.
  m_pFocus = w;
  if (old) old->SSendMessage(WM_KILLFOCUS, w ? w->GetSwnd() : 0);
  if (w) w->SSendMessage(WM_SETFOCUS, old ? old->GetSwnd() : 0, reason);
}

// m_pFocus outlives the host's own loss of focus, so the same child gets it back here.
LRESULT SHostWnd::OnSetFocusMsg(UINT, WPARAM, LPARAM) {
  if (SAutoRefPtr<SWindow> focus = m_pFocus) focus->SSendMessage(WM_SETFOCUS, 0, FocusReasonByRestore);
  SetMsgHandled(FALSE);
  return 0;
}

LRESULT SHostWnd::OnKillFocusMsg(UINT, WPARAM, LPARAM) {
  if (SAutoRefPtr<SWindow> focus = m_pFocus) focus->SSendMessage(WM_KILLFOCUS, 0);
  SetMsgHandled(FALSE);
  return 0;
}

void SHostWnd::RegisterAccel(DWORD accel, SWindow* target) {
  if (accel && target) m_accels.emplace(accel, target);
}

void SHostWnd::UnregisterAccel(DWORD accel, SWindow* target) {
  for (auto it = m_accels.lower_bound(accel); it != m_accels.end() && it->first == accel; ++it) {
    if (it->second == target) {
      // Erasing invalidates the iterator, so the function returns at once; one call removes at
      // most one registration.
      m_accels.erase(it);
      return;
    }
  }
}

void SHostWnd::OnToolTipChanged(SWindow* w) {
  if (w == m_pHover) m_toolTip.OnHoverChanged(m_pHover);
}

// Drops the references this host holds into the subtree of w. It has to run while the parent links
// from those windows up to w are intact, or the ancestor test misses them.
void SHostWnd::OnWindowDetached(SWindow* w) {
  if (m_pHover && IsSelfOrAncestor(w, m_pHover)) {
    m_pHover = nullptr;
    m_toolTip.OnHoverChanged(nullptr);
  }
  // The focused window is told that it lost the focus.
  if (m_pFocus && IsSelfOrAncestor(w, m_pFocus)) SetFocusWnd(nullptr);
  if (m_pCapture && IsSelfOrAncestor(w, m_pCapture)) {
    m_pCapture = nullptr;
    if (m_hWnd && ::GetCapture() == m_hWnd) ::ReleaseCapture();
  }
}

}  // namespace SOUI
