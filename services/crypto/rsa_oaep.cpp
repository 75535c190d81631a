/*
 * Encrypts and decrypts strings with RSA-OAEP, loading the key from its base64 text on each call.
 * Both directions turn the key text into DER bytes in a queue, load the key from it, then pump the
 * input through a cipher filter into a string. A Crypto++ exception empties that string, so
 * callers see the failure as an empty result.
 */
#include "crypto/rsa_oaep.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/osrng.h>
#include <cryptopp/queue.h>
#include <cryptopp/rsa.h>
#include <cryptopp/sha.h>

#include <algorithm>
#include <iostream>

#include "crypto/base64.h"

namespace {

using Scheme = CryptoPP::RSAES<CryptoPP::OAEP<CryptoPP::SHA256>>;

// The DER bytes of a key text, in a queue ready for the key's Load.
CryptoPP::ByteQueue KeyQueue(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  std::string der;
  // The true argument pumps the whole text inside the constructor, so der is complete after this
  // statement. The source owns and deletes the decoder and the sink.
  CryptoPP::StringSource(text, true, new CryptoPP::Base64Decoder(new CryptoPP::StringSink(der)));
  CryptoPP::ByteQueue queue;
  queue.Put(reinterpret_cast<const CryptoPP::byte*>(der.data()), der.size());
  queue.MessageEnd();
  return queue;
}

}  // namespace

std::string RsaOaepEncryptToBase64(const std::string& plaintext, const std::string& publicKeyBase64) {
  std::string ciphertext;
  try {
    CryptoPP::ByteQueue queue = KeyQueue(publicKeyBase64);
    CryptoPP::RSA::PublicKey key;
    key.Load(queue);
    CryptoPP::AutoSeededRandomPool rng(false, 32);
    Scheme::Encryptor encryptor(key);
    // OAEP with SHA-256 takes 66 bytes of the key size: a 2048-bit key holds at most 256 - 66 =
    // 190 plaintext bytes, and more throws.
    CryptoPP::StringSource(plaintext, true,
                           new CryptoPP::PK_EncryptorFilter(rng, encryptor, new CryptoPP::StringSink(ciphertext)));
  } catch (const CryptoPP::Exception& e) {
    std::cerr << e.what() << std::endl;
    ciphertext.clear();
  }
  return Base64EncodeBytesEx(ciphertext.data(), static_cast<int>(ciphertext.size()), kBase64NoCrLf);
}

std::string RsaOaepDecryptFromBase64(const std::string& ciphertextBase64, const std::string& privateKeyBase64) {
  const std::string ciphertext = Base64DecodeText(ciphertextBase64);
  std::string plaintext;
  try {
    CryptoPP::ByteQueue queue = KeyQueue(privateKeyBase64);
    CryptoPP::RSA::PrivateKey key;
    key.Load(queue);
    CryptoPP::AutoSeededRandomPool rng(false, 32);
    Scheme::Decryptor decryptor(key);
    CryptoPP::StringSource(ciphertext, true,
                           new CryptoPP::PK_DecryptorFilter(rng, decryptor, new CryptoPP::StringSink(plaintext)));
  } catch (const CryptoPP::Exception& e) {
    std::cerr << e.what() << std::endl;
    plaintext.clear();
  }
  return plaintext;
}
