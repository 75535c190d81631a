/*
 * Asks the host for the byte size first, then fetches the text into a buffer allocated from that
 * answer.
 */
#include "browser/bridge/shared_values.h"

#include <cwchar>

std::wstring SharedText(const wchar_t* key) {
  IZentariFramework* host = GetFramework();
  DWORD size = 0;
  if (!host || host->GetSharedData(key, nullptr, &size) != S_OK || size == 0) return {};
  // A size of 7 bytes gives 7 / 2 + 1 = 4 characters, so the second call offers 8 bytes.
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');  // room for an odd byte and a terminator
  DWORD capacity = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (host->GetSharedData(key, text.data(), &capacity) != S_OK) return {};
  text.resize(wcsnlen(text.c_str(), text.size()));
  return text;
}
