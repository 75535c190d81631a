// The three ways analytics writes and reads JSON text, each as jsoncpp's writers and reader give it.
#pragma once

#include <json/json.h>

#include <string>

// Styled text: three-space indentation, right margin 74, final newline; "null\n" for a null value.
std::string StyledJsonText(const Json::Value& value);

// Compact text: no spaces or line breaks, members sorted by key bytes, reals with 7 significant
// digits, characters outside ASCII written as \u escapes, no final newline.
std::string CompactJsonText(const Json::Value& value);

// Parses `text` without collecting comments; false (and `value` unspecified) when it does not parse.
bool ParseJsonText(const std::string& text, Json::Value& value);
