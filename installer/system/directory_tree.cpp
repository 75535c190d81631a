#include "system/directory_tree.h"

#include <windows.h>

#include "system/folder_handle.h"

namespace {

// Best effort: what cannot go stays, and so do the folders that hold it.
void DeleteContents(const FolderHandle& folder) {
  folder.ForEachEntry([&folder](const std::wstring& name, DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      FolderHandle child = folder.OpenChild(name);
      if (child) {
        if (!child.is_link()) DeleteContents(child);
        child.Delete();
      }
    } else {
      folder.RemoveFile(name);
    }
    return true;
  });
}

}  // namespace

bool DeleteDirectoryTree(const std::wstring& folder) {
  FolderHandle root = FolderHandle::Open(folder);
  if (!root) return false;
  if (!root.is_link()) DeleteContents(root);  // a link given as the folder is never walked
  if (!root.Delete()) return false;
  root.Close();
  return GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}
