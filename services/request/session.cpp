/*
 * Runs each request on a fresh libcurl handle. Head and Download both go through Perform, which
 * sets the options, runs the transfer and fills a Response. While it runs, libcurl calls the
 * handlers below with a Transfer that lives on Perform's stack; they store header lines, write the
 * body and report progress. An exception raised in a handler is kept in the Transfer and rethrown
 * once libcurl has returned.
 */
#include "request/session.h"

#include <exception>
#include <memory>
#include <ostream>

#include "net/https_policy.h"

namespace request {
namespace {

constexpr long kMaxRedirects = 50;
// Receive buffer: with libcurl's default of 16 KiB, a large download over Schannel under Wine takes
// several times longer (each read is a round trip through the TLS layer and Wine's sockets).
constexpr long kReceiveBuffer = 256 * 1024;

struct CurlCleanup {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using CurlHandle = std::unique_ptr<CURL, CurlCleanup>;

// libcurl's global state is set up once per process, before the first handle, on whichever thread
// asks first; it is never torn down (the process ends with it).
void EnsureCurlGlobalInit() {
  static const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)rc;
}

struct Transfer {
  std::ostream* out = nullptr;
  Header* header = nullptr;
  const ProgressCallback* progress = nullptr;
  std::exception_ptr failure;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  try {
    AddHeaderLine(*t->header, std::string_view(data, n));
  } catch (...) {
    // The exception must not unwind through libcurl's C frames. Returning a count other than n
    // makes libcurl end the transfer.
    t->failure = std::current_exception();
    return 0;
  }
  return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // With no stream the bytes are reported as taken, otherwise libcurl would stop with a write
  // error.
  if (!t->out) return n;
  try {
    t->out->write(data, static_cast<std::streamsize>(n));
    return t->out->good() ? n : 0;
  } catch (...) {
    t->failure = std::current_exception();
    return 0;
  }
}

int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
  auto* t = static_cast<Transfer*>(user);
  try {
    // The senses are opposite: the callback returns true to go on, libcurl goes on at 0.
    return (*t->progress)(dltotal, dlnow, ultotal, ulnow, 0) ? 0 : 1;
  } catch (...) {
    t->failure = std::current_exception();
    return 1;
  }
}

}  // namespace

Response Session::Head() { return Perform(nullptr); }

Response Session::Download(std::ostream& out) { return Perform(&out); }

Response Session::Perform(std::ostream* out) {
  EnsureCurlGlobalInit();
  Response r;
  r.url = url_;
  CurlHandle curl(curl_easy_init());
  if (!curl) {
    r.error = {CURLE_FAILED_INIT, "could not create a transfer"};
    return r;
  }
  CURL* c = curl.get();
  Transfer t;
  t.out = out;
  t.header = &r.header;
  // Calling an empty std::function throws, so without a callback the pointer stays null and
  // OnProgress is not installed.
  t.progress = progress_ ? &progress_ : nullptr;

  CURLcode rc = curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
  // The policy is applied before the transfer starts; if it or the URL is refused, Perform returns
  // without connecting.
  if (rc == CURLE_OK) rc = net::ApplyHttpsPolicy(c, url_);
  if (rc != CURLE_OK) {
    r.error = {rc, curl_easy_strerror(rc)};
    return r;
  }
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_BUFFERSIZE, kReceiveBuffer);
  // Less than one byte per second over the stall time ends the transfer.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(stall_.count()));
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  // Turns the default GET into a HEAD.
  if (!out) curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  if (t.progress) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    // libcurl does not call the progress function until NOPROGRESS is 0.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }
  // Zeroed, so that an empty text after the transfer means libcurl wrote no detail and the general
  // text for the code is used.
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);

  rc = curl_easy_perform(c);
  // Comes before the results are read: the caller gets the exception instead of a Response, and
  // unwinding frees the handle.
  if (t.failure) std::rethrow_exception(t.failure);

  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  r.status_code = status;
  curl_off_t got = 0;
  if (curl_easy_getinfo(c, CURLINFO_SIZE_DOWNLOAD_T, &got) == CURLE_OK) r.downloaded = got;
  char* effective = nullptr;
  // The text belongs to the handle, so it is copied into r.url while the handle still exists.
  if (curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) r.url = effective;
  if (rc != CURLE_OK) r.error = {rc, message[0] ? message : curl_easy_strerror(rc)};
  return r;
}

Response Head(const std::string& url) {
  Session s;
  s.SetUrl(url);
  return s.Head();
}

}  // namespace request
