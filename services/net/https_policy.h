// How every request of the program treats HTTPS: the certificate and the host name are always
// verified, against the build's trust anchors when the build names them (else the system's store),
// and a redirect may never leave https for a weaker scheme.
#pragma once

#include <curl/curl.h>

#include <string_view>

namespace net {

// Sets verification, trust anchors and the allowed protocols on an easy handle for `url`.
// Returns the first libcurl error, CURLE_OK when every option took.
CURLcode ApplyHttpsPolicy(CURL* curl, std::string_view url);

// libcurl's protocol list for a request to `url`, its first address and every redirect: "https" for
// an https address (never back to plain http), "http,https" for any other. No other scheme ever.
const char* AllowedProtocols(std::string_view url);

// True when `url` starts with "https://" (any case).
bool IsHttpsUrl(std::string_view url);

}  // namespace net
