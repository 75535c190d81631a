// RC4 over CryptoAPI: known answers measured against an independent RC4, pieces, failures.
#include <gtest/gtest.h>

#include <build_settings.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "crypto/base64.h"
#include "crypto/crypt_provider.h"
#include "crypto/md5.h"
#include "crypto/rc4.h"
#include "hex.h"

namespace {

// The key the provider derives: 5 bytes of the pass phrase's MD5 followed by 11 zero salt bytes.
std::string ReferenceRc4(const std::string& passphrase, const std::string& data) {
  uint8_t md5[16];
  Md5Digest(passphrase.data(), passphrase.size(), md5);
  uint8_t key[16] = {};
  std::memcpy(key, md5, 5);
  uint8_t s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    // The key repeats every 16 bytes, so its 11 zero bytes take part in the mixing; repeating the
    // 5 digest bytes alone would give another key stream.
    j = (j + s[i] + key[i % 16]) & 255;
    std::swap(s[i], s[j]);
  }
  std::string out = data;
  // Both indexes run on over the whole text without a restart, which makes this the yardstick for
  // data enciphered in pieces.
  for (size_t n = 0, i = 0, j = 0; n < out.size(); ++n) {
    i = (i + 1) & 255;
    j = (j + s[i]) & 255;
    std::swap(s[i], s[j]);
    out[n] = static_cast<char>(out[n] ^ s[(s[i] + s[j]) & 255]);
  }
  return out;
}

// Repeatable test bytes; the shifted index changes the values from one run of 256 to the next, so
// a key stream or piece out of place shows up. Byte 8 is 24 ^ 1 = 25.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131) ^ (i >> 3));
  return s;
}

TEST(Rc4, KnownAnswersOfTheDefaultPassPhrase) {
  EXPECT_EQ("f4121a00208fc6207d7293", hex::Encode(Rc4EncryptDefault("hello world", 11)));
  EXPECT_EQ("9BIaACCPxiB9cpM=", Rc4EncryptToBase64("hello world"));
  // Zero bytes encipher to the bare key stream: its first byte 9c, combined with "h" (68), gives
  // the f4 that starts the answer above.
  EXPECT_EQ("9c77766c4fafb14f0f1ef7f875e67f11", hex::Encode(Rc4EncryptDefault(std::string(16, '\0').data(), 16)));
  EXPECT_EQ("", Rc4EncryptToBase64(""));
}

TEST(Rc4, InPlaceMatchesPlainRc4AcrossPieces) {
  // Lengths just below, at and above 1000, then one ending in a part piece and one in whole
  // pieces.
  for (size_t n : {1u, 999u, 1000u, 1001u, 2500u, 4000u}) {
    const std::string plain = Pattern(n);
    std::string data = plain;
    Rc4EncryptInPlace(data.data(), static_cast<int>(n), "secret", 6);
    EXPECT_EQ(ReferenceRc4("secret", plain), data) << n;  // one key stream over every piece
    Rc4DecryptInPlace(data.data(), static_cast<int>(n), "secret", 6);
    EXPECT_EQ(plain, data) << n;
  }
  std::string zeros(16, '\0');
  Rc4EncryptInPlace(zeros.data(), 16, "secret", 6);
  // A fixed answer, so that an error shared with ReferenceRc4 could not pass unnoticed.
  EXPECT_EQ("0fca62fa07da22aa087b127360d73b1a", hex::Encode(zeros));
}

TEST(Rc4, RoundTripsKeepZeroBytesAndLength) {
  // The length 6 is given because the literal holds zero bytes; without it the string would end
  // after "a".
  const std::string plain = std::string("a\0b\0\0c", 6) + Pattern(3000);
  const std::string enciphered = Rc4EncryptDefault(plain.data(), static_cast<int>(plain.size()));
  ASSERT_EQ(plain.size(), enciphered.size());
  EXPECT_NE(plain, enciphered);
  EXPECT_EQ(plain, Rc4DecryptWith(enciphered.data(), static_cast<int>(enciphered.size()),
                                  build_settings::kRc4DefaultPassphrase));
  // A wrong pass phrase is no error: other bytes of the same length.
  const std::string wrong = Rc4DecryptWith(enciphered.data(), static_cast<int>(enciphered.size()), "tPxVaRzQeN");
  EXPECT_EQ(plain.size(), wrong.size());
  EXPECT_NE(plain, wrong);
}

TEST(Rc4, Base64FormsWithAndWithoutLineBreaks) {
  const std::string text = "第一行\r\n" + std::string(200, 'x') + "\r\nlast";
  const std::string b64 = Rc4EncryptToBase64(text);
  // Without a line break here, the two decodings below would test the same input.
  ASSERT_NE(std::string::npos, b64.find("\r\n"));
  EXPECT_EQ(text, Rc4DecryptFromBase64(b64));
  std::string flat = b64;
  std::erase(flat, '\r');
  std::erase(flat, '\n');
  EXPECT_EQ(text, Rc4DecryptFromBase64(flat.c_str()));

  std::string own = text;
  Rc4EncryptInPlace(own.data(), static_cast<int>(own.size()), "own phrase", 10);
  const std::string ownB64 = Base64EncodeText(own);
  EXPECT_EQ(text, Rc4DecryptFromBase64With(ownB64.c_str(), "own phrase"));
  EXPECT_EQ("", Rc4DecryptFromBase64With(nullptr, "own phrase"));
}

TEST(Rc4, FailuresThrowInPlaceAndGiveEmptyCopies) {
  std::string data = "abc";
  try {
    Rc4DecryptInPlace(data.data(), 3, nullptr, 0);  // no pass phrase: no key
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    // Compares just the 11 characters of the prefix, leaving the code after it free to differ.
    EXPECT_EQ(0, std::strncmp("Error Code:", e.what(), 11)) << e.what();
  }
  // A failed call must leave the caller's buffer as it was, because the work is done in place.
  EXPECT_EQ("abc", data);
  // The copying forms report failure as an empty string instead of throwing, both for a missing
  // pass phrase and for a negative length.
  EXPECT_EQ("", Rc4DecryptWith("abc", 3, nullptr));
  EXPECT_EQ("", Rc4EncryptDefault("abc", -1));
  EXPECT_EQ("", Rc4DecryptWith("abc", -1, "p"));
  std::string untouched = "xyz";
  Rc4EncryptInPlace(untouched.data(), 0, "p", 1);
  EXPECT_EQ("xyz", untouched);
  EXPECT_NE(0, AcquireCryptProvider());
  EXPECT_NE(0, AcquireCryptProvider());  // held: answered at once
}

}  // namespace
