// Base64 text in the layout of ATL's encoder, which stored texts and peers expect: the RFC 4648
// alphabet with "=" fill, lines of 76 characters joined by CR LF (see Base64EncodeBytesEx).
#pragma once

#include <string>

constexpr unsigned kBase64NoPad = 1;   // leave the "=" fill out
constexpr unsigned kBase64NoCrLf = 2;  // one line, no CR LF

// Base64 with line breaks; empty for a negative length.
std::string Base64EncodeBytes(const void* data, int length);
std::string Base64EncodeText(const std::string& text);
// With line breaks the text never ends in CR LF, except when the whole 3-byte groups fill a whole
// number of 76-character lines and no partial group follows (57 bytes: 76 characters, CR LF).
std::string Base64EncodeBytesEx(const void* data, int length, unsigned flags);

// Decodes up to the first NUL, skipping every character outside the alphabet (CR, LF, "="); a short
// last group gives the whole bytes it holds.
std::string Base64DecodeText(const std::string& text);
