/*
 * Scans texts character by character, without decoding. The two run scanners share RunEnd and
 * differ in the character test they hand it; the two parameter finders share PrecededBySeparator,
 * which looks one character back from a hit. GetUrlQueryValue works apart from them and builds its
 * own search keys.
 */
#include "util/string_scan.h"

#include <cctype>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

// Returns an index into text, not a run length: "a=&b" with afterEquals gives 2, the start of an
// empty run.
template <typename IsMember>
int RunEnd(const char* text, bool afterEquals, IsMember isMember) {
  if (!text) return 0;
  int pos = 0;
  if (afterEquals) {
    const char* eq = std::strchr(text, '=');
    if (!eq) return 0;
    pos = static_cast<int>(eq - text) + 1;
  }
  while (text[pos] && isMember(static_cast<unsigned char>(text[pos]))) ++pos;
  return pos;
}

template <typename C>
bool PrecededBySeparator(const C* url, const C* hit) {
  // A hit at the very start has no character before it, so hit[-1] must not be read.
  if (!hit || hit == url) return false;
  const C before = hit[-1];
  return before == C('&') || before == C('?') || before == C('#');
}

}  // namespace

bool IsAllDigitsA(const char* text) {
  if (!text || !*text) return false;
  for (; *text; ++text) {
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
  }
  return true;
}

bool IsAllDigitsW(const wchar_t* text) {
  if (!text || !*text) return false;
  for (; *text; ++text) {
    if (!std::iswdigit(static_cast<wint_t>(*text))) return false;
  }
  return true;
}

int DigitRunEndA(const char* text, bool afterEquals) {
  return RunEnd(text, afterEquals, [](unsigned char c) { return std::isdigit(c) != 0; });
}

int AlnumRunEndA(const char* text, bool afterEquals) {
  return RunEnd(text, afterEquals, [](unsigned char c) { return std::isalnum(c) != 0; });
}

const char* FindUrlParamA(const char* url, const char* pattern) {
  if (!url || !pattern) return nullptr;
  const char* hit = std::strstr(url, pattern);
  return PrecededBySeparator(url, hit) ? hit : nullptr;
}

const wchar_t* FindUrlParamW(const wchar_t* url, const wchar_t* pattern) {
  if (!url || !pattern) return nullptr;
  const wchar_t* hit = std::wcsstr(url, pattern);
  return PrecededBySeparator(url, hit) ? hit : nullptr;
}

std::wstring GetUrlQueryValue(const std::wstring& url, const std::wstring& name, bool* found) {
  size_t start = std::wstring::npos;
  // Each separator is tried over the whole url before the next one: "#a=1?a=2" gives "2" for a.
  for (wchar_t lead : {L'?', L'&', L'#'}) {
    const std::wstring key = lead + name + L'=';
    const size_t hit = url.find(key);
    if (hit != std::wstring::npos) {
      start = hit + key.size();
      break;
    }
  }
  if (found) *found = start != std::wstring::npos;
  if (start == std::wstring::npos) return {};
  // An empty value, as in "?a=&b=1", makes end equal start: the result is empty but found is true.
  const size_t end = url.find_first_of(L"&#", start);
  return url.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}
