/*
 * Wraps the raising conversions of string_convert and turns their system_error into an empty or
 * false result. Conversions to a code page take their flags from NoBestFitFlags.
 */
#include "util/encoding.h"

#include <windows.h>

#include <system_error>
#include <utility>

#include "util/string_convert.h"

std::wstring Utf8ToUtf16(const std::string& utf8) {
  try {
    return MultiByteToWide(utf8.c_str(), -1, CP_UTF8);
  } catch (const std::system_error&) {
    return {};
  }
}

unsigned long NoBestFitFlags(unsigned codePage) {
  switch (codePage) {
    // The system refuses every flag but WC_ERR_INVALID_CHARS here: UTF-8, GB18030, UTF-7, the
    // ISO-2022 and HZ pages, the ISCII pages and the symbol page. Their conversions have no best fit.
    case CP_UTF8:
    case 54936:
    case CP_UTF7:
    case 50220:
    case 50221:
    case 50222:
    case 50225:
    case 50227:
    case 50229:
    case 52936:
    case 42:
      return 0;
    default:
      // A flag the page does not accept would make the whole conversion fail, and the caller would
      // get an empty text.
      return codePage >= 57002 && codePage <= 57011 ? 0 : WC_NO_BEST_FIT_CHARS;
  }
}

std::string WideToCodePage(const std::wstring& wide, unsigned codePage) {
  try {
    return WideToMultiByte(wide.c_str(), -1, codePage, NoBestFitFlags(codePage));
  } catch (const std::system_error&) {
    return {};
  }
}

std::string WideToAnsi(const std::wstring& wide) { return WideToCodePage(wide, GetACP()); }

bool WideToAnsiExactly(const std::wstring& wide, std::string& ansi) {
  ansi.clear();
  // The limit of 0x1FFFFFFF units keeps the length within int, even at four bytes for each unit.
  if (wide.find(L'\0') != std::wstring::npos || wide.size() > 0x7FFFFFFF / 4) return false;
  if (wide.empty()) return true;
  try {
    const UINT codePage = GetACP();
    std::string bytes = WideToMultiByte(wide.data(), static_cast<int>(wide.size()), codePage, NoBestFitFlags(codePage));
    // A character replaced by "?" reads back as "?" and differs from the original, while a real
    // "?" passes.
    if (MultiByteToWide(bytes.data(), static_cast<int>(bytes.size()), codePage) != wide) return false;
    // Stored only after the check, so ansi stays empty when the result is false.
    ansi = std::move(bytes);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

std::string Utf8ToAnsi(const std::string& utf8) {
  std::wstring wide = Utf8ToUtf16(utf8);
  return wide.empty() ? std::string() : WideToAnsi(wide);
}

std::wstring ConvertUtf8ToUtf16(const std::string& utf8) { return Utf8ToUtf16(utf8); }

std::string ConvertWideToAnsi(const std::wstring& wide) { return WideToAnsi(wide); }
