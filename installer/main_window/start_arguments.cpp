/*
 * Derives the start mode from the module's file name and, for the uninstaller alone, the folder
 * from the command line.
 */
#include "main_window/start_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "app/launch_mode.h"
#include "process/module_paths.h"
#include "product/product_names.h"
#include "win/unique_handle.h"

StartArguments StartArguments::OfThisProcess() { return ReadStartArguments(GetModulePathW(), GetCommandLineW()); }

StartArguments ReadStartArguments(const std::wstring& module_path, const wchar_t* command_line) {
  StartArguments start;
  start.install_folder = product::kDefaultInstallFolder;
  start.uninstaller = IsUninstallerPath(module_path);
  if (!start.uninstaller || !command_line) return start;
  int count = 0;
  LPWSTR* const args = CommandLineToArgvW(command_line, &count);
  // The array and its strings are one block, freed on return; the folder is copied out before
  // that.
  const win::UniqueLocalMemory owner(args);
  if (args && count >= 2) start.install_folder = args[1];
  return start;
}
