// libcurl over Schannel under this build's HTTPS policy, against the loopback package server.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include "net/https_policy.h"
#include "test_env.h"

namespace {

// The length starts at -1, which is also what libcurl reports when the size is unknown.
struct Answer {
  CURLcode code = CURLE_OK;
  long status = 0;
  curl_off_t length = -1;
  std::string body;
};

// libcurl may call this many times for one body, so it appends. It must return the full byte
// count, since any other value aborts the transfer with a write error.
size_t Collect(char* p, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(p, size * n);
  return size * n;
}

Answer Fetch(const std::string& url, bool head = false) {
  Answer a;
  CURL* c = curl_easy_init();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  EXPECT_EQ(net::ApplyHttpsPolicy(c, url), CURLE_OK);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  // NOBODY turns the request into a HEAD: the headers, with the length, arrive and the body stays
  // empty.
  curl_easy_setopt(c, CURLOPT_NOBODY, head ? 1L : 0L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &a.body);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
  a.code = curl_easy_perform(c);
  // Read before the cleanup frees the handle. The status is that of the last response received, so
  // a redirect that is refused leaves its own 302 here.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &a.status);
  curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &a.length);
  curl_easy_cleanup(c);
  return a;
}

TEST(HttpsSmoke, TrustedServerAnswersHeadAndGetWithThePackage) {
  std::string package = testenv::ReadFileBytes(testenv::PackageDir() + L"\\Tallisko.zip");
  ASSERT_FALSE(package.empty());
  Answer head = Fetch(testenv::ServerUrl(testenv::kPackagePath), true);
  ASSERT_EQ(head.code, CURLE_OK) << curl_easy_strerror(head.code);
  EXPECT_EQ(head.status, 200);
  // HEAD must announce exactly the size of the file on disk; the GET below then compares every
  // byte.
  EXPECT_EQ(head.length, static_cast<curl_off_t>(package.size()));
  Answer get = Fetch(testenv::ServerUrl(testenv::kPackagePath));
  ASSERT_EQ(get.code, CURLE_OK) << curl_easy_strerror(get.code);
  EXPECT_EQ(get.body, package);
}

TEST(HttpsSmoke, UntrustedCertificateAndWrongHostNameAreRefused) {
  for (int port : {8444, 8445}) {
    Answer a = Fetch(testenv::ServerUrl(testenv::kPackagePath, port));
    EXPECT_EQ(a.code, CURLE_PEER_FAILED_VERIFICATION) << "port " << port << ": " << curl_easy_strerror(a.code);
    // An empty body shows that the connection was refused before any content came through.
    EXPECT_TRUE(a.body.empty());
  }
}

// Schemes beyond http and https are kept out by the protocol list itself (https_policy_test): this
// libcurl has no other, so no redirect here could show it.
TEST(HttpsSmoke, RedirectFromHttpsToAWeakerSchemeIsRefused) {
  Answer a = Fetch(testenv::ServerUrl("/fault/redirect-http/x"));
  // The error together with status 302 shows that the first request was answered and only the hop
  // to http was stopped. The second fetch proves that redirects as such are followed, so the
  // refusal depends on the scheme.
  EXPECT_EQ(a.code, CURLE_UNSUPPORTED_PROTOCOL) << curl_easy_strerror(a.code);
  EXPECT_EQ(a.status, 302);
  Answer ok = Fetch(testenv::ServerUrl("/fault/redirect-https/x"));
  EXPECT_EQ(ok.code, CURLE_OK) << curl_easy_strerror(ok.code);
  EXPECT_EQ(ok.status, 200);
}

}  // namespace
