// SSkinVScrollbar: thumb and rail cells of a two-row picture.
#include "controls/skin_vscrollbar.h"

namespace SOUI {

// Cuts a picture into equal cells, one column per state and two rows, and the bar's ideal width is
// one column.
int SSkinVScrollbar::GetIdealSize() const { return m_pImg ? m_pImg->Width() / m_nStates : 0; }

CRect SSkinVScrollbar::GetPartRect(int part, int state, bool vertical) const {
  if (!vertical || !m_pImg) return CRect();
  if (part == SB_LINEUP || part == SB_LINEDOWN || part == SB_CORNOR || part == SB_THUMBGRIPPER) return CRect();
  int cw = m_pImg->Width() / m_nStates, ch = m_pImg->Height() / 2;
  int col = StateColumn(state);
  CRect cell(col * cw, 0, col * cw + cw, ch);
  // In an 80 by 40 picture with four states, column 1 gives the thumb (20, 0, 40, 20) and the rail
  // (20, 20, 40, 40).
  if (part == SB_PAGEUP || part == SB_PAGEDOWN) cell.OffsetRect(0, ch);
  return cell;
}

}  // namespace SOUI
