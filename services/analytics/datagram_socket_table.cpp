#include "analytics/datagram_socket_table.h"

#include <winsock2.h>

#include <map>
#include <utility>

#include "core/critical_section.h"

namespace {

struct DatagramSocketTable {
  CZTCriticalSection lock;
  // One socket per sender and address family: a socket of one family cannot connect to the other's.
  std::map<std::pair<const void*, int>, SOCKET> sockets;
};

// Built on first use and never destroyed: senders are stopped during static destruction (the
// reporter is released then), in whatever order that runs, and must still find the table.
DatagramSocketTable& Table() {
  static DatagramSocketTable* table = new DatagramSocketTable();
  return *table;
}

// True when an earlier datagram left an error on the socket, such as the refusal of a port where
// nothing listened. libcurl reads that error after connecting and would take it as the failure of
// the new connect; reading it does not clear it everywhere (under Wine it stays for good).
bool HasPendingError(SOCKET s) {
  int error = 0;
  int length = sizeof error;
  return getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0 || error != 0;
}

}  // namespace

curl_socket_t OpenDatagramSocket(void* sender, curlsocktype, curl_sockaddr* address) {
  address->socktype = SOCK_DGRAM;
  address->protocol = IPPROTO_UDP;
  DatagramSocketTable& table = Table();
  CZTCriticalSectionLock hold(table.lock);
  const auto key = std::make_pair(static_cast<const void*>(sender), address->family);
  auto found = table.sockets.find(key);
  if (found != table.sockets.end()) {
    if (!HasPendingError(found->second)) return found->second;
    // A fresh socket in its place: libcurl only ever closes sockets through KeepSocketOpen.
    closesocket(found->second);
    table.sockets.erase(found);
  }
  SOCKET s = socket(address->family, SOCK_DGRAM, IPPROTO_UDP);
  if (s != INVALID_SOCKET) table.sockets.emplace(key, s);
  return s;
}

int KeepSocketOpen(void*, curl_socket_t) { return 0; }

void CloseDatagramSockets(const void* sender) {
  DatagramSocketTable& table = Table();
  CZTCriticalSectionLock hold(table.lock);
  for (auto it = table.sockets.begin(); it != table.sockets.end();) {
    if (it->first.first == sender) {
      closesocket(it->second);
      it = table.sockets.erase(it);
    } else {
      ++it;
    }
  }
}
