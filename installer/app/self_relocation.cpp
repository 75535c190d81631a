#include "app/self_relocation.h"

#include <windows.h>
#include <shlwapi.h>

#include <vector>

#include "product/product_names.h"
#include "win/unique_handle.h"

namespace {

std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  return n > 0 && n <= MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

// The module's folder without its trailing backslash (a drive root keeps it: "C:\").
std::wstring FolderOf(const std::wstring& module_path) {
  std::vector<wchar_t> buffer(module_path.begin(), module_path.end());
  buffer.push_back(L'\0');
  PathRemoveFileSpecW(buffer.data());
  return buffer.data();
}

}  // namespace

std::wstring RelocatedCommandLine(const std::wstring& copy_path, const std::wstring& install_folder) {
  return L"\"" + copy_path + L"\" \"" + install_folder + L"\"";
}

void RelocateUninstaller(const std::wstring& module_path) {
  const std::wstring temp = TempFolder();
  if (temp.empty()) return;
  wchar_t copy[MAX_PATH] = {};
  if (!PathCombineW(copy, temp.c_str(), product::kUninstaller)) return;
  if (!CopyFileW(module_path.c_str(), copy, FALSE)) return;
  MoveFileExW(copy, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);

  std::wstring command_line = RelocatedCommandLine(copy, FolderOf(module_path));
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started = {};
  if (CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, temp.c_str(), &startup,
                     &started)) {
    win::UniqueHandle process(started.hProcess), thread(started.hThread);
  }
}
