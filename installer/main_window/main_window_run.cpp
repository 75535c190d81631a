/*
 * Keeps the dialog on the stack for the whole message loop and initialises it before showing it.
 */
#include "main_window/main_window_run.h"

#include "main_window/main_dlg.h"

int RunMainWindow() {
  MainDlg dlg;
  dlg.Create(GetActiveWindow(), 0, 0, 0, 0);  // size 0: the layout's
  dlg.SendMessage(WM_INITDIALOG);
  dlg.CenterWindow(dlg.m_hWnd);
  dlg.ShowWindow(SW_SHOWNORMAL);
  return SOUI::SApplication::getSingleton().Run(dlg.m_hWnd);
}
