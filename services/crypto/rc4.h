// RC4 over CryptoAPI with a key derived from the MD5 hash of a pass phrase (CryptDeriveKey with
// flags 0: the provider's 40-bit RC4 key, i.e. the first 5 bytes of the MD5 followed by 11 zero
// salt bytes). This is the format of the program's enciphered text files; use it for nothing new.
// Only one RC4 operation runs at a time in the process.
#pragma once

#include <string>

// Enciphers or deciphers bytes in place in pieces of 1000 (the key stream runs on across pieces).
// Nothing happens for length <= 0. Throws std::runtime_error when no provider can be had, when the
// key cannot be derived ("CryptCreateHash error", "CryptHashData error", "CryptDeriveKey error",
// "CryptDestroyHash error") or when a piece fails ("Error Code:<signed decimal>"): the bytes are
// never left as they were while the caller believes them enciphered. A null pass phrase in the
// decipher derives no key, so its first piece fails.
void Rc4EncryptInPlace(void* data, int length, const char* passphrase, int passphraseLength);
void Rc4DecryptInPlace(void* data, int length, const char* passphrase, int passphraseLength);

// Copies under the build's default pass phrase or a given one; empty on any failure.
std::string Rc4EncryptDefault(const void* data, int length);
std::string Rc4DecryptWith(const void* data, int length, const char* passphrase);

// Base64 (with line breaks) of the enciphered text, and back; line breaks in the input are skipped.
std::string Rc4EncryptToBase64(const std::string& text);
std::string Rc4DecryptFromBase64(const std::string& base64);
std::string Rc4DecryptFromBase64(const char* base64);
std::string Rc4DecryptFromBase64With(const char* base64, const char* passphrase);
