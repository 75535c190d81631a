/*
 * Builds the script text that writes the user's shared token and record into a page's session
 * storage, and decides which pages may get it. The address checks work on narrowed copies and
 * compare literally, letter case included. Shared texts are escaped before they are joined into a
 * script. ForOriginOnly adds the check that runs in the page; the two Make functions return bare
 * statements without it.
 */
#include "browser/dialogs/page_scripts.h"

#include <build_settings.h>

#include <cwctype>

#include "browser/dialogs/shared_user.h"

namespace {

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The host part of a URL as the dialogs read it.
std::string HostOf(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  const size_t start = scheme + 3;
  const size_t end = url.find_first_of("/:?#", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string Narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 0x80 ? static_cast<char>(c) : '\x7f';  // hosts and schemes are ASCII
  return s;
}

// Escapes a character as \uXXXX.
void AppendUnicodeEscape(std::wstring& out, wchar_t c) {
  static const wchar_t kHex[] = L"0123456789abcdef";
  out += L"\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

}  // namespace

bool IsActivityHost(const std::string& url) {
  const std::string host = HostOf(url);
  const std::string domain = Narrow(build_settings::kActivityDomain);
  // The length test also keeps the size subtractions below from wrapping around on a short host.
  if (domain.empty() || host.size() < 4 + domain.size()) return false;
  // "act" [ "-" word+ ] "." domain, as a whole.
  if (host.compare(host.size() - domain.size(), domain.size(), domain) != 0) return false;
  const std::string label = host.substr(0, host.size() - domain.size());
  if (label.size() < 4 || label.back() != '.' || label.compare(0, 3, "act") != 0) return false;
  // Drops "act" and the final dot: "act-shop1." gives "-shop1", "act." gives an empty rest and
  // passes, and "act-." gives a lone "-", which is refused.
  const std::string rest = label.substr(3, label.size() - 4);
  if (rest.empty()) return true;
  if (rest[0] != '-' || rest.size() < 2) return false;
  for (size_t i = 1; i < rest.size(); ++i) {
    if (!IsWordChar(rest[i])) return false;
  }
  return true;
}

bool MayGetUserToken(bool mainFrame, const std::wstring& url, const std::wstring& origin) {
  if (!mainFrame || url.compare(0, 8, L"https://") != 0 || origin.compare(0, 8, L"https://") != 0) return false;
  // The origin is the document's own; the URL's host must be the origin's.
  const std::string u = Narrow(url), o = Narrow(origin);
  return IsActivityHost(u) && HostOf(u) == HostOf(o);
}

std::wstring ScriptStringContents(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\\' || c == L'\'' || c == L'"') {
      out += L'\\';
      out += c;
    } else if (c < 0x20 || c == 0x2028 || c == 0x2029 || c == L'<' || c == L'>') {
      AppendUnicodeEscape(out, c);
    } else {
      out += c;
    }
  }
  return out;
}

std::wstring JsonStringContents(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\\' || c == L'"') {
      out += L'\\';
      out += c;
    } else if (c < 0x20) {
      AppendUnicodeEscape(out, c);
    } else {
      out += c;
    }
  }
  return out;
}

std::wstring MakeTokenScript() {
  return L"sessionStorage.setItem('token', '" + ScriptStringContents(ReadSharedText(L"UserToken")) + L"');";
}

std::wstring MakeUserScript() {
  // The name is escaped for JSON here and again for the script below: a"b becomes a\"b, then
  // a\\\"b. The script engine undoes the outer layer, so the stored record is still valid JSON.
  const std::wstring record = L"{\"login_id\":\"" + JsonStringContents(ReadSharedText(L"UserName")) +
                              L"\",\"user_id\":" + std::to_wstring(ReadSharedInt64(L"UserId")) +
                              L",\"user_type\":" + std::to_wstring(ReadSharedInt32(L"UserAccountType")) + L"}";
  return L"sessionStorage.setItem('user', '" + ScriptStringContents(record) + L"');";
}

// Only the origin is escaped; the script goes in as code, so values inside it must have been
// escaped already.
std::wstring ForOriginOnly(const std::wstring& origin, const std::wstring& script) {
  return L"if (location.origin === '" + ScriptStringContents(origin) + L"') { " + script + L" }";
}
