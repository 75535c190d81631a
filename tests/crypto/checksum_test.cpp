// CRC-32 and the two MD5 engines: published check values, the RFC 1321 suite, agreement in pieces.
#include <gtest/gtest.h>

#include <windows.h>

#include <io.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "crypto/crc32.h"
#include "crypto/md5.h"
#include "hex.h"
#include "test_env.h"

namespace {

// The digest is passed on with its length, so zero bytes in it do not cut the text short. The
// caller must supply 16 readable bytes.
std::string Text(const uint8_t d[16]) { return hex::Encode(std::string(reinterpret_cast<const char*>(d), 16)); }

// Writes in binary mode, so that the file holds exactly the given bytes, and replaces a file of
// that name. If it cannot be opened the path is still returned, and the caller's check then fails.
std::wstring TempFile(const wchar_t* name, const std::string& content) {
  std::wstring path = testenv::OutDir() + L"\\" + name;
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (f) {
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
  }
  return path;
}

TEST(Crc32, PublishedCheckValues) {
  EXPECT_EQ(0u, Crc32("", 0));
  EXPECT_EQ(0xCBF43926u, Crc32("123456789", 9));
  EXPECT_EQ(0x414FA339u, Crc32("The quick brown fox jumps over the lazy dog", 43));
}

TEST(Crc32, RegisterFormsInPiecesEqualTheChecksum) {
  std::string data(10000, '\0');
  std::mt19937 gen(7);
  for (auto& c : data) c = static_cast<char>(gen());
  // The register functions leave the start value and the final inversion to the caller: all ones
  // at first, and ~reg at the end, where Crc32 does both itself.
  uint32_t reg = 0xFFFFFFFFu;
  reg = Crc32Update(reg, data.data(), 1);
  // The four pieces are 1, 1, 4094 and 5904 bytes and join without a gap at offsets 1, 2 and 4096.
  reg = Crc32UpdateByte(reg, static_cast<uint8_t>(data[1]));
  reg = Crc32Update(reg, data.data() + 2, 4094);
  reg = Crc32Update(reg, data.data() + 4096, static_cast<uint32_t>(data.size() - 4096));
  EXPECT_EQ(Crc32(data.data(), data.size()), ~reg);
  // A length of 0 must leave the register alone whether or not the pointer is null.
  for (const void* none : {static_cast<const void*>(data.data()), static_cast<const void*>(nullptr)}) {
    EXPECT_EQ(0x12345678u, Crc32Update(0x12345678u, none, 0));  // no data: a running register stays
  }
}

TEST(Crc32, OfFile) {
  std::string content(9000, 'x');
  // Bytes that text mode on Windows would change: CR LF would shrink to LF, and 0x1A would end the
  // file. The checksum matches only if the file is read in binary mode.
  content += std::string("\r\n\x1A\0tail", 8);
  EXPECT_EQ(Crc32(content.data(), content.size()), Crc32OfFile(TempFile(L"crc.bin", content).c_str()));
  EXPECT_EQ(0xCBF43926u, Crc32OfFile(TempFile(L"crc-check.txt", "123456789").c_str()));
  // An empty file, a missing one and a null path all give 0, so a caller cannot tell them apart by
  // the result.
  EXPECT_EQ(0u, Crc32OfFile(TempFile(L"crc-empty.bin", "").c_str()));
  EXPECT_EQ(0u, Crc32OfFile((testenv::OutDir() + L"\\no-such-file").c_str()));
  EXPECT_EQ(0u, Crc32OfFile(nullptr));
}

struct Md5Vector {
  std::string input;
  const char* digest;
};

// The 62-byte input leaves no room in its 64-byte block for the padding and the length, and the
// 80-byte one is longer than a block, so both need a second block.
const Md5Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, Rfc1321SuiteThroughEveryForm) {
  for (const Md5Vector& v : kRfc1321) {
    uint8_t d1[16], d2[16];
    Md5Digest(v.input.data(), v.input.size(), d1);
    // Here the destination comes first, whereas Md5Digest takes it last.
    Md5BitDigest(d2, v.input.data(), v.input.size());
    EXPECT_EQ(v.digest, Text(d1)) << v.input;
    EXPECT_EQ(v.digest, Text(d2)) << v.input;
    EXPECT_EQ(v.digest, Md5HexOfBuffer(v.input.data(), v.input.size()));
    EXPECT_EQ(v.digest, Md5HexOfString(v.input));
    EXPECT_EQ(std::string(v.digest, 10), Md5Hex10(v.input));
  }
}

// Lengths 0 to 300 pass every position within the 64-byte block, including the step from 55 to 56
// bytes where the padding spills into another block. The one-shot digest is the reference for both
// engines fed in pieces.
TEST(Md5, EnginesAgreeOnEveryLengthAndEveryWayOfFeeding) {
  std::mt19937 gen(1);
  std::string data(300, '\0');
  for (auto& c : data) c = static_cast<char>(gen());
  for (size_t len = 0; len <= data.size(); ++len) {
    uint8_t whole[16], first[16], second[16];
    Md5Digest(data.data(), len, whole);

    Md5Context c1;
    Md5Init(c1);
    Md5BitContext c2;
    Md5BitInit(c2);
    // The loop advances by the piece just fed. For length 0 it does not run, so a context that got
    // no data is finished as well.
    for (size_t at = 0; at < len;) {
      // Pieces of 1 to 70 bytes, cut to what is left; some stay inside a block, others cross one
      // or two block borders.
      const size_t piece = std::min<size_t>(len - at, 1 + gen() % 70);
      Md5Update(c1, data.data() + at, piece);
      Md5BitUpdate(c2, data.data() + at, piece);
      at += piece;
    }
    Md5Final(first, c1);
    Md5BitFinal(second, c2);
    ASSERT_EQ(Text(whole), Text(first)) << len;
    ASSERT_EQ(Text(whole), Text(second)) << len;
  }
}

