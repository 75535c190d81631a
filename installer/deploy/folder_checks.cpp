/*
 * Asks the system about a path by name, changing nothing on disk.
 */
#include "deploy/folder_checks.h"

#include <windows.h>

bool PathExists(const std::wstring& path) {
  return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring AbsolutePath(const std::wstring& path) {
  if (path.empty()) return path;
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  const DWORD got = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  // The first call counts the terminating null, the second does not: for "C:\a" n is 5 and got is
  // 4.
  if (got == 0 || got >= n) return path;
  full.resize(got);
  return full;
}
