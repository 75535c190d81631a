// The product's entry in Windows' list of installed programs (HKLM, key
// "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Tallisko").
#pragma once

#include <string>

inline constexpr wchar_t kUninstallKeyPrefix[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Writes "DisplayName" (the product name), "InstallLocation" (the folder), "UninstallString" (the
// quoted path of Uninstall.exe in it) and "DisplayIcon" (the path of Tallisko.exe in it), in this
// order. Best effort: a value that fails does not stop the others.
void WriteUninstallEntry(const std::wstring& install_folder);

// Deletes the entry of `product_name`; does nothing for an empty name. Failures are ignored.
void DeleteUninstallEntry(const std::wstring& product_name);
