#include "app/self_relocation.h"

#include <windows.h>
#include <shlwapi.h>

#include <vector>

#include "product/product_names.h"
#include "system/private_folder.h"
#include "win/started_process.h"

namespace {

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
  // The copy runs with administrator rights: it goes into a folder of its own that the user's
  // ordinary processes cannot write to, never straight into the shared temporary folder.
  const std::wstring folder = CreatePrivateTempFolder(kRelocationFolderPrefix);
  if (folder.empty()) return;
  wchar_t copy[MAX_PATH] = {};
  if (!PathCombineW(copy, folder.c_str(), product::kUninstaller) || !CopyFileW(module_path.c_str(), copy, TRUE)) {
    RemoveDirectoryW(folder.c_str());
    return;
  }
  // Both go at the next restart, the file first so that the folder is empty by then.
  MoveFileExW(copy, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);

  std::wstring command_line = RelocatedCommandLine(copy, FolderOf(module_path));
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started = {};
  if (CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                     &started)) {
    win::TakeStartedProcess(started);  // not waited for: its handles are closed at once
  }
}
