#include "deploy/handle_stream.h"

#include <cstring>

HandleStreamBuf::HandleStreamBuf(win::UniqueHandle file, size_t buffer_size)
    : file_(std::move(file)), buffer_(std::make_unique<char[]>(buffer_size)), size_(buffer_size) {
  setp(buffer_.get(), buffer_.get() + size_);
}

HandleStreamBuf::~HandleStreamBuf() { Close(); }

bool HandleStreamBuf::Write(const char* data, size_t n) {
  while (n > 0 && !failed_) {
    const DWORD part = static_cast<DWORD>(n > (1u << 30) ? (1u << 30) : n);
    DWORD written = 0;
    if (!file_ || !WriteFile(file_.get(), data, part, &written, nullptr) || written != part) failed_ = true;
    data += part;
    n -= part;
  }
  return !failed_;
}

bool HandleStreamBuf::Flush() {
  const size_t n = static_cast<size_t>(pptr() - pbase());
  setp(buffer_.get(), buffer_.get() + size_);
  return Write(buffer_.get(), n);
}

bool HandleStreamBuf::Close() {
  const bool ok = Flush();
  file_.reset();
  buffer_.reset();  // its memory is not needed after the transfer (the unpack that follows is big)
  setp(nullptr, nullptr);
  failed_ = true;   // nothing more can be written
  return ok;
}

HandleStreamBuf::int_type HandleStreamBuf::overflow(int_type c) {
  if (!buffer_ || !Flush()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int HandleStreamBuf::sync() { return Flush() ? 0 : -1; }

std::streamsize HandleStreamBuf::xsputn(const char* data, std::streamsize n) {
  if (!buffer_) return 0;
  const size_t count = static_cast<size_t>(n);
  if (count <= static_cast<size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), data, count);
    pbump(static_cast<int>(count));
    return n;
  }
  // Larger than what is left: what is buffered goes first, then this data straight to the file.
  if (!Flush()) return 0;
  if (count < size_) {
    std::memcpy(pptr(), data, count);
    pbump(static_cast<int>(count));
    return n;
  }
  return Write(data, count) ? n : 0;
}
