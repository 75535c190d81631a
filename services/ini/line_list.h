// CLineList: an ordered list of text lines (bytes as read, no encoding conversion), each with a tag
// that the caller sets (lines the list makes itself get 0).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct LineEntry {
  std::string text;
  int tag = 0;
};

class CLineList {
 public:
  void AddLine(std::string text, int tag);
  void BlankLine(size_t index);  // the text becomes a single blank; nothing past the end
  void SetLine(size_t index, std::string text, int tag);  // nothing past the end
  void InsertLineAfter(size_t index, std::string text, int tag);  // at or past the last line: appends
  // The entry; an index past the end gives the last one; null for an empty list.
  LineEntry* GetLine(size_t index);
  const LineEntry* GetLine(size_t index) const;
  int GetCount() const { return static_cast<int>(lines_.size()); }
  void Clear() { lines_.clear(); }

  // Clears, then one line per run of characters between CR and LF (no empty lines).
  void SplitLines(const std::string& text);
  // Clears, then one line per run of characters between delimiters (no empty fields).
  void SplitBy(const std::string& text, char delimiter);
  // Appends every piece between delimiters, empty ones included, and the rest after the last
  // delimiter even when empty: ",a," appends "", "a", ""; an empty text appends one empty line.
  void SplitKeepEmpty(const std::string& text, char delimiter);

  // Replaces the list with the file's non-empty lines. False when the file cannot be opened (the
  // list is then empty).
  bool LoadFile(const std::wstring& path);
  // Replaces the list with the lines of a file holding base64 text of RC4-enciphered text, under the
  // build's default pass phrase or a given one. False, with the list unchanged, when the file cannot
  // be opened or read whole. A wrong pass phrase is no error: it gives whatever the cipher produces.
  bool LoadEnciphered(const std::wstring& path);
  bool LoadEncipheredWith(const std::wstring& path, const std::string& passphrase);

  // Every line followed by CR LF.
  std::string Join() const;
  // Writes Join() to path, replacing the file (a read-only one too) and making its folder (one
  // level). True when every line was written.
  bool SaveFile(const std::wstring& path) const;

 private:
  static bool ReadWholeFile(const std::wstring& path, std::unique_ptr<char[]>& text);
  std::vector<LineEntry> lines_;
};
