/*
 * Adds and removes the registry key that lists a program as installed; both build its path from
 * the same prefix plus a name.
 */
#include "system/uninstall_entry.h"

#include <windows.h>

#include "product/product_names.h"
#include "system/registry_value.h"

void WriteUninstallEntry(const std::wstring& folder) {
  const std::wstring key = std::wstring(kUninstallKeyPrefix) + product::kName;
  WriteRegistryString(L"HKLM", key, L"DisplayName", product::kName);
  WriteRegistryString(L"HKLM", key, L"InstallLocation", folder);
  // The quotes keep a folder with spaces in one piece when the command is run.
  WriteRegistryString(L"HKLM", key, L"UninstallString", L"\"" + folder + L"\\" + product::kUninstaller + L"\"");
  WriteRegistryString(L"HKLM", key, L"DisplayIcon", folder + L"\\" + product::kExecutable);
}

void DeleteUninstallEntry(const std::wstring& product_name) {
  // An empty name would leave the path of the parent key that holds all programs' entries.
  if (product_name.empty()) return;
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, (std::wstring(kUninstallKeyPrefix) + product_name).c_str());
}
