/*
 * Derives paths and folders from GetModuleFileName, for the running executable or for the module
 * holding this code. One template fetches the name in either character type and another cuts it
 * down to the folder.
 */
#include "process/module_paths.h"

namespace {

// GetModuleFileName of any length: the buffer grows while the name is cut.
template <typename C, typename Get>
std::basic_string<C> ModuleFileName(Get get) {
  std::basic_string<C> name(MAX_PATH, C(0));
  for (;;) {
    const DWORD n = get(name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    // A cut name fills the buffer and returns its full size, so only a smaller count proves that
    // the name is whole. Otherwise the size doubles: 260, 520, 1040.
    if (n < name.size()) {
      name.resize(n);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

// The folder part of a module path: up to and with its last backslash ("C:\app.exe" -> "C:\").
template <typename S>
S FolderOf(const S& path, bool addBackslash) {
  const size_t slash = path.find_last_of(typename S::value_type('\\'));
  if (slash == S::npos) return S();
  S folder = path.substr(0, slash + 1);
  // A drive root keeps its backslash even when none is asked for, because "C:" alone means the
  // current folder on that drive. "C:\bin\app.exe" has its last backslash at 6 and becomes
  // "C:\bin".
  const bool isRoot = slash == 2 && path.size() > 1 && path[1] == typename S::value_type(':');
  if (!addBackslash && !isRoot) folder.pop_back();
  return folder;
}

}  // namespace

std::wstring GetModulePathW() {
  return ModuleFileName<wchar_t>([](wchar_t* b, DWORD n) { return GetModuleFileNameW(nullptr, b, n); });
}

std::wstring GetModuleFolderW() { return FolderOf(GetModulePathW(), true); }

std::string GetModuleFolderA(bool addBackslash) {
  return FolderOf(ModuleFileName<char>([](char* b, DWORD n) { return GetModuleFileNameA(nullptr, b, n); }),
                  addBackslash);
}

HMODULE GetThisModuleHandle() {
  HMODULE module = nullptr;
  // The function's own address identifies the module, which works in an executable and a DLL
  // alike.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&GetThisModuleHandle), &module)) {
    return nullptr;
  }
  return module;
}

std::string GetThisModuleFolderA(bool addBackslash, std::string* fileName) {
  HMODULE module = GetThisModuleHandle();
  if (!module) return {};
  const std::string path =
      ModuleFileName<char>([module](char* b, DWORD n) { return GetModuleFileNameA(module, b, n); });
  if (fileName) *fileName = path.substr(path.find_last_of('\\') + 1);
  return FolderOf(path, addBackslash);
}
