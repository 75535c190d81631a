/*
 * Plays the frames of the background skin as a timed sequence. Start rewinds the frame, the round
 * count and the clock; from then on OnNextFrame moves m_nFrame on and OnPaint draws the skin at
 * that index. WantsFrames reports whether playing needs frame calls, which is why UpdateTimeline
 * is called after m_bPlaying changes.
 */
#include "kit/animateimg.h"

#include "kit/units.h"

namespace SOUI {

HRESULT SAnimateImgWnd::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  int n = 0;
  if (name == L"speed") {
    if (!ParseInt(value, n) || n < 1) return E_INVALIDARG;
    m_nSpeed = n;
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (name == L"repeat") {
    // -1 is accepted because OnNextFrame counts rounds only for positive values, so playing then
    // goes on until Stop.
    if (!ParseInt(value, n) || n < -1 || n == 0) return E_INVALIDARG;
    m_nRepeat = n;
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (name == L"autoStart") {
    m_bAutoStart = ParseBool(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SWindow::SetAttribute(name, value, bLoading);
}

void SAnimateImgWnd::OnInitFinished(pugi::xml_node node) {
  SWindow::OnInitFinished(node);
  if (m_bAutoStart) Start();
}

void SAnimateImgWnd::Start() {
  m_bPlaying = true;
  m_nFrame = 0;
  m_nRounds = 0;
  m_start = GetTickCount64();
  UpdateTimeline();
  Invalidate();
}

void SAnimateImgWnd::Stop() {
  if (!m_bPlaying) return;
  m_bPlaying = false;
  UpdateTimeline();
}

bool SAnimateImgWnd::WantsFrames() const { return SWindow::WantsFrames() || (m_bPlaying && FrameCount() > 1); }

void SAnimateImgWnd::OnNextFrame() {
  // Holds a reference so the members used below stay valid even if the base call drops the last
  // outside one.
  SAutoRefPtr<SWindow> keep(this);
  SWindow::OnNextFrame();
  int frames = FrameCount();
  if (!m_bPlaying || frames < 2) return UpdateTimeline();
  // One frame per step: a slow clock plays slower, it never skips a frame.
  ULONGLONG now = GetTickCount64();
  if (now - m_start < static_cast<ULONGLONG>(m_nSpeed)) return;
  m_start = now;
  m_nFrame = (m_nFrame + 1) % frames;
  // A round counts when its last frame is reached, not on the wrap to 0, so playing ends with that
  // frame showing. With 4 frames and repeat 1, m_nFrame runs 0 to 3 and stays at 3.
  if (m_nFrame == frames - 1 && m_nRepeat > 0 && ++m_nRounds >= m_nRepeat) m_bPlaying = false;
  Invalidate();
  UpdateTimeline();
}

void SAnimateImgWnd::OnPaint(IRenderTarget* rt) {
  if (!m_pBgSkin) return;
  CRect rc = GetClientRect();
  m_pBgSkin->DrawByIndex(rt, &rc, m_nFrame);
}

CSize SAnimateImgWnd::MeasureContent(int wid, int hei) {
  if (!m_pBgSkin) return CSize();
  SIZE sz = m_pBgSkin->GetSkinSize();
  return CSize(sz.cx, sz.cy);
}

}  // namespace SOUI
