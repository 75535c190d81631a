#include "util/folder_copy.h"

#include <windows.h>

#include <exception>
#include <utility>
#include <vector>

#include "win/unique_handle.h"

namespace fs = std::filesystem;

namespace {

// Identity of a folder on its volume: the same folder reached through a link answers the same.
using FolderId = std::pair<DWORD, unsigned long long>;

bool IdentifyFolder(const fs::path& folder, FolderId& id) {
  const win::UniqueHandle h = win::FromFileHandle(
      CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!h || !GetFileInformationByHandle(h.get(), &info)) return false;
  id = {info.dwVolumeSerialNumber, (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  return true;
}

// ancestors: identities of the source folders being copied on the way down to this one.
void CopyLevel(const fs::path& source, const fs::path& destination, std::vector<FolderId>& ancestors) {
  try {
    if (!fs::exists(source) || !fs::is_directory(source)) return;
    FolderId id;
    const bool known = IdentifyFolder(source, id);
    if (known) {
      for (const FolderId& a : ancestors) {
        if (a == id) return;  // a link back into the tree being copied
      }
      ancestors.push_back(id);
    }
    struct Pop {
      std::vector<FolderId>& v;
      bool pushed;
      ~Pop() {
        if (pushed) v.pop_back();
      }
    } pop{ancestors, known};

    fs::create_directories(destination);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
      const fs::path target = destination / entry.path().filename();
      if (entry.is_directory()) {
        CopyLevel(entry.path(), target, ancestors);
      } else if (entry.is_regular_file()) {
        // std::filesystem::copy_file of this runtime refuses to overwrite ("File exists").
        if (!CopyFileW(entry.path().c_str(), target.c_str(), FALSE)) return;
      }
    }
  } catch (const std::exception&) {
    // Ends this folder's copy only; the caller's level goes on with its next entry.
  }
}

}  // namespace

void CopyFolder(const fs::path& source, const fs::path& destination) {
  std::vector<FolderId> ancestors;
  CopyLevel(source, destination, ancestors);
}
