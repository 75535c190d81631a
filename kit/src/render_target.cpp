// The render target: a 32-bit premultiplied DIB section drawn through GDI+ (shapes, images, text),
// through plain loops (clearing, blending another target) and through GDI (GetDC).
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "coverage.h"
#include "gdip.h"
#include "kit/path.h"

namespace SOUI {
namespace {

// Product of two 0-255 values scaled back to 0-255. The 127 rounds to nearest: 100 times 2 gives
// 327 / 255 = 1, where plain division would give 0.
inline BYTE Mul(int v, int a) { return static_cast<BYTE>((v * a + 127) / 255); }
// Scales alpha along with the colours, so a premultiplied pixel stays premultiplied. `a` must lie
// in 0-255.
inline DWORD MulPixel(DWORD p, int a) {
  if (a == 255) return p;
  return static_cast<DWORD>(Mul(p & 0xFF, a)) | (static_cast<DWORD>(Mul((p >> 8) & 0xFF, a)) << 8) |
         (static_cast<DWORD>(Mul((p >> 16) & 0xFF, a)) << 16) | (static_cast<DWORD>(Mul(p >> 24, a)) << 24);
}
// The sums fit when `b` was first scaled by 255 minus the alpha of `a`: no channel of `a` exceeds
// its alpha, and none of `b` exceeds the rest. Otherwise a carry would spill into the next
// channel.
inline DWORD AddPixel(DWORD a, DWORD b) {  // channel-wise, no overflow for premultiplied sums
  return ((a & 0xFF) + (b & 0xFF)) | (((a >> 8 & 0xFF) + (b >> 8 & 0xFF)) << 8) |
         (((a >> 16 & 0xFF) + (b >> 16 & 0xFF)) << 16) | (((a >> 24) + (b >> 24)) << 24);
}
// Gives the pixel layout of the DIB: blue in the lowest byte, then green, red and alpha. Red at
// alpha 128 becomes 0x80800000.
inline DWORD Premultiply(COLORREF c) {
  int a = GetAValue(c);
  return static_cast<DWORD>(Mul(GetBValue(c), a)) | (static_cast<DWORD>(Mul(GetGValue(c), a)) << 8) |
         (static_cast<DWORD>(Mul(GetRValue(c), a)) << 16) | (static_cast<DWORD>(a) << 24);
}
Gdiplus::RectF ToRectF(const RECT* rc) {
  return Gdiplus::RectF(static_cast<float>(rc->left), static_cast<float>(rc->top),
                        static_cast<float>(rc->right - rc->left), static_cast<float>(rc->bottom - rc->top));
}
// Radii of a rounded rectangle: limited to half the sides, and equal radii stay equal (so an
// oversized radius gives half-circle ends). False when the rectangle is a plain one.
bool LimitRadius(float w, float h, POINT radius, float& rx, float& ry) {
  rx = std::min(static_cast<float>(radius.x), w / 2);
  ry = std::min(static_cast<float>(radius.y), h / 2);
  // In a rectangle of 100 by 20, radius 50, 50 is first limited to 50 and 10, then both become 10,
  // half the height.
  if (radius.x == radius.y) rx = ry = std::min(rx, ry);
  return rx > 0 && ry > 0;
}
// Rounded rectangle path. False when it is a plain rectangle.
bool RoundRectPath(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& r, POINT radius) {
  float rx = 0, ry = 0;
  if (!LimitRadius(r.Width, r.Height, radius, rx, ry)) return false;
  float dx = rx * 2, dy = ry * 2;
  // The arcs run clockwise from the top left corner. GDI+ joins each arc to the end of the
  // previous one with a straight line, which makes the sides.
  path.AddArc(r.X, r.Y, dx, dy, 180, 90);
  path.AddArc(r.X + r.Width - dx, r.Y, dx, dy, 270, 90);
  path.AddArc(r.X + r.Width - dx, r.Y + r.Height - dy, dx, dy, 0, 90);
  path.AddArc(r.X, r.Y + r.Height - dy, dx, dy, 90, 90);
  path.CloseFigure();
  return true;
}

// How much of the pixel whose centre is (px, py) a rounded rectangle with whole-pixel edges covers,
// 0-1: the straight edges cover whole pixels; at the corners the distance to the arc decides.
float RoundRectCoverage(float px, float py, const CRect& r, float rx, float ry) {
  if (px < r.left || px > r.right || py < r.top || py > r.bottom) return 0.f;
  if (rx <= 0 || ry <= 0) return 1.f;
  // The nearest point within the rectangle spanned by the arc centres. If either coordinate is
  // unchanged, the pixel lies beside a straight edge and not in a corner.
  float cx = std::clamp(px, r.left + rx, r.right - rx), cy = std::clamp(py, r.top + ry, r.bottom - ry);
  if (cx == px || cy == py) return 1.f;
  float dx = (px - cx) / rx, dy = (py - cy) / ry;
  float outside = (std::sqrt(dx * dx + dy * dy) - 1.f) * std::min(rx, ry);  // pixels beyond the arc
  // A centre exactly on the arc counts as half covered. With radius 4 and the corner at 0, 0, the
  // centre (1.5, 0.5) lies 4.30 from the arc's centre, so 0.30 outside, and gets about 0.20.
  return std::clamp(0.5f - outside, 0.f, 1.f);
}

// One block of pixels is reached in three ways: m_bits for the loops, m_g for GDI+ and m_dc for
// GDI. Both libraries may hold drawing back, so the code flushes before it touches the pixels
// directly. Callers use logical coordinates, which m_org shifts to device pixels; the clip stack
// is kept in device pixels.
class SRenderTargetGdip : public IRenderTarget {
 public:
  explicit SRenderTargetGdip(const FontDesc& defFont) : m_defFontDesc(defFont) {}
  ~SRenderTargetGdip() override { Destroy(); }

