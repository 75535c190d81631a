// Small helpers around libcurl's debug output and its transfer clock.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Sets `out` to the label of libcurl debug kind `kind` ("== info:", "<= recv header:", ...; an unknown
// kind as its decimal number), then appends the `size` bytes at `data`. Returns 0.
int CurlDebugLabel(int kind, const char* data, size_t size, std::string& out);

// True when the transfer time of `handle` cannot be read, or when `limit` is not 0 and `value` is
// greater than `limit`.
bool CurlLimitExceeded(CURL* handle, int64_t limit, int64_t value);
