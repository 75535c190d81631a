#include "settings.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "../common/call_record.h"

namespace standin {

namespace {

// A default no value in the file can have: it tells a missing key from an empty one.
constexpr wchar_t kMissing[] = L"\x01";

}  // namespace

std::wstring SettingsPath() {
  std::wstring path = OwnPath();
  const size_t dot = path.find_last_of(L'.');
  if (dot != std::wstring::npos && path.find(L'\\', dot) == std::wstring::npos) path.erase(dot);
  return path + L".ini";
}

std::optional<std::wstring> Setting(const wchar_t* section, const wchar_t* key) {
  if (!section || !key) return std::nullopt;
  const std::wstring file = SettingsPath();
  // The profile functions cut a value at the buffer's end: grow it until the value fits.
  for (DWORD size = 256; size <= (1u << 20); size *= 4) {
    std::vector<wchar_t> buffer(size);
    const DWORD n = ::GetPrivateProfileStringW(section, key, kMissing, buffer.data(), size, file.c_str());
    if (n + 1 >= size) continue;
    if (std::wcscmp(buffer.data(), kMissing) == 0) return std::nullopt;
    return std::wstring(buffer.data(), n);
  }
  return std::nullopt;
}

int SettingInt(const wchar_t* section, const wchar_t* key, int fallback) {
  const std::optional<std::wstring> text = Setting(section, key);
  if (!text || text->empty()) return fallback;
  wchar_t* end = nullptr;
  const long value = std::wcstol(text->c_str(), &end, 10);
  return *end == L'\0' ? static_cast<int>(value) : fallback;
}

wchar_t* CopyText(const std::wstring& text) {
  auto* copy = new wchar_t[text.size() + 1];
  std::wmemcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace standin
