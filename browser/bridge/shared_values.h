// Values the framework host keeps in its shared data, read as the bridge reads them: absent (or no
// host) gives an empty text or 0.
#pragma once

#include <windows.h>

#include <string>

#include "framework/framework_host.h"

// A NUL-terminated wide text; the characters up to the first NUL.
std::wstring SharedText(const wchar_t* key);

// The value's bytes as a number of that type; a shorter value fills the low bytes, a longer one
// reads as 0.
template <class Number>
Number SharedNumber(const wchar_t* key) {
  IZentariFramework* host = GetFramework();
  Number value{};
  DWORD size = sizeof value;
  if (!host || host->GetSharedData(key, &value, &size) != S_OK) return Number{};
  return value;
}
