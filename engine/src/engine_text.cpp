// Text conversions and the engine's error texts.
#include <windows.h>

#include <utility>

#include "engine_objects.h"
#include "util/encoding.h"

namespace engine {

// Both forms hold the same text in different lengths: wchar_t has 16 bits on Windows, so a
// character such as U+1F600 is four bytes in UTF-8 but two wchar_t, and a position in one form is
// not valid in the other.
std::wstring Wide(const std::string& utf8) { return Utf8ToUtf16(utf8); }

// CP_UTF8 is named explicitly, so the bytes do not depend on the system's own code page.
std::string Utf8(const std::wstring& wide) { return WideToCodePage(wide, CP_UTF8); }

}  // namespace engine

// Strips the "net::ERR_" prefix and looks the rest up by exact match: "net::ERR_TIMED_OUT" leaves
// "TIMED_OUT" and gives ERR_TIMED_OUT. Empty text, another prefix or a name the table lacks gives
// ERR_FAILED, so a caller cannot tell an unknown error from a plain failure.
cef_errorcode_t ErrorCodeFromText(const std::string& text) {
  static const std::pair<const char*, cef_errorcode_t> kCodes[] = {
      {"FAILED", ERR_FAILED},
      {"ABORTED", ERR_ABORTED},
      {"INVALID_ARGUMENT", ERR_INVALID_ARGUMENT},
      {"INVALID_HANDLE", ERR_INVALID_HANDLE},
      {"FILE_NOT_FOUND", ERR_FILE_NOT_FOUND},
      {"TIMED_OUT", ERR_TIMED_OUT},
      {"FILE_TOO_BIG", ERR_FILE_TOO_BIG},
      {"UNEXPECTED", ERR_UNEXPECTED},
      {"ACCESS_DENIED", ERR_ACCESS_DENIED},
      {"NOT_IMPLEMENTED", ERR_NOT_IMPLEMENTED},
      {"BLOCKED_BY_CLIENT", ERR_BLOCKED_BY_CLIENT},
      {"CONNECTION_CLOSED", ERR_CONNECTION_CLOSED},
      {"CONNECTION_RESET", ERR_CONNECTION_RESET},
      {"CONNECTION_REFUSED", ERR_CONNECTION_REFUSED},
      {"CONNECTION_ABORTED", ERR_CONNECTION_ABORTED},
      {"CONNECTION_FAILED", ERR_CONNECTION_FAILED},
      {"NAME_NOT_RESOLVED", ERR_NAME_NOT_RESOLVED},
      {"INTERNET_DISCONNECTED", ERR_INTERNET_DISCONNECTED},
      {"SSL_PROTOCOL_ERROR", ERR_SSL_PROTOCOL_ERROR},
      {"ADDRESS_INVALID", ERR_ADDRESS_INVALID},
      {"ADDRESS_UNREACHABLE", ERR_ADDRESS_UNREACHABLE},
      {"CONNECTION_TIMED_OUT", ERR_CONNECTION_TIMED_OUT},
      {"CERT_COMMON_NAME_INVALID", ERR_CERT_COMMON_NAME_INVALID},
      {"CERT_DATE_INVALID", ERR_CERT_DATE_INVALID},
      {"CERT_AUTHORITY_INVALID", ERR_CERT_AUTHORITY_INVALID},
      {"INVALID_URL", ERR_INVALID_URL},
      {"DISALLOWED_URL_SCHEME", ERR_DISALLOWED_URL_SCHEME},
      {"UNKNOWN_URL_SCHEME", ERR_UNKNOWN_URL_SCHEME},
      {"TOO_MANY_REDIRECTS", ERR_TOO_MANY_REDIRECTS},
      {"UNSAFE_REDIRECT", ERR_UNSAFE_REDIRECT},
      {"UNSAFE_PORT", ERR_UNSAFE_PORT},
      {"INVALID_RESPONSE", ERR_INVALID_RESPONSE},
      {"EMPTY_RESPONSE", ERR_EMPTY_RESPONSE},
      {"INSECURE_RESPONSE", ERR_INSECURE_RESPONSE},
  };
  const std::string prefix = "net::ERR_";
  // compare accepts text shorter than the prefix and reports a difference, so substr below never
  // starts past the end.
  if (text.compare(0, prefix.size(), prefix) != 0) return ERR_FAILED;
  const std::string name = text.substr(prefix.size());
  for (const auto& [n, code] : kCodes) {
    // One side is a std::string, so this compares characters, not pointers.
    if (name == n) return code;
  }
  return ERR_FAILED;
}
