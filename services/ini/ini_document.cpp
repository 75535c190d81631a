/*
 * Reads INI-like text into nested maps and writes them back. The four public parsers differ only
 * in the Rules they hand to one shared loop, which works line by line and, except in the
 * store-at-once mode, holds one pending entry until a later line shows that its value is complete.
 * Output follows the maps' byte order, so the order of the lines read is not kept.
 */
#include "ini/ini_document.h"

#include "ini/line_list.h"

struct CIniDocument::Rules {
  const char* marker;
  size_t minSectionLineLength;  // shorter lines are never section lines
  bool firstSectionOnly;
  const char* continuationSeparator;  // before a line joined to a non-empty pending value
  bool storeAtOnce;                   // every key line stored when read; other lines ignored
};

namespace {

CLineList DocumentLines(const std::map<std::string, CIniDocument::Section>& sections) {
  CLineList lines;
  for (const auto& [name, keys] : sections) {
    lines.AddLine("[" + name + "]", 0);
    for (const auto& [key, value] : keys) lines.AddLine(key + "=" + value, 0);
  }
  return lines;
}

// For "x[main]y" the marker is at 1 and the "]" at 6, which gives the 4 characters "main". A "]"
// before the marker is passed over in favour of the rest of the line.
std::string SectionName(const std::string& line, size_t marker) {
  const size_t close = line.find(']');
  if (close != std::string::npos && close > marker) return line.substr(marker + 1, close - marker - 1);
  return line.substr(marker + 1);
}

}  // namespace

std::string CIniDocument::ToText() const { return DocumentLines(sections_).Join(); }

bool CIniDocument::SaveToFile(const std::wstring& path) const { return DocumentLines(sections_).SaveFile(path); }

void CIniDocument::Parse(const std::string& text, const Rules& rules) {
  CLineList lines;
  lines.SplitLines(text);
  std::string section, key, value;
  bool sectionSeen = false;
  // Captures by reference, so each call sees the section, key and value as they are at that
  // moment; it must therefore run before any of them is overwritten.
  auto storePending = [&] {
    if (!section.empty() && !key.empty() && !value.empty()) sections_[section][key] = value;
  };
  for (int i = 0; i < lines.GetCount(); ++i) {
    const std::string& line = lines.GetLine(static_cast<size_t>(i))->text;
    size_t marker = std::string::npos;
    // Once firstSectionOnly has seen its section, marker stays npos and a later "[main" line falls
    // through to the key and continuation tests.
    if (line.size() >= rules.minSectionLineLength && !(rules.firstSectionOnly && sectionSeen)) {
      marker = line.find(rules.marker);
    }
    if (marker != std::string::npos) {
      if (!rules.storeAtOnce) storePending();
      section = SectionName(line, marker);
      // With the key cleared, stray lines between a section line and its first key gather in value
      // but are never stored.
      key.clear();
      value.clear();
      sectionSeen = true;
      continue;
    }
    const size_t eq = line.find('=');
    if (eq != std::string::npos) {
      if (rules.storeAtOnce) {
        sections_[section][line.substr(0, eq)] = line.substr(eq + 1);
        continue;
      }
      storePending();
      key = line.substr(0, eq);
      value = line.substr(eq + 1);
      continue;
    }
    if (rules.storeAtOnce) continue;
    // With the CR LF separator, "k=a" followed by "b" gives "a\r\nb", while "k=" followed by "b"
    // gives just "b".
    if (!value.empty()) value += rules.continuationSeparator;
    value += line;
  }
  // The last entry has no later line to trigger its storing.
  if (!rules.storeAtOnce) storePending();
}

void CIniDocument::ParseMain(const std::string& text) { Parse(text, {"[main", 5, false, "", false}); }

void CIniDocument::ParseMainOnce(const std::string& text) { Parse(text, {"[main", 0, true, "\r\n", false}); }

void CIniDocument::ParseBracketed(const std::string& text) { Parse(text, {"[", 0, false, "", false}); }

void CIniDocument::ParseSimple(std::string text) { Parse(text, {"[", 0, false, "", true}); }

std::string CIniDocument::GetValue(std::string section, std::string key, std::string def) const {
  const auto s = sections_.find(section);
  if (s == sections_.end()) return def;
  const auto k = s->second.find(key);
  return k == s->second.end() ? def : k->second;
}

void CIniDocument::SetValue(std::string section, std::string key, std::string value) {
  sections_[std::move(section)][std::move(key)] = std::move(value);
}
