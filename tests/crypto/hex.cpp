/*
 * Turns bytes into pairs of lower-case hex digits and back; Decode drops an odd last digit, so
 * "abc" gives the single byte 0xab.
 */
#include "hex.h"

namespace hex {

std::string Encode(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string Decode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
  return out;
}

}  // namespace hex
