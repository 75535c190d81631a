/*
 * Splits paths at their last backslash, finds the program and system folders, and makes small
 * checks and changes on files. The splitting functions write into the caller's buffer and throw
 * when the result does not fit, while most other failures come back as null, an empty string or
 * false.
 */
#include "file/path_utils.h"

#include <io.h>

#include <cwchar>
#include <stdexcept>

#include "process/module_paths.h"

namespace {

// Index of the last backslash, searched from the end; index 0 is not examined. npos when none.
size_t LastBackslash(const wchar_t* path) {
  // The test comes before the decrement, so i runs from length - 1 down to 1, and an empty path
  // ends at once.
  for (size_t i = wcslen(path); i-- > 1;) {
    if (path[i] == L'\\') return i;
  }
  return std::wstring::npos;
}

[[noreturn]] void TooSmall() { throw std::runtime_error(kBufferTooSmall); }

}  // namespace

bool CreateFolder(const wchar_t* path) {
  if (!path) return false;
  return CreateDirectoryW(path, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

wchar_t* GetParentFolder(const wchar_t* path, wchar_t* dest) {
  if (!path) return nullptr;
  const size_t slash = LastBackslash(path);
  // The backslash itself is dropped: "C:\a\b.txt" has its last one at 4 and gives "C:\a". Without
  // a backslash the result is empty.
  const size_t length = slash == std::wstring::npos ? 0 : slash;
  if (length >= kPathBufferChars) TooSmall();
  if (dest) {
    wmemcpy(dest, path, length);
    dest[length] = L'\0';
  }
  return dest;
}

wchar_t* GetFileNameOfPath(const wchar_t* path, wchar_t* dest, size_t capacity) {
  if (!path) return nullptr;
  const size_t slash = LastBackslash(path);
  const wchar_t* name = slash == std::wstring::npos ? path : path + slash + 1;
  const size_t length = wcslen(name);
  // For "C:\a\b.txt" the name has 5 characters and needs a capacity of 6. This is checked even
  // when dest is null.
  if (capacity < length + 1) TooSmall();
  if (dest) wmemcpy(dest, name, length + 1);
  return dest;
}

std::wstring GetModulePath() {
  std::wstring path = GetModulePathW();
  return path.size() < kPathBufferChars ? path : std::wstring();  // what a 512-character buffer holds
}

wchar_t* GetModuleFolder(wchar_t* dest) {
  if (!dest) return nullptr;
  const std::wstring path = GetModulePath();
  const size_t slash = path.rfind(L'\\');
  if (slash == std::wstring::npos) return nullptr;
  // The backslash is kept here, so slash + 2 characters are written, counting the NUL.
  if (slash >= kPathBufferChars - 1) TooSmall();
  wmemcpy(dest, path.c_str(), slash + 1);
  dest[slash + 1] = L'\0';
  return dest;
}

std::wstring GetModuleDirectory() {
  const std::wstring path = GetModulePath();
  const size_t slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring GetSystemFolder() {
  wchar_t buffer[1024] = {};
  const UINT n = GetSystemDirectoryW(buffer, 1024);
  // When the buffer is too small, the call returns the size needed, so 1024 or more means failure.
  return n > 0 && n < 1024 ? std::wstring(buffer, n) : std::wstring();
}

bool IsFileWritable(const wchar_t* path) { return path && _waccess(path, 0) == 0 && _waccess(path, 2) == 0; }

int ResetFileAttributes(const wchar_t* path) {
  // A null or missing path gives 0, like success; 1 means that the attributes could not be set.
  if (!path || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return 0;
  return SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL) ? 0 : 1;
}

HANDLE OpenForDelete(const wchar_t* path) {
  // Opening deletes nothing by itself. The caller must close the handle, and failure is
  // INVALID_HANDLE_VALUE, not null as in CMitFile::Open.
  return CreateFileW(path, DELETE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}
