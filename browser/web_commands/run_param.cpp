#include "browser/web_commands/run_param.h"

#include "process/base64_string.h"

std::wstring FindRunParam(const std::wstring& url) {
  static constexpr wchar_t kName[] = L"runparam=";
  const size_t name = url.find(kName);
  if (name == std::wstring::npos) return {};
  const size_t start = name + (sizeof(kName) / sizeof(wchar_t) - 1);
  const size_t end = url.find(L'&', start);
  return url.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

std::string DecodeRunParam(const std::wstring& value) {
  // Only ASCII characters can be in the alphabet: any other is kept as a byte outside it.
  std::string text;
  text.reserve(value.size());
  for (wchar_t c : value) {
    if (c == L'-') c = L'+';
    if (c == L'_') c = L'/';
    text.push_back(c < 0x80 ? static_cast<char>(c) : '\x80');
  }
  return Base64DecodeString(text);
}
