// The browser dialogs' host program (tests and the demo): sets up the window kit as the installer
// does, with the browser control and the dialogs' layouts, and runs its window, the framework host
// whose services come from "DODede.dll" beside it.
#include <windows.h>

#include <string>

#include "app/startup_failure.h"
#include "browser_host_window.h"
#include "host_arguments.h"
#include "host_kit.h"
#include "util/string_convert.h"
#include "win/unique_handle.h"

namespace {

// The reason and the usage on the standard error stream and the debugger output.
void ReportBadArguments(const std::wstring& error) {
  const std::wstring text = L"browser_host: " + error + L"\nusage: " + HostUsage() + L"\n";
  ::OutputDebugStringW(text.c_str());
  const std::string utf8 = WideToNarrow(text, CP_UTF8);
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  HostArguments args;
  std::wstring error;
  if (!ParseHostArguments(ArgumentsOf(::GetCommandLineW()), &args, &error)) {
    ReportBadArguments(error);
    return kBadArgumentsExitCode;
  }
  win::ComScope com;  // the shell's handlers of outside pages need COM on the UI thread
  SOUIEngine engine;
  if (!SetUpHostKit(engine, instance)) {
    ShowStartupFailure();
    return 1;
  }
  return RunBrowserHost(args);
}
