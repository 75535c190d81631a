// A small request layer over libcurl: a HEAD with the answer's headers, and a GET streamed into a
// std::ostream with a progress callback that can abort. Every request follows redirects (at most 50)
// and verifies the server's certificate and host name under the program's HTTPS policy; an https
// request never continues over a weaker scheme. There is no limit on a transfer's length, but one
// during which no byte arrives for the stall time (60 s unless set) is given up
// (CURLE_OPERATION_TIMEDOUT): a dead connection must not hold its caller forever.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "request/header.h"

namespace request {

struct Error {
  CURLcode code = CURLE_OK;
  std::string message;
  explicit operator bool() const { return code != CURLE_OK; }
};

struct Response {
  // Status of the last answer's headers, also when its body broke off or the transfer was aborted
  // after them; 0 when no answer arrived (no connection, TLS failure, abort before the headers).
  long status_code = 0;
  Header header;
  Error error;
  std::string url;               // the address finally answered, after redirects
  std::int64_t downloaded = 0;   // body bytes received
};

// Called during the transfer, on the requesting thread: (download total or 0 while unknown,
// downloaded so far, upload total, uploaded, user data). Returning false aborts the transfer.
using ProgressCallback =
    std::function<bool(std::int64_t download_total, std::int64_t downloaded, std::int64_t upload_total,
                       std::int64_t uploaded, std::intptr_t userdata)>;

class Session {
 public:
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void SetUrl(std::string url) { url_ = std::move(url); }
  void SetProgressCallback(ProgressCallback callback) { progress_ = std::move(callback); }
  void SetStallTimeout(std::chrono::seconds stall) { stall_ = stall; }

  static constexpr std::chrono::seconds kDefaultStallTimeout{60};

  // HEAD: headers only.
  Response Head();
  // GET: the body goes to `out` as it arrives. A write that leaves `out` failed aborts the transfer
  // (error CURLE_WRITE_ERROR). An exception thrown by the progress callback aborts the transfer
  // and is rethrown here.
  Response Download(std::ostream& out);

 private:
  Response Perform(std::ostream* out);

  std::string url_;
  ProgressCallback progress_;
  std::chrono::seconds stall_ = kDefaultStallTimeout;
};

// One HEAD request.
Response Head(const std::string& url);

}  // namespace request
