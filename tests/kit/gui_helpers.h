// Helpers of the tests that use real host windows: message pumping and mouse messages.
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
// The centre of a kit window in client coordinates.
POINT CenterOf(SOUI::SWindow* w);

}  // namespace kittest
