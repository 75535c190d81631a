// Helpers of the tests that use real host windows: message pumping, mouse messages, and clicks with
// the real mouse.
#pragma once

#include <functional>

#include "kit/kit.h"

namespace kittest {

// Dispatches messages until the condition holds or `limitMs` passed; returns the condition.
bool PumpUntil(const std::function<bool()>& done, int limitMs = 5000);
// Dispatches what is waiting now.
void Pump();
// Mouse messages in client coordinates, sent to the window.
void MouseMove(HWND hwnd, int x, int y);
void MouseDown(HWND hwnd, int x, int y);
void MouseUp(HWND hwnd, int x, int y);
void Click(HWND hwnd, int x, int y);
// Creates the host window from a <SOUI> document given as text, sets its scale (percent) as a
// dialog does when it starts, centres and shows it, and handles what that brought; false when the
// text or the window fails.
bool ShowHostFromXml(SOUI::SHostWnd& host, const char* xml, int scale = 100);
// The centre of a kit window in client coordinates.
POINT CenterOf(SOUI::SWindow* w);

enum class MouseButton { kLeft, kRight };
// The real mouse (SendInput), in screen coordinates: a move, and a press or release of a button
// (the left one unless told) at a point. Each call dispatches this thread's messages for `waitMs`
// afterwards, so windows of this thread see what it did.
void RealMouseMove(POINT screen, int waitMs = 100);
void RealMouseButton(bool down, POINT screen, int waitMs = 60, MouseButton button = MouseButton::kLeft);
// The real mouse wheel turned by `delta` (WHEEL_DELTA a notch, positive away from the user) with
// the cursor at the point.
void RealWheel(POINT screen, int delta, int waitMs = 100);

// The steps of RealClick, for a caller that waits for or checks what each did.
enum class ClickStep { kMoved, kPressed, kReleased };
// A click with the real mouse as a person makes it: the cursor arrives at the point from the
// pixel to its left (so the window there sees a mouse move), then the button (the left one unless
// told) goes down and up. `atStep` is called after the move, the press and the release.
void RealClick(POINT screen, const std::function<void(ClickStep)>& atStep = nullptr,
               MouseButton button = MouseButton::kLeft);

}  // namespace kittest
