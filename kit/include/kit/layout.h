// The "pos" layout: where a window sits in its parent's client rectangle.
//
// "pos" holds two items (x, y: natural size, or "width"/"height"/"size") or four (left, top, right,
// bottom). Each item is one of:
//   n     n from the parent's near edge (left or top)
//   -n    n from the parent's far edge ("-0" is the far edge itself)
//   |n    n from the parent's centre (n may be negative)
//   [n    n after the previous visible sibling's far edge
//   }n    n after the next visible sibling's far edge
//   @n    (third and fourth item only) a size instead of an edge; "@-1" is the natural size
// n is a layout size ("12", "12dp", "3px"). "offset" "fx,fy" then moves the window by fractions of its
// own size ("-0.5,0" centres it on x). A window without "pos" fills its parent; a floating window
// ("float") is not laid out (Move places it).
#pragma once

#include "kit/units.h"

namespace SOUI {

class SWindow;

struct SPosItem {
  enum Type { Near, Far, Center, Prev, Next, Size };
  Type type = Near;
  SLayoutSize value;
};

struct SPosLayout {
  int count = 0;  // 0 (fill the parent), 2 or 4
  SPosItem items[4];
  SLayoutSize width, height;      // for two-item positions
  bool hasWidth = false, hasHeight = false;
  float offsetX = 0.f, offsetY = 0.f;

  // Parses a "pos" value; false (layout unchanged) when it is malformed.
  bool ParsePos(const SStringW& text);
  bool ParseSize(const SStringW& text);    // "w,h"
  bool ParseOffset(const SStringW& text);  // "fx,fy"
};

// Places the children of a window inside its client rectangle, then lays out their children.
void LayoutChildren(SWindow* parent);

}  // namespace SOUI
