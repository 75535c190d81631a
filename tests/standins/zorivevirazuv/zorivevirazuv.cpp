// Stand-in for the makers' "ZORivevirazuv.dll": keeps the main window it is given and records each
// call in "ZORivevirazuv.dll.calls" beside itself.
#include <windows.h>

#include "../common/call_record.h"

using standin::Hex;
using standin::Record;

namespace {
HWND g_mainWindow = nullptr;
}

extern "C" {

HWND WINAPI InteractiveGetMainWnd() {
  Record("InteractiveGetMainWnd");
  return g_mainWindow;
}
HWND WINAPI InteractiveFindWindowW(void* a1, void* a2) {
  Record("InteractiveFindWindowW " + Hex(a1) + " " + Hex(a2));
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5678));
}
void WINAPI InteractiveSetMainWnd(HWND window) {
  Record("InteractiveSetMainWnd " + Hex(window));
  g_mainWindow = window;
}

}  // extern "C"
