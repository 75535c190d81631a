// AES-CBC and RSA-OAEP envelopes: NIST vector, round trips, clean failures, the sealed envelope.
#include <gtest/gtest.h>

#include <cryptopp/base64.h>
#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>
#include <json/json.h>

#include "crypto/aes_cbc.h"
#include "crypto/base64.h"
#include "crypto/md5.h"
#include "crypto/rsa_oaep.h"
#include "crypto/sealed_envelope.h"
#include "hex.h"

namespace {

// One AES-128 key, one IV and a single 16-byte plaintext block, so padding adds exactly one more
// block.
const std::string kNistKey = hex::Decode("2b7e151628aed2a6abf7158809cf4f3c");
const std::string kNistIv = hex::Decode("000102030405060708090a0b0c0d0e0f");
const std::string kNistPlain = hex::Decode("6bc1bee22e409f96e93d7e117393172a");

std::vector<unsigned char> Vec(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

// A test key pair, made once: base64 of DER (Crypto++'s encoder breaks lines with LF).
struct KeyPair {
  std::string publicKey, privateKey;
};

// The function-local static generates the 2048-bit pair on the first call, and later tests reuse
// it, since key generation is slow.
const KeyPair& TestKeys() {
  static const KeyPair keys = [] {
    CryptoPP::AutoSeededRandomPool rng;
    CryptoPP::InvertibleRSAFunction params;
    params.GenerateRandomWithKeySize(rng, 2048);
    KeyPair k;
    // The encoder owns the sink passed to it, while the sink only refers to k.publicKey, so k has
    // to outlive the encoder.
    CryptoPP::Base64Encoder pub(new CryptoPP::StringSink(k.publicKey));
    CryptoPP::RSA::PublicKey(params).Save(pub);
    // Flushes the bytes the encoder still holds back; without it the end of the key text would be
    // missing.
    pub.MessageEnd();
    CryptoPP::Base64Encoder priv(new CryptoPP::StringSink(k.privateKey));
    CryptoPP::RSA::PrivateKey(params).Save(priv);
    priv.MessageEnd();
    return k;
  }();
  return keys;
}

// Puts a CR before each LF. The input must have bare LFs, as TestKeys makes them; a text with CR
// LF would get a second CR.
std::string WithCrLf(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string Flat(std::string text) {
  std::erase(text, '\n');
  std::erase(text, '\r');
  return text;
}

TEST(AesCbc, NistVectorWithPkcs7Completion) {
  const std::string b64 = AesCbcEncryptToBase64(kNistPlain, kNistKey, kNistIv);
  // The 16-byte plaintext gains a full block of padding: 32 bytes of ciphertext, hence 44 Base64
  // characters.
  EXPECT_EQ("dkmrrIEZskbO6Y6bEukZfYlk4LFJwQt7aC5uOarrcxw=", b64);
  EXPECT_EQ(kNistPlain, AesCbcDecryptText(b64, kNistKey, kNistIv, true));
  // In the text form the last argument says whether the input is Base64 (true) or raw ciphertext
  // (false); padding is removed either way.
  EXPECT_EQ(kNistPlain, AesCbcDecryptText(Base64DecodeText(b64), kNistKey, kNistIv, false));

  // In the byte form the input is raw both times, and the last argument chooses padding instead.
  // With true the result keeps the ciphertext's length: 32 bytes, of which the 16 that held
  // padding come back as zeros.
  const auto bytes = AesCbcDecryptBytes(Vec(Base64DecodeText(b64)), kNistKey, kNistIv, true);
  ASSERT_EQ(32u, bytes.size());
  EXPECT_EQ(Vec(kNistPlain), std::vector<unsigned char>(bytes.begin(), bytes.begin() + 16));
  EXPECT_EQ(std::vector<unsigned char>(16, 0), std::vector<unsigned char>(bytes.begin() + 16, bytes.end()));
  // This is the first ciphertext block alone. It ends in no padding, so it can only be decrypted
  // with the flag false, and all 16 bytes are data.
  const auto raw = AesCbcDecryptBytes(Vec(hex::Decode("7649abac8119b246cee98e9b12e9197d")), kNistKey, kNistIv, false);
  EXPECT_EQ(Vec(kNistPlain), raw);
}

TEST(AesCbc, RoundTripsForEveryKeySizeAndLongTexts) {
  const std::string iv = RandomBlock16();
  // The explicit length is needed because a constructor taking only the pointer would stop at the
  // leading zero byte.
  const std::string tail("\0end中文", sizeof "\0end中文" - 1);  // a zero byte inside the text
  const std::string text = std::string(5000, 'x') + tail;
  // One zero byte, three letters and two characters of three bytes each: this holds only if the
  // literal is compiled as UTF-8.
  ASSERT_EQ(5000u + 1 + 3 + 6, text.size());
  for (size_t keySize : {16u, 24u, 32u}) {
    // Two hex digits make one byte, so 32, 48 or 64 digits give keys of 16, 24 and 32 bytes, each
    // byte 0xAA.
    const std::string key = hex::Decode(std::string(keySize * 2, 'a'));
    const std::string b64 = AesCbcEncryptToBase64(text, key, iv);
    EXPECT_NE(std::string::npos, b64.find("\r\n"));  // 76-character lines
    EXPECT_EQ(text, AesCbcDecryptText(b64, key, iv, true)) << keySize;
  }
  EXPECT_EQ(44u, AesCbcEncryptToBase64(std::string(16, 'p'), kNistKey, kNistIv).size());  // 32 bytes
}

TEST(AesCbc, BadKeysIvsAndCiphertextsFailCleanly) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ("", AesCbcEncryptToBase64("payload", "0123456789", kNistIv));  // 10-byte key
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Counting line feeds checks that the failure is reported in exactly one line.
  EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;

  const std::string b64 = AesCbcEncryptToBase64(std::string(100, 'z'), kNistKey, kNistIv);
  std::string wrongKey = kNistKey;
  // One flipped key bit turns the last decrypted block into noise, whose padding is then rejected.
  // Noise could end in valid padding by chance, but key, IV and text are all fixed, so the outcome
  // is the same on every run.
  wrongKey[0] ^= 1;
  std::string damaged = Base64DecodeText(b64);
  // Changing the last ciphertext byte garbles the whole last block, which is the one that carries
  // the padding.
  damaged[damaged.size() - 1] ^= 0x55;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ("", AesCbcEncryptToBase64("payload", kNistKey, "short iv"));  // would be read past its end
  EXPECT_EQ("", AesCbcDecryptText(b64, kNistKey, "short iv", true));
  EXPECT_EQ("", AesCbcDecryptText(b64, wrongKey, kNistIv, true));
  EXPECT_EQ("", AesCbcDecryptText(damaged, kNistKey, kNistIv, false));
  // 40 bytes are two and a half blocks, so the length alone rules the ciphertext out.
  EXPECT_EQ("", AesCbcDecryptText(Base64DecodeText(b64).substr(0, 40), kNistKey, kNistIv, false));
  EXPECT_TRUE(AesCbcDecryptBytes(Vec(damaged), kNistKey, kNistIv, true).empty());
  // 15 bytes are no whole block, which fails even with padding switched off.
  EXPECT_TRUE(AesCbcDecryptBytes(Vec("15 bytes only.."), kNistKey, kNistIv, false).empty());
  ::testing::internal::GetCapturedStderr();
}

TEST(RsaOaep, RoundTripWithKeyTextsWithOrWithoutLineBreaks) {
  const KeyPair& k = TestKeys();
  // 18 counts the zero byte in the middle: 7 bytes before it and 10 after.
  const std::string secret = std::string("params \0 with zero", 18);
  const std::string sealed = RsaOaepEncryptToBase64(secret, k.publicKey);
  // Unlike the AES text, the RSA result is a single line: 256 bytes give 86 groups of four
  // characters, 344 in all.
  EXPECT_EQ(std::string::npos, sealed.find_first_of("\r\n"));
  EXPECT_EQ(344u, sealed.size());  // 256 bytes
  EXPECT_EQ(secret, RsaOaepDecryptFromBase64(sealed, k.privateKey));
  // The same private key with CR LF, and then without line breaks, has to open the same
  // ciphertext, so line breaks in a key text carry no meaning.
  EXPECT_EQ(secret, RsaOaepDecryptFromBase64(sealed, WithCrLf(k.privateKey)));
  EXPECT_EQ(secret, RsaOaepDecryptFromBase64(sealed, Flat(k.privateKey)));
  EXPECT_EQ(secret, RsaOaepDecryptFromBase64(RsaOaepEncryptToBase64(secret, WithCrLf(k.publicKey)), k.privateKey));
  EXPECT_NE(sealed, RsaOaepEncryptToBase64(secret, k.publicKey));  // randomised
}

TEST(RsaOaep, FailuresGiveEmptyResults) {
  const KeyPair& k = TestKeys();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ("", RsaOaepEncryptToBase64("x", "bm90IGEga2V5"));
  // 300 bytes exceed even the 256-byte modulus, before OAEP takes its own share.
  EXPECT_EQ("", RsaOaepEncryptToBase64(std::string(300, 'x'), k.publicKey));  // longer than the key allows
  // The ciphertext is decoded, altered and encoded again, so the Base64 stays well formed and it
  // is the OAEP check that has to reject the changed bit.
  std::string sealed = Base64DecodeText(RsaOaepEncryptToBase64("x", k.publicKey));
  sealed[10] ^= 1;
  EXPECT_EQ("", RsaOaepDecryptFromBase64(Base64EncodeText(sealed), k.privateKey));
  // The public key's text is offered where a private key belongs, and yields an empty result too.
  EXPECT_EQ("", RsaOaepDecryptFromBase64(RsaOaepEncryptToBase64("x", k.publicKey), k.publicKey));
  ::testing::internal::GetCapturedStderr();
}

TEST(SealedEnvelope, ThePrivateKeyHolderOpensIt) {
  const KeyPair& k = TestKeys();
  const std::string payload = "{\"event\":\"数据\",\"n\":1}" + std::string(300, '.');
  SealedEnvelope e;
  ASSERT_TRUE(SealWithPublicKey(payload, k.publicKey, e));
  EXPECT_EQ(16u, e.key.size());
  EXPECT_EQ(16u, e.iv.size());
  EXPECT_EQ(Md5HexOfString(k.publicKey), e.publicKeyMd5);

  // From here the test plays the receiver, who has only the private key, the sealed parameters and
  // the encrypted payload.
  const std::string params = RsaOaepDecryptFromBase64(e.sealedParams, k.privateKey);
  // 7 characters up to the iv, 32 hex digits, 9 characters between, 32 digits and 2 to close: 82.
  ASSERT_EQ(82u, params.size());
  // The text is compared byte for byte, so the order (iv before key), the lack of spaces and the
  // lower-case digits are all fixed.
  EXPECT_EQ("{\"iv\":\"" + BytesToHex(e.iv) + "\",\"key\":\"" + BytesToHex(e.key) + "\"}", params);
  Json::Value v;
  std::istringstream in(params);
  ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &v, nullptr));
  // The hex digits are turned back into 16 raw bytes each, because the AES functions take the key
  // and IV as bytes.
  const std::string key = hex::Decode(v["key"].asString()), iv = hex::Decode(v["iv"].asString());
  EXPECT_EQ(payload, AesCbcDecryptText(e.encryptedPayload, key, iv, true));

