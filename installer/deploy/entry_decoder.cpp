#include "deploy/entry_decoder.h"

#include <algorithm>
#include <new>

EntryDecoder::EntryDecoder() : output_(std::make_unique<char[]>(kOutputSize)) {
  // Raw deflate, as a zip entry holds it.
  if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
}

EntryDecoder::~EntryDecoder() { inflateEnd(&stream_); }

void EntryDecoder::Begin(int method, std::uint32_t crc, std::uint64_t size,
                         std::function<bool(const char*, size_t)> out) {
  out_ = std::move(out);
  method_ = method;
  expected_crc_ = crc;
  expected_size_ = size;
  crc_ = crc32(0, nullptr, 0);
  size_ = 0;
  ended_ = false;
  failed_ = method != 0 && method != Z_DEFLATED;
  if (method == Z_DEFLATED && inflateReset(&stream_) != Z_OK) failed_ = true;
}

bool EntryDecoder::Put(const char* data, size_t size) {
  if (failed_) return false;
  if (expected_size_ == 0) return true;  // as the zip reader, which reads nothing of an empty entry
  if (method_ == 0) {
    // As the zip reader, which reads a stored entry up to its size and no further.
    const size_t take = static_cast<size_t>(std::min<std::uint64_t>(size, expected_size_ - size_));
    if (take == 0) return true;
    crc_ = crc32_z(crc_, reinterpret_cast<const Bytef*>(data), take);
    size_ += take;
    failed_ = !out_(data, take);
    return !failed_;
  }
  if (ended_) return true;  // what follows the stream's end is not the entry's
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  stream_.avail_in = static_cast<uInt>(size);
  for (;;) {
    stream_.next_out = reinterpret_cast<Bytef*>(output_.get());
    stream_.avail_out = static_cast<uInt>(kOutputSize);
    const int rc = inflate(&stream_, Z_NO_FLUSH);
    const size_t produced = kOutputSize - stream_.avail_out;
    if (rc == Z_BUF_ERROR && stream_.avail_in == 0) break;  // nothing more without more data
    if (rc != Z_OK && rc != Z_STREAM_END) {
      failed_ = true;  // damaged data or a wrong password
      return false;
    }
    ended_ = rc == Z_STREAM_END;
    if (produced > 0) {
      crc_ = crc32_z(crc_, reinterpret_cast<const Bytef*>(output_.get()), produced);
      size_ += produced;
      if (size_ > expected_size_ || !out_(output_.get(), produced)) {
        failed_ = true;
        return false;
      }
    }
    // Done with this piece when the stream ended, or when all of it went in and the output had
    // room left (nothing is held back then).
    if (ended_ || (stream_.avail_in == 0 && stream_.avail_out != 0)) break;
  }
  return true;
}

bool EntryDecoder::End() {
  if (expected_size_ == 0) return !failed_ && crc_ == expected_crc_;
  return !failed_ && (method_ == 0 || ended_) && size_ == expected_size_ && crc_ == expected_crc_;
}
