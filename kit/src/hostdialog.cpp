#include "kit/app.h"
#include "kit/hostwnd.h"

namespace SOUI {

SHostDialog::SHostDialog(const wchar_t* layoutResId) : SHostWnd(layoutResId) {}

SHostDialog::~SHostDialog() = default;

INT_PTR SHostDialog::DoModal(HWND hWndOwner) {
  SAutoRefPtr<SHostDialog> hold(this);  // a handler may release the dialog during its run
  if (m_hWnd && !hWndOwner) hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);  // made before the run
  if (!m_hWnd && !Create(hWndOwner, 0, 0, 0, 0)) return -1;
  SMessageLoop loop(true);
  m_pModalLoop = &loop;
  SendMessage(WM_INITDIALOG, 0, 0);
  bool ownerDisabled = false;
  if (m_nRetCode == kNoResult && m_hWnd) {
    if (hWndOwner && ::IsWindowEnabled(hWndOwner)) {
      ::EnableWindow(hWndOwner, FALSE);
      ownerDisabled = true;
    }
    ShowWindow(SW_SHOWNORMAL);
    loop.Run();
  }
  m_pModalLoop = nullptr;
  // Ended without a result: the window went or a quit came from outside.
  if (m_nRetCode == kNoResult && (loop.EndedByQuitMessage() || !m_hWnd)) m_nRetCode = IDCANCEL;
  // The owner is enabled again before the dialog goes, so that it gets the activation back.
  if (ownerDisabled) {
    ::EnableWindow(hWndOwner, TRUE);
    ::SetActiveWindow(hWndOwner);
  }
  if (m_hWnd) DestroyWindow();
  return m_nRetCode;
}

void SHostDialog::EndDialog(INT_PTR result) {
  if (!m_pModalLoop || m_nRetCode != kNoResult) return;
  m_nRetCode = result;
  m_pModalLoop->Quit(0);
}

SMessageLoop* SHostDialog::GetMsgLoop() {
  if (m_pModalLoop) return m_pModalLoop;
  SApplication* app = SApplication::getSingletonPtr();
  return app ? app->GetMsgLoop() : nullptr;
}

BOOL SHostDialog::OnUnhandledKey(UINT vk) {
  if (vk == VK_ESCAPE) return ClickDefaultButton(IDCANCEL);
  if (vk == VK_RETURN) return ClickDefaultButton(IDOK);
  return FALSE;
}

void SHostDialog::OnFinalMessage(HWND hWnd) {
  if (m_pModalLoop && m_pModalLoop->IsRunning()) m_pModalLoop->Quit(0);
  SHostWnd::OnFinalMessage(hWnd);
}

}  // namespace SOUI
