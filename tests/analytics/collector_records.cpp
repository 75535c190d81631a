/*
 * Helpers for tests that follow events through files and over UDP. A test marks its event with a
 * unique name, polls the event file until matching records appear, or receives the datagram itself
 * and unpacks it. The socket helpers need a live WinsockSession around them.
 */
#include "collector_records.h"

#include <windows.h>
#include <zlib.h>

#include <chrono>
#include <thread>

#include "test_env.h"

namespace analytics_test {

// The process id and tick count keep test runs apart; the counter separates names made within the
// same tick.
std::string UniqueName(const std::string& what) {
  static int n = 0;
  return "test_" + what + "_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(GetTickCount()) + "_" +
         std::to_string(++n);
}

std::vector<Json::Value> RecordsOf(const wchar_t* file, const std::function<bool(const Json::Value&)>& mine) {
  std::vector<Json::Value> found;
  for (const auto& r : testenv::ReadEvents(file)) {
    // The type is checked first, so mine can look up members without meeting a non-object.
    if (r["event"].isObject() && mine(r["event"])) found.push_back(r);
  }
  return found;
}

std::vector<Json::Value> WaitForRecords(const wchar_t* file, const std::function<bool(const Json::Value&)>& mine,
                                        size_t count, int ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    auto found = RecordsOf(file, mine);
    // On a timeout the records found so far are returned, so callers must check the size. The
    // unsigned subtraction stays right when the tick count wraps to 0.
    if (found.size() >= count || GetTickCount() - start > static_cast<DWORD>(ms)) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::function<bool(const Json::Value&)> Named(const std::string& name) {
  // name is captured by value, because the returned function may outlive the argument.
  return [name](const Json::Value& e) { return e["x_event_id"].asString() == name; };
}

std::vector<std::string> Keys(const Json::Value& object) { return object.getMemberNames(); }

WinsockSession::WinsockSession() {
  WSADATA data;
  // Winsock counts startups, and each successful one needs its own WSACleanup.
  WSAStartup(MAKEWORD(2, 2), &data);
}

WinsockSession::~WinsockSession() { WSACleanup(); }

DatagramListener::DatagramListener(int family, const char* address, unsigned short port) {
  socket_ = socket(family, SOCK_DGRAM, IPPROTO_UDP);
  if (socket_ == INVALID_SOCKET) return;
  // A datagram that never comes ends recv after 20 seconds instead of hanging the test.
  DWORD timeoutMs = 20000;
  setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs), sizeof timeoutMs);
  // Wine counts a port bound on one loopback address (the collector's 127.0.0.1) as taken on all of
  // them unless the binding is shared.
  BOOL share = TRUE;
  setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&share), sizeof share);
  // Large enough for either family; bind gets the length of the one filled in.
  sockaddr_storage where{};
  int length = 0;
  if (family == AF_INET6) {
    auto* a = reinterpret_cast<sockaddr_in6*>(&where);
    a->sin6_family = AF_INET6;
    a->sin6_port = htons(port);
    inet_pton(AF_INET6, address, &a->sin6_addr);
    length = sizeof *a;
  } else {
    auto* a = reinterpret_cast<sockaddr_in*>(&where);
    a->sin_family = AF_INET;
    a->sin_port = htons(port);
    inet_pton(AF_INET, address, &a->sin_addr);
    length = sizeof *a;
  }
  bound_ = bind(socket_, reinterpret_cast<sockaddr*>(&where), length) == 0;
}

DatagramListener::~DatagramListener() {
  if (socket_ != INVALID_SOCKET) closesocket(socket_);
}

std::string DatagramListener::Receive() {
  // Larger than any ordinary UDP payload, so a datagram is not cut off.
  char buffer[65536];
  const int n = recv(socket_, buffer, sizeof buffer, 0);
  // A timeout, an error and an empty datagram all give an empty string.
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

bool SendDatagramTo(const char* address, unsigned short port, const std::string& payload) {
  SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (s == INVALID_SOCKET) return false;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  inet_pton(AF_INET, address, &to.sin_addr);
  const int sent = sendto(s, payload.data(), static_cast<int>(payload.size()), 0, reinterpret_cast<sockaddr*>(&to),
                          sizeof to);
  closesocket(s);
  // True means that the system took the whole payload, not that it arrived.
  return sent == static_cast<int>(payload.size());
}

std::string Inflate(const std::string& packed) {
  // uncompress needs its room in advance: a text over 1 MiB fails and gives an empty string, like
  // damaged input.
  std::string text(1 << 20, '\0');
  uLongf size = static_cast<uLongf>(text.size());
  if (uncompress(reinterpret_cast<Bytef*>(text.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK) {
    return {};
  }
  // uncompress has set size to the real length, which drops the unused zeros.
  text.resize(size);
  return text;
}

}  // namespace analytics_test
