// The process-wide CryptoAPI provider ("Microsoft Base Cryptographic Provider v1.0") and the DES-CBC
// functions on it.
#pragma once

#include <windows.h>
#include <wincrypt.h>

#include <string>

#include "core/critical_section.h"

class CCryptProvider {
 public:
  CCryptProvider() = default;
  ~CCryptProvider();  // releases the provider
  CCryptProvider(const CCryptProvider&) = delete;
  CCryptProvider& operator=(const CCryptProvider&) = delete;

  // The instance the RC4 functions use; built on first use, released at process exit.
  static CCryptProvider& Instance();

  // Nonzero when a provider is held after the call. Tries the key container "XxNxhjyneux" (new,
  // then existing) and the default user and machine key sets; a failure is tried again next time.
  int Acquire();
  HCRYPTPROV Handle() const { return handle_; }
  // Serialises whole RC4 operations (key derivation and every piece of one run).
  CZTCriticalSection& Lock() { return lock_; }

  // DES-CBC with a zero IV and PKCS #5 completion of the last block. The key is a plain-text key
  // blob of the first 8 key bytes (a shorter key is completed with zero bytes). Data goes through in
  // pieces of 8 bytes. output may be null (then *size only counts); *size is the output capacity on
  // entry and the bytes produced on return. FALSE when the key cannot be imported, a piece fails or
  // the output would pass the capacity. Empty data gives TRUE and size 0.
  BOOL DesCrypt(const void* key, int keyLength, const void* data, int dataLength, void* output, DWORD* size,
                int decrypt);

  // Appends to out, as "%02X" per character (CR and LF included), the base64 text (with line
  // breaks) of DesCrypt of text under key, without the last 8 bytes produced. This is the text
  // form peers read: the extra block is never sent, so a trailing partial block of the text is
  // lost and a text shorter than 8 bytes appends nothing. The arguments after key and after text
  // are not read. Always 0.
  int DesEncryptToHex(std::string& out, const char* key, int unusedKeyArg, const char* text, int unusedTextArg,
                      int decrypt);

 private:
  HCRYPTPROV handle_ = 0;
  CZTCriticalSection lock_;
};

// Acquire() on the process-wide instance.
int AcquireCryptProvider();
