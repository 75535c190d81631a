// CRC-32 (the checksum of zlib, PNG and IEEE 802.3: reflected polynomial 0xEDB88320).
#pragma once

#include <cstddef>
#include <cstdint>

// One pass of the CRC register over data, without the inversion at either end: start the register
// at 0xFFFFFFFF and complement the end result to get the checksum.
uint32_t Crc32Update(uint32_t reg, const void* data, uint32_t length);
uint32_t Crc32UpdateByte(uint32_t reg, uint8_t byte);

// The checksum of data (0 for no data).
uint32_t Crc32(const void* data, size_t length);

// The checksum of a file's bytes; 0 for a null path, a file that cannot be opened or a read error
// (so 0 also stands for an empty file).
uint32_t Crc32OfFile(const wchar_t* path);