  // Also serves Resize: the old surface and its content are dropped, the new one starts
  // transparent and the clip stack is emptied, while the viewport origin stays. Sizes below 1
  // become 1.
  bool Create(int w, int h) {
    Destroy();
    m_w = w < 1 ? 1 : w;
    m_h = h < 1 ? 1 : h;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = m_w;
    // A negative height stores the top row first, so pixel (x, y) is at y * m_w + x.
    bi.bmiHeader.biHeight = -m_h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_hbmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_hbmp) return false;
    m_dc = CreateCompatibleDC(nullptr);
    if (!m_dc) { Destroy(); return false; }
    // The DC's original bitmap is remembered so that Destroy can put it back before deleting ours.
    m_hbmpOld = static_cast<HBITMAP>(::SelectObject(m_dc, m_hbmp));
    m_bits = static_cast<DWORD*>(bits);
    memset(m_bits, 0, static_cast<size_t>(m_w) * m_h * 4);
    // Borrows the DIB's memory, so the bitmap object is usable only as long as m_hbmp exists.
    m_bmp.Attach(new SBitmapGdip(m_w, m_h, m_bits));
    m_g = std::make_unique<Gdiplus::Graphics>(m_bmp->Gdip());
    // Puts pixel centres at .5, so whole-number edges fall between pixels and fill them without a
    // blurred rim.
    m_g->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    m_g->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    m_g->SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
    m_clips.clear();
    ApplyState();
    return true;
  }

  CSize GetSize() const override { return CSize(m_w, m_h); }
  bool Resize(SIZE sz) override { return Create(sz.cx, sz.cy); }

  CPoint GetViewportOrg() const override { return m_org; }
  // Clips already pushed stay where they are on the surface, since they are stored in device
  // pixels.
  void SetViewportOrg(POINT pt) override { m_org = pt; ApplyState(); }

  // Each entry is already cut to the one below it, so a clip can only shrink the area. With origin
  // (10, 10), the rectangle 0,0,50,50 is stored as 10,10,60,60 at most. An empty overlap is stored
  // too and blocks drawing until it is popped.
  void PushClipRect(const RECT* rc) override {
    CRect dev(*rc);
    dev.OffsetRect(m_org);
    CRect cur = DeviceClip(), next;
    next.IntersectRect(cur, dev);
    m_clips.push_back(next);
    ApplyState();
  }
  void PopClip() override {
    // A pop without a matching push leaves the whole surface as the clip.
    if (!m_clips.empty()) m_clips.pop_back();
    ApplyState();
  }
  CRect GetClipBox() const override {
    CRect rc = DeviceClip();
    rc.OffsetRect(-m_org.x, -m_org.y);
    return rc;
  }

  // Takes fonts, brushes and pens; null and other kinds are refused with null. The return value is
  // the previous object, or null at the first selection. It carries no reference of its own and
  // stays valid until the next selection of the same kind.
  IRenderObj* SelectObject(IRenderObj* obj) override {
    if (!obj) return nullptr;
    RenderObjType type = obj->ObjectType();
    if (type != OT_FONT && type != OT_BRUSH && type != OT_PEN) return nullptr;
    SAutoRefPtr<IRenderObj> keep(obj);  // it may be the object that m_prev alone keeps alive
    IRenderObj* old = GetCurrentObject(type);
    m_prev[type] = old;  // keeps the returned object alive until the next selection of its kind
    switch (type) {
      case OT_FONT: m_font = static_cast<IFont*>(obj); break;
      case OT_BRUSH: m_brush = static_cast<IBrush*>(obj); break;
      default: m_pen = static_cast<IPen*>(obj); break;
    }
    return old;
  }
  IRenderObj* GetCurrentObject(RenderObjType type) const override {
    switch (type) {
      case OT_FONT: return m_font;
      case OT_BRUSH: return m_brush;
      case OT_PEN: return m_pen;
      case OT_BITMAP: return m_bmp;
      default: return nullptr;
    }
  }
  COLORREF SetTextColor(COLORREF c) override { COLORREF old = m_crText; m_crText = c; return old; }
  COLORREF GetTextColor() const override { return m_crText; }
  // The mode takes effect only in AlphaBlend, and there only for draws that are not stretched.
  int SetXfermode(int mode) override { int old = m_xfer; m_xfer = mode; return old; }
  int GetXfermode() const override { return m_xfer; }

