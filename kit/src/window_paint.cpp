// SWindow: geometry, measuring, painting and animations.
#include <cmath>

#include "kit/app.h"
#include "kit/hostwnd.h"
#include "kit/window.h"

namespace SOUI {

void SWindow::GetTextRect(LPRECT rc) {
  CRect r = GetClientRect();
  r.DeflateRect(m_style.GetPadding(GetScale()));
  *rc = r;
}

// Sets the float flag, which setting the pos attribute clears again. The first Invalidate must
// come before OnRelayout, because it reads the old m_rcWindow; afterwards the old area could no
// longer be found.
void SWindow::Move(LPCRECT rc) {
  m_bFloat = true;
  Invalidate();  // where it was
  OnRelayout(CRect(*rc));
  Invalidate();
}

// A negative cx or cy keeps the present width or height: Move(10, 20, -1, 30) on a window 100 wide
// gives the rectangle (10, 20, 110, 50).
void SWindow::Move(int x, int y, int cx, int cy) {
  CRect rc(x, y, x + (cx < 0 ? m_rcWindow.Width() : cx), y + (cy < 0 ? m_rcWindow.Height() : cy));
  Move(&rc);
}

void SWindow::OnRelayout(const CRect& rc) {
  m_rcWindow = rc;
  LayoutChildren(this);
}

// The parent is marked too, since a change of this window's size can move its siblings.
void SWindow::RequestRelayout(SWND hSource, BOOL bSourceResizable) {
  if (m_pParent) m_pParent->m_bLayoutDirty = true;
  m_bLayoutDirty = true;
  if (m_pContainer) m_pContainer->MarkLayoutDirty();
}

// A dirty window lays out its children and the walk stops there; a clean one is only passed
// through in search of dirty windows further down.
void SWindow::UpdateLayout() {
  if (m_bLayoutDirty) {
    LayoutChildren(this);
    return;
  }
  for (SWindow* c : m_children) c->UpdateLayout();
}

// A fixed side is taken as it stands, padding included; a free side is content plus padding. With
// width fixed at 100 and padding of 10 left and right, content is measured in 80; if it comes out
// 20 high with 5 above and below, the result is 100 x 30.
CSize SWindow::GetDesiredSize(int wid, int hei) {
  int scale = GetScale();
  CRect pad = m_style.GetPadding(scale);
  int fixW = m_layout.hasWidth ? m_layout.width.toPixelSize(scale) : -1;
  int fixH = m_layout.hasHeight ? m_layout.height.toPixelSize(scale) : -1;
  if (fixW >= 0 && fixH >= 0) return CSize(fixW, fixH);
  int room = fixW >= 0 ? fixW : wid;
  if (room > 0) room -= pad.left + pad.right;
  // Room of zero or less goes on as -1, which MeasureText takes as no width limit.
  CSize content = MeasureContent(room > 0 ? room : -1, hei);
  return CSize(fixW >= 0 ? fixW : content.cx + pad.left + pad.right, fixH >= 0 ? fixH : content.cy + pad.top + pad.bottom);
}

// Text decides the size when there is any; the skin's own size counts only for a window without
// text.
CSize SWindow::MeasureContent(int wid, int hei) {
  if (!m_text.shown.IsEmpty()) return MeasureText(m_text.shown, wid, m_style.GetTextAlign());
  if (m_pBgSkin) return CSize(m_pBgSkin->GetSkinSize());
  return CSize();
}

// Measures on the application's shared target, so it works without a paint in progress. It uses
// the font of state 0, whatever state the window is in, and gives an empty size without a target
// or text.
CSize SWindow::MeasureText(const SStringW& text, int maxWidth, UINT format) const {
  SApplication* app = SApplication::getSingletonPtr();
  IRenderTarget* rt = app ? app->GetMeasureTarget() : nullptr;
  if (!rt || text.IsEmpty()) return CSize();
  IFont* font = m_style.GetTextFont(0, GetScale());
  if (!font) font = app->GetFont(SStringW(), GetScale());
  IRenderObj* old = rt->SelectObject(font);
  CRect rc(0, 0, maxWidth > 0 ? maxWidth : 0, 0);
  UINT fmt = DT_CALCRECT | (format & (DT_WORDBREAK | DT_SINGLELINE));
  // With no width to wrap at, word breaking is dropped and the text is measured as one line.
  if (maxWidth <= 0) fmt = (fmt & ~DT_WORDBREAK) | DT_SINGLELINE;
  rt->DrawText(text.c_str(), text.GetLength(), &rc, fmt);
  if (old) rt->SelectObject(old);
  return rc.Size();
}

int SWindow::StateIndex() const { return StateToFrame(m_dwState); }

// Rounds the same way as DrawTree, so the area invalidated matches the pixels painted.
CPoint SWindow::GetAnimationOffset() const {
  if (!m_pAnimation || m_pAnimation->GetPhase() == IAnimation::NotStarted) return CPoint(0, 0);
  STransformation t = m_pAnimation->GetTransformation();
  return CPoint(static_cast<int>(std::lround(t.dx)), static_cast<int>(std::lround(t.dy)));
}

// Adds up the offsets of the window and its ancestors: a left edge of 10 with an own shift of 5
// and a parent's shift of 20 gives 35.
CRect SWindow::GetDrawnRect() const {
  CRect rc = m_rcWindow;
  // Windows moved by an animation draw elsewhere, and so do their children.
  for (const SWindow* w = this; w; w = w->m_pParent) {
    CPoint d = w->GetAnimationOffset();
    rc.OffsetRect(d.x, d.y);
  }
  return rc;
}

void SWindow::Invalidate() { InvalidateRect(nullptr); }

// The rectangle is in the same coordinates as m_rcWindow and is shifted to where the animations
// draw the window, then cut to its bounds. Null means the whole window.
void SWindow::InvalidateRect(LPCRECT rc) {
  if (!m_pContainer || !IsVisible(TRUE)) return;
  CRect drawn = GetDrawnRect();
  if (rc) {
    CRect part(*rc);
    part.OffsetRect(drawn.left - m_rcWindow.left, drawn.top - m_rcWindow.top);
    if (!drawn.IntersectRect(drawn, part)) return;
  }
  m_pContainer->InvalidateHostRect(drawn);
}

void SWindow::SetAlpha(BYTE alpha) {
  m_style.m_byAlpha = alpha;
  Invalidate();
}

// Paints the window and its subtree, either straight onto the target or through a layer that is
// blended in one go. Style alpha and animation alpha multiply: 200 with 0.5 gives 100. At 0 the
// children are skipped as well.
void SWindow::DrawTree(IRenderTarget* rt) {
  if (!m_bVisible || m_rcWindow.IsRectEmpty()) return;
  STransformation t;
  if (m_pAnimation && m_pAnimation->GetPhase() != IAnimation::NotStarted) t = m_pAnimation->GetTransformation();
  int alpha = static_cast<int>(std::lround(m_style.m_byAlpha * t.alpha));
  if (alpha <= 0) return;
  // Keeps the later cast to BYTE from wrapping, where 256 would become 0.
  if (alpha > 255) alpha = 255;
  int dx = static_cast<int>(std::lround(t.dx)), dy = static_cast<int>(std::lround(t.dy));
  CRect dst = m_rcWindow;
  dst.OffsetRect(dx, dy);
  CRect clip = rt->GetClipBox();
  if (!clip.IntersectRect(clip, dst)) return;  // nothing of it is to be painted
  // Blending the finished subtree once keeps overlapping children from showing through each other.
  // If no layer can be had, painting goes on directly below.
  if ((m_bLayeredWindow || alpha < 255) && PrepareLayer()) {
    // Puts the window's corner at the layer's origin, so painting code keeps using window
    // coordinates: a window at (30, 40) gets the origin (-30, -40).
    m_pLayer->SetViewportOrg(CPoint(-m_rcWindow.left, -m_rcWindow.top));
    PaintSelfAndChildren(m_pLayer);
    OnCommitSurface(rt, &dst, m_pLayer, &m_rcWindow, static_cast<BYTE>(alpha));
    return;
  }
  rt->OffsetViewportOrg(dx, dy);
  PaintSelfAndChildren(rt);
  // Undone so that siblings painted next are not shifted too.
  rt->OffsetViewportOrg(-dx, -dy);
}

bool SWindow::PrepareLayer() {
  // The surface is kept while the window keeps its size.
  CSize sz = m_rcWindow.Size();
  if (m_pLayer && m_pLayer->GetSize() == sz) {
    // DrawTree left the origin moved by the window's position; without this reset the clear would
    // miss part of the surface and old pixels would stay.
    m_pLayer->SetViewportOrg(CPoint(0, 0));
    CRect all(0, 0, sz.cx, sz.cy);
    m_pLayer->ClearRect(&all, 0);
    return true;
  }
  m_pLayer = nullptr;
  IRenderFactory* factory = GetRenderFactory();
  return factory && factory->CreateRenderTarget(&m_pLayer, sz.cx, sz.cy);
}

// Background first, then content, then children on top. Message handlers may release this window
// or change its child list, hence the extra reference and the loop over a copy of the list.
void SWindow::PaintSelfAndChildren(IRenderTarget* rt) {
  SAutoRefPtr<SWindow> keep(this);
  rt->PushClipRect(&m_rcWindow);
  SSendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(rt));
  SSendMessage(WM_PAINT, reinterpret_cast<WPARAM>(rt));
  std::vector<SAutoRefPtr<SWindow>> children(m_children.begin(), m_children.end());
  for (auto& c : children) c->DrawTree(rt);
  rt->PopClip();
}

