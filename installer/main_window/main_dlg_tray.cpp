// MainDlg: the tray icon's mouse events.
#include "main_window/main_dlg.h"
#include "controls/tray_notify_event.h"

using namespace SOUI;

// The cast is unchecked, so this handler may be subscribed only to tray events.
BOOL MainDlg::OnEventTrayNotify(EventArgs* evt) {
  auto* tray = static_cast<EventTrayNotify*>(evt);
  switch (tray->lParam) {
    case WM_LBUTTONDOWN:
      if (IsWindowVisible()) {
        ShowWindow(SW_HIDE);
      } else {
        ShowWindow(SW_SHOW);
        // SW_SHOW leaves a minimised window minimised, so it needs a restore as well.
        if (IsIconic(m_hWnd)) SendMessage(WM_SYSCOMMAND, SC_RESTORE);
      }
      break;
    case WM_RBUTTONDOWN: {
      SMenu menu;
      if (!menu.LoadMenu(L"SMENU:menu_tray")) break;
      POINT pt;
      GetCursorPos(&pt);
      // Without the foreground the menu would stay open when the user clicks elsewhere.
      SetForegroundWindow(m_hWnd);
      menu.TrackPopupMenu(0, pt.x, pt.y, m_hWnd);  // the chosen item arrives as WM_COMMAND
      break;
    }
    default:
      break;
  }
  return TRUE;
}
