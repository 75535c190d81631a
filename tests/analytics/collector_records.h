// Finding a test's own events among the loopback collectors' records, and a UDP listener of the
// test's own for the datagram channel's wire format.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

namespace analytics_test {

inline const wchar_t kUdpRecords[] = L"events-udp.jsonl";
inline const wchar_t kHttpsRecords[] = L"events-https.jsonl";

// A name no earlier run of this process used, for events the test wants to find again.
std::string UniqueName(const std::string& what);

// The records of `file` whose event satisfies `mine`.
std::vector<Json::Value> RecordsOf(const wchar_t* file, const std::function<bool(const Json::Value&)>& mine);
// Waits until `count` such records are there (at most `ms`); returns what is there then.
std::vector<Json::Value> WaitForRecords(const wchar_t* file, const std::function<bool(const Json::Value&)>& mine,
                                        size_t count, int ms = 20000);
// Records whose event's "x_event_id" is `name`.
std::function<bool(const Json::Value&)> Named(const std::string& name);

// Member names of an object, sorted.
std::vector<std::string> Keys(const Json::Value& object);

// WinSock for the life of the object.
class WinsockSession {
 public:
  WinsockSession();
  ~WinsockSession();
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;
};

// A UDP socket bound to `address`:`port` that receives the datagram channel's datagrams. Never use
// the collector's own address: the binding is shared. Nor two listeners on one port: Wine then hands
// a datagram for one address to the other.
class DatagramListener {
 public:
  DatagramListener(int family, const char* address, unsigned short port = 39600);
  ~DatagramListener();
  DatagramListener(const DatagramListener&) = delete;
  DatagramListener& operator=(const DatagramListener&) = delete;

  bool Bound() const { return bound_; }
  // The next datagram's bytes; empty when none comes within 20 s.
  std::string Receive();

 private:
  SOCKET socket_ = INVALID_SOCKET;
  bool bound_ = false;
};

// Sends `payload` as one datagram to `address`:`port` (IPv4).
bool SendDatagramTo(const char* address, unsigned short port, const std::string& payload);

// Inflates a zlib stream; empty when it is not one.
std::string Inflate(const std::string& packed);

}  // namespace analytics_test
