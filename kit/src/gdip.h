// GDI+ inside the kit: headers, the reference-counted GDI+ session and the concrete render objects.
#pragma once

#include <windows.h>

#include <algorithm>
using std::max;
using std::min;
#include <gdiplus.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "kit/render.h"

namespace SOUI {

// GDI+ stays started while any object of the render factory lives.
class GdiplusUser {
 public:
  GdiplusUser();
  ~GdiplusUser();
  GdiplusUser(const GdiplusUser&) = delete;
  GdiplusUser& operator=(const GdiplusUser&) = delete;
};

inline Gdiplus::Color ToGdipColor(COLORREF c, BYTE alpha = 0xFF) {
  int a = GetAValue(c) * alpha / 255;
  return Gdiplus::Color(static_cast<BYTE>(a), GetRValue(c), GetGValue(c), GetBValue(c));
}

class SFontGdip : public IFont {
 public:
  explicit SFontGdip(const FontDesc& desc);
  const FontDesc& Desc() const override { return m_desc; }
  const SStringW& FamilyName() const override { return m_family; }
  Gdiplus::Font* Get() const { return m_font.get(); }

 private:
  GdiplusUser m_gdip;
  FontDesc m_desc;
  SStringW m_family;
  std::unique_ptr<Gdiplus::Font> m_font;
};

class SBrushGdip : public IBrush {
 public:
  explicit SBrushGdip(COLORREF c) : m_cr(c) {}
  COLORREF GetColor() const override { return m_cr; }

 private:
  COLORREF m_cr;
};

class SPenGdip : public IPen {
 public:
  SPenGdip(int style, COLORREF c, int width) : m_style(style), m_cr(c), m_width(width) {}
  COLORREF GetColor() const override { return m_cr; }
  int GetWidth() const override { return m_width; }
  int GetStyle() const override { return m_style; }

 private:
  int m_style;
  COLORREF m_cr;
  int m_width;
};

// Premultiplied BGRA pixels, owned or borrowed (a render target's), with a GDI+ view for drawing.
class SBitmapGdip : public IBitmap {
 public:
  SBitmapGdip(int w, int h);                   // owned, transparent
  SBitmapGdip(int w, int h, DWORD* borrowed);  // a view of someone else's pixels
  // Pixels its owner writes again after drawing (draws always use the current ones).
  void MarkWritable() { m_writable = true; }
  int Width() const override { return m_w; }
  int Height() const override { return m_h; }
  const DWORD* GetPixelBits() const override { return m_bits; }
  DWORD* Bits() { return m_bits; }
  Gdiplus::Bitmap* Gdip();
  // A copy of a part with its edge pixels repeated `pad` times around it (stretched draws filter
  // against it). Kept for a bitmap that owns its pixels (they do not change once it is made); a view
  // of a target's pixels makes it again each time.
  Gdiplus::Bitmap* PaddedPart(const RECT& part, int pad);

 private:
  GdiplusUser m_gdip;
  int m_w, m_h;
  std::vector<DWORD> m_own;
  DWORD* m_bits;
  bool m_writable = false;
  std::unique_ptr<Gdiplus::Bitmap> m_view;
  struct Padded {
    std::vector<DWORD> pixels;
    std::unique_ptr<Gdiplus::Bitmap> bmp;
  };
  std::map<std::tuple<LONG, LONG, LONG, LONG, int>, Padded> m_padded;
};

// A render target of that size over a DIB section (render_target.cpp).
bool CreateRenderTargetGdip(IRenderTarget** out, int w, int h, const FontDesc& defFont);

}  // namespace SOUI
