// The datagram channel's socket table: one UDP socket per sender and address family.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include "analytics/datagram_socket_table.h"

namespace {

// Calls the socket callbacks directly, as libcurl would during a transfer, and then asks WinSock
// what the returned handles really are. The addresses of two plain int members stand in for
// senders, since the tests use them only as keys. WinSock has to be running before the first
// socket is opened, and the sockets of both keys are closed before WSACleanup, so no test leaves
// one behind for the next.
class DatagramSocketTable : public ::testing::Test {
 protected:
  void SetUp() override {
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
  }
  void TearDown() override {
    CloseDatagramSockets(&senderA_);
    CloseDatagramSockets(&senderB_);
    WSACleanup();
  }

  // What libcurl hands the callback for a TCP connection to an address of `family`.
  static curl_sockaddr Address(int family) {
    curl_sockaddr a{};
    a.family = family;
    a.socktype = SOCK_STREAM;
    a.protocol = IPPROTO_TCP;
    a.addrlen = family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    return a;
  }

  // SO_PROTOCOL_INFOW answers even for a socket that was never bound, where getsockname fails; -1
  // means the query failed.
  static int SocketFamily(curl_socket_t s) {
    WSAPROTOCOL_INFOW info{};
    int length = sizeof info;
    if (getsockopt(s, SOL_SOCKET, SO_PROTOCOL_INFOW, reinterpret_cast<char*>(&info), &length) != 0) return -1;
    return info.iAddressFamily;
  }

  // -1 is no valid socket type, so a caller can use it to tell that a handle was closed.
  static int SocketType(curl_socket_t s) {
    int type = 0;
    int length = sizeof type;
    if (getsockopt(s, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length) != 0) return -1;
    return type;
  }

  int senderA_ = 0;
  int senderB_ = 0;
};

TEST_F(DatagramSocketTable, OneUdpSocketPerSenderAndFamily) {
  curl_sockaddr v4 = Address(AF_INET);
  const curl_socket_t a4 = OpenDatagramSocket(&senderA_, CURLSOCKTYPE_IPCXN, &v4);
  ASSERT_NE(a4, CURL_SOCKET_BAD);
  EXPECT_EQ(v4.socktype, SOCK_DGRAM);  // the address is turned into a datagram address
  EXPECT_EQ(v4.protocol, IPPROTO_UDP);
  EXPECT_EQ(v4.family, AF_INET);
  EXPECT_EQ(SocketType(a4), SOCK_DGRAM);
  EXPECT_EQ(SocketFamily(a4), AF_INET);

  curl_sockaddr again = Address(AF_INET);
  EXPECT_EQ(OpenDatagramSocket(&senderA_, CURLSOCKTYPE_IPCXN, &again), a4);
  EXPECT_EQ(KeepSocketOpen(&senderA_, a4), 0);
  EXPECT_EQ(OpenDatagramSocket(&senderA_, CURLSOCKTYPE_IPCXN, &again), a4);  // still open, still the one

  curl_sockaddr v6 = Address(AF_INET6);
  const curl_socket_t a6 = OpenDatagramSocket(&senderA_, CURLSOCKTYPE_IPCXN, &v6);
  ASSERT_NE(a6, CURL_SOCKET_BAD);
  EXPECT_NE(a6, a4);
  EXPECT_EQ(SocketFamily(a6), AF_INET6);

  curl_sockaddr other = Address(AF_INET);
  const curl_socket_t b4 = OpenDatagramSocket(&senderB_, CURLSOCKTYPE_IPCXN, &other);
  EXPECT_NE(b4, a4);
  EXPECT_NE(b4, a6);
}

TEST_F(DatagramSocketTable, ClosingASendersSocketsLeavesTheOthers) {
  curl_sockaddr v4 = Address(AF_INET);
  const curl_socket_t a4 = OpenDatagramSocket(&senderA_, CURLSOCKTYPE_IPCXN, &v4);
  // v4 is already a datagram address after the first call, so this also covers an address that
  // needs no rewriting.
  const curl_socket_t b4 = OpenDatagramSocket(&senderB_, CURLSOCKTYPE_IPCXN, &v4);
  CloseDatagramSockets(&senderA_);
  EXPECT_EQ(SocketType(a4), -1);  // closed
  EXPECT_EQ(SocketType(b4), SOCK_DGRAM);
  EXPECT_EQ(OpenDatagramSocket(&senderB_, CURLSOCKTYPE_IPCXN, &v4), b4);
  // The new handle is not compared with a4, because Windows may give a closed socket's number out
  // again.
  const curl_socket_t fresh = OpenDatagramSocket(&senderA_, CURLSOCKTYPE_IPCXN, &v4);
  EXPECT_EQ(SocketType(fresh), SOCK_DGRAM);
}

}  // namespace
