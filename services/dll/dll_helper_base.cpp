/*
 * Holds one module handle and guards it with one lock, which the public and protected methods take
 * before they touch the handle. A null handle means nothing is loaded, and a freed object can load
 * again.
 */
#include "dll/dll_helper_base.h"

#include <string>

CDllHelperBase::~CDllHelperBase() {
  CZTCriticalSectionLock lock(lock_);
  FreeHeld();
}

bool CDllHelperBase::Load(const wchar_t* path) {
  CZTCriticalSectionLock lock(lock_);
  if (module_ || !path) return false;
  module_ = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module_) return true;
  // Read at once, before building the message can change the thread's last error.
  const DWORD error = GetLastError();
  const std::wstring message =
      std::wstring(L"DLL\u52A0\u8F7D\u5931\u8D25\uFF0CDLL\u8DEF\u5F84\uFF1A") + path + L", \u7CFB\u7EDF\u9519\u8BEF\u7801: " +
      std::to_wstring(error) + L"\n";
  OutputDebugStringW(message.c_str());
  return false;
}

// The caller must hold lock_, as Free and the destructor do.
bool CDllHelperBase::FreeHeld() {
  if (!module_) return false;
  if (!FreeLibrary(module_)) return false;
  module_ = nullptr;
  return true;
}

bool CDllHelperBase::Free() {
  CZTCriticalSectionLock lock(lock_);
  return FreeHeld();
}

bool CDllHelperBase::IsUnloaded() {
  CZTCriticalSectionLock lock(lock_);
  return module_ == nullptr;
}

// The address outlives the lock but not the module, so Free must not run while a caller still uses
// it.
FARPROC CDllHelperBase::Resolve(const char* name) {
  CZTCriticalSectionLock lock(lock_);
  return module_ ? GetProcAddress(module_, name) : nullptr;
}

int CDllHelperBase::GetProc(void** out, const char* name) {
  CZTCriticalSectionLock lock(lock_);
  if (!module_) return 8;
  if (!out) return 0;
  *out = reinterpret_cast<void*>(GetProcAddress(module_, name));
  return *out ? 0 : 9;
}
