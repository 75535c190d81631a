// DES-CBC over CryptoAPI and its hex-of-base64 text form (the layout peers read).
#include <gtest/gtest.h>

#include <windows.h>

#include "crypto/crypt_provider.h"
#include "hex.h"

namespace {

// Runs one DesCrypt call on the shared provider. The size argument goes in as the room in the
// buffer and comes back as the bytes written, so 8 bytes of data offer 24 and the result is cut to
// 16. Sixteen spare bytes leave room for the completion, which adds at most one 8-byte block.
std::string Crypt(const std::string& key, const std::string& data, int decrypt, BOOL* ok = nullptr) {
  DWORD size = static_cast<DWORD>(data.size() + 16);
  std::string out(size, '\0');
  BOOL r = CCryptProvider::Instance().DesCrypt(key.data(), static_cast<int>(key.size()), data.data(),
                                               static_cast<int>(data.size()), out.data(), &size, decrypt);
  if (ok) *ok = r;
  out.resize(size);
  return out;
}

TEST(Des, FipsVectorAndPkcs5Completion) {
  const std::string key = hex::Decode("0123456789abcdef");
  BOOL ok = FALSE;
  // Eight bytes fill a block exactly, so the completion adds a whole second one: 16 bytes, or 32
  // hex digits.
  const std::string c = Crypt(key, "Now is t", 0, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ("3fa40e8a984d48151efa4a588149de70", hex::Encode(c));
  EXPECT_EQ("Now is t", Crypt(key, c, 1, &ok));
  EXPECT_TRUE(ok);
}

TEST(Des, KeysAreEightBytesZeroCompleted) {
  EXPECT_EQ("96de603eaed6256fe1cb02c04697cb34", hex::Encode(Crypt("12345678", "ABCDEFGH", 0)));
  EXPECT_EQ("96de603eaed6256fe1cb02c04697cb34", hex::Encode(Crypt("12345678ignored", "ABCDEFGH", 0)));
  EXPECT_EQ("646753b6588f713c4b40400d66e55d5b", hex::Encode(Crypt("1234567", "ABCDEFGH", 0)));
  // The explicit length keeps the zero byte in the key; both sides must then use the same eight
  // key bytes.
  EXPECT_EQ(hex::Encode(Crypt(std::string("1234567\0", 8), "ABCDEFGH", 0)), hex::Encode(Crypt("1234567", "ABCDEFGH", 0)));
}

TEST(Des, SizingCapacityAndEmptyData) {
  CCryptProvider& p = CCryptProvider::Instance();
  DWORD size = 0;
  // A null output buffer asks for the size needed: 19 bytes round up to three blocks, 24.
  EXPECT_TRUE(p.DesCrypt("12345678", 8, "0123456789abcdefXYZ", 19, nullptr, &size, 0));
  EXPECT_EQ(24u, size);
  char out[16];
  size = sizeof out;
  EXPECT_FALSE(p.DesCrypt("12345678", 8, "0123456789abcdefXYZ", 19, out, &size, 0));
  EXPECT_EQ(16u, size);  // what fitted
  size = 99;
  // Empty data succeeds with no output, not even a block of completion.
  EXPECT_TRUE(p.DesCrypt("12345678", 8, "", 0, out, &size, 0));
  EXPECT_EQ(0u, size);
  size = 16;
  BOOL damaged = p.DesCrypt("12345678", 8, "not a ciphertext", 16, out, &size, 1);
  EXPECT_FALSE(damaged);  // bad completion of the last block
}

// "ABCDEFGH" enciphers to two blocks, and the text keeps the first: 8 bytes become 12 base64
// characters, then 24 upper-case hex digits, so "l" starts it as 6C.
TEST(Des, HexTextDropsTheLastBlockAndAppends) {
  struct Case {
    const char* key;
    const char* text;
    const char* appended;
  } cases[] = {
      {"12345678", "ABCDEFGH", "6C743567507137574A57383D"},     // base64 "lt5gPq7WJW8="
      {"12345678", "ABCDEFGHIJ", "6C743567507137574A57383D"},   // the partial block is lost
      {"1234567", "ABCDEFGH", "5A476454746C69506354773D"},
      {"12345678", "ABCDEFG", ""},                              // shorter than a block: nothing
      {"12345678", "", ""},
  };
  for (const Case& c : cases) {
    // Text already in the output must survive, since the call appends.
    std::string out = "kept:";
    EXPECT_EQ(0, CCryptProvider::Instance().DesEncryptToHex(out, c.key, 0, c.text, 0, 0));
    EXPECT_EQ(std::string("kept:") + c.appended, out) << c.key << " / " << c.text;
  }
}

TEST(Des, AnyInstanceWorksWithoutAnEarlierRc4Call) {
  CCryptProvider own;  // never used by the RC4 functions
  std::string out;
  own.DesEncryptToHex(out, "12345678", 0, "ABCDEFGH", 0, 0);
  EXPECT_EQ("6C743567507137574A57383D", out);
}

}  // namespace
