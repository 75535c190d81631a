/*
 * Computes MD5 digests with two engines that count the length differently but share the loading of
 * words, the compression, the start state and the digest output. Both run as init, updates, final;
 * final zeroes the context, so it needs a new init before reuse. An update keeps an incomplete
 * block in the buffer and compresses full ones; final adds 0x80, zeros and the length in bits. The
 * hex and short-code functions all use the first engine.
 */
#include "crypto/md5.h"

// Must stand before the include: Crypto++ offers MD5 under the name Weak only when this is
// defined.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

#include <cstring>
#include <memory>

namespace {

// A byte count below 2^29 times 8 still fits 32 bits, so Md5Final can shift the low word without
// loss.
constexpr uint32_t kLowMask = (1u << 29) - 1;

// The padding of the second engine's final block.
constexpr uint8_t kMd5Tail[64] = {0x80};

// Built byte by byte, so neither the host's byte order nor the block's alignment matters: 01 02 03
// 04 becomes 0x04030201.
void LoadWords(uint32_t words[16], const uint8_t* block) {
  for (int i = 0; i < 16; ++i) {
    const uint8_t* p = block + 4 * i;
    words[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
}

void StoreLe(uint8_t* out, uint32_t v) {
  out[0] = uint8_t(v);
  out[1] = uint8_t(v >> 8);
  out[2] = uint8_t(v >> 16);
  out[3] = uint8_t(v >> 24);
}

// RFC 1321's compression of one block (Crypto++'s), on words already in host order.
void Compress(uint32_t state[4], const uint32_t words[16]) { CryptoPP::Weak::MD5::Transform(state, words); }

void StartState(uint32_t state[4]) {
  state[0] = 0x67452301;
  state[1] = 0xefcdab89;
  state[2] = 0x98badcfe;
  state[3] = 0x10325476;
}

void WriteDigest(uint8_t digest[16], const uint32_t state[4]) {
  for (int i = 0; i < 4; ++i) StoreLe(digest + 4 * i, state[i]);
}

std::string DigestText(const uint8_t digest[16]) {
  std::string text(32, '0');
  for (int i = 0; i < 16; ++i) {
    // HexDigit masks its argument, so the low nibble below needs no mask: 0xA7 gives "a7".
    text[2 * i] = HexDigit(digest[i] >> 4);
    text[2 * i + 1] = HexDigit(digest[i]);
  }
  return text;
}

}  // namespace

char HexDigit(unsigned value) { return "0123456789abcdef"[value & 0xF]; }

void Md5Init(Md5Context& ctx) {
  std::memset(&ctx, 0, sizeof ctx);
  StartState(ctx.state);
}

const uint8_t* Md5Transform(Md5Context& ctx, const uint8_t* blocks, size_t length) {
  for (size_t done = 0; done + 64 <= length; done += 64) {
    LoadWords(ctx.block, blocks + done);
    Compress(ctx.state, ctx.block);
  }
  return blocks + (length / 64) * 64;
}

void Md5Update(Md5Context& ctx, const void* data, size_t length) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  const uint32_t oldLow = ctx.countLow;
  ctx.countLow = static_cast<uint32_t>((oldLow + length) & kLowMask);
  // The low word comes out smaller than before just when the sum passed a multiple of 2^29: 2^29 -
  // 10 plus 20 leaves 10 and carries 1. The next line adds the whole multiples in length itself.
  if (ctx.countLow < oldLow) ++ctx.countHigh;
  ctx.countHigh += static_cast<uint32_t>(length >> 29);

  const size_t pending = oldLow & 63;
  if (pending) {
    const size_t room = 64 - pending;
    // A block that becomes full is compressed at once, so at most 63 bytes stay pending between
    // calls. Md5Final relies on that for the place of its 0x80 byte.
    if (length < room) {
      std::memcpy(ctx.buffer + pending, p, length);
      return;
    }
    std::memcpy(ctx.buffer + pending, p, room);
    Md5Transform(ctx, ctx.buffer, 64);
    p += room;
    length -= room;
  }
  if (length >= 64) {
    const uint8_t* rest = Md5Transform(ctx, p, length & ~size_t{63});
    length -= static_cast<size_t>(rest - p);
    p = rest;
  }
  std::memcpy(ctx.buffer, p, length);
}

void Md5Final(uint8_t digest[16], Md5Context& ctx) {
  size_t used = ctx.countLow & 63;
  ctx.buffer[used++] = 0x80;
  // The length needs the last 8 bytes of a block. With 55 pending bytes used is 56 and it just
  // fits; with 56 only 7 bytes are left, so this block is filled with zeros and the length goes
  // into another.
  if (64 - used < 8) {
    std::memset(ctx.buffer + used, 0, 64 - used);
    Md5Transform(ctx, ctx.buffer, 64);
    used = 0;
  }
  std::memset(ctx.buffer + used, 0, 56 - used);
  StoreLe(ctx.buffer + 56, ctx.countLow << 3);
  // No shift here: the high word counts units of 2^29 bytes, which are 2^32 bits, so it already is
  // the upper half of the bit count.
  StoreLe(ctx.buffer + 60, ctx.countHigh);
  Md5Transform(ctx, ctx.buffer, 64);
  WriteDigest(digest, ctx.state);
  std::memset(&ctx, 0, sizeof ctx);
}

void Md5Digest(const void* data, size_t length, uint8_t digest[16]) {
  Md5Context ctx;
  Md5Init(ctx);
  Md5Update(ctx, data, length);
  Md5Final(digest, ctx);
}

void Md5BitInit(Md5BitContext& ctx) {
  std::memset(&ctx, 0, sizeof ctx);
  StartState(ctx.state);
}

void Md5BitTransform(Md5BitContext& ctx, const uint8_t block[64]) {
  uint32_t words[16];
  LoadWords(words, block);
  Compress(ctx.state, words);
}

void Md5BitUpdate(Md5BitContext& ctx, const void* data, size_t length) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  size_t index = (ctx.count[0] >> 3) & 63;
  const uint32_t oldBits = ctx.count[0];
  ctx.count[0] += static_cast<uint32_t>(length << 3);
  if (ctx.count[0] < oldBits) ++ctx.count[1];
  ctx.count[1] += static_cast<uint32_t>(length >> 29);

