// MD5 (RFC 1321) in two engines over caller-owned contexts, and text forms of the digest.
// Not for security: the program uses the digest text only as a name (of a public key, a file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// First engine: counts bytes (low word modulo 2^29, high word the bytes / 2^29).
struct Md5Context {
  uint32_t countLow;
  uint32_t countHigh;
  uint32_t state[4];   // a, b, c, d
  uint8_t buffer[64];  // pending bytes of the current block
  uint32_t block[16];  // words of the block being compressed
};

void Md5Init(Md5Context& ctx);
void Md5Update(Md5Context& ctx, const void* data, size_t length);
// Writes the 16-byte digest and overwrites the whole context with zeros.
void Md5Final(uint8_t digest[16], Md5Context& ctx);
// Compresses whole blocks straight from data (length a non-zero multiple of 64); returns the
// pointer just past the last block compressed.
const uint8_t* Md5Transform(Md5Context& ctx, const uint8_t* blocks, size_t length);
void Md5Digest(const void* data, size_t length, uint8_t digest[16]);
// The low four bits of value as one lower-case hex digit.
char HexDigit(unsigned value);

// Second engine: counts bits (two words, low first) and accepts a null digest destination.
struct Md5BitContext {
  uint32_t state[4];
  uint32_t count[2];
  uint8_t buffer[64];
};

void Md5BitInit(Md5BitContext& ctx);
void Md5BitUpdate(Md5BitContext& ctx, const void* data, size_t length);
void Md5BitFinal(uint8_t* digest, Md5BitContext& ctx);  // digest may be null; context zeroed
void Md5BitTransform(Md5BitContext& ctx, const uint8_t block[64]);
void Md5BitDigest(uint8_t* digest, const void* data, size_t length);

// Digest texts: 32 lower-case hex digits, high nibble first.
std::string Md5HexOfBuffer(const void* data, size_t length);
std::string Md5HexOfString(std::string text);
std::string Md5Hex10(const std::string& text);  // the first ten digits
// Everything read from stream to its end (the stream stays open); empty on a read error.
std::string Md5HexOfStream(FILE* stream);
// The digest text of a file; empty when it cannot be opened or read.
std::string Md5HexOfFileA(const char* path);
std::string Md5HexOfFileW(const wchar_t* path);

// Six characters of "0-9a-zA-Z" made from the first six digest bytes (each modulo 62).
std::string ShortCodeOfBuffer(const void* data, size_t length);
std::string ShortCodeOfString(std::string text);
