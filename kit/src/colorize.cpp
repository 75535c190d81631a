/*
 * Recolours by giving a pixel the hue and saturation of a target colour while keeping the pixel's
 * own lightness. ToHsl supplies both halves, the target's hue and saturation and the pixel's
 * lightness, and FromHsl joins them into red, green and blue. ColorizeColor does this for one
 * colour and ColorizeBitmap for a copy of a bitmap, leaving the source as it is.
 */
#include "kit/colorize.h"

#include <algorithm>
#include <cmath>

#include "gdip.h"

namespace SOUI {
namespace {

struct Hsl {
  double h, s, l;
};

Hsl ToHsl(double r, double g, double b) {
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  Hsl o{0, 0, (mx + mn) / 2};
  double d = mx - mn;
  if (d <= 0) return o;
  o.s = o.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
  // The largest channel picks the sector and the other two the place in it, in sixths of the
  // circle: (1, 0.5, 0) gives 0.5, so h is 0.5 / 6. Adding 6 when g < b keeps h from going
  // negative.
  if (mx == r) o.h = (g - b) / d + (g < b ? 6 : 0);
  else if (mx == g) o.h = (b - r) / d + 2;
  else o.h = (r - g) / d + 4;
  o.h /= 6;
  return o;
}

double HueChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 1.0 / 2) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

// Red, green and blue (0-1) of the target's hue and saturation at a lightness.
void FromHsl(const Hsl& target, double l, double rgb[3]) {
  if (target.s <= 0) {
    rgb[0] = rgb[1] = rgb[2] = l;
    return;
  }
  // For a pure red target at l 0.25, q is 0.5 and p is 0, which gives (0.5, 0, 0), a darker red.
  double q = l < 0.5 ? l * (1 + target.s) : l + target.s - l * target.s;
  double p = 2 * l - q;
  rgb[0] = HueChannel(p, q, target.h + 1.0 / 3);
  rgb[1] = HueChannel(p, q, target.h);
  rgb[2] = HueChannel(p, q, target.h - 1.0 / 3);
}

Hsl TargetOf(COLORREF colorize) {
  return ToHsl(GetRValue(colorize) / 255.0, GetGValue(colorize) / 255.0, GetBValue(colorize) / 255.0);
}

int Byte(double v) { return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255); }

}  // namespace

COLORREF ColorizeColor(COLORREF color, COLORREF colorize) {
  if (!colorize) return color;
  Hsl own = ToHsl(GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
  double rgb[3];
  FromHsl(TargetOf(colorize), own.l, rgb);
  return RGB(Byte(rgb[0]), Byte(rgb[1]), Byte(rgb[2])) | (color & 0xFF000000);
}

// On success the caller takes over the new bitmap; on failure *out is null, provided out itself
// was given.
bool ColorizeBitmap(IBitmap* src, COLORREF colorize, IBitmap** out) {
  if (!out) return false;
  *out = nullptr;
  if (!src || src->Width() <= 0 || src->Height() <= 0) return false;
  const Hsl target = TargetOf(colorize);
  auto* copy = new SBitmapGdip(src->Width(), src->Height());
  const DWORD* in = src->GetPixelBits();
  DWORD* dst = copy->Bits();
  const size_t n = static_cast<size_t>(src->Width()) * src->Height();
  for (size_t i = 0; i < n; ++i) {
    DWORD px = in[i];
    int a = px >> 24;
    if (a == 0) {
      dst[i] = 0;
      continue;
    }
    // Premultiplied BGRA: take the alpha out, colorize, put it back.
    double r = ((px >> 16) & 0xFF) / static_cast<double>(a), g = ((px >> 8) & 0xFF) / static_cast<double>(a),
           b = (px & 0xFF) / static_cast<double>(a);
    double rgb[3];
    FromHsl(target, ToHsl(std::min(r, 1.0), std::min(g, 1.0), std::min(b, 1.0)).l, rgb);
    // At alpha 128 a channel of 0.5 is stored as 64.
    dst[i] = (static_cast<DWORD>(a) << 24) | (static_cast<DWORD>(Byte(rgb[0] * a / 255.0)) << 16) |
             (static_cast<DWORD>(Byte(rgb[1] * a / 255.0)) << 8) | static_cast<DWORD>(Byte(rgb[2] * a / 255.0));
  }
  *out = copy;
  return true;
}

}  // namespace SOUI
