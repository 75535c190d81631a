/*
 * Ties a libcurl easy handle to this object's lifetime, skipping cleanup when creation failed.
 */
#include "http/curl_easy_handle.h"

CurlEasyHandle::CurlEasyHandle() : handle_(curl_easy_init()) {}

CurlEasyHandle::~CurlEasyHandle() {
  if (handle_) curl_easy_cleanup(handle_);
}
