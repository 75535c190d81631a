/*
 * Walks the tree recursively and adds one for each entry that is not a real folder, so three files
 * spread over two subfolders give 3.
 */
#include "deploy/clean_files.h"

#include "system/directory_entries.h"

int CountRegularFiles(const std::wstring& folder) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return 1;  // a link in place of the folder: removed as one
  int count = 0;
  ForEachDirectoryEntry(folder, [&count](const DirectoryEntry& e) {
    count += e.IsRealFolder() ? CountRegularFiles(e.path) : 1;
    return true;
  });
  return count;
}