TEST(Md5, ContextsAreWipedAndNullDestinationsAllowed) {
  Md5Context c1;
  Md5Init(c1);
  Md5Update(c1, "secret", 6);
  uint8_t d[16];
  Md5Final(d, c1);
  // memset also clears any padding bytes inside the structure, which memcmp compares too.
  Md5Context zero1;
  std::memset(&zero1, 0, sizeof zero1);
  EXPECT_EQ(0, std::memcmp(&zero1, &c1, sizeof c1));

  Md5BitContext c2;
  Md5BitInit(c2);
  Md5BitUpdate(c2, "secret", 6);
  // Without a destination there is no digest to read, but the context must still be wiped.
  Md5BitFinal(nullptr, c2);
  Md5BitContext zero2;
  std::memset(&zero2, 0, sizeof zero2);
  EXPECT_EQ(0, std::memcmp(&zero2, &c2, sizeof c2));
  Md5BitDigest(nullptr, "abc", 3);  // computes, writes nothing
}

TEST(Md5, TransformCompressesWholeBlocksAndReturnsTheirEnd) {
  const std::string data(200, 'q');
  const uint8_t* p = reinterpret_cast<const uint8_t*>(data.data());
  Md5Context ctx;
  Md5Init(ctx);
  // 192 bytes are three blocks of 64. The returned pointer stands just behind them, and the last 8
  // of the 200 bytes are not part of the call.
  EXPECT_EQ(p + 192, Md5Transform(ctx, p, 192));
  Md5Context fed;
  Md5Init(fed);
  Md5Update(fed, data.data(), 192);
  // Only the state is compared. 192 bytes fill whole blocks, so Md5Update has compressed all of
  // them by now and both states must agree.
  EXPECT_EQ(0, std::memcmp(ctx.state, fed.state, sizeof ctx.state));
  // Only the low four bits count: 0x30 gives 0 and 0xff gives f.
  EXPECT_EQ('0', HexDigit(0x30));
  EXPECT_EQ('f', HexDigit(0xff));
}

TEST(Md5, ShortCodes) {
  EXPECT_EQ("k1isYo", ShortCodeOfString("abc"));
  EXPECT_EQ("qtgvj0", ShortCodeOfString(""));
  EXPECT_EQ("k1isYo", ShortCodeOfBuffer("abc", 3));
}

TEST(Md5, Files) {
  std::string content(5000, '\0');
  // The multiplier 7 is odd, so the content runs through all 256 byte values, including those that
  // text mode would alter.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  const std::wstring path = TempFile(L"md5.bin", content);
  const std::string expected = Md5HexOfBuffer(content.data(), content.size());
  EXPECT_EQ(expected, Md5HexOfFileW(path.c_str()));
  EXPECT_EQ(expected, Md5HexOfFileA(testenv::Utf8(path).c_str()));  // ASCII path: same in every code page
  EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", Md5HexOfFileW(TempFile(L"md5-empty.bin", "").c_str()));
  // A file that cannot be opened gives an empty text, which differs from the digest of an empty
  // file just above.
  EXPECT_EQ("", Md5HexOfFileW((testenv::OutDir() + L"\\no-such-file").c_str()));
  EXPECT_EQ("", Md5HexOfFileA(nullptr));

  FILE* f = _wfopen(path.c_str(), L"rb");
  ASSERT_NE(nullptr, f);
  std::fseek(f, 1000, SEEK_SET);
  // The last 4000 of the 5000 bytes are hashed. The stream stays open, and closing it remains the
  // caller's task.
  EXPECT_EQ(Md5HexOfBuffer(content.data() + 1000, 4000), Md5HexOfStream(f));  // from where it stands
  std::fclose(f);
}

TEST(Md5, AReadErrorGivesNoDigestNeverOneOfPartOfTheStream) {
  const std::wstring path = TempFile(L"md5-err.bin", std::string(10000, 'L'));
  FILE* f = _wfopen(path.c_str(), L"rb");
  ASSERT_NE(nullptr, f);
  // Reading first gets the stream going, so that it may already hold bytes read ahead when the
  // descriptor is closed. The 10000 bytes leave more to fetch, and that is where the read fails.
  ASSERT_EQ(512u, std::fread(std::string(512, '\0').data(), 1, 512, f));
  _close(_fileno(f));  // every further read of the stream fails
  EXPECT_EQ("", Md5HexOfStream(f));
  // The error flag tells a failed read from a plain end of file; both make fread return fewer
  // bytes than asked.
  EXPECT_TRUE(std::ferror(f));
  std::fclose(f);
}

}  // namespace
