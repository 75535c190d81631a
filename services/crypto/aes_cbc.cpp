/*
 * Runs AES-CBC through Crypto++ filter chains: a source pushes its whole input through a cipher
 * filter into a string sink. The encrypt and decrypt functions share no state; each checks the
 * IV's length, then builds its own cipher object from the caller's key and IV. Crypto++ exceptions
 * raised by the cipher end here: they are reported and become an empty result. Other exceptions,
 * such as a failed allocation, pass on to the caller.
 */
#include "crypto/aes_cbc.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>

#include <iostream>

#include "crypto/base64.h"

namespace {

using CryptoPP::byte;

const byte* Bytes(const std::string& s) { return reinterpret_cast<const byte*>(s.data()); }

// CBC reads a whole block of IV: a shorter one would be read past its end.
void CheckIv(const std::string& iv) {
  // Only the IV needs this check: the cipher takes it as a bare pointer, while the key goes in
  // with its length and the cipher itself throws on a length AES does not have.
  if (iv.size() < CryptoPP::AES::BLOCKSIZE) {
    throw CryptoPP::InvalidArgument("AES/CBC: IV of " + std::to_string(iv.size()) + " bytes, 16 needed");
  }
}

void Report(const CryptoPP::Exception& e) { std::cerr << e.what() << std::endl; }

}  // namespace

void RandomBlock16(std::string& out) {
  // The zeros are in place before the generator is built, so a pool that cannot seed itself still
  // leaves 16 bytes.
  out.assign(16, '\0');
  try {
    CryptoPP::AutoSeededRandomPool pool(false, 32);
    pool.GenerateBlock(reinterpret_cast<byte*>(out.data()), out.size());
  } catch (const CryptoPP::Exception& e) {
    Report(e);
  }
}

std::string RandomBlock16() {
  std::string out;
  RandomBlock16(out);
  return out;
}

std::string AesCbcEncryptToBase64(const std::string& plaintext, const std::string& key, const std::string& iv) {
  std::string ciphertext;
  try {
    CheckIv(iv);
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption aes(Bytes(key), key.size(), Bytes(iv));
    // The source owns the filter and the filter owns the sink, so nothing here is deleted by hand.
    // With true the source pumps everything and ends the message in its constructor: ciphertext is
    // complete after this statement. 15 bytes of text give 16 of ciphertext, 16 give 32.
    CryptoPP::StringSource(plaintext, true,
                           new CryptoPP::StreamTransformationFilter(aes, new CryptoPP::StringSink(ciphertext),
                                                                    CryptoPP::BlockPaddingSchemeDef::DEFAULT_PADDING));
  } catch (const CryptoPP::Exception& e) {
    Report(e);
    ciphertext.clear();
  }
  return Base64EncodeBytesEx(ciphertext.data(), static_cast<int>(ciphertext.size()), 0);
}

std::string AesCbcDecryptText(const std::string& ciphertext, const std::string& key, const std::string& iv,
                              bool isBase64) {
  const std::string raw = isBase64 ? Base64DecodeText(ciphertext) : ciphertext;
  std::string plaintext;
  try {
    CheckIv(iv);
    CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption aes(Bytes(key), key.size(), Bytes(iv));
    CryptoPP::StringSource(raw, true,
                           new CryptoPP::StreamTransformationFilter(aes, new CryptoPP::StringSink(plaintext),
                                                                    CryptoPP::BlockPaddingSchemeDef::DEFAULT_PADDING));
  } catch (const CryptoPP::Exception& e) {
    Report(e);
    // The completion is checked only at the last block, when earlier blocks may already be in the
    // sink; without the clear a wrong key would return garbage.
    plaintext.clear();
  }
  return plaintext;
}

std::vector<unsigned char> AesCbcDecryptBytes(const std::vector<unsigned char>& ciphertext, const std::string& key,
                                              const std::string& iv, bool pkcs7) {
  std::string plaintext;
  try {
    CheckIv(iv);
    CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption aes(Bytes(key), key.size(), Bytes(iv));
    CryptoPP::ArraySource(
        ciphertext.data(), ciphertext.size(), true,
        new CryptoPP::StreamTransformationFilter(
            aes, new CryptoPP::StringSink(plaintext),
            pkcs7 ? CryptoPP::BlockPaddingSchemeDef::DEFAULT_PADDING : CryptoPP::BlockPaddingSchemeDef::NO_PADDING));
  } catch (const CryptoPP::Exception& e) {
    Report(e);
    return {};
  }
  // Decrypted straight into the result, the completion block would stay behind its end.
  std::vector<unsigned char> result(ciphertext.size(), 0);
  // The plaintext is never longer than the ciphertext, so the copy fits: 20 bytes of text in 32 of
  // ciphertext leave 12 zeros at the end.
  std::copy(plaintext.begin(), plaintext.end(), result.begin());
  return result;
}
