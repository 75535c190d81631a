#include "system/start_menu_folder.h"

#include <windows.h>
#include <shlobj.h>

#include "system/directory_tree.h"
#include "system/special_folders.h"

std::wstring CreateStartMenuFolder(const std::wstring& name) {
  // One folder name only: a path would make the tree deletion below take a folder outside the Start
  // menu, and a name of nothing but dots and spaces ("", ".", "..", "...", ". .") is the Start menu
  // itself once Windows has dropped a name's trailing dots and spaces.
  if (name.find_first_not_of(L". ") == std::wstring::npos || name.find_first_of(L"\\/:") != std::wstring::npos) return {};
  const std::wstring programs = GetSpecialFolderPath(CSIDL_COMMON_PROGRAMS);
  if (programs.empty()) return {};
  const std::wstring path = programs + L"\\" + name;
  DeleteDirectoryTree(path);
  return CreateDirectoryW(path.c_str(), nullptr) ? path : std::wstring();
}
