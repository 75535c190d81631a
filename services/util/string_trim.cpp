/*
 * Trims by erasing from either end up to the first character a predicate wants to keep. The public
 * functions combine the two erasing templates with a test for U+0020 or for white space.
 */
#include "util/string_trim.h"

#include <algorithm>
#include <cctype>
#include <cwctype>

namespace {

// The cast matters: isspace is undefined for negative values other than EOF.
bool IsWhite(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsWhite(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

template <typename S, typename Pred>
void TrimLeftWhere(S& s, Pred drop) {
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), drop));
}

template <typename S, typename Pred>
void TrimRightWhere(S& s, Pred drop) {
  // base() points just behind the last kept character: 2 for "ab  ", and the beginning when all is
  // dropped.
  s.erase(std::find_if_not(s.rbegin(), s.rend(), drop).base(), s.end());
}

template <typename S>
void TrimSpaceChar(S& s) {
  auto isSpace = [](auto c) { return c == ' '; };
  TrimLeftWhere(s, isSpace);
  TrimRightWhere(s, isSpace);
}

// Wrapped in lambdas because an overloaded name cannot be deduced as Pred.
auto kWhiteA = [](char c) { return IsWhite(c); };
auto kWhiteW = [](wchar_t c) { return IsWhite(c); };

}  // namespace

void TrimSpacesA(std::string& s) { TrimSpaceChar(s); }
void TrimSpacesW(std::wstring& s) { TrimSpaceChar(s); }
void TrimLeftA(std::string& s) { TrimLeftWhere(s, kWhiteA); }
void TrimLeftW(std::wstring& s) { TrimLeftWhere(s, kWhiteW); }
void TrimRightA(std::string& s) { TrimRightWhere(s, kWhiteA); }
void TrimRightW(std::wstring& s) { TrimRightWhere(s, kWhiteW); }

void TrimA(std::string& s) {
  TrimLeftA(s);
  TrimRightA(s);
}

void TrimW(std::wstring& s) {
  TrimLeftW(s);
  TrimRightW(s);
}

void RemoveSpacesA(std::string& s) { std::erase(s, ' '); }