void SWindow::OnCommitSurface(IRenderTarget* dst, LPCRECT rcDst, IRenderTarget* src, LPCRECT rcSrc, BYTE alpha) {
  dst->AlphaBlend(rcDst, src, rcSrc, alpha);
}

BOOL SWindow::OnEraseBkgnd(IRenderTarget* rt) {
  OnEraseBkgndColor(rt);
  CRect rc = GetClientRect();
  if (m_pBgSkin) m_pBgSkin->DrawByState(rt, &rc, m_dwState);
  return TRUE;
}

BOOL SWindow::OnEraseBkgndColor(IRenderTarget* rt) {
  CRect rc = GetClientRect();
  if (m_style.m_crBg != CR_INVALID) rt->FillSolidRect(&rc, m_style.m_crBg);
  return TRUE;
}

// Saves what it replaces in the painter, so each call needs a matching AfterPaint on the same
// target. Without any font oldFont stays null and AfterPaint leaves the font alone.
void SWindow::BeforePaint(IRenderTarget* rt, SPainter& painter) {
  IFont* font = m_style.GetTextFont(StateIndex(), GetScale());
  SApplication* app = SApplication::getSingletonPtr();
  if (!font && app) font = app->GetFont(SStringW(), GetScale());
  painter.oldFont = font ? rt->SelectObject(font) : nullptr;
  painter.oldTextColor = rt->SetTextColor(m_style.GetTextColor(StateIndex()));
}

