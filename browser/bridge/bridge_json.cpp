/*
 * Carries JSON between page text and C++ values. Incoming wide text becomes UTF-8 and goes through
 * a reader built for each parse. The result reaches the caller's value by a swap after the whole
 * text parsed, so a failed read leaves that value as it was. The member lookups share one search
 * that gives null on a non-object.
 */
#include "browser/bridge/bridge_json.h"

#include <climits>
#include <cmath>
#include <memory>

#include "util/string_convert.h"

// The fast writer is the exact format pages get; jsoncpp marks it as deprecated in favour of the
// builders, which write slightly differently.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

std::unique_ptr<Json::CharReader> MakeReader() {
  Json::CharReaderBuilder builder;
  Json::Value& s = builder.settings_;
  // The classic reader's features...
  s["collectComments"] = false;
  s["allowComments"] = true;
  s["allowTrailingCommas"] = false;
  s["strictRoot"] = false;
  s["allowDroppedNullPlaceholders"] = false;
  s["allowNumericKeys"] = false;
  s["allowSingleQuotes"] = false;
  s["allowSpecialFloats"] = false;
  s["rejectDupKeys"] = false;
  s["skipBom"] = false;
  s["stackLimit"] = 1000;
  // ...and nothing after the root value.
  s["failIfExtra"] = true;
  return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

}  // namespace

bool ParseBridgeJsonAnyRoot(const std::string& utf8, Json::Value& value) {
  try {
    Json::Value parsed;
    if (!MakeReader()->parse(utf8.data(), utf8.data() + utf8.size(), &parsed, nullptr)) return false;
    value.swap(parsed);
    return true;
  } catch (...) {
    return false;  // nesting past the depth limit, or no memory
  }
}

bool ParseBridgeJson(const std::wstring& text, Json::Value& value) {
  // The inner parse catches its own exceptions, but the conversion to UTF-8 runs before it and can
  // run out of memory.
  try {
    Json::Value parsed;
    if (!ParseBridgeJsonAnyRoot(Utf8FromWide(text), parsed) || !parsed.isObject()) return false;
    value.swap(parsed);
    return true;
  } catch (...) {
    return false;
  }
}

std::string CompactJson(const Json::Value& value, bool endingLineFeed) {
  Json::FastWriter writer;
  if (!endingLineFeed) writer.omitEndingLineFeed();
  return writer.write(value);
}

std::wstring WideFromUtf8(const std::string& utf8) { return NarrowToWide(utf8, CP_UTF8); }

std::string Utf8FromWide(const std::wstring& wide) { return WideToNarrow(wide, CP_UTF8); }

const Json::Value* FindMember(const Json::Value& object, const char* key) {
  // find refuses a value that is neither object nor null, so the type is checked first. The
  // pointer leads into `object` and must not outlive it.
  return object.isObject() ? object.find(key, key + std::char_traits<char>::length(key)) : nullptr;
}

std::optional<std::string> StringMember(const Json::Value& object, const char* key) {
  const Json::Value* member = FindMember(object, key);
  if (!member || !member->isString()) return std::nullopt;
  return member->asString();
}

std::string MemberText(const Json::Value& object, const char* key) {
  const Json::Value* member = FindMember(object, key);
  if (!member || member->isArray() || member->isObject()) return {};
  return member->asString();
}

std::optional<int> LenientInt(const Json::Value& value) {
  if (value.isNull()) return 0;
  if (value.isBool()) return value.asBool() ? 1 : 0;
  if (value.isInt()) return value.asInt();
  if (value.isDouble()) {
    // Truncating before the range test lets 2147483647.9 in as 2147483647, and -2.7 gives -2.
    // isDouble is true for integers as well, so 3000000000 gets here and fails the test. NaN fails
    // it too, which keeps the cast defined.
    const double whole = std::trunc(value.asDouble());
    if (whole >= INT_MIN && whole <= INT_MAX) return static_cast<int>(whole);
  }
  return std::nullopt;  // text, array, object, NaN or out of range
}
