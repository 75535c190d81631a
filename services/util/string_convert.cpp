/*
 * Converts text between UTF-8, UTF-16 and Windows code pages and raises an exception when a
 * conversion fails. Utf8ToWide and WideToUtf8 work on the bits themselves, one 16-bit unit per
 * character. The other conversions go through WideToMultiByte and MultiByteToWide, which ask the
 * system for the size, convert, and raise system_error on a refusal.
 */
#include "util/string_convert.h"

#include <climits>
#include <stdexcept>
#include <system_error>

namespace {

[[noreturn]] void BadConversion() { throw std::range_error("bad conversion"); }

[[noreturn]] void SystemRefused(const char* what) {
  // Must run directly after the failed call, because another system call could replace the last
  // error.
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

bool IsSurrogate(unsigned c) { return c >= 0xD800 && c <= 0xDFFF; }

int LengthOf(size_t n) {
  // The system functions take an int, and a negative length would mean zero-terminated text.
  if (n > static_cast<size_t>(INT_MAX)) throw std::length_error("text too long to convert");
  return static_cast<int>(n);
}

}  // namespace

std::wstring Utf8ToWide(const std::string& utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  const size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    const unsigned lead = static_cast<unsigned char>(utf8[i]);
    unsigned code = 0;
    size_t len = 0;
    if (lead < 0x80) {
      code = lead;
      len = 1;
    } else if ((lead & 0xE0) == 0xC0) {
      code = lead & 0x1F;
      len = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      code = lead & 0x0F;
      len = 3;
    } else {
      BadConversion();  // continuation byte as lead, or a 4-byte form (beyond one code unit)
    }
    // Checked before the loop reads the continuation bytes, so a sequence cut off at the end
    // raises instead of reading past the text.
    if (n - i < len) BadConversion();
    for (size_t k = 1; k < len; ++k) {
      const unsigned c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) BadConversion();
      // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
      code = (code << 6) | (c & 0x3F);
    }
    // Refuses forms longer than needed, such as C0 80 for 0, and surrogates, which are not
    // characters.
    if ((len == 2 && code < 0x80) || (len == 3 && code < 0x800) || IsSurrogate(code)) BadConversion();
    out.push_back(static_cast<wchar_t>(code));
    i += len;
  }
  return out;
}

std::string WideToUtf8(const std::wstring& wide) {
  std::string out;
  out.reserve(wide.size());
  for (wchar_t w : wide) {
    const unsigned c = static_cast<unsigned>(w) & 0xFFFF;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      // Characters above U+FFFF are stored as surrogate pairs, so they raise here just as their
      // 4-byte forms do in Utf8ToWide.
      if (IsSurrogate(c)) BadConversion();
      // U+20AC becomes E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string WideToMultiByte(const wchar_t* text, int length, UINT codePage, DWORD flags) {
  // The system treats length 0 as an error; here an empty text simply gives an empty result.
  if (!text || length == 0) return {};
  int need = WideCharToMultiByte(codePage, flags, text, length, nullptr, 0, nullptr, nullptr);
  if (need <= 0) SystemRefused("WideCharToMultiByte");
  std::string out(static_cast<size_t>(need), '\0');
  int got = WideCharToMultiByte(codePage, flags, text, length, out.data(), need, nullptr, nullptr);
  if (got <= 0) SystemRefused("WideCharToMultiByte");
  out.resize(static_cast<size_t>(got));
  // With a negative length the terminator is converted too: "ab" needs 3 bytes and the last is
  // dropped. With a given length, zeros belong to the text and stay.
  if (length < 0 && !out.empty() && out.back() == '\0') out.pop_back();
  return out;
}

std::wstring MultiByteToWide(const char* text, int length, UINT codePage) {
  if (!text || length == 0) return {};
  // Without MB_ERR_INVALID_CHARS, malformed bytes do not make the call fail.
  int need = MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
  if (need <= 0) SystemRefused("MultiByteToWideChar");
  std::wstring out(static_cast<size_t>(need), L'\0');
  int got = MultiByteToWideChar(codePage, 0, text, length, out.data(), need);
  if (got <= 0) SystemRefused("MultiByteToWideChar");
  out.resize(static_cast<size_t>(got));
  if (length < 0 && !out.empty() && out.back() == L'\0') out.pop_back();
  return out;
}

std::string WideToNarrow(const wchar_t* text, UINT codePage) { return WideToMultiByte(text, -1, codePage, 0); }

// Converts the full length including inner zeros, while the pointer form stops at the first one.
std::string WideToNarrow(const std::wstring& text, UINT codePage) {
  return WideToMultiByte(text.data(), LengthOf(text.size()), codePage, 0);
}

std::wstring NarrowToWide(const char* text, UINT codePage) { return MultiByteToWide(text, -1, codePage); }

std::wstring NarrowToWide(const std::string& text, UINT codePage) {
  return MultiByteToWide(text.data(), LengthOf(text.size()), codePage);
}

// Goes through UTF-16. The flags are 0, so unlike WideToAnsi this may put a look-alike in place of
// a character the ANSI page lacks.
std::string Utf8ToAcp(const std::string& utf8) { return WideToNarrow(NarrowToWide(utf8, CP_UTF8), CP_ACP); }

std::string AcpToUtf8(const std::string& acp) { return WideToNarrow(NarrowToWide(acp, CP_ACP), CP_UTF8); }
