// Base64 in ATL's layout: RFC 4648 vectors, line layout, flags, lenient decoding.
#include <gtest/gtest.h>

#include <random>

#include "crypto/base64.h"

namespace {

// Repeatable test data: 11, 48, 85 and so on, modulo 256. As 37 is odd, 256 bytes in a row take
// every value once.
std::string Bytes(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 37 + 11);
  return s;
}

TEST(Base64, Rfc4648Vectors) {
  // The lengths cover all three remainders: one byte left over ends in two pad characters, two
  // bytes in one, and a multiple of three in none.
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, text] : vectors) {
    EXPECT_EQ(text, Base64EncodeText(plain));
    EXPECT_EQ(plain, Base64DecodeText(text));
  }
}

// A line of 76 characters holds 57 bytes, and CR LF follows each full 57 bytes, even at the end.
// So 57 bytes end in CR LF, while 56 bytes also fill 76 characters, with padding, but get no
// break.
TEST(Base64, AtlLineLayout) {
  struct Case {
    size_t n;
    std::vector<size_t> lines;  // lengths of the lines between CR LF
    bool trailingCrLf;
  } cases[] = {
      {1, {4}, false},       {56, {76}, false},   {57, {76}, true},     {58, {76, 4}, false},
      {59, {76, 4}, false},  {60, {76, 4}, false}, {114, {76, 76}, true}, {115, {76, 76, 4}, false},
      {171, {76, 76, 76}, true},
  };
  for (const Case& c : cases) {
    const std::string text = Base64EncodeText(Bytes(c.n));
    std::string expected;
    size_t at = 0;
    // The expected text is put together from slices of the result, so this comparison checks where
    // the breaks stand and the total length; the decoding below checks the characters.
    for (size_t i = 0; i < c.lines.size(); ++i) {
      if (i) expected += "\r\n";
      expected += text.substr(at, c.lines[i]);
      // The 2 skips the CR LF after the line.
      at += c.lines[i] + 2;
    }
    if (c.trailingCrLf) expected += "\r\n";
    EXPECT_EQ(expected, text) << c.n << " bytes";
    EXPECT_EQ(Bytes(c.n), Base64DecodeText(text)) << c.n << " bytes";
  }
  const std::string t58 = Base64EncodeText(Bytes(58));
  // 76 characters, CR LF, and one group of four for the 58th byte, which ends in two pad
  // characters.
  EXPECT_EQ(82u, t58.size());
  EXPECT_EQ("==", t58.substr(80));
}

TEST(Base64, FlagsAndBadLengths) {
  const std::string data = Bytes(200);
  const std::string oneLine = Base64EncodeBytesEx(data.data(), 200, kBase64NoCrLf);
  EXPECT_EQ(std::string::npos, oneLine.find_first_of("\r\n"));
  // 200 bytes make 67 groups of four, the last one padded.
  EXPECT_EQ(268u, oneLine.size());
  EXPECT_EQ("Zg", Base64EncodeBytesEx("f", 1, kBase64NoPad));
  EXPECT_EQ("Zm8", Base64EncodeBytesEx("fo", 2, kBase64NoPad | kBase64NoCrLf));
  // A negative length gives an empty text, as does a null pointer with length 0.
  EXPECT_EQ("", Base64EncodeBytes("x", -1));
  EXPECT_EQ("", Base64EncodeBytesEx("x", -5, 0));
  EXPECT_EQ("", Base64EncodeBytes(nullptr, 0));
}

TEST(Base64, DecoderSkipsForeignCharactersStopsAtNulAndKeepsWholeBytes) {
  EXPECT_EQ("foobar", Base64DecodeText("Zm9v\r\nYmFy"));
  EXPECT_EQ("foobar", Base64DecodeText(" Zm 9v\tY*mFy=="));
  // The length 9 takes in the zero byte and the four characters after it, which the decoder must
  // not reach.
  EXPECT_EQ("foo", Base64DecodeText(std::string("Zm9v\0YmFy", 9)));
  // Two characters carry 12 bits, which is one whole byte; three carry 18, two bytes; a single one
  // carries 6, none. The spare bits are dropped.
  EXPECT_EQ("f", Base64DecodeText("Zg"));
  EXPECT_EQ("fo", Base64DecodeText("Zm8"));
  EXPECT_EQ("", Base64DecodeText("Z"));
  EXPECT_EQ("", Base64DecodeText(""));
  // The fixed seed makes the data the same on every run.
  std::mt19937 gen(3);
  for (int n : {1, 2, 3, 100, 1000, 4096}) {
    std::string data(static_cast<size_t>(n), '\0');
    for (auto& c : data) c = static_cast<char>(gen());
    EXPECT_EQ(data, Base64DecodeText(Base64EncodeText(data))) << n;
    EXPECT_EQ(data, Base64DecodeText(Base64EncodeBytesEx(data.data(), n, kBase64NoPad))) << n;
  }
}

}  // namespace