  SealedEnvelope again;
  ASSERT_TRUE(SealWithPublicKey(payload, WithCrLf(k.publicKey), again));
  EXPECT_NE(e.publicKeyMd5, again.publicKeyMd5);  // the key text exactly as given
  // Each sealing draws a new AES key, even for the same payload.
  EXPECT_NE(e.key, again.key);
}

TEST(SealedEnvelope, AFailedStepGivesFalseAndNoKeyMaterial) {
  SealedEnvelope e;
  // A leftover value shows that a failed call clears the envelope and does not merely leave it
  // untouched.
  e.key = "stale";
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(SealWithPublicKey("payload", "bm90IGEga2V5", e));
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(e.key.empty());
  EXPECT_TRUE(e.iv.empty());
  EXPECT_TRUE(e.encryptedPayload.empty());
  EXPECT_TRUE(e.sealedParams.empty());
}

TEST(BytesToHex, TwoLowerCaseDigitsPerByte) {
  // The length is given because the first byte is zero and would otherwise end the string.
  EXPECT_EQ("000fab", BytesToHex(std::string("\x00\x0F\xAB", 3)));
  EXPECT_EQ("", BytesToHex(""));
  // A random block could be all zeros, but only with a chance of 1 in 2^128.
  EXPECT_NE(std::string(16, '\0'), RandomBlock16());
}

}  // namespace
