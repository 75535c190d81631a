// The tray icon's event: mouse or key activity on its icon in the notification area.
#pragma once

#include "kit/event.h"

class EventTrayNotify : public SOUI::EventArgs {
  SOUI_EVENT_ID(10000699, L"on_EventTrayNotify")
 public:
  EventTrayNotify(SOUI::SWindow* sender, UINT message, WPARAM wparam, LPARAM lparam)
      : EventArgs(sender), message(message), wParam(wparam), lParam(lparam) {}
  UINT message;   // the tray's callback message
  WPARAM wParam;  // the icon id
  LPARAM lParam;  // the mouse or key message on the icon (WM_LBUTTONDOWN, WM_RBUTTONDOWN, ...)
};
