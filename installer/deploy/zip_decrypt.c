/*
 * Wraps minizip's key setup and byte decoding so that an entry can be decrypted in consecutive
 * blocks.
 */
#include "deploy/zip_decrypt.h"

#include <zlib.h>
#include <minizip/crypt.h>

void ZipDecryptStart(ZipKeys* keys, const char* password) {
  unsigned long k[3];
  init_keys(password, k, get_crc_table());
  keys->keys[0] = k[0];
  keys->keys[1] = k[1];
  keys->keys[2] = k[2];
}

void ZipDecrypt(ZipKeys* keys, unsigned char* data, size_t size) {
  const z_crc_t* table = get_crc_table();
  unsigned long k[3] = {keys->keys[0], keys->keys[1], keys->keys[2]};
  for (size_t i = 0; i < size; ++i) {
    /* An int variable because zdecode is a macro that assigns to it; each decrypted byte also
       advances the keys, so order matters. */
    int c = data[i];
    data[i] = (unsigned char)zdecode(k, table, c);
  }
  keys->keys[0] = k[0];
  keys->keys[1] = k[1];
  keys->keys[2] = k[2];
}
