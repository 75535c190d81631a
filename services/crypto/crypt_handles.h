// Owners of CryptoAPI hash and key objects, destroyed on every way out of a scope.
#pragma once

#include <windows.h>
#include <wincrypt.h>

#include "win/unique_handle.h"

namespace crypt {

struct HashTraits {
  using handle_type = HCRYPTHASH;
  static HCRYPTHASH invalid() { return 0; }
  static void close(HCRYPTHASH h) { CryptDestroyHash(h); }
};

struct KeyTraits {
  using handle_type = HCRYPTKEY;
  static HCRYPTKEY invalid() { return 0; }
  static void close(HCRYPTKEY h) { CryptDestroyKey(h); }
};

using UniqueHash = win::UniqueResource<HashTraits>;
using UniqueKey = win::UniqueResource<KeyTraits>;

}  // namespace crypt
