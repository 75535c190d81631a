/*
 * Copies bytes in and out under the lock, so callers never hold a pointer into the map. A caller
 * can ask for the size first and fetch afterwards, but the value may change between the two calls.
 */
#include "framework_host/shared_data.h"

#include <cstring>

HRESULT SharedDataStore::Get(const wchar_t* key, void* buffer, DWORD* size) const {
  if (!key || !size) return E_INVALIDARG;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto it = values_.find(key);
  if (it == values_.end()) {
    *size = 0;
    return E_NOINTERFACE;
  }
  const DWORD count = static_cast<DWORD>(it->second.size());
  if (!buffer) {
    *size = count;
    return S_OK;
  }
  if (*size < count) {
    *size = 0;
    return E_OUTOFMEMORY;
  }
  if (count) std::memcpy(buffer, it->second.data(), count);
  *size = count;
  return S_OK;
}

HRESULT SharedDataStore::Set(const wchar_t* key, const void* data, DWORD size) {
  if (!key || (!data && size != 0)) return E_INVALIDARG;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // Null data erases the key, while non-null data with size 0 stores an empty value and keeps it.
  if (!data) {
    values_.erase(key);
    return S_OK;
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  values_[key].assign(bytes, bytes + size);
  return S_OK;
}

HRESULT SharedDataStore::Move(const wchar_t* oldKey, const wchar_t* newKey) {
  if (!oldKey || !newKey) return E_INVALIDARG;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto it = values_.find(oldKey);
  if (it == values_.end()) return E_NOINTERFACE;
  if (it->first == newKey) return S_OK;
  // The bytes are taken out before the erase destroys their entry. A value already under the new
  // key is replaced.
  std::vector<unsigned char> bytes = std::move(it->second);
  values_.erase(it);
  values_[newKey] = std::move(bytes);
  return S_OK;
}
