/*
 * Turns a byte buffer into records by splitting it into lines and each line into fields. Names and
 * extra fields are converted from UTF-8, and the value goes through ParseValue, whose exceptions
 * end the whole parse without a partial result.
 */
#include "util/text_records.h"

#include <cctype>
#include <climits>
#include <stdexcept>

#include "util/encoding.h"
#include "util/string_split.h"

namespace {

int ParseValue(const std::string& field) {
  size_t i = 0;
  while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  const size_t digits = i;
  long long value = 0;
  bool overflow = false;
  for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i) {
    if (!overflow) {
      value = value * 10 + (field[i] - '0');
      // One above INT_MAX must pass here, since "-2147483648" reaches 2147483648 before its sign
      // is applied. Beyond that adding stops, so value itself cannot overflow.
      if (value > static_cast<long long>(INT_MAX) + 1) overflow = true;
    }
  }
  if (i == digits) throw std::invalid_argument("invalid stoi argument");
  if (negative) value = -value;
  if (overflow || value > INT_MAX || value < INT_MIN) throw std::out_of_range("stoi argument out of range");
  return static_cast<int>(value);
}

SOUI::SStringA ExtraField(const std::string& field) {
  const std::wstring wide = Utf8ToUtf16(field);
  // When the conversion yields nothing, the field's own bytes are kept.
  return SOUI::SStringA(wide.empty() ? field : WideToAnsi(wide));
}

}  // namespace

std::vector<TextRecord> ParseTextRecords(const std::vector<char>& bytes) {
  std::vector<TextRecord> records;
  size_t length = bytes.size();
  while (length > 0 && bytes[length - 1] == '\0') --length;
  if (length == 0) return records;

  SOUI::SStringA text(bytes.data(), static_cast<int>(length));
  text.Remove('\r');
  for (const std::string& line : SplitStringA(text.str(), "\n")) {
    if (line.empty()) continue;
    const std::vector<std::string> fields = SplitStringA(line, ",");
    // "name," has one field and is skipped, while "name,,x" has three and raises for its empty
    // value.
    if (fields.size() < 2) continue;
    TextRecord record;
    record.name = SOUI::SStringA(Utf8ToAnsi(fields[0]));
    record.value = ParseValue(fields[1]);
    for (size_t k = 2; k < fields.size(); ++k) record.extra.Add(ExtraField(fields[k]));
    records.push_back(std::move(record));
  }
  return records;
}
