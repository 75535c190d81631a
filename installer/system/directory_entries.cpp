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
    if (name == L"." || name == L"..") continue;
    DirectoryEntry entry{name, prefix + name, data.dwFileAttributes};
    if (!visit(entry)) break;
  } while (FindNextFileW(find.get(), &data));
  return true;
}

std::wstring FinalPathOf(const std::wstring& path) {
  win::UniqueHandle h = win::FromFileHandle(
      CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h) return {};
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(h.get(), final.data(), static_cast<DWORD>(final.size()), 0);
    if (n == 0) return {};
    if (n < final.size()) {
      final.resize(n);
      return final;
    }
    final.resize(n + 1);
  }
}

namespace {

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

bool Fail(DWORD code, DWORD* error) {
  if (error) *error = code;
  SetLastError(code);
  return false;
}

}  // namespace

bool DeleteFileEntry(const DirectoryEntry& entry, const std::wstring& folder_final_path, DWORD* error) {
  if (entry.IsLink()) return RemoveLink(entry) || Fail(GetLastError(), error);
  // One handle for the check and the deletion, so that what was checked is what goes.
  win::UniqueHandle h = win::FromFileHandle(
      CreateFileW(entry.path.c_str(), DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!h) return Fail(GetLastError(), error);
  wchar_t final[MAX_PATH * 2];
  const DWORD n = GetFinalPathNameByHandleW(h.get(), final, static_cast<DWORD>(std::size(final)), 0);
  if (n == 0 || n >= std::size(final)) return Fail(n == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE, error);
  if (folder_final_path.empty() || !SamePath(std::wstring(final, n), folder_final_path + L"\\" + entry.name)) {
    return Fail(kErrorReparsePointEncountered, error);
  }
  FILE_DISPOSITION_INFO dispose{TRUE};
  if (!SetFileInformationByHandle(h.get(), FileDispositionInfo, &dispose, sizeof dispose)) {
    return Fail(GetLastError(), error);
  }
  return true;  // the file goes when the handle closes
}

bool RemoveLink(const DirectoryEntry& link) {
  if (link.attributes & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryW(link.path.c_str()) != FALSE;
  return DeleteFileW(link.path.c_str()) != FALSE;
}
