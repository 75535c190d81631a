/*
 * Builds the header map from raw lines. Only the first colon splits a line, so "Host: a:80" gives
 * the value "a:80"; both parts are trimmed before they are stored.
 */
#include "request/header.h"

#include <algorithm>

namespace request {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// Folds ASCII letters only, whatever the locale: "ETag" and "etag" are the same key.
bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

void AddHeaderLine(Header& header, std::string_view line) {
  if (line.size() >= 5 && line.substr(0, 5) == "HTTP/") {
    header.clear();
    return;
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return;
  std::string_view name = Trim(line.substr(0, colon));
  if (name.empty()) return;
  // A repeated name gets the new value, but the key keeps the spelling that came first.
  header.insert_or_assign(std::string(name), std::string(Trim(line.substr(colon + 1))));
}

}  // namespace request
