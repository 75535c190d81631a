// Owner of one libcurl easy handle: created on construction, cleaned up on destruction.
#pragma once

#include <curl/curl.h>

class CurlEasyHandle {
 public:
  CurlEasyHandle();
  ~CurlEasyHandle();
  CurlEasyHandle(const CurlEasyHandle&) = delete;
  CurlEasyHandle& operator=(const CurlEasyHandle&) = delete;

  // The handle; null when libcurl could not make one.
  CURL* Get() const { return handle_; }

 private:
  CURL* handle_;
};
