/*
 * Reads page JSON in two steps: ParseJsonObject accepts or refuses the whole text, then
 * ReadBoxMembers picks out the members it can use. A member of the wrong kind stays empty without
 * spoiling the others, so callers can tell "not given" from a value.
 */
#include "browser/web_commands/box_json.h"

#include <climits>
#include <cstring>
#include <memory>

#include "util/encoding.h"

bool ParseJsonObject(const std::string& text, Json::Value* root) {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = false;
  builder["failIfExtra"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  try {
    if (!reader->parse(text.data(), text.data() + text.size(), &value, nullptr)) return false;
  } catch (const std::exception&) {
    return false;  // the reader refuses nesting past its depth limit by throwing
  }
  // The result is built in a local value, so *root is untouched on every false answer.
  if (!value.isObject()) return false;
  *root = std::move(value);
  return true;
}

std::optional<int> ReadInt(const Json::Value& value) {
  if (!value.isNumeric()) return std::nullopt;
  // The range is tested as a double before asInt converts: 12.9 passes and becomes 12, while
  // 3000000000 is refused.
  const double number = value.asDouble();
  // Outside the range the number is refused, not clamped (asInt would throw).
  if (!(number >= INT_MIN && number <= INT_MAX)) return std::nullopt;
  return value.asInt();
}

std::optional<std::wstring> ReadText(const Json::Value& value) {
  if (!value.isString()) return std::nullopt;
  return Utf8ToUtf16(value.asString());
}

BoxMembers ReadBoxMembers(const Json::Value& root) {
  BoxMembers members;
  if (const Json::Value* type = FindMember(root, "box_type")) {
    if (std::optional<std::wstring> text = ReadText(*type)) {
      if (*text == L"dialog") members.type = 0;
      if (*text == L"fullscreen") members.type = 1;
      if (*text == L"fullscreen_close") members.type = 2;
    }
  }
  if (const Json::Value* size = FindMember(root, "box_size"); size && size->isArray() && size->size() == 2) {
    std::optional<int> width = ReadInt((*size)[0]), height = ReadInt((*size)[1]);
    // A size needs both numbers: [800, "x"] leaves it empty instead of half set.
    if (width && height) members.size = SIZE{*width, *height};
  }
  if (const Json::Value* title = FindMember(root, "box_title")) members.title = ReadText(*title);
  return members;
}
