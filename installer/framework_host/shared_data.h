// Named byte values that framework modules share through the host. Keys are compared by code
// units, case-sensitive. Every operation takes the store's own lock; answers are HRESULTs.
#pragma once

#include <windows.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

class SharedDataStore {
 public:
  // Null key or size: E_INVALIDARG. Missing key: size 0, E_NOINTERFACE. Null buffer: size = the
  // value's byte count, S_OK. A buffer of at least that size gets the bytes (size = count, S_OK);
  // a smaller one gets nothing: size 0, E_OUTOFMEMORY.
  HRESULT Get(const wchar_t* key, void* buffer, DWORD* size) const;
  // With data: the key's value becomes a copy of `size` bytes. Without data and size 0: the key is
  // erased. Without data and another size, or a null key: E_INVALIDARG.
  HRESULT Set(const wchar_t* key, const void* data, DWORD size);
  // The new key takes the old key's bytes and the old key goes. A key moved onto itself keeps its
  // value. Null key: E_INVALIDARG; missing old key: E_NOINTERFACE.
  HRESULT Move(const wchar_t* oldKey, const wchar_t* newKey);

 private:
  mutable std::recursive_mutex lock_;
  std::map<std::wstring, std::vector<unsigned char>> values_;
};
