#include "system/start_menu_folder.h"

#include <windows.h>
#include <shlobj.h>

#include "system/directory_tree.h"
#include "system/special_folders.h"

std::wstring CreateStartMenuFolder(const std::wstring& name) {
  // One folder name only: an empty name, "." or ".." or a path would make the tree deletion below
  // take the Start menu itself or a folder outside it.
  if (name.empty() || name == L"." || name == L".." || name.find_first_of(L"\\/:") != std::wstring::npos) return {};
  const std::wstring programs = GetSpecialFolderPath(CSIDL_COMMON_PROGRAMS);
  if (programs.empty()) return {};
  const std::wstring path = programs + L"\\" + name;
  DeleteDirectoryTree(path);
  return CreateDirectoryW(path.c_str(), nullptr) ? path : std::wstring();
}
