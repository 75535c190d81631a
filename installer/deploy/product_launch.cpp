// Starting the installed program after a successful install.
#include <windows.h>

#include "deploy/debug_output.h"
#include "deploy/deploy_manager.h"
#include "product/product_names.h"
#include "system/directory_entries.h"
#include "win/started_process.h"

namespace {

constexpr wchar_t kLaunch[] = L"launch";  // the topic of its diagnostics

enum class Walk { kNotFound, kFound, kFailed };

// Depth first, each folder's entries right after the folder, in the file system's order; folder
// links are not entered. The first regular file named exactly like the program wins.
Walk FindProgram(const std::wstring& folder, std::wstring* found) {
  Walk result = Walk::kNotFound;
  const bool listed = ForEachDirectoryEntry(folder, [&](const DirectoryEntry& e) {
    if (e.IsRegularFile() && e.name == product::kExecutable) {
      *found = e.path;
      result = Walk::kFound;
    } else if (e.IsRealFolder()) {
      result = FindProgram(e.path, found);
    }
    return result == Walk::kNotFound;
  });
  return listed ? result : Walk::kFailed;
}

}  // namespace

bool VideViduDeployManager::LaunchInstalled(const std::wstring& install_folder) {
  try {
    const DWORD attributes = GetFileAttributesW(install_folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      const DWORD error = attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_DIRECTORY;
      DebugOutput(kLaunch, L"not started: " + install_folder + L" is not a folder", error);
      return false;
    }
    std::wstring program;
    if (FindProgram(install_folder, &program) != Walk::kFound) {
      DebugOutput(kLaunch, std::wstring(L"not started: no ") + product::kExecutable + L" in " + install_folder);
      return false;
    }

    std::wstring command_line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                        install_folder.c_str(), &startup, &started)) {
      const DWORD error = GetLastError();
      DebugOutput(kLaunch, L"could not start " + program, error);
      return false;
    }
    win::TakeStartedProcess(started);  // not waited for: its handles are closed at once
    return true;
  } catch (...) {
    // Out of memory while walking: the program is simply not started.
    return false;
  }
}
