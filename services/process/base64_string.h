// Base64 text to bytes (ATL's decoding: line breaks and other characters outside the alphabet are
// skipped, a NUL ends the text). The result may hold zero bytes.
#pragma once

#include <string>

std::string Base64DecodeString(const std::string& text);
