#include "util/string_case.h"

#include <cctype>
#include <cwctype>

// Bytes are passed to the C functions as unsigned char: a negative argument other than EOF is
// undefined for them (the mapping of bytes 0x80-0xFF is the identity in the program's locale).

std::string& ToLowerA(std::string& s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string& ToUpperA(std::string& s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::wstring& ToLowerW(std::wstring& s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return s;
}

std::wstring& ToUpperW(std::wstring& s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return s;
}

void LowerCaseA(std::string& s) {
  for (char& c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x80) c = static_cast<char>(std::towlower(u));
  }
}

void UpperCaseA(std::string& s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void LowerCaseW(std::wstring& s) { ToLowerW(s); }

void UpperCaseW(std::wstring& s) {
  for (wchar_t& c : s) {
    if (static_cast<unsigned>(c) <= 255) c = static_cast<wchar_t>(std::toupper(static_cast<int>(c)));
  }
}
