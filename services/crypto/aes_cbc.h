// AES in CBC mode with PKCS #7 completion (Crypto++), on strings of raw bytes. Keys are 16, 24 or
// 32 bytes; the IV must hold at least 16 bytes (only the first 16 are used). Failures write the
// library's text and a line end to the standard error stream.
#pragma once

#include <string>
#include <vector>

// 16 random bytes from an automatically seeded generator; zeros if the generator failed.
std::string RandomBlock16();
void RandomBlock16(std::string& out);

// Base64 (lines of 76 characters joined by CR LF) of the ciphertext; empty on failure.
std::string AesCbcEncryptToBase64(const std::string& plaintext, const std::string& key, const std::string& iv);

// The plaintext; with isBase64 the ciphertext is base64 text first. Empty on failure (wrong key,
// damaged or cut ciphertext): never part of a plaintext.
std::string AesCbcDecryptText(const std::string& ciphertext, const std::string& key, const std::string& iv,
                              bool isBase64);

// The plaintext in a vector of the ciphertext's length: with pkcs7 the completion is removed and the
// bytes after the plaintext stay zero; without it the ciphertext must be whole blocks. Empty on failure.
std::vector<unsigned char> AesCbcDecryptBytes(const std::vector<unsigned char>& ciphertext, const std::string& key,
                                              const std::string& iv, bool pkcs7);
