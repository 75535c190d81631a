// SRadioEx: children mirror the radio box's hover, pushed and checked bits.
#include "controls/radio_ex.h"

namespace SOUI {

void SRadioEx::OnInitFinished(pugi::xml_node node) {
  SRadioBox2::OnInitFinished(node);
  MirrorStateToChildren();  // its attributes were read before its children were made
}

void SRadioEx::OnStateChanged(DWORD oldState, DWORD newState) {
  SRadioBox2::OnStateChanged(oldState, newState);
  MirrorStateToChildren();
}

void SRadioEx::MirrorStateToChildren() {
  const DWORD mirrored = WndState_Hover | WndState_PushDown | WndState_Check;
  DWORD state = GetState();
  if (state != 0 && (state & mirrored) == 0) return;
  for (int i = 0; i < GetChildrenCount(); ++i) GetChild(i)->ModifyState(state & mirrored, mirrored, TRUE);
}

}  // namespace SOUI
