// Turns an entry's decrypted data, stored or deflated, into its bytes and checks them against the
// entry's size and checksum, as the zip reader itself would: of an entry whose size is 0 nothing
// is read, and only its checksum counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include <zlib.h>

class EntryDecoder {
 public:
  static constexpr size_t kOutputSize = 64 * 1024;

  // Throws std::bad_alloc when zlib finds no memory.
  EntryDecoder();
  ~EntryDecoder();
  EntryDecoder(const EntryDecoder&) = delete;
  EntryDecoder& operator=(const EntryDecoder&) = delete;

  // Starts an entry stored with `method` (0 stored, 8 deflated; any other fails) whose bytes are
  // `size` long with the CRC-32 `crc`. Each piece of its bytes goes to `out`, which answers false
  // to stop (a write failed).
  void Begin(int method, std::uint32_t crc, std::uint64_t size,
             std::function<bool(const char* data, size_t size)> out);
  // The next piece of the entry's data; false once the entry failed.
  bool Put(const char* data, size_t size);
  // After the last piece: true when the data was whole, of the entry's size and checksum.
  bool End();

 private:
  z_stream stream_{};
  std::unique_ptr<char[]> output_;
  std::function<bool(const char*, size_t)> out_;
  int method_ = 0;
  std::uint32_t expected_crc_ = 0;
  std::uint64_t expected_size_ = 0;
  uLong crc_ = 0;
  std::uint64_t size_ = 0;
  bool failed_ = false;
  bool ended_ = false;  // the deflated stream came to its end
};
