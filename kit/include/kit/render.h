// Rendering: fonts, brushes, pens, bitmaps and a render target over a 32-bit premultiplied bitmap,
// made by the render factory. All coordinates are logical: device = logical + viewport origin.
#pragma once

#include "kit/ref.h"
#include "kit/sstring.h"
#include "kit/types.h"

namespace SOUI {

class IPath;
class IPathEffect;

enum RenderObjType { OT_NULL = 0, OT_PEN, OT_BRUSH, OT_BITMAP, OT_FONT };

class IRenderObj : public SObjRef {
 public:
  virtual RenderObjType ObjectType() const = 0;
};

struct FontDesc {
  SStringW face;       // wanted face; an installed CJK face stands in when it is missing
  int size = 14;       // character height in pixels
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strike = false;
};

class IFont : public IRenderObj {
 public:
  RenderObjType ObjectType() const override { return OT_FONT; }
  virtual const FontDesc& Desc() const = 0;
  virtual const SStringW& FamilyName() const = 0;  // the face actually used
};

class IBrush : public IRenderObj {
 public:
  RenderObjType ObjectType() const override { return OT_BRUSH; }
  virtual COLORREF GetColor() const = 0;
};

class IPen : public IRenderObj {
 public:
  RenderObjType ObjectType() const override { return OT_PEN; }
  virtual COLORREF GetColor() const = 0;
  virtual int GetWidth() const = 0;
  virtual int GetStyle() const = 0;  // PS_SOLID, PS_DASH, PS_DOT
};

class IBitmap : public IRenderObj {
 public:
  RenderObjType ObjectType() const override { return OT_BITMAP; }
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Premultiplied BGRA pixels, top row first, stride Width() * 4.
  virtual const DWORD* GetPixelBits() const = 0;
};

// Porter-Duff transfer modes of AlphaBlend.
enum XferMode { kSrc_Mode = 1, kSrcOver_Mode = 3, kSrcIn_Mode = 5 };

class IRenderTarget : public SObjRef {
 public:
  virtual CSize GetSize() const = 0;
  virtual bool Resize(SIZE sz) = 0;  // contents are lost

  virtual CPoint GetViewportOrg() const = 0;
  virtual void SetViewportOrg(POINT pt) = 0;
  void OffsetViewportOrg(int dx, int dy) { CPoint p = GetViewportOrg(); SetViewportOrg(CPoint(p.x + dx, p.y + dy)); }

  // Clip stack: each pushed rectangle is intersected with the current clip.
  virtual void PushClipRect(const RECT* rc) = 0;
  virtual void PopClip() = 0;
  virtual CRect GetClipBox() const = 0;

  // Selects a font, brush or pen; returns the previous object of that kind (no reference added; it
  // stays valid until the next selection of that kind, so it can be selected back).
  virtual IRenderObj* SelectObject(IRenderObj* obj) = 0;
  virtual IRenderObj* GetCurrentObject(RenderObjType type) const = 0;
  virtual COLORREF SetTextColor(COLORREF c) = 0;  // returns the previous colour
  virtual COLORREF GetTextColor() const = 0;
  virtual int SetXfermode(int mode) = 0;           // returns the previous mode
  virtual int GetXfermode() const = 0;

  // Sets the rectangle to the colour without blending (0 clears to transparent).
  virtual void ClearRect(const RECT* rc, COLORREF c = 0) = 0;
  virtual void FillRectangle(const RECT* rc) = 0;                   // current brush
  virtual void FillRoundRect(const RECT* rc, POINT radius) = 0;     // radii limited to the rectangle
  virtual void FillSolidRect(const RECT* rc, COLORREF c) = 0;
  virtual void FillSolidRoundRect(const RECT* rc, POINT radius, COLORREF c) = 0;
  virtual void DrawRectangle(const RECT* rc) = 0;                   // current pen, inside rc
  virtual void DrawRoundRect(const RECT* rc, POINT radius) = 0;     // current pen, inside rc
  // Two-stop linear gradient (from at the near edge, to at the far edge) in a rounded rectangle.
  virtual void GradientFill2(const RECT* rc, POINT radius, COLORREF from, COLORREF to, bool vertical,
                             BYTE alpha = 0xFF) = 0;

