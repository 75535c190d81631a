// Stand-in for the makers' sibling tool "Haldrune.exe": records how it was started in
// "<own file name>.calls" beside itself (the command line, then the current folder) and ends.
// An argument -delay=N makes it wait N milliseconds first, so that a caller who should wait for
// it can be told from one who does not.
#include <windows.h>

#include <string>

#include "../common/call_record.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::wstring commandLine = GetCommandLineW();
  const size_t delay = commandLine.find(L"-delay=");
  if (delay != std::wstring::npos) Sleep(static_cast<DWORD>(_wtoi(commandLine.c_str() + delay + 7)));
  wchar_t folder[4096] = {};
  GetCurrentDirectoryW(4096, folder);
  standin::Record(standin::Utf8(commandLine.c_str()) + "\n" + standin::Utf8(folder));
  return 0;
}
