// Writes "<system scale> <configured dialog scale>" of a new process into the file it is given.
#include <windows.h>

#include <fstream>

#include "controls/dpi/dpi_scale.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  HWND window = CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  std::ofstream out(argv[1]);
  out << SOUI::SystemScale(window) << " " << SOUI::ConfiguredDialogScale(window) << "\n";
  if (window) DestroyWindow(window);
  return 0;
}
