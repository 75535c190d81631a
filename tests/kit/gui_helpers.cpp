#include "gui_helpers.h"

namespace kittest {

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, int limitMs) {
  ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(limitMs);
  while (!done()) {
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump();
  }
  return true;
}

void MouseMove(HWND hwnd, int x, int y) { SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
void MouseDown(HWND hwnd, int x, int y) {
  MouseMove(hwnd, x, y);
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}
void MouseUp(HWND hwnd, int x, int y) { SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
void Click(HWND hwnd, int x, int y) {
  MouseDown(hwnd, x, y);
  MouseUp(hwnd, x, y);
}

bool ShowHostFromXml(SOUI::SHostWnd& host, const char* xml, int scale) {
  pugi::xml_document doc;
  if (!doc.load_string(xml) || !host.Create(nullptr, 0, 0, 0, 0)) return false;
  host.InitFromXml(doc.child("SOUI"));
  if (scale != host.GetScale()) host.SetScale(scale);
  host.CenterWindow(host.m_hWnd);
  host.ShowWindow(SW_SHOWNORMAL);
  Pump();
  return true;
}

POINT CenterOf(SOUI::SWindow* w) {
  SOUI::CRect rc = w->GetWindowRect();
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

namespace {

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0, DWORD data = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  in.mi.mouseData = data;
  in.mi.dx = dx;
  in.mi.dy = dy;
  SendInput(1, &in, sizeof in);
}

void Wait(int ms) {
  PumpUntil([] { return false; }, ms);
}

// Absolute coordinates run 0-65535 over the primary screen.
void SendMouseAt(DWORD flags, POINT screen, DWORD data = 0) {
  SendMouse(flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1),
            MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1), data);
}

}  // namespace

void RealMouseMove(POINT screen, int waitMs) {
  SendMouseAt(0, screen);
  Wait(waitMs);
}

void RealMouseButton(bool down, POINT screen, int waitMs, MouseButton button) {
  // The press or release carries its place: under Wine a late echo of an earlier cursor jump can
  // still move the cursor between a move and a press sent on its own.
  const bool left = button == MouseButton::kLeft;
  SendMouseAt(down ? (left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN) : (left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP),
              screen);
  Wait(waitMs);
}

void RealWheel(POINT screen, int delta, int waitMs) {
  RealMouseMove(POINT{screen.x - 1, screen.y}, 60);
  RealMouseMove(screen, 100);
  // The turn carries its place, as a press does (see RealMouseButton).
  SendMouseAt(MOUSEEVENTF_WHEEL, screen, static_cast<DWORD>(delta));
  Wait(waitMs);
}

void RealClick(POINT screen, const std::function<void(ClickStep)>& atStep, MouseButton button) {
  // A move to where the cursor already is makes no mouse-move message, so the cursor comes from the
  // next pixel. Never from a distant spot: under Wine a jump of the cursor onto a window of another
  // thread can come back from that thread as a mouse move of its own, after the move onto the
  // target, and a press would then land on that other window.
  RealMouseMove(POINT{screen.x - 1, screen.y}, 60);
  RealMouseMove(screen, 100);
  if (atStep) atStep(ClickStep::kMoved);
  RealMouseButton(true, screen, 60, button);
  if (atStep) atStep(ClickStep::kPressed);
  RealMouseButton(false, screen, 100, button);
  if (atStep) atStep(ClickStep::kReleased);
}

}  // namespace kittest
