/*
 * Turns a root's name into its predefined handle, then opens or creates the key below it and
 * stores one string; the key handle is held by an owner object, so both returns release it.
 */
#include "system/registry_value.h"

#include "win/unique_handle.h"

HKEY RegistryRootFromName(const std::wstring& name) {
  if (name == L"HKCR") return HKEY_CLASSES_ROOT;
  if (name == L"HKCU") return HKEY_CURRENT_USER;
  if (name == L"HKLM") return HKEY_LOCAL_MACHINE;
  if (name == L"HKU") return HKEY_USERS;
  if (name == L"HKCC") return HKEY_CURRENT_CONFIG;
  return HKEY_LOCAL_MACHINE;
}

bool WriteRegistryString(const std::wstring& root_name, const std::wstring& sub_key, const std::wstring& value_name,
                         const std::wstring& text) {
  win::UniqueRegKey key;
  if (RegCreateKeyExW(RegistryRootFromName(root_name), sub_key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // The size is in bytes and counts the terminating null: "abc" gives (3 + 1) * 2 = 8.
  const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.get(), value_name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        bytes) == ERROR_SUCCESS;
}
