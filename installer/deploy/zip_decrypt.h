// The zip format's traditional encryption, undone: the zip reader's own key schedule, run over
// whole blocks with the keys held in registers, where the reader keeps them in memory and pays
// for that on every byte.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZipKeys {
  unsigned long keys[3];
} ZipKeys;

// The keys of `password` at the start of an entry's data (its 12-byte encryption header first).
void ZipDecryptStart(ZipKeys* keys, const char* password);
// Decrypts `size` bytes of `data` in place, going on from where the keys stand.
void ZipDecrypt(ZipKeys* keys, unsigned char* data, size_t size);

#ifdef __cplusplus
}
#endif
