// SHostWnd: creation from a layout, sizing, scale and painting.
#include "kit/hostwnd.h"

#include <algorithm>
#include <cmath>

#include "kit/app.h"

namespace SOUI {
namespace {

constexpr UINT_PTR kFrameTimer = 0x50F1;

// Calls fn on a window before its children, down the whole tree.
void ForEachWindow(SWindow* w, void (*fn)(SWindow*, int), int arg) {
  fn(w, arg);
  for (int i = 0; i < w->GetChildrenCount(); ++i) ForEachWindow(w->GetChild(i), fn, arg);
}

}  // namespace

SNcPainter::SNcPainter() { m_root.Attach(new SWindow); }

// The colorizing goes to the content tree and to the separate tree of the non-client painter, so
// that the two match.
void SHostWnd::SetColorize(COLORREF cr) {
  m_pRoot->DoColorize(cr);
  m_ncPainter.GetRoot()->DoColorize(cr);
  InvalidateHost();
}

SHostWnd::SHostWnd(const wchar_t* layoutResId) : m_strLayout(layoutResId) {
  m_pRoot.Attach(new SWindow);
  m_pRoot->SetContainer(this);
}

// The hover, capture and focus pointers are dropped first, so they do not refer to windows that
// are being destroyed.
void SHostWnd::ClearTree() {
  m_pHover = nullptr;
  m_pCapture = nullptr;
  m_pFocus = nullptr;
  m_pRoot->DestroyAllChildren();
}

// The native window goes first, while the members its last messages use still exist. ClearTree is
// called again for a host that had no window, and the root is detached because someone else may
// still hold a reference to it.
SHostWnd::~SHostWnd() {
  m_bDying = true;
  if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  ClearTree();
  m_pRoot->SetContainer(nullptr);
  if (m_hIconBig) DestroyIcon(m_hIconBig);
  if (m_hIconSmall) DestroyIcon(m_hIconSmall);
}

UINT SHostWnd::UpdateMessage() {
  static UINT msg = RegisterWindowMessageW(L"SOUIHOST_UPDATE");
  return msg;
}

HWND SHostWnd::Create(HWND hWndParent, int x, int y, int cx, int cy) {
  return Create(hWndParent, WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX, 0, x, y, cx, cy);
}

// Refuses a second window while one exists. A layout that cannot be loaded does not stop creation:
// the window is made without content, whereas LoadLayout reports FALSE in that case.
HWND SHostWnd::Create(HWND hWndParent, DWORD style, DWORD exStyle, int x, int y, int cx, int cy) {
  if (m_hWnd) return nullptr;
  SApplication* app = SApplication::getSingletonPtr();
  // The document must outlive the node taken from it, as a pugixml node is just a handle into its
  // document.
  pugi::xml_document doc;
  pugi::xml_node soui;
  if (!m_strLayout.IsEmpty() && app && app->LoadXmlDocment(doc, m_strLayout)) {
    soui = doc.child("SOUI");
    if (!soui) SLOG_FMTW(L"layout %s has no <SOUI> element", m_strLayout.c_str());
  }
  if (!CreateNative(L"", style, exStyle, x, y, cx, cy, hWndParent)) return nullptr;
  if (soui) InitFromXml(soui);
  return m_hWnd;
}

BOOL SHostWnd::LoadLayout() {
  SApplication* app = SApplication::getSingletonPtr();
  pugi::xml_document doc;
  if (!app || !app->LoadXmlDocment(doc, m_strLayout)) return FALSE;
  pugi::xml_node soui = doc.child("SOUI");
  if (!soui) {
    SLOG_FMTW(L"layout %s has no <SOUI> element", m_strLayout.c_str());
    return FALSE;
  }
  return InitFromXml(soui);
}

// Replaces the tree and the host's settings with those of a layout. It works with or without a
// native window; without one, the size comes from the layout's width and height.
BOOL SHostWnd::InitFromXml(pugi::xml_node xmlSoui) {
  if (!xmlSoui) return FALSE;
  SApplication* app = SApplication::getSingletonPtr();
  // Read before the old root is replaced, since the value lives in that root.
  COLORREF colorize = m_pRoot->GetColorize();
  ClearTree();
  m_pRoot->SetContainer(nullptr);
  m_pRoot.Attach(new SWindow);
  m_pRoot->SetContainer(this);
  m_pRoot->DoColorize(colorize);  // a new tree keeps the host's colorizing

  m_strTrCtx = XmlW(xmlSoui.attribute("trCtx").value());
  m_bTranslucent = ParseBool(XmlW(xmlSoui.attribute("translucent").as_string("0")));
  m_bAppMain = XmlW(xmlSoui.attribute("wndType").value()) == L"appMain";
  m_bResizable = ParseBool(XmlW(xmlSoui.attribute("resizable").as_string("0")));
  bool toolWindow = ParseBool(XmlW(xmlSoui.attribute("toolWindow").as_string("0")));
  // Margins and minimum size are reset first, so a layout that leaves them out does not inherit
  // those of the one before.
  for (auto& m : m_margin) m = SLayoutSize(0.f, SLayoutSize::px);
  if (pugi::xml_attribute a = xmlSoui.attribute("margin")) {
    if (!ParseLayoutSize4(XmlW(a.value()), m_margin)) SLOG_FMTW(L"host margin \"%hs\" is malformed", a.value());
  }
  m_minSize[0] = m_minSize[1] = SLayoutSize(0.f, SLayoutSize::px);
  if (pugi::xml_attribute a = xmlSoui.attribute("minSize")) {
    if (!ParseLayoutSize2(XmlW(a.value()), m_minSize)) SLOG_FMTW(L"host minSize \"%hs\" is malformed", a.value());
  }
  SLayoutSize width(0.f), height(0.f);
  width.Parse(XmlW(xmlSoui.attribute("width").value()));
  height.Parse(XmlW(xmlSoui.attribute("height").value()));
  CSize layoutSize(width.toPixelSize(m_nScale), height.toPixelSize(m_nScale));

  if (m_hWnd) {
    SStringW title = GETSTRING(XmlW(xmlSoui.attribute("title").value()));
    if (app) title = app->tr(title, m_strTrCtx);
    ::SetWindowTextW(m_hWnd, title.c_str());
    LONG_PTR ex = GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
    // The three style bits are cleared before being set again, because a layout loaded earlier may
    // have left them on.
    ex &= ~(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_APPWINDOW);
    ex |= (m_bTranslucent ? WS_EX_LAYERED : 0) | (toolWindow ? WS_EX_TOOLWINDOW : WS_EX_APPWINDOW);
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, ex);
    LONG_PTR style = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    style = m_bResizable ? (style | WS_MAXIMIZEBOX) : (style & ~WS_MAXIMIZEBOX);
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, style);
    struct { const char* attr; WPARAM kind; HICON* slot; } icons[] = {
        {"bigIcon", ICON_BIG, &m_hIconBig}, {"smallIcon", ICON_SMALL, &m_hIconSmall}};
    for (auto& ic : icons) {
      pugi::xml_attribute a = xmlSoui.attribute(ic.attr);
      if (!a || !app) continue;
      HICON icon = app->LoadIcon(XmlW(a.value()));
      if (!icon) {
        SLOG_FMTW(L"icon %hs is not in the resources", a.value());
        continue;
      }
      ::SendMessageW(m_hWnd, WM_SETICON, ic.kind, reinterpret_cast<LPARAM>(icon));
      // The old icon is destroyed after the window has been given the new one, so the window does
      // not keep a destroyed handle.
      if (*ic.slot) DestroyIcon(*ic.slot);
      *ic.slot = icon;
    }
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // A window that already has a client size keeps it, and the layout's size counts only for one
    // created without a size.
    if (rc.right - rc.left > 0 && rc.bottom - rc.top > 0) layoutSize = CSize(rc.right - rc.left, rc.bottom - rc.top);
  }
  m_szHost = layoutSize;
  RememberBaseSize(layoutSize);
  if (!xmlSoui.child("root")) SLOG_FMTW(L"a layout has no <root> element: the window stays empty");
  m_pRoot->InitFromXml(xmlSoui.child("root"));
  m_pRoot->Move(0, 0, m_szHost.cx, m_szHost.cy);
  if (m_hWnd) {
    // SWP_FRAMECHANGED makes Windows apply the styles changed above.
    SetWindowPos(nullptr, 0, 0, m_szHost.cx, m_szHost.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  InvalidateHost();
  return TRUE;
}

// With a window, the resize arrives back through OnSize, which updates the size and the tree.
// Without one, the same steps are done here.
void SHostWnd::SetHostSize(CSize sz) {
  if (m_hWnd) {
    SetWindowPos(nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  m_szHost = sz;
  if (!m_bScaling) RememberBaseSize(sz);
  m_pRoot->Move(0, 0, sz.cx, sz.cy);
}

void SHostWnd::SetScale(int scale, LPCRECT rcTarget) {
  if (scale <= 0) return;
  // Must come before m_nScale changes, because RememberBaseSize divides by the scale the present
  // size belongs to.
  if (m_baseSize[0] <= 0) RememberBaseSize(m_szHost);
  m_nScale = scale;
  ForEachWindow(m_pRoot, [](SWindow* w, int s) { w->OnScaleChanged(s); }, scale);
  // Without a target the size follows from the size at scale 100, so scaling there and back
  // gives the first size again.
  CSize next = rcTarget ? CRect(*rcTarget).Size()
                        : CSize(static_cast<int>(std::lround(m_baseSize[0] * scale / 100.0)),
                                static_cast<int>(std::lround(m_baseSize[1] * scale / 100.0)));
  // Keeps OnSize and SetHostSize from taking the rounded size as the new base. A width of 101 at
  // scale 50 becomes 51; going back from 51 would give 102, while the kept base gives 101.
  m_bScaling = true;
  if (m_hWnd) {
    if (rcTarget) {
      SetWindowPos(nullptr, rcTarget->left, rcTarget->top, next.cx, next.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      SetWindowPos(nullptr, 0, 0, next.cx, next.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  } else {
    SetHostSize(next);
  }
  m_bScaling = false;
  // A size set by the caller is a new starting point, so the base follows it.
  if (rcTarget) RememberBaseSize(next);
  m_pRoot->RequestRelayout();
  m_pRoot->UpdateLayout();
  InvalidateHost();
}

// Stores the size as it would be at scale 100, unrounded: 300 at scale 150 is kept as 200.
void SHostWnd::RememberBaseSize(CSize sz) {
  m_baseSize[0] = sz.cx * 100.0 / m_nScale;
  m_baseSize[1] = sz.cy * 100.0 / m_nScale;
}

// Events can nest when a handler fires another, so the outer one is put back afterwards.
BOOL SHostWnd::OnFireEvent(EventArgs* evt) {
  EventArgs* outer = m_pCurEvent;
  m_pCurEvent = evt;
  BOOL handled = _HandleEvent(evt);
  m_pCurEvent = outer;
  return handled;
}

void SHostWnd::InvalidateHost() {
  m_bDirtyAll = true;
  ScheduleUpdate();
}

// Grows one bounding rectangle, clipped to the host. Parts outside the host are ignored and cause
// no update.
void SHostWnd::InvalidateHostRect(const CRect& rc) {
  CRect r;
  if (!r.IntersectRect(rc, CRect(0, 0, m_szHost.cx, m_szHost.cy))) return;
  if (m_rcDirty.IsRectEmpty()) m_rcDirty = r;
  else ::UnionRect(&m_rcDirty, &m_rcDirty, &r);
  ScheduleUpdate();
}

// Several changes share one posted message. Without a window nothing is posted, but the dirty
// marks set by the callers remain.
void SHostWnd::ScheduleUpdate() {
  if (m_bUpdatePending || !m_hWnd) return;
  m_bUpdatePending = true;
  PostMessage(UpdateMessage());
}

void SHostWnd::MarkLayoutDirty() { InvalidateHost(); }

void SHostWnd::OnUpdate() {
  if (!m_bUpdatePending) return;  // painted already (WM_PAINT came first)
  CRect dirty = RenderPending();
  Present(dirty);
}

// Resets the pending marks before drawing, so a change made during the drawing schedules a new
// update instead of being lost. Returns the area to present, which is everything when Render
// reports false.
CRect SHostWnd::RenderPending() {
  m_bUpdatePending = false;
  CRect all(0, 0, m_szHost.cx, m_szHost.cy), dirty = m_bDirtyAll ? all : m_rcDirty;
  m_bDirtyAll = false;
  m_rcDirty = CRect();
  if (!Render(dirty)) return all;
  return dirty;
}

// Brings the layout up to date and redraws the dirty part of the back buffer. Returns false when
// the buffer was made anew or could not be drawn, so the caller must not rely on the dirty part
// alone.
bool SHostWnd::Render(CRect dirty) {
  if (m_szHost.cx <= 0 || m_szHost.cy <= 0) return false;
  SApplication* app = SApplication::getSingletonPtr();
  if (!app) return false;
  m_pRoot->UpdateLayout();
  CRect all(0, 0, m_szHost.cx, m_szHost.cy);
  bool whole = false;
  if (!m_pCache || m_pCache->GetSize() != m_szHost) {
    // The back buffer is kept between frames and made again only for a new size.
    m_pCache = nullptr;
    if (!app->GetRenderFactory()->CreateRenderTarget(&m_pCache, m_szHost.cx, m_szHost.cy)) return false;
    dirty = all;
    whole = true;
  }
  if (!dirty.IntersectRect(dirty, all)) return !whole;
  m_pCache->SetViewportOrg(CPoint(0, 0));
  m_pCache->PushClipRect(&dirty);
  // Old pixels are cleared unless the root covers them fully, as partly transparent content would
  // otherwise blend over the previous frame.
  if (!RootPaintsOpaque(dirty)) m_pCache->ClearRect(&dirty, 0);
  m_pRoot->DrawTree(m_pCache);
  m_pCache->PopClip();
  return !whole;
}

// Answers true only when an opaque background colour is sure to hide the whole rectangle. Alpha, a
// layer or an animation on the root could let old pixels through.
bool SHostWnd::RootPaintsOpaque(const CRect& rc) const {
  // The root is a plain window of the host's own making: its background is its colour alone.
  const SWindow* root = m_pRoot;
  if (!root->IsVisible() || root->IsLayeredWindow() || root->GetAlpha() != 0xFF || root->GetAnimation()) return false;
  const COLORREF bg = root->GetStyle().m_crBg;
  if (bg == CR_INVALID || GetAValue(bg) != 0xFF) return false;
  CRect covered;
  return covered.IntersectRect(root->GetWindowRect(), rc) && covered == rc;
}

// An ordinary window is invalidated and copies the picture in WM_PAINT. A translucent one is
// handed the surface directly, with its per-pixel alpha.
void SHostWnd::Present(const CRect& dirty) {
  if (!m_hWnd || !m_pCache || dirty.IsRectEmpty()) return;
  if (!m_bTranslucent) {
    ::InvalidateRect(m_hWnd, &dirty, FALSE);  // WM_PAINT copies that part of the picture
    return;
  }
  RECT wr;
  ::GetWindowRect(m_hWnd, &wr);
  POINT dst{wr.left, wr.top}, src{0, 0};
  SIZE sz{m_szHost.cx, m_szHost.cy};
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  HDC dc = m_pCache->GetDC();
  // Only the painted part of the surface is handed over again.
  UPDATELAYEREDWINDOWINFO info{sizeof(info), nullptr, &dst, &sz, dc, &src, 0, &bf, ULW_ALPHA, &dirty};
  // The fallback passes the whole surface, as the older call takes no dirty rectangle.
  if (!UpdateLayeredWindowIndirect(m_hWnd, &info)) UpdateLayeredWindow(m_hWnd, nullptr, &dst, &sz, dc, &src, 0, &bf, ULW_ALPHA);
  m_pCache->ReleaseDC(dc);
}

BOOL SHostWnd::RenderOffscreen(IRenderTarget** out) {
  if (!out) return FALSE;
  *out = nullptr;
  // The result is not checked, since false is also what a successful first drawing into a new
  // buffer returns; the test for a buffer follows.
  Render(CRect(0, 0, m_szHost.cx, m_szHost.cy));
  if (!m_pCache) return FALSE;
  *out = m_pCache;
  // The caller's reference is added before the host lets go of its own, which keeps the picture
  // alive.
  m_pCache->AddRef();
  m_pCache = nullptr;  // the caller owns this picture; the next render makes a new one
  return TRUE;
}

LRESULT SHostWnd::OnCreateMsg(UINT, WPARAM, LPARAM) {
  m_toolTip.Attach(m_hWnd);
  return 0;
}

LRESULT SHostWnd::OnSize(UINT, WPARAM, LPARAM lParam) {
  CSize sz(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  // A minimized window reports a size of 0, which is ignored so that the tree keeps its last
  // layout.
  if (sz.cx > 0 && sz.cy > 0) {
    m_szHost = sz;
    if (!m_bScaling) RememberBaseSize(sz);
    m_pRoot->Move(0, 0, sz.cx, sz.cy);
    InvalidateHost();
  }
  SetMsgHandled(FALSE);
  return 0;
}

LRESULT SHostWnd::OnPaintMsg(UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint are needed for a translucent window too, or Windows would keep sending
  // WM_PAINT.
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (!m_bTranslucent) {
    if (!m_pCache) InvalidateHost();
    // Draws what is pending right away. The update message still in the queue then finds nothing
    // to do in OnUpdate.
    if (m_bUpdatePending) RenderPending();
    if (m_pCache) {
      const RECT& r = ps.rcPaint;
      HDC src = m_pCache->GetDC();
      BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, src, r.left, r.top, SRCCOPY);
      m_pCache->ReleaseDC(src);
    }
  }
  EndPaint(m_hWnd, &ps);
  return 0;
}

// The first frame is painted before the window appears, so it never shows empty (black) first.
LRESULT SHostWnd::OnShowWindowMsg(UINT, WPARAM wParam, LPARAM) {
  if (wParam) OnUpdate();
  SetMsgHandled(FALSE);
  return 0;
}

LRESULT SHostWnd::OnActivateMsg(UINT, WPARAM wParam, LPARAM) {
  // A disabled host that gets activated has a modal window above it. Posting the message lets the
  // activation finish before it is passed on.
  if (LOWORD(wParam) != WA_INACTIVE && !::IsWindowEnabled(m_hWnd)) ::PostMessageW(m_hWnd, kActivateOwnedPopup, 0, 0);
  SetMsgHandled(FALSE);
  return 0;
}

LRESULT SHostWnd::OnActivateOwnedPopup(UINT, WPARAM, LPARAM) {
  // Checked again, because the host may have been enabled or deactivated while the message waited.
  if (::IsWindowEnabled(m_hWnd) || ::GetActiveWindow() != m_hWnd) return 0;
  // The uppermost shown and enabled window this one owns, directly or through its popups. (Wine's
  // GetLastActivePopup answers the owner itself once the owner was activated.)
  for (HWND w = ::GetTopWindow(nullptr); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
    if (w == m_hWnd || !::IsWindowVisible(w) || !::IsWindowEnabled(w)) continue;
    // Follows the owners upwards, so a popup of a popup is found as well.
    for (HWND owner = ::GetWindow(w, GW_OWNER); owner; owner = ::GetWindow(owner, GW_OWNER)) {
      if (owner != m_hWnd) continue;
      ::SetForegroundWindow(w);
      return 0;
    }
  }
  return 0;
}

LRESULT SHostWnd::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam) {
  auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
  int w = m_minSize[0].toPixelSize(m_nScale), h = m_minSize[1].toPixelSize(m_nScale);
  if (w > 0) mmi->ptMinTrackSize.x = w;
  if (h > 0) mmi->ptMinTrackSize.y = h;
  return 0;
}

// Turns the margins, in the order left, top, right, bottom, into resize borders. With a right
// margin of 4 and a width of 200, x from 196 on is the right border.
LRESULT SHostWnd::OnNcHitTest(UINT, WPARAM, LPARAM lParam) {
  if (!m_bResizable || IsZoomed(m_hWnd)) return HTCLIENT;
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ScreenToClient(m_hWnd, &pt);
  int l = m_margin[0].toPixelSize(m_nScale), t = m_margin[1].toPixelSize(m_nScale);
  int r = m_margin[2].toPixelSize(m_nScale), b = m_margin[3].toPixelSize(m_nScale);
  bool left = pt.x < l, right = pt.x >= m_szHost.cx - r, top = pt.y < t, bottom = pt.y >= m_szHost.cy - b;
  // Corners are tested before the sides, since a point in a corner also lies on two sides.
  if (top && left) return HTTOPLEFT;
  if (top && right) return HTTOPRIGHT;
  if (bottom && left) return HTBOTTOMLEFT;
  if (bottom && right) return HTBOTTOMRIGHT;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  if (top) return HTTOP;
  if (bottom) return HTBOTTOM;
  return HTCLIENT;
}

LRESULT SHostWnd::OnDestroyMsg(UINT, WPARAM, LPARAM) {
  m_toolTip.Destroy();
  if (m_bTimerOn) KillTimer(kFrameTimer);
  m_bTimerOn = false;
  // Emptied before the tree goes, so no frame is run for a window that is being destroyed.
  m_timeline.clear();
  ClearTree();
  m_pCache = nullptr;
  // The posted update is lost with the window. Left set, this flag would stop ScheduleUpdate from
  // posting for a window made later.
  m_bUpdatePending = false;
  m_bDirtyAll = false;
  m_rcDirty = CRect();
  if (m_bAppMain) PostQuitMessage(0);
  SetMsgHandled(FALSE);
  return 0;
}

// A handler is listed once however often it registers. The frame timer runs while there are
// handlers and stops when UnregisterTimelineHandler removes the last.
void SHostWnd::RegisterTimelineHandler(ITimelineHandler* h) {
  if (std::find(m_timeline.begin(), m_timeline.end(), h) != m_timeline.end()) return;
  m_timeline.push_back(h);
  if (!m_bTimerOn && m_hWnd) m_bTimerOn = SetTimer(kFrameTimer, 10) != 0;
}

void SHostWnd::UnregisterTimelineHandler(ITimelineHandler* h) {
  auto it = std::find(m_timeline.begin(), m_timeline.end(), h);
  if (it != m_timeline.end()) m_timeline.erase(it);
  if (m_timeline.empty() && m_bTimerOn) {
    KillTimer(kFrameTimer);
    m_bTimerOn = false;
  }
}

LRESULT SHostWnd::OnTimerMsg(UINT, WPARAM wParam, LPARAM) {
  if (wParam == SToolTip::kTimerId) {
    m_toolTip.OnTimer();
    return 0;
  }
  if (wParam != kFrameTimer) {
    SetMsgHandled(FALSE);
    return 0;
  }
  // Runs over a copy, since OnNextFrame may change the list; the lookup below skips handlers that
  // have left it meanwhile.
  std::vector<ITimelineHandler*> handlers = m_timeline;
  for (ITimelineHandler* h : handlers) {
    // A handler may unregister others (or destroy their windows) while the frame runs.
    if (std::find(m_timeline.begin(), m_timeline.end(), h) != m_timeline.end()) h->OnNextFrame();
  }
  return 0;
}

}  // namespace SOUI
