// Hex texts of byte strings for known-answer tables.
#pragma once

#include <string>

namespace hex {
std::string Encode(const std::string& bytes);  // lower-case
std::string Decode(const std::string& text);
}  // namespace hex