  // Replaces the pixels, alpha included, instead of blending over them.
  void ClearRect(const RECT* rc, COLORREF c) override { SetPixels(*rc, Premultiply(c)); }
  // Sets every pixel of the rectangle inside the clip to the premultiplied value.
  void SetPixels(const CRect& rc, DWORD px) {
    // Drawing still held back would otherwise land on top of the pixels written below.
    m_g->Flush(Gdiplus::FlushIntentionSync);
    GdiFlush();
    CRect dev(rc), box;
    dev.OffsetRect(m_org);
    // The device clip never reaches beyond the surface, which keeps the row and column indexes in
    // range.
    if (!box.IntersectRect(dev, DeviceClip())) return;
    for (int y = box.top; y < box.bottom; ++y) {
      DWORD* row = m_bits + static_cast<size_t>(y) * m_w;
      for (int x = box.left; x < box.right; ++x) row[x] = px;
    }
  }
  void FillRectangle(const RECT* rc) override {
    if (m_brush) FillSolidRect(rc, m_brush->GetColor());
  }
  void FillRoundRect(const RECT* rc, POINT radius) override {
    if (m_brush) FillSolidRoundRect(rc, radius, m_brush->GetColor());
  }
  void FillSolidRect(const RECT* rc, COLORREF c) override {
    if (c == CR_INVALID) return;
    // Only a colour with some transparency needs the blending of GDI+.
    if (GetAValue(c) == 0xFF) {  // opaque: the pixels are the colour, set directly
      ClearRect(rc, c);
      return;
    }
    Gdiplus::SolidBrush br(ToGdipColor(c));
    m_g->SetSmoothingMode(Gdiplus::SmoothingModeNone);
    m_g->FillRectangle(&br, ToRectF(rc));
  }
  void FillSolidRoundRect(const RECT* rc, POINT radius, COLORREF c) override {
    if (c == CR_INVALID) return;
    float rx = 0, ry = 0;
    // Without a usable radius this is a plain rectangle, for which FillSolidRect has the quicker
    // way.
    if (!LimitRadius(static_cast<float>(rc->right - rc->left), static_cast<float>(rc->bottom - rc->top), radius, rx, ry)) {
      FillSolidRect(rc, c);
      return;
    }
    DWORD px = Premultiply(c);
    FillRounded(rc, radius, 0.f, [px](float, float) { return px; });
  }
  void DrawRectangle(const RECT* rc) override { DrawRoundRect(rc, POINT{0, 0}); }
  void DrawRoundRect(const RECT* rc, POINT radius) override {
    if (!m_pen || m_pen->GetColor() == CR_INVALID) return;
    float w = static_cast<float>(m_pen->GetWidth() < 1 ? 1 : m_pen->GetWidth());
    // Solid pens use the kit's own coverage; the other styles go through GDI+, which knows dashes
    // and dots.
    if (m_pen->GetStyle() == PS_SOLID) {
      FrameSolid(rc, radius, w);
      return;
    }
    Gdiplus::Pen pen(ToGdipColor(m_pen->GetColor()), w);
    if (m_pen->GetStyle() == PS_DASH) pen.SetDashStyle(Gdiplus::DashStyleDash);
    if (m_pen->GetStyle() == PS_DOT) pen.SetDashStyle(Gdiplus::DashStyleDot);
    Gdiplus::RectF r = ToRectF(rc);
    // GDI+ centres a pen on its path, so the path moves inwards by half the width and the line
    // stays inside the rectangle.
    r.Inflate(-w / 2, -w / 2);
    Gdiplus::GraphicsPath path;
    if (RoundRectPath(path, r, radius)) {
      m_g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      m_g->DrawPath(&pen, &path);
    } else {
      m_g->SetSmoothingMode(Gdiplus::SmoothingModeNone);
      m_g->DrawRectangle(&pen, r);
    }
  }
  void GradientFill2(const RECT* rc, POINT radius, COLORREF from, COLORREF to, bool vertical, BYTE alpha) override {
    // An empty rectangle would also make `length` zero, which divides below.
    if (rc->right <= rc->left || rc->bottom <= rc->top) return;
    // Channels of both ends (alpha applied), blended along the axis and then premultiplied.
    Gdiplus::Color a = ToGdipColor(from, alpha), b = ToGdipColor(to, alpha);
    CRect dev(*rc);
    dev.OffsetRect(m_org);
    float start = static_cast<float>(vertical ? dev.top : dev.left);
    float length = static_cast<float>(vertical ? dev.Height() : dev.Width());
    // The colour changes only along the axis: a row (or column) of pixels works it out once.
    auto colorAt = [&, lastAxis = -1.f, last = DWORD{0}](float x, float y) mutable {
      const float axis = vertical ? y : x;
      // The start value of -1 matches no pixel, because centres on the surface begin at 0.5. In a
      // vertical gradient, a row therefore mixes its colour at its first pixel and reuses it for
      // the others.
      if (axis == lastAxis) return last;
      // Measured at the pixel centre: over a height of 100 the first row gets 0.005 and the last
      // 0.995.
      float t = std::clamp((axis - start) / length, 0.f, 1.f);
      auto mix = [t](BYTE p, BYTE q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
      lastAxis = axis;
      last = Premultiply(RGBA(mix(a.GetR(), b.GetR()), mix(a.GetG(), b.GetG()), mix(a.GetB(), b.GetB()),
                              mix(a.GetA(), b.GetA())));
      return last;
    };
    FillRounded(rc, radius, 0.f, colorAt);
  }

  // Flattens the path, lets the effect reshape it, and turns all strokes into one mask. Each pixel
  // is blended once per call, so a translucent pen does not darken where the path crosses itself.
  void DrawPath(IPath* path, IPathEffect* effect) override {
    if (!path || !m_pen || m_pen->GetColor() == CR_INVALID) return;
    std::vector<SPolyline> figures = path->Flatten();
    if (effect) figures = effect->Apply(figures);
    float width = static_cast<float>(m_pen->GetWidth() < 1 ? 1 : m_pen->GetWidth());
    BlendCoverage(StrokeCoverage(figures, width, m_pen->GetStyle(), m_org, DeviceClip()), Premultiply(m_pen->GetColor()));
  }
  void FillSolidEllipse(const RECT* rc, COLORREF c) override {
    if (!rc || c == CR_INVALID) return;
    BlendCoverage(EllipseCoverage(*rc, m_org, DeviceClip()), Premultiply(c));
  }

  // Tries the cheaper ways first: a plain copy of opaque pixels, an unscaled draw, a fill when the
  // part has one colour, and only then a filtered stretch. A null `src` means the whole bitmap.
  void DrawBitmapEx(const RECT* dst, IBitmap* bmp, const RECT* src, BYTE alpha) override {
    auto* b = static_cast<SBitmapGdip*>(bmp);
    if (!b || b->Width() <= 0 || b->Height() <= 0 || alpha == 0) return;
    CRect s = src ? CRect(*src) : CRect(0, 0, b->Width(), b->Height());
    if (s.IsRectEmpty() || dst->right <= dst->left || dst->bottom <= dst->top) return;
    Gdiplus::ImageAttributes ia;
    // Sampling past the image edge then meets mirrored pixels instead of transparent ones.
    ia.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    if (alpha != 0xFF) {
      // Only the alpha row is scaled: an alpha of 51 multiplies the picture's own alpha by 0.2.
      Gdiplus::ColorMatrix cm = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, alpha / 255.f, 0}, {0, 0, 0, 0, 1}}};
      ia.SetColorMatrix(&cm);
    }
    CRect d(*dst), bounds(0, 0, b->Width(), b->Height());
    // Only the source is cut to the bitmap. The destination keeps its size, so what is left of the
    // source fills all of it.
    if (!s.IntersectRect(s, bounds)) return;
    if (d.Size() == s.Size() && alpha == 0xFF && CopyIfOpaque(d, b, s)) return;
    if (d.Size() == s.Size()) {
      // Pixels map one to one here, so no filter is wanted.
      m_g->SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
      // A view of just the source part.
      Gdiplus::Bitmap part(s.Width(), s.Height(), b->Width() * 4, PixelFormat32bppPARGB,
                           reinterpret_cast<BYTE*>(b->Bits() + static_cast<size_t>(s.top) * b->Width() + s.left));
      m_g->DrawImage(&part, Gdiplus::Rect(d.left, d.top, d.Width(), d.Height()), 0, 0, s.Width(), s.Height(),
                     Gdiplus::UnitPixel, &ia);
      return;
    }
    // Stretched, one opaque colour: the destination is that colour, whatever the filter.
    DWORD uniform = 0;
    // Tested only at full alpha, because SetPixels replaces the destination and cannot blend.
    if (alpha == 0xFF && IsOneOpaqueColor(b, s, &uniform)) {
      SetPixels(d, uniform);
      return;
    }
    // Stretched: a copy of the source part with its edge pixels repeated around it, drawn one pixel
    // beyond the destination on every side and clipped to it. The filter then finds the part's own
    // edge beyond its border (neither the pixels around the part nor transparent ones), and the
    // destination's edge rows are covered however the GDI+ implementation rounds them.
    const float fx = static_cast<float>(s.Width()) / d.Width(), fy = static_cast<float>(s.Height()) / d.Height();
    // fx and fy are source pixels per destination pixel. The border must hold one such step plus a
    // pixel for the filter: enlarging 10 to 40 gives 0.25 and a pad of 2, shrinking 100 to 40
    // gives 2.5 and a pad of 4.
    const int pad = static_cast<int>(std::ceil(std::max(fx, fy))) + 1;
    Gdiplus::Bitmap* part = b->PaddedPart(s, pad);
    m_g->SetClip(Gdiplus::Rect(d.left, d.top, d.Width(), d.Height()), Gdiplus::CombineModeIntersect);
    m_g->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
    // Both rectangles grow by one destination pixel per side, which is fx or fy in the source, so
    // the scale stays the same: (10 + 0.5) / (40 + 2) is still 0.25.
    m_g->DrawImage(part, Gdiplus::RectF(d.left - 1.f, d.top - 1.f, d.Width() + 2.f, d.Height() + 2.f), pad - fx, pad - fy,
                   s.Width() + 2 * fx, s.Height() + 2 * fy, Gdiplus::UnitPixel, &ia);
    ApplyState();  // the clip of the clip stack again
  }
  // Cuts source and destination into three columns and three rows and draws the nine cells one by
  // one. `sm` holds the margins in the source, `dm` those in the destination, so the corners may
  // be scaled as well.
  void DrawBitmap9Patch(const RECT* dst, IBitmap* bmp, const RECT* src, const RECT* sm, const RECT* dm, BYTE alpha) override {
    CRect d(*dst), s(*src);
    // Margins larger than the destination shrink so the corners never overlap.
    int dl = dm->left, dr = dm->right, dt = dm->top, db = dm->bottom;
    // The margins shrink in proportion: 30 and 10 in a width of 20 become 15 and 5. The second is
    // taken as the remainder, so no rounding gap is left.
    if (dl + dr > d.Width()) { int t = dl + dr; dl = d.Width() * dl / (t ? t : 1); dr = d.Width() - dl; }
    if (dt + db > d.Height()) { int t = dt + db; dt = d.Height() * dt / (t ? t : 1); db = d.Height() - dt; }
    int sx[4] = {s.left, s.left + sm->left, s.right - sm->right, s.right};
    int sy[4] = {s.top, s.top + sm->top, s.bottom - sm->bottom, s.bottom};
    int dx[4] = {d.left, d.left + dl, d.right - dr, d.right};
    int dy[4] = {d.top, d.top + dt, d.bottom - db, d.bottom};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        CRect sr(sx[c], sy[r], sx[c + 1], sy[r + 1]), dr2(dx[c], dy[r], dx[c + 1], dy[r + 1]);
        // Zero margins make empty cells, which have nothing to draw.
        if (!sr.IsRectEmpty() && !dr2.IsRectEmpty()) DrawBitmapEx(&dr2, bmp, &sr, alpha);
      }
    }
  }
  // True when every pixel of the part is the same opaque value (given back in *px).
  static bool IsOneOpaqueColor(SBitmapGdip* b, const CRect& part, DWORD* px) {
    const DWORD* bits = b->GetPixelBits();
    const DWORD first = bits[static_cast<size_t>(part.top) * b->Width() + part.left];
    // Most useful before the scan: a first pixel that is not opaque settles the answer at once.
    if ((first >> 24) != 0xFF) return false;
    for (int y = part.top; y < part.bottom; ++y) {
      const DWORD* row = bits + static_cast<size_t>(y) * b->Width();
      for (int x = part.left; x < part.right; ++x) {
        if (row[x] != first) return false;
      }
    }
    *px = first;
    return true;
  }
  // An unstretched draw of a source part whose pixels inside the clip are all opaque is a copy:
  // rows are copied into the clip directly. False (nothing drawn) when such a pixel is not opaque.
  bool CopyIfOpaque(const CRect& dst, SBitmapGdip* b, const CRect& src) {
    CRect d(dst), box;
    d.OffsetRect(m_org);
    // Nothing is visible, so the draw counts as done and the caller need not try another way.
    if (!box.IntersectRect(d, DeviceClip())) return true;
    // Added to a device pixel, these give its source pixel: with source left 5 and device left
    // 100, ox is -95.
    const int ox = src.left - d.left, oy = src.top - d.top;
    const DWORD* bits = b->GetPixelBits();
    // All visible pixels are checked before the first one is written, so a false result leaves the
    // target untouched.
    for (int y = box.top; y < box.bottom; ++y) {
      const DWORD* row = bits + static_cast<size_t>(y + oy) * b->Width();
      for (int x = box.left; x < box.right; ++x) {
        if ((row[x + ox] >> 24) != 0xFF) return false;
      }
    }
    m_g->Flush(Gdiplus::FlushIntentionSync);
    GdiFlush();
    for (int y = box.top; y < box.bottom; ++y) {
      memcpy(m_bits + static_cast<size_t>(y) * m_w + box.left,
             bits + static_cast<size_t>(y + oy) * b->Width() + box.left + ox, static_cast<size_t>(box.Width()) * 4);
    }
    return true;
  }

  // Blends another target of this same class onto this one, each rectangle being in the logical
  // coordinates of its own target.
  void AlphaBlend(const RECT* dst, IRenderTarget* srcRt, const RECT* srcRc, BYTE alpha) override {
    auto* src = static_cast<SRenderTargetGdip*>(srcRt);
    if (!src || alpha == 0) return;
    m_g->Flush(Gdiplus::FlushIntentionSync);
    // The source's pixels are read directly too, so its own pending drawing has to be finished as
    // well.
    src->m_g->Flush(Gdiplus::FlushIntentionSync);
    CRect d(*dst), s(*srcRc);
    d.OffsetRect(m_org);
    s.OffsetRect(src->m_org);
    if (d.Size() != s.Size()) {  // stretched: through GDI+, source over only
      CRect logical(*dst);
      CRect sl(*srcRc);
      sl.OffsetRect(src->m_org);
      // DrawBitmapEx adds this target's origin itself, so the destination stays logical. The
      // source bitmap knows no origin, so the source rectangle gets it here.
      DrawBitmapEx(&logical, src->m_bmp, &sl, alpha);
      return;
    }
    CRect box;
    if (!box.IntersectRect(d, DeviceClip())) return;
    int ox = s.left - d.left, oy = s.top - d.top;
    for (int y = box.top; y < box.bottom; ++y) {
      int sy = y + oy;
      // Destination pixels that fall outside the source stay as they are.
      if (sy < 0 || sy >= src->m_h) continue;
      DWORD* drow = m_bits + static_cast<size_t>(y) * m_w;
      const DWORD* srow = src->m_bits + static_cast<size_t>(sy) * src->m_w;
      for (int x = box.left; x < box.right; ++x) {
        int sx = x + ox;
        if (sx < 0 || sx >= src->m_w) continue;
        // The overall alpha is applied to the source before the mode is looked at.
        DWORD sp = MulPixel(srow[sx], alpha);
        DWORD& dp = drow[x];
        switch (m_xfer) {
          case kSrc_Mode: dp = sp; break;
          // Keeps the source only where the destination has alpha: over a transparent pixel the
          // result is transparent.
          case kSrcIn_Mode: dp = MulPixel(sp, static_cast<int>(dp >> 24)); break;
          // Source over: black at alpha 128 on opaque white gives colour 0 + 127 and alpha 128 +
          // 127 = 255.
          default: dp = AddPixel(sp, MulPixel(dp, 255 - static_cast<int>(sp >> 24))); break;
        }
      }
    }
  }

  void TextOut(int x, int y, const wchar_t* text, int len) override {
    if (!text) return;
    // A negative length means that the text ends at its null character.
    if (len < 0) len = static_cast<int>(wcslen(text));
    if (len == 0 || GetAValue(m_crText) == 0) return;
    // The typographic format leaves out the extra margin GDI+ otherwise puts around text. The
    // flags match those MeasureText uses for a single line, so drawn and measured widths agree.
    Gdiplus::StringFormat sf(Gdiplus::StringFormat::GenericTypographic());
    sf.SetFormatFlags(Gdiplus::StringFormatFlagsNoClip | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                      Gdiplus::StringFormatFlagsNoWrap);
    Gdiplus::SolidBrush br(ToGdipColor(m_crText));
    m_g->DrawString(text, len, Font(), Gdiplus::PointF(static_cast<float>(x), static_cast<float>(y)), &sf, &br);
  }
  // With DT_CALCRECT it draws nothing and only moves the right and bottom edges of *rc to the
  // measured size.
  void DrawText(const wchar_t* text, int len, RECT* rc, UINT format) override {
    if (!text || !rc) return;
    if (len < 0) len = static_cast<int>(wcslen(text));
    Gdiplus::StringFormat sf(Gdiplus::StringFormat::GenericTypographic());
    MakeFormat(sf, format);
    if (format & DT_CALCRECT) {
      SIZE sz{0, 0};
      bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
      // The rectangle's present width limits the lines only when the text may wrap; 0 stands for
      // no limit.
      Measure(text, len, sf, wrap ? rc->right - rc->left : 0, &sz);
      rc->right = rc->left + sz.cx;
      rc->bottom = rc->top + sz.cy;
      return;
    }
    // Comes after the measuring, which has to work for invisible text and for an empty one.
    if (len == 0 || GetAValue(m_crText) == 0) return;
    Gdiplus::SolidBrush br(ToGdipColor(m_crText));
    m_g->DrawString(text, len, Font(), ToRectF(rc), &sf, &br);
  }
  bool MeasureText(const wchar_t* text, int len, SIZE* sz) override {
    if (!text || !sz) return false;
    if (len < 0) len = static_cast<int>(wcslen(text));
    Gdiplus::StringFormat sf(Gdiplus::StringFormat::GenericTypographic());
    MakeFormat(sf, DT_SINGLELINE);
    return Measure(text, len, sf, 0, sz);
  }

  // Hands out the DC with the same origin and clip as the other drawing calls. Each call needs its
  // ReleaseDC, which resets both and finishes the GDI output.
  HDC GetDC() override {
    m_g->Flush(Gdiplus::FlushIntentionSync);
    SetViewportOrgEx(m_dc, m_org.x, m_org.y, nullptr);
    CRect clip = DeviceClip();
    HRGN rgn = CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
    // The DC takes a copy of the region, so ours can be deleted right away. Its coordinates are
    // device pixels, whatever the viewport origin.
    SelectClipRgn(m_dc, rgn);
    DeleteObject(rgn);
    return m_dc;
  }
  void ReleaseDC(HDC dc) override {
    // A DC that did not come from GetDC is left alone.
    if (dc != m_dc) return;
    SelectClipRgn(m_dc, nullptr);
    SetViewportOrgEx(m_dc, 0, 0, nullptr);
    GdiFlush();
  }

  // Takes device coordinates, without the viewport origin, and returns the premultiplied value.
  // Outside the surface the result is 0.
  DWORD GetPixel(int x, int y) const override {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return 0;
    m_g->Flush(Gdiplus::FlushIntentionSync);
    return m_bits[static_cast<size_t>(y) * m_w + x];
  }
  // A live view of the target's own pixels: later drawing shows in it, and its memory goes with
  // Resize or the target.
  IBitmap* GetBitmap() override {
    m_g->Flush(Gdiplus::FlushIntentionSync);
    return m_bmp;
  }

 private:
  // Undone in the order of dependence: the graphics object uses the bitmap's view, the view uses
  // the DIB's memory, and a DIB still selected into a DC cannot be deleted.
  void Destroy() {
    m_g.reset();
    m_bmp = nullptr;
    if (m_dc) {
      ::SelectObject(m_dc, m_hbmpOld);
      DeleteDC(m_dc);
      m_dc = nullptr;
    }
    if (m_hbmp) {
      DeleteObject(m_hbmp);
      m_hbmp = nullptr;
    }
    m_bits = nullptr;
  }
  // The top entry alone is enough, as PushClipRect has already cut it to those below. Cutting to
  // the surface here is what lets the loops write without checks of their own.
  CRect DeviceClip() const {
    CRect bounds(0, 0, m_w, m_h);
    if (m_clips.empty()) return bounds;
    CRect r;
    r.IntersectRect(bounds, m_clips.back());
    return r;
  }
  // Builds the GDI+ state anew from m_clips and m_org. The clip is set before the translation,
  // because it is already in device pixels. Does nothing before Create has made the graphics
  // object.
  void ApplyState() {
    if (!m_g) return;
    m_g->ResetTransform();
    m_g->ResetClip();
    if (!m_clips.empty()) {
      CRect c = DeviceClip();
      m_g->SetClip(Gdiplus::Rect(c.left, c.top, c.Width(), c.Height()));
    }
    m_g->TranslateTransform(static_cast<float>(m_org.x), static_cast<float>(m_org.y));
  }
  // A solid frame is the ring between the rectangle and the rectangle less the pen width.
  void FrameSolid(const RECT* rc, POINT radius, float w) {
    DWORD px = Premultiply(m_pen->GetColor());
    FillRounded(rc, radius, w, [px](float, float) { return px; });
  }
  // Blends a colour (premultiplied, by device pixel centre) over the part of each pixel that a rounded
  // rectangle covers, or, with a ring width, the ring of that width along its inside. Drawn with the
  // kit's own coverage: smooth at any scale, where GDI+ under Wine fills curves jagged and coarse.
  template <class ColorAt>
  void FillRounded(const RECT* rc, POINT radius, float ring, ColorAt colorAt) {
    CRect dev(*rc), box;
    dev.OffsetRect(m_org);
    float rx = 0, ry = 0;
    LimitRadius(static_cast<float>(dev.Width()), static_cast<float>(dev.Height()), radius, rx, ry);
    // LimitRadius passes negative radii through, and its result is not needed here: a zero radius
    // simply has no corner pixels.
    rx = std::max(rx, 0.f);
    ry = std::max(ry, 0.f);
    CRect inner = dev;
    int w = static_cast<int>(ring);
    inner.DeflateRect(w, w);
    // Taking the ring width off the radius keeps both arcs around the same centre: radius 8 with a
    // ring of 2 has an inner radius of 6.
    float irx = std::max(rx - ring, 0.f), iry = std::max(ry - ring, 0.f);
    if (!box.IntersectRect(dev, DeviceClip())) return;
    m_g->Flush(Gdiplus::FlushIntentionSync);
    // A ring so wide that no inside remains, such as 5 in a square of 10, is drawn as a filled
    // shape.
    const bool ringed = ring > 0 && !inner.IsRectEmpty();
    for (int y = box.top; y < box.bottom; ++y) {
      DWORD* row = m_bits + static_cast<size_t>(y) * m_w;
      const float py = y + 0.5f;
      // A filled shape covers whole pixels outside its corners: the rows between the corners and,
      // in the corners' rows, the columns between them. Only corner pixels need their coverage.
      const bool fullRow = !ringed && py >= dev.top + ry && py <= dev.bottom - ry;
      for (int x = box.left; x < box.right; ++x) {
        const float px = x + 0.5f;
        int a = 255;
        if (!fullRow && (ringed || px < dev.left + rx || px > dev.right - rx)) {
          float cover = RoundRectCoverage(px, py, dev, rx, ry);
          // The ring is the outer shape less the inner one, which smooths both of its edges.
          if (ringed) cover -= RoundRectCoverage(px, py, inner, irx, iry);
          a = static_cast<int>(std::lround(cover * 255));
          if (a <= 0) continue;
        }
        // The colour is asked for only at pixels that are covered.
        DWORD sp = MulPixel(colorAt(px, py), a);
        row[x] = AddPixel(sp, MulPixel(row[x], 255 - static_cast<int>(sp >> 24)));
      }
    }
  }

  // Blends a premultiplied colour over the mask's pixels, each at its coverage.
  void BlendCoverage(const SCoverageMask& mask, DWORD color) {
    if (mask.alpha.empty()) return;
    m_g->Flush(Gdiplus::FlushIntentionSync);
    const CRect& box = mask.box;
    for (int y = box.top; y < box.bottom; ++y) {
      DWORD* row = m_bits + static_cast<size_t>(y) * m_w;
      // The mask is packed in rows as wide as its box, whose top left corner is entry 0. The box
      // is in device pixels and has to lie inside the surface, which is why its makers are given
      // DeviceClip.
      const BYTE* cover = &mask.alpha[static_cast<size_t>(y - box.top) * box.Width()];
      for (int x = box.left; x < box.right; ++x) {
        int a = cover[x - box.left];
        if (a == 0) continue;
        DWORD sp = MulPixel(color, a);
        row[x] = AddPixel(sp, MulPixel(row[x], 255 - static_cast<int>(sp >> 24)));
      }
    }
  }

  // Uses the selected font. Without one, the default font is made at the first need and then kept,
  // also across Resize.
  Gdiplus::Font* Font() {
    if (m_font) return static_cast<SFontGdip*>(m_font.get())->Get();
    if (!m_defFont) m_defFont.Attach(new SFontGdip(m_defFontDesc));
    return static_cast<SFontGdip*>(m_defFont.get())->Get();
  }
  static void MakeFormat(Gdiplus::StringFormat& sf, UINT format) {
    int flags = Gdiplus::StringFormatFlagsNoClip | Gdiplus::StringFormatFlagsMeasureTrailingSpaces;
    // Lines wrap only with DT_WORDBREAK and without DT_SINGLELINE.
    if ((format & DT_SINGLELINE) || !(format & DT_WORDBREAK)) flags |= Gdiplus::StringFormatFlagsNoWrap;
    sf.SetFormatFlags(flags);
    // DT_LEFT and DT_TOP are 0 and cannot be tested for, so they are what remains. When flags are
    // combined, centring wins over right and bottom.
    sf.SetAlignment((format & DT_CENTER) ? Gdiplus::StringAlignmentCenter
                    : (format & DT_RIGHT) ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear);
    sf.SetLineAlignment((format & DT_VCENTER) ? Gdiplus::StringAlignmentCenter
                        : (format & DT_BOTTOM) ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear);
    sf.SetTrimming((format & DT_END_ELLIPSIS) ? Gdiplus::StringTrimmingEllipsisCharacter : Gdiplus::StringTrimmingNone);
  }
  bool Measure(const wchar_t* text, int len, const Gdiplus::StringFormat& sf, int wrapWidth, SIZE* sz) {
    sz->cx = sz->cy = 0;
    if (len == 0) return true;
    // Without a wrap width, the layout is made so large that it does not limit the text.
    Gdiplus::RectF layout(0, 0, wrapWidth > 0 ? static_cast<float>(wrapWidth) : 100000.f, 100000.f);
    // A copy with near alignment and no trimming, so that the caller's format stays unchanged and
    // the full extent is measured.
    Gdiplus::StringFormat plain(&sf);
    plain.SetAlignment(Gdiplus::StringAlignmentNear);
    plain.SetLineAlignment(Gdiplus::StringAlignmentNear);
    plain.SetTrimming(Gdiplus::StringTrimmingNone);
    Gdiplus::RectF bound;
    if (m_g->MeasureString(text, len, Font(), layout, &plain, &bound) != Gdiplus::Ok) return false;
    // Rounded up so that the text fits into the whole-pixel size: 86.2 becomes 87.
    sz->cx = static_cast<LONG>(std::ceil(bound.Width));
    sz->cy = static_cast<LONG>(std::ceil(bound.Height));
    return true;
  }

  // Declared before the GDI+ objects and so destroyed after them, which keeps the session open
  // until they are gone.
  GdiplusUser m_gdip;
  FontDesc m_defFontDesc;
  int m_w = 0, m_h = 0;
  HDC m_dc = nullptr;
  HBITMAP m_hbmp = nullptr, m_hbmpOld = nullptr;
  DWORD* m_bits = nullptr;
  SAutoRefPtr<SBitmapGdip> m_bmp;
  std::unique_ptr<Gdiplus::Graphics> m_g;
  CPoint m_org;
  std::vector<CRect> m_clips;
  SAutoRefPtr<IFont> m_font, m_defFont;
  SAutoRefPtr<IBrush> m_brush;
  SAutoRefPtr<IPen> m_pen;
  SAutoRefPtr<IRenderObj> m_prev[OT_FONT + 1];
  COLORREF m_crText = RGBA(0, 0, 0, 255);
  int m_xfer = kSrcOver_Mode;
};

}  // namespace

bool CreateRenderTargetGdip(IRenderTarget** out, int w, int h, const FontDesc& defFont) {
  if (!out) return false;
  *out = nullptr;
  auto* rt = new SRenderTargetGdip(defFont);
  if (!rt->Create(w, h)) {
    // Gives the half-made target back; *out is already null at this point.
    rt->Release();
    return false;
  }
  *out = rt;
  return true;
}

}  // namespace SOUI
