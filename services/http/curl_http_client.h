// Simple blocking HTTP requests over one libcurl easy handle: a GET or POST whose body comes back as
// a string, a header-only size query, a download into a file, and the target of a redirect.
//
// Every request starts from a reset handle, so no option survives from an earlier request. Each
// libcurl call's result is kept as the last result and a request stops at the first failure; the
// cause is then in GetLastResult() and the error buffer (GetErrorText()). Nothing here throws on a
// libcurl failure. HTTPS requests always verify the server's certificate and host name, and a
// redirect of an https request may only lead to https.
//
// One client is used by one thread at a time.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "http/curl_easy_handle.h"

class CurlHttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient();
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Requests.
  // POSTs `body` to `url`; the reply body on status 200, otherwise empty. An empty body is sent as a
  // POST of length 0.
  std::string Post(const std::string& url, const std::string& body);
  // GETs `url`; the reply body on status 200, otherwise empty.
  std::string Get(const std::string& url);
  // The length a HEAD request on `url` announces on status 200; -1 otherwise or on any failure.
  int64_t GetContentLength(const std::string& url);
  // GETs `url` into the file `path` (ANSI code page). True only when the transfer succeeded with
  // status 200; otherwise the file is deleted. `progress` (with `progressData`) sees the transfer's
  // progress when both are given and may stop it by returning non-zero.
  bool DownloadToFile(const std::string& url, const std::string& path, void* progressData,
                      curl_xferinfo_callback progress);
  // Without following it: the target of a 3xx reply to `url` (empty when there is none), `url` itself
  // for any other reply, empty when the transfer fails.
  std::string ResolveRedirect(const std::string& url);

  // Option steps; each returns false when libcurl refused an option (see GetLastResult()).
  // The URL, with every backslash turned into a slash.
  bool SetUrl(const std::string& url);
  // Error buffer, redirects, no signals, time-outs, in this order.
  bool ApplyCommonOptions();
  bool SetErrorBuffer();
  bool ApplyRedirectOptions();
  bool SetNoSignal();
  bool ApplyTimeouts();
  // The header lines as the request's headers; with none nothing is set.
  bool ApplyHeaders();
  // Certificate and host-name verification, the build's trust anchors and the allowed protocols for
  // the URL last given to SetUrl.
  bool ApplyTlsOptions();
  // Collects the reply body into `target`.
  bool SetWriteCallback(std::string* target);
  bool SetPostBody(const std::string& body);

  CURL* GetHandle() const { return handle_; }
  int GetLastResult() const { return lastResult_; }
  void Reset();
  bool Perform();
  // Status of the last transfer; 0 when there is none.
  long GetResponseCode();
  // Connect and total time-outs of 2000 ms for the following requests.
  void UseShortTimeouts();
  // Header lines ("Name:value") of the following requests.
  void SetHeaderLines(const std::vector<std::string>& lines);
  // Numeric address of the last connection; empty when there is none.
  std::string GetPrimaryIp();
  // "[code:libcurl's text]" after a libcurl failure, otherwise the error buffer's text.
  std::string GetErrorText() const;
  // Writes "[status:reason]" into an empty error buffer; a status without a known reason writes nothing.
  void SetStatusError(long status);

  bool SetDebug(void* data, curl_debug_callback callback);
  bool SetUserPwd(const std::string& user, const std::string& password);
  bool UseCaFile(const std::string& caFile, const std::string& certType);
  bool DisableProgress();
  bool SetProgress(void* data, curl_xferinfo_callback callback);

  static bool GlobalInit();
  static void GlobalCleanup();

  // Write callbacks: into a std::string (an error for a null target or data), into a FILE*.
  static size_t AppendToString(char* data, size_t size, size_t count, void* target);
  static size_t WriteToFile(char* data, size_t size, size_t count, void* file);

 private:
  template <typename T>
  bool SetOption(CURLoption option, T value);
  // Starts a request: reset handle, last result 0.
  void BeginRequest();
  bool DiscardBody();

  struct SlistFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  };

  CurlEasyHandle owner_;
  CURL* handle_;
  int lastResult_ = CURLE_OK;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
  std::unique_ptr<curl_slist, SlistFree> headerList_;
  long connectTimeoutMs_ = 3000;
  long lowSpeedLimit_ = 1;
  long lowSpeedTime_ = 60;
  long totalTimeoutMs_ = 0;
  std::vector<std::string> headerLines_;
  std::string url_;
};
