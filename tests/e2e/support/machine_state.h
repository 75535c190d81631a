// What an install leaves on the machine, read back the way Windows shows it, and the reset that
// puts the machine back to "not installed" before and after each run.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e::machine {

// The installer's default install folder.
inline constexpr wchar_t kInstallFolder[] = L"C:\\Program Files (x86)\\Tallisko";
inline constexpr wchar_t kUninstallKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tallisko";

bool Exists(const std::wstring& path);
// Size of a file in bytes; -1 when it cannot be read.
long long FileSize(const std::wstring& path);

// "鹬灯Redo.lnk" on the desktop of all users.
std::wstring ShortcutPath();
// The product's per-user data folders that the uninstaller removes.
std::vector<std::wstring> ProductDataFolders();
// The temporary folder, without its trailing backslash.
std::wstring TempFolder();

// The uninstall entry's four values; `present` tells whether the key is there at all.
struct UninstallEntry {
  bool present = false;
  std::wstring displayName, installLocation, uninstallString, displayIcon;
};
UninstallEntry ReadUninstallEntry();

// What the stand-in product wrote beside itself when it started ("Tallisko.marker": command line,
// process id, current folder).
struct Marker {
  bool found = false;
  std::string commandLine;
  DWORD pid = 0;
  std::string currentFolder;
};
Marker ReadMarker(const std::wstring& folder = kInstallFolder);

// The install folder's Tallisko.exe.
std::wstring InstalledProduct();
// Whether process `pid` is running and runs the install folder's Tallisko.exe.
bool IsProductRunning(DWORD pid);

// Ends the product that the marker in the install folder names (only when that process runs the
// install folder's Tallisko.exe), then removes the install folder, the uninstall entry, the
// shortcut and the product's data folders.
void ResetMachine();

}  // namespace e2e::machine
