// The clean worker: stop the product, then delete its per-user folders and the install folder.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "deploy/clean_files.h"
#include "deploy/deploy_manager.h"
#include "deploy/deploy_progress.h"
#include "deploy/uninstall_targets.h"
#include "product/product_names.h"
#include "system/directory_entries.h"
#include "system/special_folders.h"

namespace {

std::unique_ptr<DeployProgressRecord> Record(int percent, const wchar_t* first, const wchar_t* second) {
  auto record = std::make_unique<DeployProgressRecord>();
  record->percent = percent;
  record->first = first;
  record->second = second;
  return record;
}

void PostFinal(HWND window, bool success) {
  PostDeployProgress(window, success ? kDeployCleanDone : kDeployCleanFailed, Record(100, L"完成", L"清理完成"));
}

}  // namespace

void VideViduDeployManager::CleanThread(std::wstring install_folder, HWND window) {
  try {
    PostDeployProgress(window, kDeployCleaning);
    // Out of the folders about to go: a process's current folder cannot be deleted.
    SetCurrentDirectoryW(GetTempFolderPath().c_str());

    // A wrong folder on the command line must not take anything with it: no process is stopped
    // and nothing is deleted.
    if (!IsDeletableInstallFolder(install_folder)) {
      DebugOutput(L"not deleting " + install_folder + L": not an install folder of the product");
      PostFinal(window, false);
      return;
    }

    KillRunningProduct();

    const std::vector<std::wstring> targets = UninstallTargets(install_folder);
    int total = 0;
    for (const auto& target : targets) total += CountRegularFiles(target);

    const auto progress = [window](int percent) {
      PostDeployProgress(window, kDeployCleaning, Record(percent, L"清理中...", L"请勿关闭"));
    };
    int deleted = 0;
    bool success = true;
    for (const auto& target : targets) {
      if (clean_stop_.load()) {
        success = false;
        break;
      }
      // The install folder comes last; its uninstaller goes only when everything else went.
      const bool install = &target == &targets.back();
      if (!DeleteTree(target, total, &deleted, progress, install ? product::kUninstaller : L"")) success = false;
    }
    PostFinal(window, success);
  } catch (...) {
    PostDeployProgress(window, kDeployCleanFailed);
  }
}

bool VideViduDeployManager::DeleteTree(const std::wstring& folder, int total, int* deleted,
                                       const std::function<void(int)>& progress, const std::wstring& last) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
    DebugOutput(folder, error);
    return false;
  }
  const auto removed_one = [&] {
    ++*deleted;
    if (progress && total > 0) progress(std::min(*deleted * 100 / total, 100));
  };
  const DirectoryEntry self{folder.substr(folder.find_last_of(L"\\/") + 1), folder, attributes};
  if (self.IsLink()) {  // a link in place of a folder goes as a link
    if (!RemoveLink(self)) {
      DebugOutput(folder, GetLastError());
      return false;
    }
    removed_one();
    return true;
  }

  const std::wstring final_path = FinalPathOf(folder);
  bool ok = true;
  const auto remove_entry = [&](const DirectoryEntry& e) {
    if (clean_stop_.load()) {
      ok = false;
    } else if (e.IsRealFolder()) {
      ok = DeleteTree(e.path, total, deleted, progress);
    } else {
      DWORD error = 0;
      if (DeleteFileEntry(e, final_path, &error)) {
        removed_one();
      } else {
        DebugOutput(e.path, error);
        ok = false;
      }
    }
    return ok;
  };
  std::optional<DirectoryEntry> kept;
  DWORD list_error = 0;
  const bool listed = ForEachDirectoryEntry(
      folder,
      [&](const DirectoryEntry& e) {
        if (!last.empty() && _wcsicmp(e.name.c_str(), last.c_str()) == 0) {
          kept = e;
          return true;
        }
        return remove_entry(e);
      },
      &list_error);
  if (!listed) {
    DebugOutput(folder, list_error);
    return false;
  }
  if (!ok) return false;
  if (kept && !remove_entry(*kept)) return false;
  RemoveDirectoryW(folder.c_str());  // what cannot go now (in use, ...) is left
  return true;
}
