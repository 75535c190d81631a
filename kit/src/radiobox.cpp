// "radio": a check box that groups with its sibling radio boxes.
#include "kit/radiobox.h"

namespace SOUI {

SRadioBox::SRadioBox() {
  m_strSkinName = L"_skin.sys.radio";
  m_strFocusSkin = L"_skin.sys.focusradio";
  m_pBgSkin = GETSKIN(m_strSkinName, 100);
  m_pFocusSkin = GETSKIN(m_strFocusSkin, 100);
}

// Finds the first other radio box under the same parent that takes part in grouping and is
// checked.
SWindow* SRadioBox::GetSelectedSiblingInGroup() {
  if (!m_pParent) return nullptr;
  for (int i = 0; i < m_pParent->GetChildrenCount(); ++i) {
    SWindow* w = m_pParent->GetChild(i);
    if (w != this && w->IsClass(L"radio") && w->IsSiblingsAutoGroupped() && w->IsChecked()) return w;
  }
  return nullptr;
}

// Acts only on the change from unchecked to checked. The SetCheck(FALSE) on the sibling therefore
// ends at the test below instead of starting another round.
void SRadioBox::OnStateChanging(DWORD oldState, DWORD newState) {
  SCheckBox::OnStateChanging(oldState, newState);
  if (!(newState & WndState_Check) || (oldState & WndState_Check)) return;
  if (SWindow* checked = GetSelectedSiblingInGroup()) checked->SetCheck(FALSE);
}

void SRadioBox::OnLButtonUp(UINT flags, CPoint pt) {
  // A click only ever checks the box; unchecking is left to a sibling.
  if ((m_dwState & WndState_PushDown) && GetWindowRect().PtInRect(pt) && !IsChecked()) SetCheck(TRUE);
  SWindow::OnLButtonUp(flags, pt);
}

void SRadioBox::OnKeyDown(UINT ch, UINT rep, UINT flags) {
  // Other keys, and keys for a disabled box, are marked as unhandled.
  if (ch != VK_SPACE || IsDisabled(TRUE)) {
    SetMsgHandled(FALSE);
    return;
  }
  if (!IsChecked()) SetCheck(TRUE);
  // The command fires even when the box was already checked.
  FireCommand();
}

}  // namespace SOUI
