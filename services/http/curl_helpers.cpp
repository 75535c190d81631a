/*
 * Turns libcurl debug events into labelled text and checks a value against an optional limit.
 */
#include "http/curl_helpers.h"

int CurlDebugLabel(int kind, const char* data, size_t size, std::string& out) {
  switch (kind) {
    case CURLINFO_TEXT: out = "== info:"; break;
    case CURLINFO_HEADER_IN: out = "<= recv header:"; break;
    case CURLINFO_HEADER_OUT: out = "=> send header:"; break;
    case CURLINFO_DATA_IN: out = "<= recv data:"; break;
    case CURLINFO_DATA_OUT: out = "=> send data:"; break;
    case CURLINFO_SSL_DATA_IN: out = "<= recv ssl data:"; break;
    case CURLINFO_SSL_DATA_OUT: out = "=> send ssl data:"; break;
    default: out = std::to_string(kind); break;
  }
  // Appended by length, because libcurl's debug data has no terminator and may hold zero bytes.
  if (data && size > 0) out.append(data, size);
  return 0;
}

bool CurlLimitExceeded(CURL* handle, int64_t limit, int64_t value) {
  curl_off_t total = 0;
  if (!handle || curl_easy_getinfo(handle, CURLINFO_TOTAL_TIME_T, &total) != CURLE_OK) return true;
  // The limit itself still passes: with limit 100, 100 gives false and 101 true.
  return limit != 0 && value > limit;
}
