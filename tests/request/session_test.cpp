// HEAD and streamed GET against the loopback package server and its faults.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "request/session.h"
#include "test_env.h"

namespace {

std::string Package() { return testenv::ReadFileBytes(testenv::PackageDir() + L"\\Tallisko.zip"); }

// Each call uses a session of its own, so no URL, callback or connection setting carries over from
// one request to the next. An empty `progress` is not installed at all.
request::Response Get(const std::string& url, std::ostream& out, request::ProgressCallback progress = {}) {
  request::Session s;
  s.SetUrl(url);
  if (progress) s.SetProgressCallback(std::move(progress));
  return s.Download(out);
}

TEST(RequestSession, HeadGivesStatusAndHeadersWithoutBody) {
  const std::string package = Package();
  // Without this check a missing package would surface later as a puzzling length mismatch.
  ASSERT_FALSE(package.empty());
  request::Response r = request::Head(testenv::ServerUrl("/files/Tallisko.zip"));
  ASSERT_FALSE(r.error) << r.error.message;
  EXPECT_EQ(r.status_code, 200);
  EXPECT_EQ(r.header["content-length"], std::to_string(package.size()));
  EXPECT_EQ(r.header["CONTENT-TYPE"], "application/zip");
  EXPECT_EQ(r.downloaded, 0);
}

TEST(RequestSession, HeadersSpelledInAnyCaseAreFound) {
  // The server decodes %20 to a blank and so sends "content-length: 42" in lower case, while the
  // look-up below uses the usual capitals.
  request::Response r = request::Head(testenv::ServerUrl("/answer?status=200&header=content-length:%2042"));
  ASSERT_FALSE(r.error) << r.error.message;
  EXPECT_EQ(r.header["Content-Length"], "42");
}

TEST(RequestSession, DownloadStreamsTheBodyAndReportsProgressUpToTheTotal) {
  const std::string package = Package();
  std::ostringstream out;
  // Filled by the callback while Download runs. They are read only after it has returned, when the
  // last report must have reached the package's full size.
  std::int64_t lastTotal = 0, lastNow = 0, calls = 0;
  request::Response r = Get(testenv::ServerUrl("/files/Tallisko.zip"), out,
                            [&](std::int64_t total, std::int64_t now, std::int64_t, std::int64_t, std::intptr_t) {
                              // Progress may repeat a value but must not fall back.
                              EXPECT_GE(now, lastNow);
                              lastTotal = total;
                              lastNow = now;
                              ++calls;
                              return true;
                            });
  ASSERT_FALSE(r.error) << r.error.message;
  EXPECT_EQ(r.status_code, 200);
  EXPECT_EQ(out.str(), package);
  EXPECT_EQ(r.downloaded, static_cast<std::int64_t>(package.size()));
  EXPECT_GT(calls, 0);
  EXPECT_EQ(lastTotal, static_cast<std::int64_t>(package.size()));
  EXPECT_EQ(lastNow, lastTotal);
}

// The status of the answer's headers survives a body that breaks off or a transfer the caller aborts.
TEST(RequestSession, StatusOfTheHeadersSurvivesABrokenOrAbortedBody) {
  struct Case {
    const char* path;
    bool abort;
    long status;
    CURLcode code;  // CURLE_RECV_ERROR: any receive failure (Schannel and plain sockets differ)
  };
  // An HTTP error status is still a complete transfer: 404 and 500 end with CURLE_OK, and only
  // status_code tells them from a success. The first two cases fail in the body, after a 200 has
  // been received.
  for (const Case& c : {Case{"/fault/cut/Tallisko.zip", false, 200, CURLE_RECV_ERROR},
                        Case{"/fault/stall/Tallisko.zip", true, 200, CURLE_ABORTED_BY_CALLBACK},
                        Case{"/fault/404/x", false, 404, CURLE_OK},
                        Case{"/fault/500/x", false, 500, CURLE_OK}}) {
    std::ostringstream out;
    request::Response r = Get(testenv::ServerUrl(c.path), out,
                              [&](std::int64_t total, std::int64_t, std::int64_t, std::int64_t, std::intptr_t) {
                                // Returning false aborts the transfer. The total is above 0 only
                                // once the headers have announced a length, so the abort comes
                                // after the status line is in, and 200 must still be reported.
                                return !(c.abort && total > 0);
                              });
    EXPECT_EQ(r.status_code, c.status) << c.path;
    // In the table CURLE_RECV_ERROR stands for either code: libcurl reports a partial file when
    // the connection closes in order but short of the announced length.
    if (c.code == CURLE_RECV_ERROR) {
      EXPECT_TRUE(r.error.code == CURLE_RECV_ERROR || r.error.code == CURLE_PARTIAL_FILE) << c.path << ": " << r.error.message;
    } else {
      EXPECT_EQ(r.error.code, c.code) << c.path << ": " << r.error.message;
    }
  }
}

TEST(RequestSession, AbortBeforeAnyAnswerLeavesNoStatus) {
  std::ostringstream out;
  int calls = 0;
  request::Response r = Get(testenv::ServerUrl("/fault/silent/x"), out,
                            [&](std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::intptr_t) {
                              // Calls 1 and 2 let the transfer go on and the third aborts it. The
                              // server has sent nothing by then, so the status stays 0.
                              return ++calls < 3;
                            });
  EXPECT_EQ(r.error.code, CURLE_ABORTED_BY_CALLBACK) << r.error.message;
  EXPECT_EQ(r.status_code, 0);
  EXPECT_TRUE(out.str().empty());
}

// A connection on which nothing more arrives is given up, before or after the answer's headers.
TEST(RequestSession, AStalledTransferIsGivenUp) {
  for (const char* path : {"/fault/stall/Tallisko.zip", "/fault/silent/x"}) {
    std::ostringstream out;
    request::Session s;
    s.SetUrl(testenv::ServerUrl(path));
    // Two seconds keep the test short; both paths would otherwise hold the connection open without
    // sending anything more.
    s.SetStallTimeout(std::chrono::seconds(2));
    request::Response r = s.Download(out);
    EXPECT_EQ(r.error.code, CURLE_OPERATION_TIMEDOUT) << path << ": " << r.error.message;
    // The stalling path sends its headers before it falls quiet, so its 200 is kept; the silent
    // path never gets as far as a status line.
    EXPECT_EQ(r.status_code, std::string(path).find("stall") != std::string::npos ? 200 : 0) << path;
  }
}

TEST(RequestSession, TrustAndSchemeFailuresGiveNoAnswer) {
  struct Case {
    std::string url;
    CURLcode code;
  };
  // The first two ports fail while the certificate is checked and the third while connecting. In
  // each case no HTTP request has been answered, hence status 0 and an empty body.
  for (const Case& c : {Case{testenv::ServerUrl(testenv::kPackagePath, 8444), CURLE_PEER_FAILED_VERIFICATION},
                        Case{testenv::ServerUrl(testenv::kPackagePath, 8445), CURLE_PEER_FAILED_VERIFICATION},
                        Case{testenv::ServerUrl(testenv::kPackagePath, 8446), CURLE_COULDNT_CONNECT}}) {
    std::ostringstream out;
    request::Response r = Get(c.url, out);
    EXPECT_EQ(r.error.code, c.code) << c.url << ": " << r.error.message;
    EXPECT_EQ(r.status_code, 0) << c.url;
    EXPECT_TRUE(out.str().empty()) << c.url;
    // HEAD must fail with the same code as the streamed GET.
    EXPECT_EQ(request::Head(c.url).error.code, c.code) << c.url;
  }
}

TEST(RequestSession, RedirectsStayOnHttps) {
  std::ostringstream ok;
  // The file is named: the package path's file is another test's to choose.
  request::Response r = Get(testenv::ServerUrl("/fault/redirect-https/Tallisko.zip"), ok);
  ASSERT_FALSE(r.error) << r.error.message;
  EXPECT_EQ(r.status_code, 200);
  EXPECT_EQ(ok.str(), Package());
  // The response's url is the address after redirects. The requested path does not contain
  // "/files/", so finding it here shows that the redirect was followed and not answered in place.
  EXPECT_NE(r.url.find("/files/"), std::string::npos) << r.url;

  // Schemes beyond http and https are kept out by the protocol list itself (https_policy_test).
  std::ostringstream out;
  request::Response bad = Get(testenv::ServerUrl("/fault/redirect-http/x"), out);
  EXPECT_EQ(bad.error.code, CURLE_UNSUPPORTED_PROTOCOL);
  // The redirect answer itself arrived over https, so its 302 is kept; the transfer fails only
  // when its plain http target is refused.
  EXPECT_EQ(bad.status_code, 302);
  EXPECT_TRUE(out.str().empty());
}

TEST(RequestSession, FailedSinkAbortsAndThrowingCallbackIsRethrown) {
  std::ostringstream full;
  // With badbit set beforehand every write to the stream fails. That shows only when the first
  // body bytes arrive, after the headers, so the status is already 200.
  full.setstate(std::ios::badbit);
  request::Response r = Get(testenv::ServerUrl("/files/Tallisko.zip"), full);
  EXPECT_EQ(r.error.code, CURLE_WRITE_ERROR) << r.error.message;
  EXPECT_EQ(r.status_code, 200);

  std::ostringstream out;
  EXPECT_THROW(Get(testenv::ServerUrl("/files/Tallisko.zip"), out,
                   [](std::int64_t total, std::int64_t, std::int64_t, std::int64_t, std::intptr_t) -> bool {
                     // Thrown in the middle of the transfer, once the length is known. The
                     // exception must not unwind through libcurl's C frames, yet it has to reach
                     // the caller of Download with its type intact.
                     if (total > 0) throw std::runtime_error("from the callback");
                     return true;
                   }),
               std::runtime_error);
}

}  // namespace
