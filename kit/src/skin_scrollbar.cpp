// "scrollbar": scroll-bar parts cut from a grid of states and parts.
#include "kit/skin_scrollbar.h"

namespace SOUI {

HRESULT SSkinScrollbar::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name == L"hasGripper") { m_bHasGripper = ParseBool(value); return S_FALSE; }
  if (name == L"hasInactive") { m_bHasInactive = ParseBool(value); return S_FALSE; }
  return SSkinImgList::SetAttribute(name, value, bLoading);
}

// The inactive look, when present, is the last column: with 4 states it is column 3. Without it,
// and for states outside the range, column 0 stands in.
int SSkinScrollbar::StateColumn(int state) const {
  if (state == SBST_INACTIVE) return m_bHasInactive ? m_nStates - 1 : 0;
  return state >= 0 && state < m_nStates ? state : 0;
}

// Columns are states and rows are parts; both page areas share row 2. A part without a row gives
// an empty rectangle, which DrawImagePart skips.
CRect SSkinScrollbar::GetPartRect(int part, int state, bool vertical) const {
  if (!m_pImg) return CRect();
  int row = -1;
  switch (part) {
    case SB_LINEUP: row = 0; break;
    case SB_LINEDOWN: row = 1; break;
    case SB_PAGEUP:
    case SB_PAGEDOWN: row = 2; break;
    case SB_THUMBTRACK: row = 3; break;
    case SB_THUMBGRIPPER: row = m_bHasGripper ? 4 : -1; break;
    default: break;
  }
  if (row < 0) return CRect();
  // The gripper adds a fifth row, so hasGripper must match the image. At height 80 with a gripper
  // a cell is 16 high and the thumb in row 3 covers 48 to 64; without one, cells would be 20 high.
  int cw = m_pImg->Width() / m_nStates, ch = m_pImg->Height() / (m_bHasGripper ? 5 : 4);
  int col = StateColumn(state);
  return CRect(col * cw, row * ch, col * cw + cw, row * ch + ch);
}

int SSkinScrollbar::GetIdealSize() const { return m_pImg ? FromSource(m_pImg->Width() / m_nStates) : 0; }

void SSkinScrollbar::DrawPart(IRenderTarget* rt, const RECT* rc, int part, int state, bool vertical, BYTE alpha) {
  if (!rt || !rc || rc->right <= rc->left || rc->bottom <= rc->top) return;
  DrawImagePart(rt, rc, GetPartRect(part, state, vertical), alpha);
}

// Drawn as a plain skin, it shows the thumb part and treats index as the state.
void SSkinScrollbar::_DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) {
  DrawImagePart(rt, rc, GetPartRect(SB_THUMBTRACK, index, true), alpha);
}

}  // namespace SOUI
