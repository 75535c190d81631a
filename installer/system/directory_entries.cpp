/*
 * Lists a folder by path with the Win32 find functions and removes links by path. The attributes
 * found in the listing travel with each entry, and RemoveLink picks its delete call from them.
 */
#include "system/directory_entries.h"

#include <iterator>

#include "win/unique_handle.h"

bool ForEachDirectoryEntry(const std::wstring& folder, const std::function<bool(const DirectoryEntry&)>& visit,
                           DWORD* error) {
  const std::wstring prefix = folder + L"\\";
  WIN32_FIND_DATAW data;
  win::UniqueFindHandle find(FindFirstFileW((prefix + L"*").c_str(), &data));
  if (!find) {
    if (error) *error = GetLastError();
    return false;
  }
  do {
    const std::wstring name = data.cFileName;
    // In a do-while loop `continue` jumps to the condition, so FindNextFileW still advances.
    if (name == L"." || name == L"..") continue;
    DirectoryEntry entry{name, prefix + name, data.dwFileAttributes};
    if (!visit(entry)) break;
  } while (FindNextFileW(find.get(), &data));
  return true;
}

bool RemoveLink(const DirectoryEntry& link) {
  if (link.attributes & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryW(link.path.c_str()) != FALSE;
  return DeleteFileW(link.path.c_str()) != FALSE;
}
