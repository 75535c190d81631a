// The engine connection's waits and ends against peers of the test's own on loopback: a peer that
// never answers the upgrade is given up, a close that comes with messages hands them out first and
// is answered, and an engine that ends before it is ready ends the start-up wait.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine_process.h"
#include "test_env.h"
#include "websocket.h"

namespace {

using namespace engine;

// A listening loopback socket of the test; `serve` gets each accepted connection.
class LoopbackPeer {
 public:
  LoopbackPeer() {
    EnsureWinsock();
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int len = sizeof a;
    bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listener_, 4);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~LoopbackPeer() {
    closesocket(listener_);
    Join();
  }
  // Waits until the peer has served its connection.
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  uint16_t Port() const { return port_; }
  template <class F>
  void Serve(F serve) {
    thread_ = std::thread([this, serve] {
      SOCKET s = accept(listener_, nullptr, nullptr);
      if (s == INVALID_SOCKET) return;
      serve(s);
      closesocket(s);
    });
  }

 private:
  SOCKET listener_;
  uint16_t port_ = 0;
  std::thread thread_;
};

std::string ReadHead(SOCKET s) {
  std::string head;
  char c;
  while (head.find("\r\n\r\n") == std::string::npos && recv(s, &c, 1, 0) == 1) head += c;
  return head;
}

void SendAll(SOCKET s, const std::string& bytes) { send(s, bytes.data(), static_cast<int>(bytes.size()), 0); }

TEST(EngineConnection, APeerThatNeverAnswersTheUpgradeIsGivenUp) {
  LoopbackPeer peer;
  std::atomic<bool> release{false};
  peer.Serve([&](SOCKET s) {
    ReadHead(s);
    while (!release) Sleep(10);  // takes the request and says nothing
  });
  WebSocket ws;
  std::string error;
  EXPECT_FALSE(ws.Connect(peer.Port(), "/devtools/browser/x", &error, 500));
  EXPECT_EQ(error, "no upgrade answer in time");
  release = true;
}

TEST(EngineConnection, MessagesThatCameWithTheCloseAreHandedOutAndTheCloseIsAnswered) {
  LoopbackPeer peer;
  std::string closeAnswer;
  peer.Serve([&](SOCKET s) {
    const std::string head = ReadHead(s);
    const size_t at = head.find("Sec-WebSocket-Key: ") + 19;
    const std::string key = head.substr(at, head.find("\r\n", at) - at);
    // The upgrade, two messages and the close (status 1001), all in one write.
    SendAll(s, "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
                   WebSocketAcceptFor(key) + "\r\n\r\n" + std::string("\x81\x03one\x81\x03two\x88\x02\x03\xe9", 14));
    // The client's answer: a masked close frame carrying the same status.
    char buf[64];
    int n = recv(s, buf, sizeof buf, 0);
    if (n >= 8) {
      for (int i = 0; i < 2; ++i) closeAnswer += static_cast<char>(buf[6 + i] ^ buf[2 + i]);
      closeAnswer = std::string(1, static_cast<char>(buf[0])) + closeAnswer;
    }
  });
  WebSocket ws;
  std::string error;
  ASSERT_TRUE(ws.Connect(peer.Port(), "/devtools/browser/x", &error, 5000)) << error;
  std::vector<WsMessage> got;
  ASSERT_TRUE(ws.Receive(got)) << "the messages before the close are handed out";
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].data, "one");
  EXPECT_EQ(got[1].data, "two");
  got.clear();
  EXPECT_FALSE(ws.Receive(got)) << "then the connection has ended";
  EXPECT_TRUE(got.empty());
  peer.Join();
  EXPECT_EQ(closeAnswer, std::string("\x88\x03\xe9", 3)) << "the close is answered with its status";
}

// A "browser" that ends at once, long before the start-up wait's bound, named in each form Wine
// starts a Linux program by: each is known as one and held through the launcher, which tells of
// its end (as a Windows program it would give no process handle to wait on).
TEST(EngineConnection, AnEngineThatEndsAtOnceEndsTheStartUpWait) {
  for (const wchar_t* path : {L"Z:\\bin\\false", L"\\\\?\\Z:\\bin\\false", L"/bin/false", L"z:/bin/false"}) {
    EngineProcess process;
    std::atomic<bool> cancel{false};
    std::string error;
    EXPECT_FALSE(process.Start({path, L""}, cancel, &error, 120000));
    EXPECT_EQ(error, "the engine ended before it was ready") << testenv::Utf8(path);
  }
}

}  // namespace
