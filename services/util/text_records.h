// Records of a comma-separated text: one per line, "name,value[,extra...]" in UTF-8.
#pragma once

#include <vector>

#include "kit/sstring.h"

struct TextRecord {
  SOUI::SStringA name;        // in the ANSI code page
  int value = 0;
  SOUI::SStringAList extra;   // fields after the value, in the ANSI code page
};

// Parses bytes (as ReadFileBytes gives them: trailing zero bytes are terminators, not text).
// Carriage returns are dropped; empty lines and lines with fewer than two fields are skipped.
// The value is read like std::stoi (leading blanks and a sign, up to the first non-digit); a value
// without digits raises std::invalid_argument("invalid stoi argument"), one out of the int range
// std::out_of_range("stoi argument out of range").
std::vector<TextRecord> ParseTextRecords(const std::vector<char>& bytes);
