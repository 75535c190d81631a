/*
 * Gives tests the build and source folders as Windows paths, control over the local package server
 * and collector, and a way to read back files and recorded events. The control calls are blocking
 * GETs that count as done only on a 200 answer. WaitForEvents polls ReadEvents, which parses
 * afresh what ReadFileBytes returns, so no read position is kept between calls and the caller
 * passes the number of events to skip.
 */
#include "test_env.h"

#include <curl/curl.h>
#include <windows.h>

#include "net/https_policy.h"
#include "util/encoding.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace testenv {
namespace {

// Wine shows the Unix root as drive Z:, so /a/b becomes Z:\a\b.
std::wstring FromUnixPath(const char* unixPath) {
  std::wstring w = L"Z:" + Wide(unixPath);
  for (auto& c : w) {
    if (c == L'/') c = L'\\';
  }
  return w;
}

// Claims the whole block as consumed; a smaller count would make curl abort the transfer.
size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

}  // namespace

std::string Utf8(const std::wstring& w) { return WideToCodePage(w, CP_UTF8); }

std::wstring Wide(const std::string& utf8) { return Utf8ToUtf16(utf8); }

std::wstring BuildDir() { return FromUnixPath(TALLISKO_TEST_BUILD_DIR); }
std::wstring SourceDir() { return FromUnixPath(TALLISKO_TEST_SOURCE_DIR); }
std::wstring PeersDir() { return BuildDir() + L"\\peers"; }
std::wstring PackageDir() { return BuildDir() + L"\\package"; }
// Creates only the last folder, so the build folder must exist; one left from an earlier run is
// kept with its files.
std::wstring OutDir() {
  std::wstring dir = BuildDir() + L"\\test-out";
  CreateDirectoryW(dir.c_str(), nullptr);
  return dir;
}

std::string ServerUrl(const std::string& path, int port) {
  return "https://localhost:" + std::to_string(port) + path;
}

namespace {

// A GET of the plain-http package server's control path; true on a 200 answer.
bool ControlPackageServer(const std::string& pathAndQuery) {
  CURL* c = curl_easy_init();
  if (!c) return false;
  const std::string url = "http://localhost:8080" + pathAndQuery;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
  long status = 0;
  // curl also returns CURLE_OK for an answer such as 404, so the status is checked as well.
  const bool ok = curl_easy_perform(c) == CURLE_OK &&
                  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
  curl_easy_cleanup(c);
  return ok;
}

}  // namespace

void SetPackageMode(const std::string& mode, const std::string& file, bool held) {
  // Both texts enter the query unescaped, so they must already be URL-safe.
  ControlPackageServer("/__mode?mode=" + mode + "&file=" + file + (held ? "&hold=1" : ""));
}

bool ReleasePackage() { return ControlPackageServer("/__release"); }

bool SetCollectorReply(const std::string& mode) {
  CURL* c = curl_easy_init();
  if (!c) return false;
  const std::string url = "https://localhost:29900/__reply?mode=" + mode;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  net::ApplyHttpsPolicy(c, url);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
  long status = 0;
  const bool ok = curl_easy_perform(c) == CURLE_OK &&
                  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
  curl_easy_cleanup(c);
  return ok;
}

std::string ReadFileBytes(const std::wstring& path) {
  // Sharing read, write and delete lets the file be read while another process still has it open
  // for writing.
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  // A file that cannot be opened reads as empty, so polling can begin before it exists.
  if (h == INVALID_HANDLE_VALUE) return {};
  std::string out;
  char buf[65536];
  DWORD got = 0;
  while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
  CloseHandle(h);
  return out;
}

std::vector<Json::Value> ReadEvents(const std::wstring& file) {
  std::vector<Json::Value> events;
  std::istringstream lines(ReadFileBytes(PeersDir() + L"\\" + file));
  std::string line;
  Json::CharReaderBuilder builder;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    Json::Value v;
    std::string errors;
    std::istringstream in(line);
    // A line that does not parse, such as one still being written, is left out; a later call reads
    // it again.
    if (Json::parseFromStream(builder, in, &v, &errors)) events.push_back(v);
  }
  return events;
}

// Returns everything after the first skip events, which may be more than count, or fewer once the
// time is up. With skip 2 and count 1 it waits for a third event.
std::vector<Json::Value> WaitForEvents(const std::wstring& file, size_t skip, size_t count, int ms) {
  const DWORD deadline = GetTickCount() + static_cast<DWORD>(ms);
  for (;;) {
    auto all = ReadEvents(file);
    // The signed difference stays right when the tick count wraps: deadline 0x10 at tick
    // 0xFFFFFFF0 leaves 32 ms.
    if (all.size() >= skip + count || static_cast<int>(deadline - GetTickCount()) <= 0) {
      if (all.size() <= skip) return {};
      return std::vector<Json::Value>(all.begin() + static_cast<long>(skip), all.end());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Fills 8192 stack slots with the value, which later calls may find in locals they have not set.
// noinline gives the array a frame of its own, and volatile keeps the compiler from dropping the
// writes.
__attribute__((noinline)) void LeaveOnTheStack(void* value) {
  void* volatile slots[8192];
  for (auto& slot : slots) slot = value;
}

}  // namespace testenv
