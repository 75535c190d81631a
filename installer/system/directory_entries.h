// The entries of one folder as the file system lists them, links told apart from real folders.
//
// Folder links (symbolic links, junctions, mount points) carry FILE_ATTRIBUTE_REPARSE_POINT. They
// must never be walked into by code that deletes or counts a tree: the standard library's
// filesystem layer of this runtime sees them as plain folders.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "system/folder_handle.h"

struct DirectoryEntry {
  std::wstring name;  // file name only
  std::wstring path;  // folder + "\" + name
  DWORD attributes = 0;

  bool IsLink() const { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
  // A folder that is not a link: the only kind a tree walk may enter.
  bool IsRealFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !IsLink(); }
  bool IsRegularFile() const { return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0; }
};

// Calls `visit` for each entry of `folder` except "." and "..", in the file system's order, until
// it returns false. Returns false with the Win32 error in `error` (when given) when the folder
// cannot be listed; true otherwise, also when `visit` stopped early.
bool ForEachDirectoryEntry(const std::wstring& folder, const std::function<bool(const DirectoryEntry&)>& visit,
                           DWORD* error = nullptr);

// Removes a link by its path: RemoveDirectoryW for a folder link, DeleteFileW for a file link.
// False (with GetLastError set) when it stays. On Windows that removes the link itself; Wine 8
// acts on the target instead (a Unix link to a file: the target file is deleted and the link
// stays; to a folder: an empty target folder is removed), so code that must never touch a
// target deletes through FolderHandle.
bool RemoveLink(const DirectoryEntry& link);

// The attributes of `path`, or INVALID_FILE_ATTRIBUTES.
inline DWORD PathAttributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }
