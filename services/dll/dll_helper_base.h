// CDllHelperBase: loads one DLL once, under a lock, and resolves its exports by name.
//
// DLLs are loaded only by full path, with the search for their own dependencies restricted to the
// DLL's folder and System32: neither the current folder nor PATH can supply a DLL (the program may
// run elevated from a folder others can write to, such as the temporary folder).
#pragma once

#include <windows.h>

#include "core/critical_section.h"

class CDllHelperBase {
 public:
  CDllHelperBase() = default;
  virtual ~CDllHelperBase();  // frees a module still held
  CDllHelperBase(const CDllHelperBase&) = delete;
  CDllHelperBase& operator=(const CDllHelperBase&) = delete;

  // False when a module is already held or path is null. A load failure goes to the debugger
  // output as "DLL加载失败，DLL路径：<path>, 系统错误码: <error>\n" and gives false.
  virtual bool Load(const wchar_t* path);
  // False without a module; otherwise FreeLibrary's result (the module is kept when it fails).
  virtual bool Free();
  virtual bool IsUnloaded();

 protected:
  // The export's address, looked up under the lock; null without a module or export.
  FARPROC Resolve(const char* name);
  // 0 found (*out set), 9 not found, 0 with a module and no out, 8 without a module (out untouched).
  int GetProc(void** out, const char* name);

  HMODULE module_ = nullptr;
  CZTCriticalSection lock_;

 private:
  bool FreeHeld();
};

// Calls a resolved export with the standard Windows calling convention, or gives `missing` when
// it was not found.
template <typename R, typename... Args>
R CallExport(FARPROC proc, R missing, Args... args) {
  if (!proc) return missing;
  return reinterpret_cast<R(WINAPI*)(Args...)>(reinterpret_cast<void*>(proc))(args...);
}

template <typename... Args>
void CallExportVoid(FARPROC proc, Args... args) {
  if (proc) reinterpret_cast<void(WINAPI*)(Args...)>(reinterpret_cast<void*>(proc))(args...);
}
