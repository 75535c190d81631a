// The clean worker: stop the product, then delete its per-user folders and the install folder.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "deploy/clean_files.h"
#include "deploy/debug_output.h"
#include "deploy/deploy_manager.h"
#include "deploy/deploy_progress.h"
#include "deploy/uninstall_targets.h"
#include "product/product_names.h"
#include "system/folder_handle.h"
#include "system/special_folders.h"

namespace {

constexpr wchar_t kCleanUp[] = L"clean-up";  // the topic of its diagnostics

std::unique_ptr<DeployProgressRecord> Record(int percent, const wchar_t* first, const wchar_t* second) {
  auto record = std::make_unique<DeployProgressRecord>();
  record->percent = percent;
  record->first = first;
  record->second = second;
  return record;
}

// One tree's deletion through folder handles: each folder is opened once, checked for being a
// link through that handle, listed through it, and its entries are opened relative to it.
class TreeDeletion {
 public:
  TreeDeletion(const std::atomic<bool>& stop, int total, int* deleted, const std::function<void(int)>& progress)
      : stop_(stop), total_(total), deleted_(deleted), progress_(progress) {}

  // Deletes everything in `folder` (shown as `path` in diagnostics), then the folder. `last` as
  // in DeleteTree.
  bool Delete(FolderHandle& folder, const std::wstring& path, const std::wstring& last, bool delete_last) {
    if (folder.is_link()) {  // a link in place of a folder goes as a link, never through it
      DWORD error = 0;
      if (!folder.Delete(&error)) return Failed(path, error);
      folder.Close();
      Removed();
      return true;
    }
    bool ok = true;
    bool has_last = false;
    DWORD error = 0;
    const bool listed = folder.ForEachEntry(
        [&](const std::wstring& name, DWORD attributes) {
          if (!last.empty() && _wcsicmp(name.c_str(), last.c_str()) == 0) {
            has_last = true;
            return true;
          }
          ok = DeleteEntry(folder, path, name, attributes);
          return ok;
        },
        &error);
    if (!listed) return Failed(path, error);
    if (!ok) return false;
    if (has_last) {
      if (!delete_last) return true;  // the folder stays with it
      if (!DeleteEntry(folder, path, last, 0)) return false;
    }
    folder.Delete();  // what cannot go now (in use, ...) is left
    folder.Close();
    return true;
  }

 private:
  bool DeleteEntry(const FolderHandle& folder, const std::wstring& path, const std::wstring& name, DWORD attributes) {
    if (stop_.load()) return false;
    DWORD error = 0;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      FolderHandle child = folder.OpenChild(name, &error);
      if (!child) return Failed(path + L"\\" + name, error);
      return Delete(child, path + L"\\" + name, std::wstring(), true);
    }
    if (!folder.RemoveFile(name, &error)) return Failed(path + L"\\" + name, error);
    Removed();
    return true;
  }

  void Removed() {
    ++*deleted_;
    if (progress_ && total_ > 0) progress_(std::min(*deleted_ * 100 / total_, 100));
  }

  static bool Failed(const std::wstring& path, DWORD error) {
    DebugOutput(kCleanUp, path, error);
    return false;
  }

  const std::atomic<bool>& stop_;
  const int total_;
  int* deleted_;
  const std::function<void(int)>& progress_;
};

}  // namespace

void VideViduDeployManager::CleanThread(std::wstring install_folder, HWND window) {
  try {
    PostDeployProgress(window, kDeployCleaning);
    // Out of the folders about to go: a process's current folder cannot be deleted.
    SetCurrentDirectoryW(GetTempFolderPath().c_str());

    // A wrong folder on the command line must not take anything with it: no process is stopped
    // and nothing is deleted.
    if (!IsDeletableInstallFolder(install_folder)) {
      DebugOutput(kCleanUp, L"not deleting " + install_folder + L": not an install folder of the product");
      PostFinalDeployProgress(window, kDeployCleanFailed, Record(100, L"完成", L"清理完成"), clean_stop_);
      return;
    }

    KillRunningProduct();

    const std::vector<std::wstring> targets = UninstallTargets(install_folder);
    int total = 0;
    for (const auto& target : targets) total += CountRegularFiles(target);

    // A record only when the percent moves: the bar shows the same, and a tree of many thousand
    // files cannot flood the window's message queue.
    PercentGate gate;
    const auto progress = [window, &gate](int percent) {
      if (gate.Changed(percent)) {
        PostDeployProgress(window, kDeployCleaning, Record(percent, L"清理中...", L"请勿关闭"));
      }
    };
    int deleted = 0;
    bool success = true;
    for (const auto& target : targets) {
      if (clean_stop_.load()) {
        success = false;
        break;
      }
      // Its uninstaller goes only when everything else went; a per-user folder that holds it
      // comes after it, and only when the install folder went whole.
      const bool install = target == install_folder;
      if (!DeleteTree(target, total, &deleted, progress, install ? product::kUninstaller : L"", success)) {
        success = false;
      }
      if (install && !success) break;
    }
    PostFinalDeployProgress(window, success ? kDeployCleanDone : kDeployCleanFailed,
                            Record(100, L"完成", L"清理完成"), clean_stop_);
  } catch (...) {
    PostFinalDeployProgress(window, kDeployCleanFailed, nullptr, clean_stop_);
  }
}

bool VideViduDeployManager::DeleteTree(const std::wstring& folder, int total, int* deleted,
                                       const std::function<void(int)>& progress, const std::wstring& last,
                                       bool delete_last) {
  if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
    DebugOutput(kCleanUp, folder, error);
    return false;
  }
  DWORD error = 0;
  FolderHandle root = FolderHandle::Open(folder, &error);
  if (!root) {
    DebugOutput(kCleanUp, folder, error);
    return false;
  }
  return TreeDeletion(clean_stop_, total, deleted, progress).Delete(root, folder, last, delete_last);
}
