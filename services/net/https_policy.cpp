/*
 * Applies one HTTPS policy to a libcurl handle, deriving both protocol lists from the scheme of
 * the URL. The options are set in a chain that stops at the first refusal, whose code is returned.
 */
#include "net/https_policy.h"

#include <build_settings.h>

#include <cctype>

namespace net {

bool IsHttpsUrl(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() < kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i) {
    // The cast matters because tolower is undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  }
  return true;
}

const char* AllowedProtocols(std::string_view url) { return IsHttpsUrl(url) ? "https" : "http,https"; }

CURLcode ApplyHttpsPolicy(CURL* curl, std::string_view url) {
  const char* protocols = AllowedProtocols(url);
  CURLcode rc = curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  if (rc == CURLE_OK) rc = curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  if (rc == CURLE_OK) rc = curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  if (rc == CURLE_OK) rc = curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  constexpr std::string_view pem = build_settings::kTrustAnchorsPem;
  if (rc == CURLE_OK && !pem.empty()) {
    // CURL_BLOB_COPY makes libcurl keep its own copy, so the local blob may go out of scope.
    curl_blob blob{const_cast<char*>(pem.data()), pem.size(), CURL_BLOB_COPY};
    rc = curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
  }
  return rc;
}

}  // namespace net