  size_t i = 0;
  const size_t room = 64 - index;
  // Even with an empty buffer the first full block goes through it; later ones are read straight
  // from the data. With 60 bytes pending and 100 new ones, 4 complete the block, 64 are compressed
  // directly and 32 stay.
  if (length >= room) {
    std::memcpy(ctx.buffer + index, p, room);
    Md5BitTransform(ctx, ctx.buffer);
    for (i = room; i + 63 < length; i += 64) Md5BitTransform(ctx, p + i);
    index = 0;
  }
  std::memcpy(ctx.buffer + index, p + i, length - i);
}

void Md5BitFinal(uint8_t* digest, Md5BitContext& ctx) {
  uint8_t bits[8];
  // Saved before the padding, because Md5BitUpdate counts the padding bytes as well.
  StoreLe(bits, ctx.count[0]);
  StoreLe(bits + 4, ctx.count[1]);
  const size_t index = (ctx.count[0] >> 3) & 63;
  // Brings the length to 56 modulo 64, so that the 8 bytes of the bit count complete a block:
  // index 10 takes 46 bytes, index 60 takes 60. At index 56 the whole 64-byte tail is used.
  Md5BitUpdate(ctx, kMd5Tail, index < 56 ? 56 - index : 120 - index);
  Md5BitUpdate(ctx, bits, 8);
  if (digest) WriteDigest(digest, ctx.state);
  std::memset(&ctx, 0, sizeof ctx);
}

void Md5BitDigest(uint8_t* digest, const void* data, size_t length) {
  Md5BitContext ctx;
  Md5BitInit(ctx);
  Md5BitUpdate(ctx, data, length);
  Md5BitFinal(digest, ctx);
}

std::string Md5HexOfBuffer(const void* data, size_t length) {
  uint8_t digest[16];
  Md5Digest(data, length, digest);
  return DigestText(digest);
}

std::string Md5HexOfString(std::string text) { return Md5HexOfBuffer(text.data(), text.size()); }

std::string Md5Hex10(const std::string& text) { return Md5HexOfString(text).substr(0, 10); }

// Reads from the stream's current position, not from its start.
std::string Md5HexOfStream(FILE* stream) {
  if (!stream) return {};
  Md5Context ctx;
  Md5Init(ctx);
  uint8_t piece[512];
  for (size_t got; (got = std::fread(piece, 1, sizeof piece, stream)) > 0;) Md5Update(ctx, piece, got);
  if (std::ferror(stream)) return {};  // never the digest of part of the stream
  uint8_t digest[16];
  Md5Final(digest, ctx);
  return DigestText(digest);
}

std::string Md5HexOfFileA(const char* path) {
  if (!path) return {};
  // The deleter does not run for a null pointer, so a failed open needs no special care.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), &std::fclose);
  return file ? Md5HexOfStream(file.get()) : std::string();
}

std::string Md5HexOfFileW(const wchar_t* path) {
  if (!path) return {};
  std::unique_ptr<FILE, int (*)(FILE*)> file(_wfopen(path, L"rb"), &std::fclose);
  return file ? Md5HexOfStream(file.get()) : std::string();
}

std::string ShortCodeOfBuffer(const void* data, size_t length) {
  static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  uint8_t digest[16];
  Md5Digest(data, length, digest);
  std::string code(6, '0');
  // A byte of 100 gives 100 % 62 = 38, the character "C".
  for (int i = 0; i < 6; ++i) code[i] = kAlphabet[digest[i] % 62];
  return code;
}

std::string ShortCodeOfString(std::string text) { return ShortCodeOfBuffer(text.data(), text.size()); }
