// An output stream over an open file handle, for writers that take a std::ostream.
#pragma once

#include <windows.h>

#include <memory>
#include <ostream>
#include <streambuf>

#include "win/unique_handle.h"

class HandleStreamBuf : public std::streambuf {
 public:
  // Writes to `file` (may be empty: then every write fails) through a buffer of `buffer_size`
  // bytes.
  HandleStreamBuf(win::UniqueHandle file, size_t buffer_size);
  ~HandleStreamBuf() override;
  HandleStreamBuf(const HandleStreamBuf&) = delete;
  HandleStreamBuf& operator=(const HandleStreamBuf&) = delete;

  // Writes what is buffered, closes the file and frees the buffer; later writes fail. False when a
  // write failed on the way.
  bool Close();

 protected:
  int_type overflow(int_type c) override;
  int sync() override;
  std::streamsize xsputn(const char* data, std::streamsize n) override;

 private:
  bool Flush();
  bool Write(const char* data, size_t n);

  win::UniqueHandle file_;
  std::unique_ptr<char[]> buffer_;
  size_t size_;
  bool failed_ = false;
};
