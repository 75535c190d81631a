// A folder opened once and then handled only through that handle: whether it is a link is decided
// from the handle, its entries are listed through it, and its files and subfolders are opened
// relative to it. A folder swapped for a link after it was checked is never walked or emptied.
//
// Where the system opens a link itself (FILE_FLAG_OPEN_REPARSE_POINT), the handle carries the
// reparse attribute and a link is removed as a link. Where it follows the link instead (Wine shows
// a Unix link to a folder as a reparse point, yet opens and deletes through to its target, and
// shows a Unix link to a file as a plain file), the handle's final path is not the place it was
// opened as: such a link is refused, never entered, emptied or deleted.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "win/unique_handle.h"

// "The object manager encountered a reparse point while retrieving an object" (missing from the
// cross headers): the error of a link that is refused.
constexpr DWORD kErrorReparsePointEncountered = 4395;

class FolderHandle {
 public:
  FolderHandle() = default;

  // Opens the folder `path`. On failure the handle is empty and `error` (when given) holds the
  // system's error (ERROR_DIRECTORY when `path` is a file).
  static FolderHandle Open(const std::wstring& path, DWORD* error = nullptr);

  explicit operator bool() const { return static_cast<bool>(handle_); }
  // A link (or junction) in place of a real folder.
  bool is_link() const { return link_; }
  // The path the handle really leads to ("\\?\" form).
  const std::wstring& final_path() const { return final_; }

  // Calls `visit(name, attributes)` for each entry except "." and "..", as the file system lists
  // them through this handle, until it returns false. False, with `error`, when the listing fails.
  bool ForEachEntry(const std::function<bool(const std::wstring& name, DWORD attributes)>& visit,
                    DWORD* error = nullptr) const;

  // Opens the subfolder `name` relative to this folder.
  FolderHandle OpenChild(const std::wstring& name, DWORD* error = nullptr) const;

  // Deletes the file `name` of this folder. A link the system opens as a link goes as a link; a
  // link it opens as its target is left, with kErrorReparsePointEncountered. False with
  // the system's error when the file stays (in use without delete sharing, read-only, ...).
  bool RemoveFile(const std::wstring& name, DWORD* error = nullptr) const;

  // Deletes what the handle holds: an empty real folder, or a link the system opened as a link.
  // A followed link is refused as above. The deletion happens when the handle is closed (Close).
  bool Delete(DWORD* error = nullptr) const;
  void Close() { handle_.reset(); }

 private:
  FolderHandle(win::UniqueHandle handle, std::wstring expected_final);

  win::UniqueHandle handle_;
  std::wstring final_;
  bool link_ = false;
};

// The final path of an open file or folder ("\\?\" form), empty when the system cannot say.
std::wstring FinalPathOfHandle(HANDLE handle);

// Marks what `handle` holds (opened with DELETE access) for deletion when its last handle closes.
// False when the system refuses (a folder that is not empty, a read-only file, ...).
bool DeleteOnClose(HANDLE handle);

// Whether two paths name the same place, letter case ignored.
bool SamePath(const std::wstring& a, const std::wstring& b);

// Whether the open `handle` is a link rather than the object at `expected_final`: the system
// opened the link itself (reparse attribute), or followed it somewhere else.
bool IsLinkHandle(HANDLE handle, const std::wstring& expected_final);
