// SSkinVScrollbar (skin "vscrollbar"): a skin for vertical scroll bars without arrow buttons, cut from
// one picture: one column per state ("states", 4 unless the layout says otherwise: normal, hover,
// pushed, and the inactive look with "hasInactive") and two rows, the thumb above the rail.
// Attributes are the kit scroll-bar skin's.
#pragma once

#include "kit/kit.h"

namespace SOUI {

class SSkinVScrollbar : public SSkinScrollbar {
  SOUI_CLASS_NAME(SSkinScrollbar, L"vscrollbar")
 public:
  SSkinVScrollbar() { m_nStates = 4; }
  bool HasArrow() const override { return false; }
  // One column of the picture, in picture pixels; 0 without a picture.
  int GetIdealSize() const override;
  // The cell of the part in the picture: the rail (SB_PAGEUP, SB_PAGEDOWN) in the lower row, every
  // other part in the upper one; empty for horizontal bars, the arrows, the corner and the gripper.
  CRect GetPartRect(int part, int state, bool vertical) const override;
};

}  // namespace SOUI
