/*
 * Runs blocking HTTP requests on one reused libcurl easy handle. A request resets the handle,
 * stores the URL, sets options and the destination of the reply, then performs; the && chains stop
 * at the first step that fails. SetUrl has to come first, because the protocol and TLS steps read
 * url_. The outcome stays in lastResult_ and errorBuffer_ for GetErrorText, so one object cannot
 * serve two requests at once. Time-outs and header lines are kept in members because the reset
 * clears the handle's options.
 */
#include "http/curl_http_client.h"

#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "http/http_status_text.h"
#include "http/windows_error.h"
#include "net/https_policy.h"

namespace {

// Claims the whole chunk as taken; a smaller count would make libcurl abort the transfer.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

// handle_ only borrows the handle, and owner_ must be declared before it, since members are
// initialised in declaration order.
CurlHttpClient::CurlHttpClient() : handle_(owner_.Get()) {}

CurlHttpClient::~CurlHttpClient() = default;

// curl_easy_setopt is variadic, so T must be exactly the type libcurl reads for the option: long
// for flags (1L, not 1), curl_off_t for large sizes.
template <typename T>
bool CurlHttpClient::SetOption(CURLoption option, T value) {
  lastResult_ = curl_easy_setopt(handle_, option, value);
  return lastResult_ == CURLE_OK;
}

void CurlHttpClient::BeginRequest() {
  // Also drops the pointer to the previous request's local reply string, which no longer exists.
  Reset();
  // DownloadToFile can fail before any libcurl call; with CURLE_OK here GetErrorText then shows
  // errorBuffer_ and not an older code.
  lastResult_ = CURLE_OK;
}

// An empty result means a failure or a 200 reply with an empty body.
std::string CurlHttpClient::Post(const std::string& url, const std::string& body) {
  BeginRequest();
  std::string reply;
  if (!SetUrl(url) || !ApplyCommonOptions() || !ApplyHeaders() || !ApplyTlsOptions() || !SetPostBody(body) ||
      !SetWriteCallback(&reply) || !Perform()) {
    return {};
  }
  const long status = GetResponseCode();
  if (lastResult_ != CURLE_OK) return {};
  // Other success codes, such as 204, count as failures too. lastResult_ stays CURLE_OK for them,
  // so the status text goes through errorBuffer_.
  if (status == 200) return reply;
  SetStatusError(status);
  return {};
}

std::string CurlHttpClient::Get(const std::string& url) {
  BeginRequest();
  std::string reply;
  if (!SetUrl(url) || !ApplyCommonOptions() || !ApplyHeaders() || !ApplyTlsOptions() || !SetWriteCallback(&reply) ||
      !Perform()) {
    return {};
  }
  const long status = GetResponseCode();
  if (lastResult_ != CURLE_OK) return {};
  if (status == 200) return reply;
  SetStatusError(status);
  return {};
}

// CURLOPT_NOBODY makes this a HEAD request, so the size is learned without transferring the body.
int64_t CurlHttpClient::GetContentLength(const std::string& url) {
  BeginRequest();
  // The headers come through the write callback; they are not wanted here (and a GUI process has no
  // standard output that libcurl's default callback could write them to).
  if (!SetUrl(url) || !ApplyCommonOptions() || !ApplyHeaders() || !ApplyTlsOptions() || !SetOption(CURLOPT_HEADER, 1L) ||
      !SetOption(CURLOPT_NOBODY, 1L) || !DiscardBody() || !Perform()) {
    return -1;
  }
  const long status = GetResponseCode();
  if (lastResult_ != CURLE_OK || status != 200) return -1;
  // libcurl also reports -1 when the server names no length, so unknown size and failure look the
  // same to the caller.
  curl_off_t length = -1;
  lastResult_ = curl_easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (lastResult_ != CURLE_OK) return -1;
  return length;
}

bool CurlHttpClient::DownloadToFile(const std::string& url, const std::string& path, void* progressData,
                                    curl_xferinfo_callback progress) {
  BeginRequest();
  // Opening truncates an earlier file at this path, and a failure further down removes it, so the
  // old content does not outlast a failed download.
  FILE* opened = std::fopen(path.c_str(), "wb");
  if (!opened) {
    const std::string text = "[" + FormatWindowsError(GetLastError()) + "]";
    // Cuts a long message so that the terminator still fits.
    const size_t n = std::min(text.size(), sizeof errorBuffer_ - 1);
    std::memcpy(errorBuffer_, text.data(), n);
    errorBuffer_[n] = '\0';
    return false;
  }
  // Closes the file if something throws. On the normal path release() gives up ownership first, so
  // the file is closed once and the result of fclose can be checked.
  std::unique_ptr<FILE, int (*)(FILE*)> file(opened, std::fclose);
  bool transferred = SetUrl(url) && ApplyCommonOptions() && ApplyHeaders() && ApplyTlsOptions() &&
                     SetOption(CURLOPT_WRITEFUNCTION, &CurlHttpClient::WriteToFile) &&
                     SetOption(CURLOPT_WRITEDATA, opened) && SetProgress(progressData, progress) && Perform();
  long status = 0;
  if (transferred) {
    status = GetResponseCode();
    transferred = lastResult_ == CURLE_OK;
  }
  // A file whose last bytes cannot be written out is as incomplete as a cut transfer.
  const bool closed = std::fclose(file.release()) == 0;
  if (transferred && status == 200 && closed) return true;
  if (transferred && status != 200) SetStatusError(status);
  // Comes after the close, because Windows does not delete a file that the C runtime still holds
  // open.
  std::remove(path.c_str());
  return false;
}

std::string CurlHttpClient::ResolveRedirect(const std::string& url) {
  BeginRequest();
  // Redirects are not followed. The reply body is not wanted; the time-outs keep a silent server
  // from holding the caller forever.
  if (!SetUrl(url) || !ApplyTimeouts() || !ApplyTlsOptions() || !DiscardBody() || !Perform()) return {};
  const long status = GetResponseCode();
  if (lastResult_ != CURLE_OK) return {};
  // With 200 or 404 the URL leads nowhere else and is returned as given; 302 goes on to read the
  // target.
  if (status < 300 || status > 399) return url;
  char* target = nullptr;
  // libcurl resolves a relative Location against the request URL, so "/b" arrives as a full URL.
  // The text belongs to the handle and is copied into the returned string. A 3xx reply without a
  // Location, such as 304, gives an empty result.
  lastResult_ = curl_easy_getinfo(handle_, CURLINFO_REDIRECT_URL, &target);
  if (lastResult_ != CURLE_OK || !target) return {};
  return target;
}

bool CurlHttpClient::SetUrl(const std::string& url) {
  url_ = url;
  // "host\dir\a" becomes "host/dir/a". The changed text stays in url_, so the later protocol and
  // TLS steps judge the same URL that libcurl gets.
  std::replace(url_.begin(), url_.end(), '\\', '/');
  return SetOption(CURLOPT_URL, url_.c_str());
}

bool CurlHttpClient::ApplyCommonOptions() {
  // QUICK_EXIT: a request that ends at its time-out while its name lookup still runs leaves the
  // lookup to end on its own instead of waiting for the resolver.
  return SetErrorBuffer() && ApplyRedirectOptions() && SetNoSignal() && ApplyTimeouts() &&
         SetOption(CURLOPT_QUICK_EXIT, 1L);
}

bool CurlHttpClient::SetErrorBuffer() {
  // libcurl writes here only on an error, and SetStatusError takes a non-empty buffer for an
  // existing message, so old text must go first.
  std::memset(errorBuffer_, 0, sizeof errorBuffer_);
  return SetOption(CURLOPT_ERRORBUFFER, errorBuffer_);
}

// The same protocol list limits the first request and its redirects.
bool CurlHttpClient::ApplyRedirectOptions() {
  const char* protocols = net::AllowedProtocols(url_);
  return SetOption(CURLOPT_FOLLOWLOCATION, 1L) && SetOption(CURLOPT_PROTOCOLS_STR, protocols) &&
         SetOption(CURLOPT_REDIR_PROTOCOLS_STR, protocols);
}

bool CurlHttpClient::SetNoSignal() { return SetOption(CURLOPT_NOSIGNAL, 1L); }

// The low-speed pair ends a stalled transfer while a slow but steady one goes on; the total limit
// ends either, and 0 turns it off.
bool CurlHttpClient::ApplyTimeouts() {
  return SetOption(CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs_) && SetOption(CURLOPT_LOW_SPEED_LIMIT, lowSpeedLimit_) &&
         SetOption(CURLOPT_LOW_SPEED_TIME, lowSpeedTime_) && SetOption(CURLOPT_TIMEOUT_MS, totalTimeoutMs_);
}

bool CurlHttpClient::ApplyHeaders() {
  if (headerLines_.empty()) return true;
  // Freeing the old list is possible here because BeginRequest has already made the handle forget
  // it.
  headerList_.reset();
  curl_slist* list = nullptr;
  for (const auto& line : headerLines_) {
    curl_slist* longer = curl_slist_append(list, line.c_str());
    // A failed append leaves the earlier nodes allocated, so they are freed here.
    if (!longer) {
      curl_slist_free_all(list);
      lastResult_ = CURLE_OUT_OF_MEMORY;
      return false;
    }
    list = longer;
  }
  // libcurl keeps the pointer and makes no copy, so the member holds the list until after the
  // transfer.
  headerList_.reset(list);
  return SetOption(CURLOPT_HTTPHEADER, list);
}

bool CurlHttpClient::ApplyTlsOptions() {
  // 2L requires the certificate to match the host name, besides the chain check of the first
  // option.
  if (!SetOption(CURLOPT_SSL_VERIFYPEER, 1L) || !SetOption(CURLOPT_SSL_VERIFYHOST, 2L)) return false;
  // Verification against the build's trust anchors, and https requests redirected only to https.
  lastResult_ = handle_ ? net::ApplyHttpsPolicy(handle_, url_) : CURLE_BAD_FUNCTION_ARGUMENT;
  return lastResult_ == CURLE_OK;
}

bool CurlHttpClient::SetWriteCallback(std::string* target) {
  return SetOption(CURLOPT_WRITEFUNCTION, &CurlHttpClient::AppendToString) && SetOption(CURLOPT_WRITEDATA, target);
}

bool CurlHttpClient::SetPostBody(const std::string& body) {
  if (!SetOption(CURLOPT_POST, 1L)) return false;
  // Without a length libcurl would read the body from the process's standard input.
  if (body.empty()) return SetOption(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
  // libcurl does not copy the body, so it must outlive Perform. The explicit size lets zero bytes
  // inside it be sent.
  return SetOption(CURLOPT_POSTFIELDS, body.data()) &&
         SetOption(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
}

bool CurlHttpClient::DiscardBody() {
  return SetOption(CURLOPT_WRITEFUNCTION, &Discard) && SetOption(CURLOPT_WRITEDATA, static_cast<void*>(nullptr));
}

void CurlHttpClient::Reset() {
  if (handle_) curl_easy_reset(handle_);
}

bool CurlHttpClient::Perform() {
  lastResult_ = curl_easy_perform(handle_);
  return lastResult_ == CURLE_OK;
}

// Callers must test lastResult_, since a status of 0 can also mean that no response arrived.
long CurlHttpClient::GetResponseCode() {
  long status = 0;
  lastResult_ = handle_ ? curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status) : CURLE_BAD_FUNCTION_ARGUMENT;
  return status;
}

// Read at the next ApplyTimeouts and kept for later requests. The total covers name lookup,
// connecting and transfer together.
void CurlHttpClient::UseShortTimeouts() {
  connectTimeoutMs_ = 2000;
  totalTimeoutMs_ = 2000;
}

void CurlHttpClient::SetHeaderLines(const std::vector<std::string>& lines) { headerLines_ = lines; }

// Overwrites lastResult_, so the error text of a failed transfer has to be fetched before this
// call.
std::string CurlHttpClient::GetPrimaryIp() {
  if (!handle_) return {};
  char* ip = nullptr;
  lastResult_ = curl_easy_getinfo(handle_, CURLINFO_PRIMARY_IP, &ip);
  if (lastResult_ != CURLE_OK || !ip) return {};
  return ip;
}

// A libcurl error takes precedence; otherwise the buffer holds a status or file-open message, or
// nothing.
std::string CurlHttpClient::GetErrorText() const {
  if (lastResult_ != CURLE_OK) {
    return "[" + std::to_string(lastResult_) + ":" + curl_easy_strerror(static_cast<CURLcode>(lastResult_)) + "]";
  }
  return errorBuffer_;
}

void CurlHttpClient::SetStatusError(long status) {
  // Keeps a message that is already there.
  if (errorBuffer_[0] != '\0') return;
  const char* text = HttpStatusText(status);
  if (!text) return;
  std::snprintf(errorBuffer_, sizeof errorBuffer_, "[%ld:%s]", status, text);
}

bool CurlHttpClient::SetDebug(void* data, curl_debug_callback callback) {
  return SetOption(CURLOPT_VERBOSE, 1L) && SetOption(CURLOPT_DEBUGFUNCTION, callback) &&
         SetOption(CURLOPT_DEBUGDATA, data);
}

bool CurlHttpClient::SetUserPwd(const std::string& user, const std::string& password) {
  // libcurl splits at the first colon, so the user name cannot contain one; the password can.
  std::string both = user + ":" + password;
  const bool ok = SetOption(CURLOPT_USERPWD, both.c_str());  // libcurl keeps its own copy
  // Overwrites the joined temporary before its memory is released; the caller's strings are
  // unchanged.
  std::fill(both.begin(), both.end(), '\0');
  return ok;
}

bool CurlHttpClient::UseCaFile(const std::string& caFile, const std::string& certType) {
  return SetOption(CURLOPT_SSLCERTTYPE, certType.c_str()) && SetOption(CURLOPT_SSL_VERIFYPEER, 1L) &&
         SetOption(CURLOPT_CAINFO, caFile.c_str());
}

bool CurlHttpClient::DisableProgress() { return SetOption(CURLOPT_NOPROGRESS, 1L); }

bool CurlHttpClient::SetProgress(void* data, curl_xferinfo_callback callback) {
  // A callback without data also turns progress off.
  if (!data || !callback) return DisableProgress();
  // Progress is off by default, and the callback is not called until this flag is 0.
  return SetOption(CURLOPT_NOPROGRESS, 0L) && SetOption(CURLOPT_XFERINFOFUNCTION, callback) &&
         SetOption(CURLOPT_XFERINFODATA, data);
}

bool CurlHttpClient::GlobalInit() { return curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK; }

void CurlHttpClient::GlobalCleanup() { curl_global_cleanup(); }

size_t CurlHttpClient::AppendToString(char* data, size_t size, size_t count, void* target) {
  // No chunk has this size, so libcurl stops with a write error.
  if (!target || !data) return static_cast<size_t>(-1);
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

size_t CurlHttpClient::WriteToFile(char* data, size_t size, size_t count, void* file) {
  // fwrite counts items, which equals bytes because libcurl passes a size of 1. A full disk gives
  // a short count and ends the transfer.
  return std::fwrite(data, size, count, static_cast<FILE*>(file));
}
