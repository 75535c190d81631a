/*
 * Decides from the module's file name and the argument text whether the program is the uninstaller
 * and must relocate itself.
 */
#include "app/launch_mode.h"

#include <windows.h>
#include <shlwapi.h>

#include "product/product_names.h"

bool IsUninstallerPath(const std::wstring& module_path) {
  return _wcsicmp(PathFindFileNameW(module_path.c_str()), product::kUninstaller) == 0;
}

bool NeedsSelfRelocation(const std::wstring& module_path, const wchar_t* command_line) {
  return IsUninstallerPath(module_path) && (!command_line || !*command_line);
}
