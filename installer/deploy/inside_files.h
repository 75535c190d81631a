// Folders and files the installer makes inside the install folder. It runs elevated, and the user
// may pick a folder that others can write to: whatever it writes there must land there, never in
// what a link (a symbolic link, a junction, a Unix link under Wine) already present points to.
#pragma once

#include <windows.h>

#include <string>

#include "system/folder_handle.h"
#include "win/unique_handle.h"

// The install folder, taken once: its final path (every link on the way to it resolved) is where
// everything made below it must end up. The folder itself may be reached through a link; only
// what lies below it is checked.
class InsideFolder {
 public:
  explicit InsideFolder(std::wstring root);

  // Whether the folder could be opened; nothing below it is made otherwise.
  bool ok() const { return !root_final_.empty(); }
  const std::wstring& root() const { return root_; }

  // Makes the folders of `relative` ("\" between parts) below the root, one by one. False when
  // one cannot be made, or when one on the way exists as a link or as something that is not a
  // folder (then GetLastError is kErrorReparsePointEncountered or ERROR_DIRECTORY).
  bool MakeFolders(const std::wstring& relative) const;

  // Opens the file `relative` below the root for writing, made when missing and emptied when it
  // exists. Empty, with GetLastError kErrorReparsePointEncountered, when the file or a folder on
  // the way is a link (nothing is written or emptied then); empty with the system's error when
  // it cannot be opened.
  win::UniqueHandle OpenForWriting(const std::wstring& relative) const;

  // Copies the bytes of the file `source` to `relative` below the root, made or emptied as by
  // OpenForWriting. False as OpenForWriting, or when `source` cannot be read or the copy written.
  bool CopyInto(const std::wstring& source, const std::wstring& relative) const;

 private:
  std::wstring root_;
  std::wstring root_final_;
};
