// A payload sealed for a server that holds an RSA private key: the payload under a fresh AES key
// and IV, and those two, as a small JSON text, under the server's public key.
#pragma once

#include <string>

struct SealedEnvelope {
  std::string key;               // the 16 raw bytes of the AES key (secret: never log or store)
  std::string iv;                // the 16 raw bytes of the IV
  std::string encryptedPayload;  // AesCbcEncryptToBase64 of the payload
  std::string publicKeyMd5;      // Md5HexOfString of the public key text exactly as given
  std::string sealedParams;      // RsaOaepEncryptToBase64 of {"iv":"<hex>","key":"<hex>"}
};

// Two lower-case hex digits per byte ("\x00\x0F\xAB" -> "000fab").
std::string BytesToHex(const std::string& bytes);

// Fills envelope. False, with every field cleared, when a step failed (no random key could be made,
// the payload or the parameters could not be encrypted): a half-made envelope is never handed on.
bool SealWithPublicKey(const std::string& payload, const std::string& publicKeyBase64, SealedEnvelope& envelope);
