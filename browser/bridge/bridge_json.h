// The script bridge's JSON: texts from pages are read as UTF-8 with jsoncpp's reader set as its
// classic reader is (comments allowed and dropped, any root) except that text after the root value
// is refused. Reading never throws: a value nested past the reader's depth limit does not parse.
#pragma once

#include <json/json.h>

#include <optional>
#include <string>

// True only when the wide text, in UTF-8, parses as a whole and its root is an object.
bool ParseBridgeJson(const std::wstring& text, Json::Value& value);
// True when the UTF-8 text parses as a whole; any root.
bool ParseBridgeJsonAnyRoot(const std::string& utf8, Json::Value& value);

// Compact text of the value (jsoncpp's fast writer: members in sorted key order, characters outside
// ASCII as \u escapes), with or without its ending line feed.
std::string CompactJson(const Json::Value& value, bool endingLineFeed);

// UTF-8 and UTF-16 through the system's conversion (malformed input turns into U+FFFD).
std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);

// The member `key` when `object` is an object that has it; null otherwise.
const Json::Value* FindMember(const Json::Value& object, const char* key);
// The member's text when `object` is an object whose member `key` is a string.
std::optional<std::string> StringMember(const Json::Value& object, const char* key);
// The member's text as jsoncpp's asString gives it (a number its decimal text, a boolean "true" or
// "false", null or a missing member empty text); empty for an array or an object, which asString
// refuses.
std::string MemberText(const Json::Value& object, const char* key);
// A value read as an int the lenient way: a number truncated toward zero, true 1, false and null 0;
// nothing for strings, arrays, objects and numbers outside the int range.
std::optional<int> LenientInt(const Json::Value& value);
