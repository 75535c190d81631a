// "scrollbar": the parts of a scroll bar cut from one picture (an image list). The picture is a grid:
// one column per state ("states", default 4: normal, hover, pushed, disabled; with "hasInactive" the
// last column is the look of an inactive bar) and one row per part: the line-up arrow, the line-down
// arrow, the rail, the thumb and, with "hasGripper", the thumb's gripper. Vertical and horizontal
// bars use the same cells. "src", "margin" and "srcScale" are the image list's.
#pragma once

#include "kit/skin.h"

namespace SOUI {

// Part codes of a scroll bar: Win32's SB_LINEUP (0), SB_LINEDOWN (1), SB_PAGEUP (2, the rail before
// the thumb), SB_PAGEDOWN (3, the rail after it), SB_THUMBTRACK (5, the thumb), and these two.
enum { SB_CORNOR = 10, SB_THUMBGRIPPER = 11 };
// States of a part.
enum { SBST_NORMAL = 0, SBST_HOVER = 1, SBST_PUSHDOWN = 2, SBST_DISABLE = 3, SBST_INACTIVE = 4 };

class SSkinScrollbar : public SSkinImgList {
  SOUI_CLASS_NAME(SSkinImgList, L"scrollbar")
 public:
  SSkinScrollbar() { m_nStates = 4; }
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;

  // Rectangle of a part in the picture (image pixels); empty when the skin has no such part.
  virtual CRect GetPartRect(int part, int state, bool vertical) const;
  // Whether the bar has arrow buttons.
  virtual bool HasArrow() const { return true; }
  // Width of a vertical bar (height of a horizontal one) in pixels at the skin's scale.
  virtual int GetIdealSize() const;
  // Draws a part into rc (as a nine-grid when the skin has margins); nothing for an empty part.
  void DrawPart(IRenderTarget* rt, const RECT* rc, int part, int state, bool vertical, BYTE alpha);
  bool HasGripper() const { return m_bHasGripper; }
  bool HasInactive() const { return m_bHasInactive; }

 protected:
  // A frame of the skin is the thumb of that state.
  void _DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) override;
  // The picture's column of a part state: inactive is the last column with "hasInactive", else the
  // normal one; states the picture has no column for use the normal one.
  int StateColumn(int state) const;

  bool m_bHasGripper = false;
  bool m_bHasInactive = false;
};

}  // namespace SOUI
