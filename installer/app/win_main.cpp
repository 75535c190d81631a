// The installer's entry: sets up the window kit, then either relocates the uninstaller or runs the
// main window until it is closed.
#include <windows.h>
#include <ole2.h>

#include "app/launch_mode.h"
#include "app/self_relocation.h"
#include "app/soui_engine.h"
#include "app/startup_failure.h"
#include "main_window/main_window_run.h"
#include "process/module_paths.h"

namespace {

// OLE for the UI thread: the folder picker and the shell-link writer need it.
class OleScope {
 public:
  OleScope() { OleInitialize(nullptr); }
  ~OleScope() { OleUninitialize(); }
  OleScope(const OleScope&) = delete;
  OleScope& operator=(const OleScope&) = delete;
};

int RunInstaller(HINSTANCE instance, const wchar_t* command_line) {
  SOUIEngine engine;
  if (!SetUpWindowKit(engine, instance)) {
    ShowStartupFailure();
    return 0;
  }
  const std::wstring module_path = GetModulePathW();
  if (NeedsSelfRelocation(module_path, command_line)) {
    RelocateUninstaller(module_path);
    return 0;
  }
  return RunMainWindow();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR command_line, int) {
  OleScope ole;
  return RunInstaller(instance, command_line);  // the kit is torn down before OLE
}
