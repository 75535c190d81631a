// Small value types of the kit: points, sizes, rectangles, colour words and window states.
#pragma once

#include <windows.h>

namespace SOUI {

struct CPoint : POINT {
  CPoint(int px = 0, int py = 0) { x = px; y = py; }  // NOLINT: implicit like the Win32 types
  CPoint(POINT p) { x = p.x; y = p.y; }                 // NOLINT
  CPoint operator+(POINT o) const { return CPoint(x + o.x, y + o.y); }
  CPoint operator-(POINT o) const { return CPoint(x - o.x, y - o.y); }
  bool operator==(POINT o) const { return x == o.x && y == o.y; }
  bool operator!=(POINT o) const { return !(*this == o); }
};

struct CSize : SIZE {
  CSize(int w = 0, int h = 0) { cx = w; cy = h; }  // NOLINT
  CSize(SIZE s) { cx = s.cx; cy = s.cy; }           // NOLINT
  bool operator==(SIZE o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(SIZE o) const { return !(*this == o); }
};

struct CRect : RECT {
  CRect(int l = 0, int t = 0, int r = 0, int b = 0) { left = l; top = t; right = r; bottom = b; }
  CRect(const RECT& rc) { left = rc.left; top = rc.top; right = rc.right; bottom = rc.bottom; }  // NOLINT
  CRect(POINT pt, SIZE sz) { left = pt.x; top = pt.y; right = pt.x + sz.cx; bottom = pt.y + sz.cy; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  bool PtInRect(POINT pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }
  void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
  void OffsetRect(POINT d) { OffsetRect(d.x, d.y); }
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
  void DeflateRect(const RECT& m) { DeflateRect(m.left, m.top, m.right, m.bottom); }
  void DeflateRect(int dx, int dy) { DeflateRect(dx, dy, dx, dy); }
  void InflateRect(int dx, int dy) { DeflateRect(-dx, -dy, -dx, -dy); }
  // Intersection of a and b; empty (all zero) when they do not meet. Returns whether they meet.
  bool IntersectRect(const RECT& a, const RECT& b);
  bool operator==(const RECT& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const RECT& o) const { return !(*this == o); }
};

inline bool CRect::IntersectRect(const RECT& a, const RECT& b) {
  left = a.left > b.left ? a.left : b.left;
  top = a.top > b.top ? a.top : b.top;
  right = a.right < b.right ? a.right : b.right;
  bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
  if (IsRectEmpty()) { left = top = right = bottom = 0; return false; }
  return true;
}

// Colour words: red, green and blue in the low three bytes, alpha in the top byte.
// 0x00FFFFFF (white with alpha 0) is the value for "no colour".
constexpr COLORREF CR_INVALID = 0x00FFFFFF;
constexpr COLORREF RGBA(int r, int g, int b, int a) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16) | ((a & 0xFF) << 24));
}
constexpr BYTE GetAValue(COLORREF c) { return static_cast<BYTE>(c >> 24); }

// Window state bits.
enum WndState : DWORD {
  WndState_Normal = 0,
  WndState_Hover = 1,
  WndState_PushDown = 2,
  WndState_Check = 4,
  WndState_Invisible = 8,
  WndState_Disable = 16,
};

// The frame of a skin, and the index of a style's per-state values, for window state bits:
// disabled 3, pushed or checked 2, hover 1, else 0.
inline int StateToFrame(DWORD state) {
  if (state & WndState_Disable) return 3;
  if (state & (WndState_PushDown | WndState_Check)) return 2;
  if (state & WndState_Hover) return 1;
  return 0;
}

// Window handle inside a host: the window object's address.
using SWND = ULONG_PTR;

}  // namespace SOUI
