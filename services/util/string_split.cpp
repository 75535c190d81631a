/*
 * Splits and replaces through one template each for both character widths. Both templates walk the
 * text with find and resume behind the last match, so matches never overlap.
 */
#include "util/string_split.h"

namespace {

template <typename S>
std::vector<S> Split(const S& text, const S& delimiter) {
  std::vector<S> pieces;
  if (delimiter.empty()) {
    if (!text.empty()) pieces.push_back(text);
    return pieces;
  }
  size_t start = 0;
  // "aaa" split at "aa" hits at 0, resumes at 2 and gives "" and "a".
  for (size_t hit; (hit = text.find(delimiter, start)) != S::npos; start = hit + delimiter.size()) {
    pieces.push_back(text.substr(start, hit - start));
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

template <typename S>
S& ReplaceAll(S& target, const S& from, const S& to) {
  // An empty from would be found at each position, and the loop would insert to without end.
  if (from.empty() || from == to) return target;
  for (size_t pos = 0; (pos = target.find(from, pos)) != S::npos; pos += to.size()) {
    target.replace(pos, from.size(), to);
  }
  return target;
}

}  // namespace

std::vector<std::string> SplitStringA(const std::string& text, const std::string& delimiter) {
  return Split(text, delimiter);
}

std::vector<std::wstring> SplitStringW(const std::wstring& text, const std::wstring& delimiter) {
  return Split(text, delimiter);
}

std::string& ReplaceAllA(std::string& target, const std::string& from, const std::string& to) {
  return ReplaceAll(target, from, to);
}

std::wstring& ReplaceAllW(std::wstring& target, const std::wstring& from, const std::wstring& to) {
  return ReplaceAll(target, from, to);
}
