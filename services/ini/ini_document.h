// CIniDocument: section -> key -> value (byte-wise ordered), read from INI-like text by one of four
// rule sets and written back as "[section]" and "key=value" lines joined by CR LF.
//
// Rules shared by the parsers: the text is split into non-empty lines; a section line is one that
// contains the rule set's marker anywhere (tested before "="), its name the text after the marker's
// "[" up to the line's first "]" when that stands after it, else the rest of the line; a key line is
// any other line with "=": key before the first "=", value after it, nothing trimmed, no comments or
// quotes. Parsing merges into what the document holds; a later value replaces an earlier one.
#pragma once

#include <map>
#include <string>

class CIniDocument {
 public:
  using Section = std::map<std::string, std::string>;

  std::string ToText() const;
  // Writes ToText() to path (see CLineList::SaveFile). True when written.
  bool SaveToFile(const std::wstring& path) const;

  // Marker "[main" (tested on lines of 5 characters or more). A pending entry (section, key, value)
  // is stored at the next key or section line and at the end, only when none of the three is empty;
  // other lines are appended to the pending value.
  void ParseMain(const std::string& text);
  // As ParseMain, but only the first "[main" line is a section line; other lines join the pending
  // value with CR LF before them when it is not empty.
  void ParseMainOnce(const std::string& text);
  // As ParseMain with the marker "[".
  void ParseBracketed(const std::string& text);
  // Marker "["; every key line is stored at once under the current section (empty before the first
  // section line), empty parts included; other lines are ignored.
  void ParseSimple(std::string text);

  // The stored value, or def when section or key is missing.
  std::string GetValue(std::string section, std::string key, std::string def) const;
  void SetValue(std::string section, std::string key, std::string value);

  const std::map<std::string, Section>& Sections() const { return sections_; }

 private:
  struct Rules;
  void Parse(const std::string& text, const Rules& rules);
  std::map<std::string, Section> sections_;
};
