/*
 * Holds a CryptoAPI provider handle, acquired on demand, and runs DES-CBC on it in 8-byte pieces.
 * DesCrypt calls Acquire itself, so its callers need no set-up. DesEncryptToHex runs DesCrypt
 * twice, first to learn the size and then to fill a buffer, and turns the bytes into base64 and
 * that text into hex.
 */
#include "crypto/crypt_provider.h"

#include <cstring>
#include <memory>
#include <new>

#include "crypto/base64.h"
#include "crypto/crypt_handles.h"

namespace {

constexpr wchar_t kProviderName[] = L"Microsoft Base Cryptographic Provider v1.0";
constexpr wchar_t kContainer[] = L"XxNxhjyneux";

#pragma pack(push, 1)
// Packed so that the key bytes directly follow their size, as CryptImportKey reads them: 8 bytes
// of header, 4 of size, 64 of key.
struct DesKeyBlob {
  BLOBHEADER header;
  DWORD keySize;
  BYTE key[64];
};
#pragma pack(pop)
static_assert(sizeof(DesKeyBlob) == 76, "the DES key blob is 76 bytes");

}  // namespace

CCryptProvider::~CCryptProvider() {
  if (handle_) CryptReleaseContext(handle_, 0);
  handle_ = 0;
}

CCryptProvider& CCryptProvider::Instance() {
  static CCryptProvider instance;
  return instance;
}

int CCryptProvider::Acquire() {
  CZTCriticalSectionLock lock(lock_);
  if (handle_) return 1;
  const struct {
    const wchar_t* container;
    DWORD flags;
  } tries[] = {
      {kContainer, CRYPT_NEWKEYSET},
      {nullptr, 0},
      {nullptr, CRYPT_MACHINE_KEYSET},
      {nullptr, CRYPT_MACHINE_KEYSET | CRYPT_NEWKEYSET},
      {kContainer, 0},
  };
  // The first success wins. CRYPT_NEWKEYSET fails when the container already exists, so once the
  // named one has been made, a later entry has to serve.
  for (const auto& t : tries) {
    HCRYPTPROV h = 0;
    if (CryptAcquireContextW(&h, t.container, kProviderName, PROV_RSA_FULL, t.flags)) {
      handle_ = h;
      return 1;
    }
    if (h) CryptReleaseContext(h, 0);
  }
  return 0;
}

int AcquireCryptProvider() { return CCryptProvider::Instance().Acquire(); }

BOOL CCryptProvider::DesCrypt(const void* key, int keyLength, const void* data, int dataLength, void* output,
                              DWORD* size, int decrypt) {
  if (!size || (keyLength > 0 && !key) || (dataLength > 0 && !data)) return FALSE;
  if (!Acquire()) return FALSE;

  DesKeyBlob blob{};
  blob.header.bType = PLAINTEXTKEYBLOB;
  blob.header.bVersion = CUR_BLOB_VERSION;
  blob.header.reserved = 0;
  blob.header.aiKeyAlg = CALG_DES;
  blob.keySize = 8;
  // The blob starts out as zeros, which complete a short key: 5 key bytes are followed by 3 zeros.
  // Bytes past the eighth are copied but lie outside keySize.
  if (keyLength > 0) std::memcpy(blob.key, key, static_cast<size_t>(keyLength < 64 ? keyLength : 64));
  crypt::UniqueKey desKey;
  if (!CryptImportKey(handle_, reinterpret_cast<const BYTE*>(&blob), sizeof blob, 0, 0, desKey.put())) return FALSE;
  SecureZeroMemory(&blob, sizeof blob);
  DWORD mode = CRYPT_MODE_CBC;
  CryptSetKeyParam(desKey.get(), KP_MODE, reinterpret_cast<const BYTE*>(&mode), 0);

  const BYTE* in = static_cast<const BYTE*>(data);
  BYTE* out = static_cast<BYTE*>(output);
  const DWORD capacity = *size;
  DWORD produced = 0;
  BOOL result = TRUE;
  for (int offset = 0; offset < dataLength; offset += 8) {
    const int remaining = dataLength - offset;
    DWORD piece = static_cast<DWORD>(remaining < 8 ? remaining : 8);
    const BOOL final = remaining <= 8;
    // The key object carries the CBC chain from call to call until the final one. Completion makes
    // a full last piece grow from 8 bytes to 16, hence two blocks of room: 16 bytes of text go in
    // as 8 and 8 and come out as 8 + 16 = 24.
    BYTE work[16] = {};
    std::memcpy(work, in + offset, piece);
    result = decrypt ? CryptDecrypt(desKey.get(), 0, final, 0, work, &piece)
                     : CryptEncrypt(desKey.get(), 0, final, 0, work, &piece, sizeof work);
    if (!result) break;
    if (out) {
      // Tested before the copy, so a piece that does not fit is not written at all, and *size then
      // counts only the pieces stored before it.
      if (produced + piece > capacity) {
        result = FALSE;
        break;
      }
      std::memcpy(out + produced, work, piece);
    }
    produced += piece;
  }
  *size = produced;
  return result;
}

int CCryptProvider::DesEncryptToHex(std::string& out, const char* key, int, const char* text, int, int decrypt) {
  if (!key || !text) return 0;
  const int keyLength = static_cast<int>(std::strlen(key));
  const int textLength = static_cast<int>(std::strlen(text));
  DWORD size = 0;
  // With a null output the capacity of 0 is not tested and size only counts. It stays 0 for an
  // empty text or when no provider can be had, which ends the call below.
  DesCrypt(key, keyLength, text, textLength, nullptr, &size, 0);
  if (size == 0) return 0;
  std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]);
  if (!buffer) return 0;
  DesCrypt(key, keyLength, text, textLength, buffer.get(), &size, decrypt);
  // 20 bytes of text produce 24; without the last 8, 16 remain, which make 24 base64 characters
  // and 48 hex digits.
  const std::string base64 = size > 8 ? Base64EncodeBytes(buffer.get(), static_cast<int>(size - 8)) : std::string();
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : base64) {
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
  }
  return 0;
}
