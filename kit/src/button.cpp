// "button" and "imgbtn": push buttons with an optional hover fade and an accelerator.
#include <algorithm>

#include "kit/controls.h"
#include "kit/hostwnd.h"

namespace SOUI {
namespace {

constexpr int kFadeMs = 200;

}  // namespace

SButton::SButton() {
  m_style.m_nTextAlign = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
}

SButton::~SButton() {
  // The host was given a plain this pointer, so the entry must go before the button does.
  if (m_pContainer && m_dwAccel) m_pContainer->UnregisterAccel(m_dwAccel, this);
}

HRESULT SButton::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name == L"accel") {
    DWORD accel = ParseAccel(value);
    // An empty value is valid and removes the accelerator. Bad text is refused before the old one
    // is touched.
    if (!accel && !value.IsEmpty()) return E_INVALIDARG;
    // The old key is needed to find the entry, so it is unregistered before m_dwAccel is
    // overwritten.
    if (m_pContainer && m_dwAccel) m_pContainer->UnregisterAccel(m_dwAccel, this);
    m_dwAccel = accel;
    if (m_pContainer && m_dwAccel) m_pContainer->RegisterAccel(m_dwAccel, this);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (name == L"animate") {
    m_bAnimate = ParseBool(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SWindow::SetAttribute(name, value, bLoading);
}

// Moves the registration from one host to the other; either may be null. An accelerator set before
// the button had a host is registered here.
void SButton::OnContainerChanged(SHostWnd* oldHost, SHostWnd* newHost) {
  if (!m_dwAccel) return;
  if (oldHost) oldHost->UnregisterAccel(m_dwAccel, this);
  if (newHost) newHost->RegisterAccel(m_dwAccel, this);
}

// Returns false without firing when the button is disabled or hidden, so the key does not count as
// used.
bool SButton::OnAcceleratorPressed() {
  if (IsDisabled(TRUE) || !IsVisible(TRUE)) return false;
  FireCommand();
  return true;
}

void SButton::OnKeyDown(UINT ch, UINT rep, UINT flags) {
  if (ch == VK_SPACE && !IsDisabled(TRUE)) {
    FireCommand();
    return;
  }
  // Keys other than an accepted space are marked as unhandled.
  SetMsgHandled(FALSE);
}

void SButton::OnStateChanged(DWORD oldState, DWORD newState) {
  SWindow::OnStateChanged(oldState, newState);
  // The XOR leaves only the bits that changed, so a press or a focus change alone starts no fade.
  if (!m_bAnimate || !m_pBgSkin || ((oldState ^ newState) & WndState_Hover) == 0) return;
  // Fading in when the hover bit comes, out when it goes; both run from 0 to 255.
  m_bFading = true;
  m_byFadeAlpha = 0;
  m_fadeStart = GetTickCount64();
  UpdateTimeline();
}

bool SButton::WantsFrames() const { return SWindow::WantsFrames() || m_bFading; }

void SButton::OnNextFrame() {
  // Keeps the button alive through the base call and the member accesses after it.
  SAutoRefPtr<SWindow> keep(this);
  SWindow::OnNextFrame();
  if (!m_bFading) return;
  ULONGLONG elapsed = GetTickCount64() - m_fadeStart;
  if (elapsed >= static_cast<ULONGLONG>(kFadeMs)) {
    m_bFading = false;
    m_byFadeAlpha = 255;
  } else {
    // At 100 of 200 ms this gives 127. The branch is reached only below 200 ms, so the result is
    // at most 253 and fits a BYTE.
    m_byFadeAlpha = static_cast<BYTE>(elapsed * 255 / kFadeMs);
  }
  Invalidate();
  UpdateTimeline();
}

void SButton::DrawButtonSkin(IRenderTarget* rt, const CRect& rc) {
  if (!m_pBgSkin) return;
  BYTE skinAlpha = m_pBgSkin->GetAlpha();
  // Pressed, disabled and checked looks show at once, even while a fade is running.
  if (!m_bFading || (m_dwState & (WndState_PushDown | WndState_Disable | WndState_Check))) {
    m_pBgSkin->DrawByState(rt, &rc, m_dwState, skinAlpha);
    return;
  }
  // With skin alpha 255 and fade alpha 127, a is 126. The normal frame is drawn first and the
  // hover frame over it, at 126 when fading in or 255 - 126 = 129 when fading out. The last step
  // clears m_bFading, so the final look comes from DrawByState at the skin's full alpha.
  int a = m_byFadeAlpha * skinAlpha / 256;
  m_pBgSkin->DrawByIndex(rt, &rc, 0, skinAlpha);
  m_pBgSkin->DrawByIndex(rt, &rc, 1, static_cast<BYTE>((m_dwState & WndState_Hover) ? a : skinAlpha - a));
}

void SButton::OnPaint(IRenderTarget* rt) {
  DrawButtonSkin(rt, GetClientRect());
  SWindow::OnPaint(rt);
}

// Takes the larger of text and skin separately for width and height, so neither is cut; a missing
// one counts as zero.
CSize SButton::MeasureContent(int wid, int hei) {
  CSize text = m_text.shown.IsEmpty() ? CSize() : MeasureText(m_text.shown, wid, m_style.GetTextAlign());
  CSize skin = m_pBgSkin ? CSize(m_pBgSkin->GetSkinSize()) : CSize();
  return CSize(std::max(text.cx, skin.cx), std::max(text.cy, skin.cy));
}

}  // namespace SOUI