  // Strokes the path with the current pen, after the effect (if any) changed its figures.
  virtual void DrawPath(IPath* path, IPathEffect* effect = nullptr) = 0;
  // Fills the ellipse inscribed in the rectangle.
  virtual void FillSolidEllipse(const RECT* rc, COLORREF c) = 0;

  // Draws the source part of a bitmap stretched into the destination at an alpha.
  virtual void DrawBitmapEx(const RECT* dst, IBitmap* bmp, const RECT* src, BYTE alpha = 0xFF) = 0;
  // Nine-grid: the source margins keep their size (times the scale of dstMargin), the middle stretches.
  virtual void DrawBitmap9Patch(const RECT* dst, IBitmap* bmp, const RECT* src, const RECT* srcMargin,
                                const RECT* dstMargin, BYTE alpha = 0xFF) = 0;
  // Blends a rectangle of another target into this one with the current transfer mode.
  virtual void AlphaBlend(const RECT* dst, IRenderTarget* src, const RECT* srcRc, BYTE alpha) = 0;

  // Text with the current font and text colour. DrawText takes DT_ flags (DT_CENTER, DT_RIGHT,
  // DT_VCENTER, DT_BOTTOM, DT_SINGLELINE, DT_WORDBREAK, DT_END_ELLIPSIS, DT_CALCRECT); len -1 = whole.
  virtual void TextOut(int x, int y, const wchar_t* text, int len) = 0;
  virtual void DrawText(const wchar_t* text, int len, RECT* rc, UINT format) = 0;
  virtual bool MeasureText(const wchar_t* text, int len, SIZE* sz) = 0;

  // A device context on the pixels, with the viewport origin applied, for GDI calls such as
  // DrawIconEx; give it back with ReleaseDC before drawing through the target again.
  virtual HDC GetDC() = 0;
  virtual void ReleaseDC(HDC dc) = 0;

  // Premultiplied ARGB word of the device pixel (0 outside the target), for tests and commits.
  virtual DWORD GetPixel(int x, int y) const = 0;
  virtual IBitmap* GetBitmap() = 0;  // the target's own pixels (no reference added)
};

class IImgDecoderFactory : public SObjRef {
 public:
  virtual const wchar_t* GetName() const = 0;
};

class IRenderFactory : public SObjRef {
 public:
  virtual bool CreateRenderTarget(IRenderTarget** out, int width, int height) = 0;
  virtual bool CreateFont(IFont** out, const FontDesc& desc) = 0;
  virtual bool CreateSolidColorBrush(COLORREF c, IBrush** out) = 0;
  virtual bool CreatePen(int style, COLORREF c, int width, IPen** out) = 0;
  // An empty path (kit/path.h).
  virtual bool CreatePath(IPath** out) = 0;
  // Decodes an image file's bytes (PNG, BMP, JPEG, ICO, ...) with the image decoder.
  virtual bool CreateBitmapFromMemory(const void* data, size_t size, IBitmap** out) = 0;
  virtual void SetImgDecoderFactory(IImgDecoderFactory* decoder) = 0;
  virtual IImgDecoderFactory* GetImgDecoderFactory() const = 0;
  // Font of targets that have none selected.
  virtual void SetDefaultFont(const FontDesc& desc) = 0;
  virtual const FontDesc& GetDefaultFont() const = 0;
};

// The GDI+ render factory (starts GDI+ for its lifetime). Hands over one reference.
bool CreateRenderFactory(IRenderFactory** out);
// The image decoder with that module name: "imgdecoder-gdip", "imgdecoder-wic", "imgdecoder-png" and
// "imgdecoder-stb" all decode through GDI+; any other name fails.
bool CreateImgDecoderFactory(const wchar_t* moduleName, IImgDecoderFactory** out);
// A transparent bitmap whose pixels (premultiplied BGRA, stride width * 4) the caller writes through
// the returned pointer, also after it was drawn: draws use the pixels of the moment. Hands over one
// reference; null for an empty size.
DWORD* CreateWritableBitmap(int width, int height, IBitmap** out);
// Writes the target's pixels to a PNG file.
bool SaveRenderTargetToPng(IRenderTarget* rt, const wchar_t* path);

}  // namespace SOUI
