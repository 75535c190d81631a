// RSAES-OAEP with SHA-256 (MGF1-SHA-256, empty label) over Crypto++. Key texts are the base64 of a
// DER X.509 SubjectPublicKeyInfo or PKCS #8 PrivateKeyInfo without PEM lines; line breaks anywhere
// in them are ignored. Failures write the library's text and a line end to the standard error stream.
#pragma once

#include <string>

// Base64 without line breaks of the ciphertext; empty on failure (bad key, plaintext too long).
std::string RsaOaepEncryptToBase64(const std::string& plaintext, const std::string& publicKeyBase64);
// The plaintext; empty when the ciphertext does not decrypt under the key.
std::string RsaOaepDecryptFromBase64(const std::string& ciphertextBase64, const std::string& privateKeyBase64);
