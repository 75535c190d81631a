// The entries of one folder as the file system lists them, links told apart from real folders.
//
// Folder links (symbolic links, junctions, mount points) carry FILE_ATTRIBUTE_REPARSE_POINT. They
// must never be walked into by code that deletes or counts a tree: the standard library's
// filesystem layer of this runtime sees them as plain folders.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// "The object manager encountered a reparse point while retrieving an object" (missing from the
// cross headers).
constexpr DWORD kErrorReparsePointEncountered = 4395;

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

// Removes a link as a link, never touching what it points to: RemoveDirectoryW for a folder link,
// DeleteFileW for a file link. False (with GetLastError set) when it stays.
bool RemoveLink(const DirectoryEntry& link);

// The path `path` finally leads to, with every link on the way resolved (GetFinalPathNameByHandleW,
// "\\?\" form); empty when it cannot be opened.
std::wstring FinalPathOf(const std::wstring& path);

// Deletes the file `entry` of the folder whose final path is `folder_final_path`, never what a link
// points to. A file is deleted only when its final path is its own place in that folder: a file
// link that the system opens as its target (Wine shows Unix file links as plain files, and deleting
// one by name deletes its target) is left alone and gives kErrorReparsePointEncountered. A file
// link that the system shows as a link is removed as a link. False with the Win32 error in `error`
// (when given) when the file stays: in use without delete sharing, read-only, no rights, ...
bool DeleteFileEntry(const DirectoryEntry& entry, const std::wstring& folder_final_path, DWORD* error = nullptr);

// The attributes of `path`, or INVALID_FILE_ATTRIBUTES.
inline DWORD PathAttributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }
