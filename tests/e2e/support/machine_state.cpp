/*
 * Reads back what an install leaves on disk and in the registry, and wipes it between tests. The
 * marker file in the install folder links the two halves: its process id lets IsProductRunning
 * find the started product, and lets ResetMachine end it before the files go. ShortcutPath,
 * ProductDataFolders and the key name say what else to clear.
 */
#include "machine_state.h"

#include <shlobj.h>

#include <sstream>

#include "system/directory_tree.h"
#include "system/special_folders.h"
#include "test_env.h"
#include "ui_driver.h"

namespace e2e::machine {
namespace {

std::wstring ShellFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return path;
}

}  // namespace

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

long long FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  // The cast comes before the shift because a 32-bit value cannot be shifted by 32. High part 1
  // and low part 5 give 4294967301.
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::wstring ShortcutPath() { return ShellFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\\u9e6c\u706fRedo.lnk"; }

std::vector<std::wstring> ProductDataFolders() {
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  const std::wstring local = ShellFolder(CSIDL_LOCAL_APPDATA), roaming = ShellFolder(CSIDL_APPDATA),
                     profile = ShellFolder(CSIDL_PROFILE);
  // ResetMachine deletes each of these and FillDataFolders writes into each, so a folder added
  // here is covered by both.
  return {local + L"\\dorvask",   local + L"\\Vantor",    local + L"\\Tallisko",
          roaming + L"\\dorvask", roaming + L"\\Vantor",  roaming + L"\\Tallisko",
          std::wstring(windows) + L"\\.videvidu",
          profile + L"\\dorvask", profile + L"\\Vantor",  profile + L"\\Tallisko", profile + L"\\.videvidu"};
}

std::wstring TempFolder() {
  std::wstring path = GetTempFolderPath();
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  return path;
}

UninstallEntry ReadUninstallEntry() {
  UninstallEntry e;
  // Asked separately from the values, so a key left behind without them still counts as present.
  e.present = MachineKeyExists(kUninstallKey);
  e.displayName = ReadMachineString(kUninstallKey, L"DisplayName");
  e.installLocation = ReadMachineString(kUninstallKey, L"InstallLocation");
  e.uninstallString = ReadMachineString(kUninstallKey, L"UninstallString");
  e.displayIcon = ReadMachineString(kUninstallKey, L"DisplayIcon");
  return e;
}

Marker ReadMarker(const std::wstring& folder) {
  Marker m;
  const std::string text = testenv::ReadFileBytes(folder + L"\\Tallisko.marker");
  if (text.empty()) return m;
  std::istringstream lines(text);
  std::string pid;
  // Three lines are needed in this order. A marker caught half-written, with only two of them,
  // leaves found false and pid 0, though commandLine may already be filled.
  m.found = static_cast<bool>(std::getline(lines, m.commandLine)) && static_cast<bool>(std::getline(lines, pid)) &&
            static_cast<bool>(std::getline(lines, m.currentFolder));
  if (m.found) m.pid = static_cast<DWORD>(std::strtoul(pid.c_str(), nullptr, 10));
  return m;
}

std::wstring InstalledProduct() { return std::wstring(kInstallFolder) + L"\\Tallisko.exe"; }

// Windows reuses process ids, so the id alone would not prove that the product is running.
bool IsProductRunning(DWORD pid) { return Process::OpenRunning(pid, InstalledProduct()).ok(); }

void ResetMachine() {
  // Read first, because the marker lies in the folder deleted below. The product is ended before
  // that too, as the file of a running program cannot be deleted.
  const Marker marker = ReadMarker();
  if (marker.found) {
    if (Process product = Process::OpenRunning(marker.pid, InstalledProduct()); product.ok()) product.Kill();
  }
  DeleteDirectoryTree(kInstallFolder);
  // Names the 64-bit registry view explicitly, so the same key is meant whether the tests are
  // built for 32 or 64 bits. Results are ignored here, since on a clean machine there is nothing
  // to delete.
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_64KEY, 0);
  DeleteFileW(ShortcutPath().c_str());
  for (const auto& folder : ProductDataFolders()) DeleteDirectoryTree(folder);
}

}  // namespace e2e::machine
