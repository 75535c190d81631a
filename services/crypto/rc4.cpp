/*
 * Enciphers and deciphers bytes with RC4 on the process-wide CryptoAPI provider, under a key
 * derived from the MD5 hash of a pass phrase. The in-place functions do the work: they acquire the
 * provider, take its lock, derive a fresh key and go through the data in pieces, throwing
 * std::runtime_error on failure. The string functions run them on a copy and turn exceptions into
 * an empty string. The base64 functions encode after enciphering and decode before deciphering.
 */
#include "crypto/rc4.h"

#include <build_settings.h>

#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "crypto/base64.h"
#include "crypto/crypt_handles.h"
#include "crypto/crypt_provider.h"

namespace {

// RC4 is a stream cipher and the key object keeps its position, so the piece size does not change
// the result: 2500 bytes go as 1000, 1000 and a final 500.
constexpr int kPiece = 1000;

// The default pass phrase is a secret of the build: it is hashed, never written anywhere.
constexpr int kDefaultPassphraseLength = static_cast<int>(sizeof(build_settings::kRc4DefaultPassphrase) - 1);

void Derive(CCryptProvider& provider, const char* passphrase, int length, crypt::UniqueKey& key) {
  crypt::UniqueHash hash;
  if (!CryptCreateHash(provider.Handle(), CALG_MD5, 0, 0, hash.put())) throw std::runtime_error("CryptCreateHash error");
  if (!CryptHashData(hash.get(), reinterpret_cast<const BYTE*>(passphrase), static_cast<DWORD>(length), 0)) {
    throw std::runtime_error("CryptHashData error");
  }
  if (!CryptDeriveKey(provider.Handle(), CALG_RC4, hash.get(), 0, key.put())) throw std::runtime_error("CryptDeriveKey error");
  // The derived key no longer needs the hash. Releasing it from its owner first makes sure it is
  // destroyed once, and the direct call lets a failure be reported.
  if (!CryptDestroyHash(hash.release())) throw std::runtime_error("CryptDestroyHash error");
}

CCryptProvider& Provider() {
  CCryptProvider& provider = CCryptProvider::Instance();
  if (!provider.Acquire()) throw std::runtime_error("CryptAcquireContext error");
  return provider;
}

// To be called right after the failing call, before another API call can overwrite the thread's
// last error.
[[noreturn]] void PieceFailed() {
  throw std::runtime_error("Error Code:" + std::to_string(static_cast<long>(GetLastError())));
}

// A copy of length bytes; null when it cannot be had (no exception) or the length is negative.
std::unique_ptr<char[]> CopyOf(const void* data, int length) {
  if (length < 0 || (length > 0 && !data)) return nullptr;
  // The extra byte holds a terminator, and a length of 0 still gives a non-null copy, which
  // callers tell apart from failure.
  std::unique_ptr<char[]> copy(new (std::nothrow) char[static_cast<size_t>(length) + 1]);
  if (copy) {
    if (length > 0) std::memcpy(copy.get(), data, static_cast<size_t>(length));
    copy[static_cast<size_t>(length)] = '\0';
  }
  return copy;
}

}  // namespace

void Rc4EncryptInPlace(void* data, int length, const char* passphrase, int passphraseLength) {
  // Empty data succeeds without a provider or a key.
  if (length <= 0) return;
  CCryptProvider& provider = Provider();
  CZTCriticalSectionLock lock(provider.Lock());
  crypt::UniqueKey key;
  Derive(provider, passphrase, passphraseLength, key);
  BYTE* p = static_cast<BYTE*>(data);
  for (int offset = 0; offset < length; offset += kPiece) {
    const int remaining = length - offset;
    DWORD piece = static_cast<DWORD>(remaining < kPiece ? remaining : kPiece);
    // The output is as long as the input, so piece serves as both data length and buffer size.
    // Exactly 1000 bytes make one piece that is already final.
    if (!CryptEncrypt(key.get(), 0, remaining <= kPiece, 0, p + offset, &piece, piece)) PieceFailed();
  }
}

void Rc4DecryptInPlace(void* data, int length, const char* passphrase, int passphraseLength) {
  if (length <= 0) return;
  CCryptProvider& provider = Provider();
  CZTCriticalSectionLock lock(provider.Lock());
  crypt::UniqueKey key;
  if (passphrase) Derive(provider, passphrase, passphraseLength, key);
  BYTE* p = static_cast<BYTE*>(data);
  for (int offset = 0; offset < length;) {
    const int remaining = length - offset;
    DWORD piece = static_cast<DWORD>(remaining < kPiece ? remaining : kPiece);
    if (!CryptDecrypt(key.get(), 0, remaining <= kPiece, 0, p + offset, &piece)) PieceFailed();
    // The loop advances by the length CryptDecrypt hands back; a length of 0 would repeat the same
    // piece forever.
    if (piece == 0) break;
    offset += static_cast<int>(piece);
  }
}

std::string Rc4EncryptDefault(const void* data, int length) {
  try {
    // The cipher overwrites its input, so it works on a copy and the caller's data stays
    // unchanged, also when a later piece fails.
    std::unique_ptr<char[]> copy = CopyOf(data, length);
    if (!copy) return {};
    Rc4EncryptInPlace(copy.get(), length, build_settings::kRc4DefaultPassphrase, kDefaultPassphraseLength);
    return std::string(copy.get(), static_cast<size_t>(length));
  } catch (...) {
    return {};
  }
}

std::string Rc4DecryptWith(const void* data, int length, const char* passphrase) {
  try {
    std::unique_ptr<char[]> copy = CopyOf(data, length);
    if (!copy) return {};
    // Measured up to the first NUL, while Rc4EncryptDefault takes the size of the array less one.
    // For the default pass phrase both give the same key only as long as it has no NUL inside.
    Rc4DecryptInPlace(copy.get(), length, passphrase, passphrase ? static_cast<int>(std::strlen(passphrase)) : 0);
    return std::string(copy.get(), static_cast<size_t>(length));
  } catch (...) {
    return {};
  }
}

std::string Rc4EncryptToBase64(const std::string& text) {
  if (text.size() > static_cast<size_t>(INT_MAX)) return {};
  const std::string enciphered = Rc4EncryptDefault(text.data(), static_cast<int>(text.size()));
  // A failed encryption arrives here as an empty string and gives an empty text.
  return Base64EncodeBytes(enciphered.data(), static_cast<int>(enciphered.size()));
}

std::string Rc4DecryptFromBase64With(const char* base64, const char* passphrase) {
  if (!base64) return {};
  // Characters outside the alphabet are skipped without an error, so damaged text shows up only as
  // different or fewer bytes.
  const std::string bytes = Base64DecodeText(base64);
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return {};
  return Rc4DecryptWith(bytes.data(), static_cast<int>(bytes.size()), passphrase);
}

std::string Rc4DecryptFromBase64(const char* base64) {
  return Rc4DecryptFromBase64With(base64, build_settings::kRc4DefaultPassphrase);
}

// Passing c_str() loses nothing, since decoding stops at the first NUL anyway.
std::string Rc4DecryptFromBase64(const std::string& base64) { return Rc4DecryptFromBase64(base64.c_str()); }
