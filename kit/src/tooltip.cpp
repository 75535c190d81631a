/*
 * Shows a tooltip for the hovered window after a delay, using one tracking tooltip control that is
 * created on first need. OnHoverChanged stores the text and starts a timer on the host window;
 * OnTimer then places and activates the tip. Hide deactivates it but keeps the control for reuse
 * until Destroy.
 */
#include "kit/tooltip.h"

#include <commctrl.h>

#include "kit/window.h"

namespace SOUI {
namespace {

// The control identifies a tool by hwnd and uId together, so each message must carry the same pair
// that was registered in EnsureWindow.
TTTOOLINFOW ToolOf(HWND host, const wchar_t* text) {
  TTTOOLINFOW ti{};
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  ti.hwnd = host;
  ti.uId = 1;
  ti.lpszText = const_cast<wchar_t*>(text);
  return ti;
}

}  // namespace

SToolTip::~SToolTip() { Destroy(); }

void SToolTip::Destroy() {
  if (m_tip) ::DestroyWindow(m_tip);
  m_tip = nullptr;
  m_bShown = false;
}

bool SToolTip::EnsureWindow() {
  if (m_tip) return true;
  if (!m_host) return false;
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  m_tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0,
                          0, m_host, nullptr, nullptr, nullptr);
  if (!m_tip) return false;
  TTTOOLINFOW ti = ToolOf(m_host, L"");
  ::SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  ::SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, 600);
  return true;
}

void SToolTip::OnHoverChanged(SWindow* hover) {
  Hide();
  m_text = hover ? hover->GetToolTipText() : SStringW();
  if (!m_host) return;
  // Setting a timer whose id is already running restarts it, so moving quickly between windows
  // keeps postponing the tip.
  if (m_text.IsEmpty()) ::KillTimer(m_host, kTimerId);
  else ::SetTimer(m_host, kTimerId, kDelayMs, nullptr);
}

// Windows timers repeat, so this one is killed at once to make it fire a single time per hover.
void SToolTip::OnTimer() {
  ::KillTimer(m_host, kTimerId);
  if (m_text.IsEmpty() || !EnsureWindow()) return;
  TTTOOLINFOW ti = ToolOf(m_host, m_text.c_str());
  ::SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  POINT pt;
  ::GetCursorPos(&pt);
  ::SendMessageW(m_tip, TTM_TRACKPOSITION, 0, MAKELPARAM(pt.x, pt.y + 20));
  ::SendMessageW(m_tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  m_bShown = true;
}

void SToolTip::Hide() {
  if (!m_bShown || !m_tip) return;
  TTTOOLINFOW ti = ToolOf(m_host, L"");
  ::SendMessageW(m_tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  m_bShown = false;
}

}  // namespace SOUI
