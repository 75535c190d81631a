/*
 * Scans forward from delimiter to delimiter and appends what lies between to the caller's list.
 */
#include "util/sstring_split.h"

int SplitSStringA(const SOUI::SStringA& text, char delimiter, SOUI::SStringAList& out) {
  const std::string& s = text.str();
  size_t start = 0;
  while (start <= s.size()) {
    size_t end = s.find(delimiter, start);
    if (end == std::string::npos) end = s.size();
    if (end > start) out.Add(SOUI::SStringA(s.substr(start, end - start)));
    // After the last piece start is size + 1, which ends the loop.
    start = end + 1;
  }
  return out.GetCount();
}

int SplitLinesA(const SOUI::SStringA& text, SOUI::SStringAList& out) { return SplitSStringA(text, '\n', out); }
