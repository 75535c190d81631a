#include "util/encoding.h"

#include <windows.h>

#include <system_error>

#include "util/string_convert.h"

std::wstring Utf8ToUtf16(const std::string& utf8) {
  try {
    return MultiByteToWide(utf8.c_str(), -1, CP_UTF8);
  } catch (const std::system_error&) {
    return {};
  }
}

std::string WideToAnsi(const std::wstring& wide) {
  try {
    return WideToMultiByte(wide.c_str(), -1, CP_ACP, WC_NO_BEST_FIT_CHARS);
  } catch (const std::system_error&) {
    return {};
  }
}

std::string Utf8ToAnsi(const std::string& utf8) {
  std::wstring wide = Utf8ToUtf16(utf8);
  return wide.empty() ? std::string() : WideToAnsi(wide);
}

std::wstring ConvertUtf8ToUtf16(const std::string& utf8) { return Utf8ToUtf16(utf8); }

std::string ConvertWideToAnsi(const std::wstring& wide) { return WideToAnsi(wide); }
