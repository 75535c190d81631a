/*
 * Asks Windows for folder paths and turns each failure into an empty string, which callers test
 * before appending names.
 */
#include "system/special_folders.h"

#include <windows.h>
#include <shlobj.h>

#include <memory>

namespace {
struct ItemListFree {
  void operator()(ITEMIDLIST* p) const { CoTaskMemFree(p); }
};
}  // namespace

std::wstring GetSpecialFolderPath(int csidl) {
  PIDLIST_ABSOLUTE raw = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &raw))) return {};
  // The shell allocates the list and the caller must free it; the owner does so on both returns
  // below.
  std::unique_ptr<ITEMIDLIST, ItemListFree> items(raw);
  wchar_t path[MAX_PATH] = {};
  if (!SHGetPathFromIDListW(items.get(), path)) return {};
  return path;
}

std::wstring GetCommonDesktopPath() { return GetSpecialFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY); }

std::wstring GetTempFolderPath() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  // A buffer that is too small makes the call return the size needed, so a count above MAX_PATH
  // means no path was written.
  return n > 0 && n <= MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}
