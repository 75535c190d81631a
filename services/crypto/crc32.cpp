#include "crypto/crc32.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

// zlib's crc32() inverts the register on entry and exit; the register form undoes both.

uint32_t Crc32Update(uint32_t reg, const void* data, uint32_t length) {
  // No data leaves the register as it is (zlib would answer its start value for a null buffer).
  if (!data || length == 0) return reg;
  uLong crc = ~reg & 0xFFFFFFFFu;
  const Bytef* p = static_cast<const Bytef*>(data);
  crc = crc32_z(crc, p, length);
  return ~static_cast<uint32_t>(crc);
}

uint32_t Crc32UpdateByte(uint32_t reg, uint8_t byte) { return Crc32Update(reg, &byte, 1); }

uint32_t Crc32(const void* data, size_t length) {
  return static_cast<uint32_t>(crc32_z(0, static_cast<const Bytef*>(data), length));
}

uint32_t Crc32OfFile(const wchar_t* path) {
  if (!path) return 0;
  std::unique_ptr<FILE, int (*)(FILE*)> file(_wfopen(path, L"rb"), &std::fclose);
  if (!file) return 0;
  uLong crc = 0;
  unsigned char buffer[4096] = {};
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) crc = crc32_z(crc, buffer, got);
  if (std::ferror(file.get())) return 0;  // never the checksum of part of the file
  return static_cast<uint32_t>(crc);
}
