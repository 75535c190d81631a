// "radio": a radio box. It looks like a check box (mark at the left, vertically centred, the text
// 4dp after it) with the built-in marks "_skin.sys.radio" and "_skin.sys.focusradio" unless "skin"
// and "focusSkin" say otherwise. Radio boxes that are siblings form a group: checking one (a
// click, the space key, "checked", SetCheck) unchecks the one of the group that was checked. A
// click or the space key never unchecks; both fire the command event.
#pragma once

#include "kit/controls.h"

namespace SOUI {

// Built on the check box's drawing, but no check box: its class chain is "radio", then the window's,
// so FindChildByName2<SCheckBox> and the check box's default attributes never take it.
class SRadioBox : public SCheckBox {
  SOUI_CLASS_NAME(SWindow, L"radio")
 public:
  SRadioBox();
  UINT OnGetDlgCode() override { return 0; }
  BOOL IsSiblingsAutoGroupped() override { return TRUE; }
  // The first other radio box of the same parent that is checked.
  SWindow* GetSelectedSiblingInGroup() override;

 protected:
  // Checking this box unchecks the checked one of its group.
  void OnStateChanging(DWORD oldState, DWORD newState) override;
  void OnLButtonUp(UINT flags, CPoint pt);
  void OnKeyDown(UINT ch, UINT rep, UINT flags);

  SOUI_MSG_MAP_BEGIN()
    MSG_WM_ERASEBKGND_EX(OnEraseBkgndColor)
    MSG_WM_PAINT_EX(SCheckBox::OnPaint)
    MSG_WM_LBUTTONUP(OnLButtonUp)
    MSG_WM_LBUTTONDBLCLK(SCheckBox::OnLButtonDblClk)
    MSG_WM_KEYDOWN(OnKeyDown)
  SOUI_MSG_MAP_END()
};

}  // namespace SOUI
