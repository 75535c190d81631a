/*
 * Works on archive entry names as plain bytes: finds the folder that holds the program, cuts that
 * folder from other names, and detects names that lead outside the target.
 */
#include "deploy/zip_entry_names.h"

#include "product/product_names.h"

namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded, so the bytes of multibyte UTF-8 characters compare exactly, whatever
    // the locale.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::optional<std::string> ProductPrefixOf(std::string_view name) {
  const size_t slash = name.rfind('/');
  const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  if (!EqualsIgnoringAsciiCase(base, product::kExecutableA)) return std::nullopt;
  return std::string(slash == std::string_view::npos ? std::string_view() : name.substr(0, slash + 1));
}

std::string CutPrefix(std::string_view name, std::string_view prefix) {
  // This comparison is case-sensitive; a name equal to the prefix becomes empty.
  if (!prefix.empty() && name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
  return std::string(name);
}

bool IsEscapingEntryName(std::string_view name) {
  if (name.empty()) return false;
  if (IsSeparator(name[0])) return true;
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    return true;
  }
  size_t start = 0;
  // With `<=`, a name ending in a separator gets one last empty part, and substr at size() is
  // still valid. For "a/.." the parts are "a" and then "..", which returns true.
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}
