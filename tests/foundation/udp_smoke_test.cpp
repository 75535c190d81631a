// WinSock datagrams with zlib-compressed JSON reach the loopback analytics collector.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <ws2tcpip.h>
#include <zlib.h>

#include "test_env.h"

namespace {

TEST(UdpSmoke, CompressedJsonDatagramsArriveIntact) {
  WSADATA wsa;
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &wsa), 0);
  // The log may already hold events, so only those after this count are waited for.
  const size_t before = testenv::ReadEvents(L"events-udp.jsonl").size();
  SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  ASSERT_NE(s, INVALID_SOCKET);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(39600);
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  const std::string json = R"({"type":"track","x_event_id":"smoke","text":"\u9e6c\u706f"})";
  // compressBound gives the worst case. compress then stores the real length in size, and the
  // resize drops the unused tail so that it is not sent.
  uLongf size = compressBound(json.size());
  std::string packed(size, '\0');
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(json.data()),
                     json.size()),
            Z_OK);
  packed.resize(size);
  // UDP keeps datagram boundaries, so each send carries one whole compressed document and should
  // give one event.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(sendto(s, packed.data(), static_cast<int>(packed.size()), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              static_cast<int>(packed.size()));
  }
  closesocket(s);
  WSACleanup();
  auto events = testenv::WaitForEvents(L"events-udp.jsonl", before, 3, 5000);
  ASSERT_EQ(events.size(), 3u);
  for (const auto& e : events) {
    EXPECT_EQ(e["event"]["x_event_id"].asString(), "smoke");
    EXPECT_EQ(e["event"]["text"].asString(), "\xe9\xb9\xac\xe7\x81\xaf");  // 鹬灯
  }
}

}  // namespace
