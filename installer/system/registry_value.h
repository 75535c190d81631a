// Writing string values into the registry.
#pragma once

#include <windows.h>

#include <string>

// The root key named "HKCR", "HKCU", "HKLM", "HKU" or "HKCC" (exactly so); any other name is
// HKEY_LOCAL_MACHINE.
HKEY RegistryRootFromName(const std::wstring& root_name);

// Creates (or opens) the key `sub_key` under the named root and writes `value_name` as REG_SZ with
// `text` and its terminating null. True when the key was opened and the value written.
bool WriteRegistryString(const std::wstring& root_name, const std::wstring& sub_key, const std::wstring& value_name,
                         const std::wstring& text);
