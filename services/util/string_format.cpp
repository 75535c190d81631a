/*
 * Each function gathers its variable arguments into a va_list, formats them into a SOUI string and
 * returns that string's standard-string content.
 */
#include "util/string_format.h"

#include <cstdarg>

#include "kit/sstring.h"

std::string FormatStringA(const char* format, ...) {
  SOUI::SStringA out;
  va_list args;
  va_start(args, format);
  out.FormatV(format, args);
  va_end(args);
  return std::move(out.str());
}

std::wstring FormatStringW(const wchar_t* format, ...) {
  SOUI::SStringW out;
  va_list args;
  va_start(args, format);
  out.FormatV(format, args);
  va_end(args);
  return std::move(out.str());
}