void SWindow::AfterPaint(IRenderTarget* rt, SPainter& painter) {
  if (painter.oldFont) rt->SelectObject(painter.oldFont);
  rt->SetTextColor(painter.oldTextColor);
}

void SWindow::DrawText(IRenderTarget* rt, const wchar_t* text, int len, LPRECT rc, UINT format) {
  rt->DrawText(text, len, rc, format);
}

void SWindow::DrawFocus(IRenderTarget* rt) {
  if (!m_style.m_bDrawFocusRect || !GetRenderFactory()) return;
  SAutoRefPtr<IPen> pen;
  if (!GetRenderFactory()->CreatePen(PS_DOT, RGBA(0x40, 0x40, 0x40, 255), 1, &pen)) return;
  IRenderObj* old = rt->SelectObject(pen);
  CRect rc = GetClientRect();
  rc.DeflateRect(1, 1);
  rt->DrawRectangle(&rc);
  // Deselects the pen before its holder releases it at the end of the scope.
  if (old) rt->SelectObject(old);
}

void SWindow::OnPaint(IRenderTarget* rt) {
  SPainter painter;
  BeforePaint(rt, painter);
  if (!m_text.shown.IsEmpty()) {
    CRect rc;
    GetTextRect(&rc);
    DrawText(rt, m_text.shown.c_str(), m_text.shown.GetLength(), &rc, m_style.GetTextAlign());
  }
  if (IsFocused()) DrawFocus(rt);
  AfterPaint(rt, painter);
}

// ---- animation

void SWindow::StartAnimation(IAnimation* ani) {
  ClearAnimation();
  if (!ani) return;
  m_pAnimation = ani;
  m_bAniStarted = false;
  // Must precede UpdateTimeline, which decides on registration by the animation's phase.
  ani->Start(GetTickCount64(), GetScale());
  UpdateTimeline();
  Invalidate();
}

// Invalidates before and after dropping the animation, because the window jumps back to its
// unshifted place. No stop event is fired here.
void SWindow::ClearAnimation() {
  if (!m_pAnimation) return;
  Invalidate();  // where the animation left it
  m_pAnimation = nullptr;
  UpdateTimeline();
  Invalidate();
}

bool SWindow::WantsFrames() const {
  if (!m_pAnimation) return false;
  IAnimation::Phase p = m_pAnimation->GetPhase();
  return p == IAnimation::Waiting || p == IAnimation::Running;
}

// Brings the host's registration in line with the phase, so it has to run after whatever changes
// the animation. Without a host it does nothing; SetContainer registers later.
void SWindow::UpdateTimeline() {
  if (!m_pContainer) return;
  if (WantsFrames()) m_pContainer->RegisterTimelineHandler(this);
  else m_pContainer->UnregisterTimelineHandler(this);
}

// Handlers of the events below may clear the animation or release the window, so both are held for
// the whole call.
void SWindow::OnNextFrame() {
  SAutoRefPtr<SWindow> keep(this);
  SAutoRefPtr<IAnimation> ani(m_pAnimation);
  if (ani && (ani->GetPhase() == IAnimation::Waiting || ani->GetPhase() == IAnimation::Running)) {
    Invalidate();  // where the last frame drew it
    IAnimation::Phase phase = ani->Update(GetTickCount64());
    // The start event waits until the phase leaves Waiting and fires once per StartAnimation. An
    // animation that goes straight to Ended fires start and stop in the same frame.
    if (!m_bAniStarted && phase != IAnimation::Waiting) {
      m_bAniStarted = true;
      EventAnimationStart evt(this, ani);
      FireEvent(&evt);
    }
    // An ended animation stays attached, so its last transformation still applies to drawing until
    // ClearAnimation.
    if (phase == IAnimation::Ended) {
      EventAnimationStop evt(this, ani);
      FireEvent(&evt);
    }
    Invalidate();
  }
  UpdateTimeline();
}

}  // namespace SOUI
