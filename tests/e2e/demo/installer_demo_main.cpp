// Shows the installer at work for the demo: installs the product through the real window with real
// clicks, then uninstalls it the same way, saving a numbered screenshot of every step.
//   installer_demo.exe INSTALLER OUT_FOLDER [--window]
// --window crops each picture to the installer's window. Needs the package server and a display;
// leaves the machine without the product. Exit code 0 when every step did what it should.
#include <windows.h>

#include <cstdio>
#include <string>

#include "installer_window.h"
#include "machine_state.h"
#include "step_shots.h"

namespace {

using namespace e2e;

// Prints one result line and hands ok back, so a caller can stop on it. The flush puts the line
// out before the next, possibly long, wait.
bool Step(bool ok, const char* what) {
  std::printf("  %-44s %s\n", what, ok ? "ok" : "FAILED");
  std::fflush(stdout);
  return ok;
}

// A picture that could not be saved is printed as such and does not change the exit code.
void Shot(StepShots& shots, const wchar_t* name, HWND window = nullptr) {
  const std::wstring path = shots.Save(name, window);
  std::printf("  screenshot: %ls\n", path.empty() ? L"(not saved)" : path.c_str());
  std::fflush(stdout);
}

bool Install(const std::wstring& installer, StepShots& shots) {
  InstallerWindow w = InstallerWindow::Start(installer);
  if (!Step(w.ok(), "the installer shows its window")) return false;
  Shot(shots, L"installer", w.hwnd());
  Step(w.ClickUntil(layout::kCustomInstall, [&] { return w.Height() == layout::kExpandedHeight; }),
       "\"custom install\" opens the lower panel");
  Step(WaitUntil([&] { return w.ShowsText(layout::kPackageSizeValue); }, 30000), "package size and free space shown");
  Shot(shots, L"custom-install", w.hwnd());
  if (!Step(w.ClickUntil(layout::kNotice, [&] { return w.DeployLooksEnabled(); }), "ticking the notice enables deploy")) {
    return false;
  }
  Shot(shots, L"notice-ticked", w.hwnd());
  // A quick install may already have closed the window, so an ended process counts as started too;
  // otherwise the button must look disabled and a status be shown.
  Step(w.ClickUntil(layout::kDeployCentre, [&] { return !w.Running() || (!w.DeployLooksEnabled() && w.ShowsStatus()); }),
       "deploy starts the install");
  Shot(shots, L"installing", w.hwnd());
  // Gives the install time to move on, for a second picture if the window is still there.
  Pause(700);
  if (w.Running()) Shot(shots, L"installing", w.hwnd());
  if (!Step(w.WaitForExit(180000), "the installer closes after the install")) return false;
  // The marker is read afresh on each try, because the process id it holds may appear only after
  // the installer has closed.
  const bool started = WaitUntil([] { return machine::IsProductRunning(machine::ReadMarker().pid); }, 60000);
  // The window is waited for only when the process was seen running, which spares up to 30 seconds
  // otherwise.
  Step(started && WaitForWindow(machine::ReadMarker().pid, L"TalliskoStandIn", 30000) != nullptr,
       "the installed product runs");
  Shot(shots, L"product-started");
  return started;
}

bool Uninstall(StepShots& shots) {
  // The first process ends after handing over to a second one, so the window is looked up with
  // Find and not taken from this process.
  Process first = Process::Start(std::wstring(machine::kInstallFolder) + L"\\Uninstall.exe", L"");
  if (!Step(first.ok() && first.WaitExit(60000), "Uninstall.exe relocates itself")) return false;
  InstallerWindow w = InstallerWindow::Find();
  if (!Step(w.ok(), "the uninstaller shows its window")) return false;
  Shot(shots, L"uninstaller", w.hwnd());
  Step(w.ClickUntil(layout::kUninstallNow,
                    [&] { return !w.Running() || (!w.ShowsUninstallButtons() && w.ShowsStatus()); }),
       "\"uninstall now\" starts the uninstall");
  Shot(shots, L"uninstalling", w.hwnd());
  // The close button becoming enabled marks the end; the machine is checked only after that.
  if (!Step(w.WaitForCloseEnabled(), "the uninstall ends")) return false;
  Shot(shots, L"uninstalled", w.hwnd());
  const bool gone = !machine::Exists(machine::kInstallFolder) && !machine::ReadUninstallEntry().present &&
                    !machine::Exists(machine::ShortcutPath());
  Step(gone, "folder, entry and shortcut are gone");
  Step(w.ClickUntil(layout::kClose, [&] { return !w.Running(); }), "the close button closes the window");
  Shot(shots, L"closed");
  return gone;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: installer_demo INSTALLER OUT_FOLDER [--window]\n");
    return 2;
  }
  const bool windowOnly = argc > 3 && std::wstring(argv[3]) == L"--window";
  StepShots shots(argv[2], windowOnly);
  // Begins without traces of an earlier run; the same call at the end clears up after a road that
  // stopped half-way.
  machine::ResetMachine();
  std::printf("Install road:\n");
  bool ok = Install(argv[1], shots);
  if (ok) {
    std::printf("Uninstall road:\n");
    ok = Uninstall(shots);
  }
  machine::ResetMachine();
  return ok ? 0 : 1;
}
