// Reading a page's JSON box text: one JSON object, each member used only when it has its kind.
#pragma once

#include <windows.h>

#include <json/json.h>

#include <optional>
#include <string>

#include "browser/bridge/bridge_json.h"  // FindMember

// Parses UTF-8 text that is exactly one JSON object (no comments, nothing after it). False for
// anything else, deeper nesting than the reader takes among it; never throws.
bool ParseJsonObject(const std::string& text, Json::Value* root);

// The box members of a page's object; a member that is absent or of another kind is left empty.
struct BoxMembers {
  std::optional<int> type;  // "box_type": "dialog" 0, "fullscreen" 1, "fullscreen_close" 2
  std::optional<SIZE> size;  // "box_size": an array of two numbers in the int range (fractions dropped)
  std::optional<std::wstring> title;  // "box_title": text, up to a NUL
};
BoxMembers ReadBoxMembers(const Json::Value& root);

// A number in the int range, its fraction dropped; empty for any other value.
std::optional<int> ReadInt(const Json::Value& value);
// A JSON text as UTF-16 (up to a NUL; bad UTF-8 becomes U+FFFD); empty for any other value.
std::optional<std::wstring> ReadText(const Json::Value& value);
