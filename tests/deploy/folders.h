// Folders and files for the deploy tests, under the build's test output folder.
#pragma once

#include <windows.h>

#include <string>

#include "system/directory_tree.h"
#include "test_env.h"

inline bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// An empty folder OutDir()\name (an old one is deleted first).
inline std::wstring FreshFolder(const std::wstring& name) {
  const std::wstring folder = testenv::OutDir() + L"\\" + name;
  DeleteDirectoryTree(folder);
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

inline bool WriteFile(const std::wstring& path, const std::string& data) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = ::WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
  CloseHandle(h);
  return ok && written == data.size();
}

// The stand-in product the packages are made from.
inline std::wstring StandInProduct() { return testenv::BuildDir() + L"\\tests\\standins\\Tallisko.exe"; }
