// Owners of CryptoAPI hash and key objects: destroyed on every road out of a scope.
#pragma once

#include <windows.h>
#include <wincrypt.h>

class CryptHash {
 public:
  CryptHash() = default;
  ~CryptHash() { Reset(); }
  CryptHash(const CryptHash&) = delete;
  CryptHash& operator=(const CryptHash&) = delete;
  HCRYPTHASH get() const { return h_; }
  HCRYPTHASH* put() {
    Reset();
    return &h_;
  }
  // Destroys the object now; false when CryptDestroyHash fails.
  bool Reset() {
    bool ok = true;
    if (h_) ok = CryptDestroyHash(h_) != FALSE;
    h_ = 0;
    return ok;
  }

 private:
  HCRYPTHASH h_ = 0;
};

class CryptKey {
 public:
  CryptKey() = default;
  ~CryptKey() { Reset(); }
  CryptKey(const CryptKey&) = delete;
  CryptKey& operator=(const CryptKey&) = delete;
  HCRYPTKEY get() const { return h_; }
  HCRYPTKEY* put() {
    Reset();
    return &h_;
  }
  void Reset() {
    if (h_) CryptDestroyKey(h_);
    h_ = 0;
  }

 private:
  HCRYPTKEY h_ = 0;
};
