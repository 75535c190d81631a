#include "system/directory_tree.h"

#include <windows.h>

#include "system/directory_entries.h"

bool DeleteDirectoryTree(const std::wstring& folder) {
  const std::wstring final_path = FinalPathOf(folder);
  ForEachDirectoryEntry(folder, [&final_path](const DirectoryEntry& e) {
    if (e.IsLink()) {
      RemoveLink(e);
    } else if (e.IsRealFolder()) {
      DeleteDirectoryTree(e.path);
    } else {
      DeleteFileEntry(e, final_path);
    }
    return true;
  });
  return RemoveDirectoryW(folder.c_str()) != FALSE;
}
