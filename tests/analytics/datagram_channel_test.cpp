// The datagram channel: wire format, delivery after refused datagrams and over IPv6 (against a
// listener of the test's own), and bursts and dropped events against the loopback collector.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <memory>

#include "analytics/analytics.h"
#include "analytics/default_sender.h"
#include "collector_records.h"

namespace {

using namespace analytics_test;

DefaultProperties WithSeq(int seq) {
  DefaultProperties p;
  p.SetInt("seq", seq);
  return p;
}

TEST(DatagramChannel, PayloadIsExactlyTheZlibStreamOfTheCompactEvent) {
  WinsockSession winsock;
  DatagramListener listener(AF_INET, "127.0.0.3");
  ASSERT_TRUE(listener.Bound());
  DefaultSender sender(0, "127.0.0.3");
  DefaultProperties p;
  p.SetInt("a", 1);
  p.SetStdString("cn", "\xe9\xb9\xac\xe7\x81\xaf");  // 鹬灯
  p.SetDouble("ratio", 0.1);
  p.SetStdString("type", "custom");      // replaced by "track"
  p.SetStdString("x_event_id", "forged");  // replaced by the event's name
  p.SetStdString("_x", "forged");        // replaced by the family name
  sender.Send(1, 2, "probe", &p, 123456789);

  const std::string packed = listener.Receive();
  ASSERT_FALSE(packed.empty());
  EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);  // zlib header, no framing before it
  EXPECT_EQ(Inflate(packed),
            R"({"_x":"zentari_event_track","a":1,"cn":"\u9e6c\u706f","ratio":0.1,"track_id":123456789,)"
            R"("type":"track","x_event_id":"probe"})");
}

TEST(DatagramChannel, EachFamilyNamesItsDatagramsAndAnEventWithoutPropertiesStillGoes) {
  WinsockSession winsock;
  DatagramListener listener(AF_INET, "127.0.0.3");
  ASSERT_TRUE(listener.Bound());
  DefaultSender sender(0, "127.0.0.3");
  const char* names[] = {"zentari_event_track", "zentari_quality_track", "zentari_dump_track", "mode4_flow_report"};
  for (int family = 1; family <= 4; ++family) sender.Send(family, 2, "f", nullptr, 100100100 + family);
  for (int family = 1; family <= 4; ++family) {
    Json::Value event;
    ASSERT_TRUE(Json::Reader().parse(Inflate(listener.Receive()), event)) << family;
    EXPECT_EQ(event["_x"].asString(), names[family - 1]);
    EXPECT_EQ(event["track_id"].asInt(), 100100100 + family);
    EXPECT_EQ(Keys(event), (std::vector<std::string>{"_x", "track_id", "type", "x_event_id"}));
  }
}

// A datagram to a port where nothing listens comes back refused; that must not cost the next event.
TEST(DatagramChannel, TheEventAfterARefusedDatagramIsStillSent) {
  WinsockSession winsock;
  DefaultSender sender(0, "127.0.0.3");
  DefaultProperties first = WithSeq(1);
  sender.Send(1, 2, "refused", &first, 100100100);
  Sleep(500);  // lets the refusal come back before the next event is connected
  DatagramListener listener(AF_INET, "127.0.0.3");
  ASSERT_TRUE(listener.Bound());
  for (int seq = 2; seq <= 3; ++seq) {
    DefaultProperties p = WithSeq(seq);
    sender.Send(1, 2, "after", &p, 100100100);
  }
  Json::Value event;
  ASSERT_TRUE(Json::Reader().parse(Inflate(listener.Receive()), event));
  EXPECT_EQ(event["seq"].asInt(), 2);
  ASSERT_TRUE(Json::Reader().parse(Inflate(listener.Receive()), event));
  EXPECT_EQ(event["seq"].asInt(), 3);
}

TEST(DatagramChannel, AnIpv6CollectorGetsEveryEvent) {
  WinsockSession winsock;
  DatagramListener listener(AF_INET6, "::1");
  ASSERT_TRUE(listener.Bound()) << "no IPv6 loopback: " << WSAGetLastError();
  DefaultSender sender(0, "::1");  // the first goes to the host, the later ones to the cached address
  for (int seq = 1; seq <= 3; ++seq) {
    DefaultProperties p = WithSeq(seq);
    sender.Send(1, 2, "ipv6", &p, 100100100);
  }
  for (int seq = 1; seq <= 3; ++seq) {
    Json::Value event;
    ASSERT_TRUE(Json::Reader().parse(Inflate(listener.Receive()), event)) << seq;
    EXPECT_EQ(event["seq"].asInt(), seq);
  }
}

// Proxy settings of the environment are for web requests: the datagram goes straight to the
// collector, and the address kept for the later datagrams is the collector's.
TEST(DatagramChannel, ProxySettingsOfTheEnvironmentAreNotUsed) {
  WinsockSession winsock;
  DatagramListener collector(AF_INET, "127.0.0.3");
  DatagramListener proxy(AF_INET, "127.0.0.4", 39601);
  ASSERT_TRUE(collector.Bound());
  ASSERT_TRUE(proxy.Bound());
  for (const char* variable : {"http_proxy", "all_proxy", "ALL_PROXY"}) {
    ASSERT_TRUE(SetEnvironmentVariableA(variable, "http://127.0.0.4:39601"));
    DefaultSender sender(0, "127.0.0.3");
    DefaultProperties first = WithSeq(1);
    sender.Send(1, 2, variable, &first, 100100100);
    Json::Value event;
    const bool arrived = Json::Reader().parse(Inflate(collector.Receive()), event);
    SetEnvironmentVariableA(variable, nullptr);
    ASSERT_TRUE(arrived) << variable;
    EXPECT_EQ(event["seq"].asInt(), 1) << variable;
    DefaultProperties second = WithSeq(2);
    sender.Send(1, 2, variable, &second, 100100100);
    ASSERT_TRUE(Json::Reader().parse(Inflate(collector.Receive()), event)) << variable;
    EXPECT_EQ(event["seq"].asInt(), 2) << variable;
  }
  // The first datagram the proxy's port gets is the test's own marker: none came from a sender.
  ASSERT_TRUE(SendDatagramTo("127.0.0.4", 39601, "marker"));
  EXPECT_EQ(proxy.Receive(), "marker");
}

TEST(DatagramChannel, ABurstReachesTheCollectorWholeAndInOrder) {
  const std::string name = UniqueName("burst");
  const int count = 100;
  std::string cookie;
  {
    Analytics analytics;
    auto* dater = new DefaultDater();
    cookie = dater->CookieId();
    analytics.SetDater(dater);
    analytics.SetSender(new DefaultSender(0));  // the build's analytics host
    for (int seq = 0; seq < count; ++seq) {
      DefaultProperties p = WithSeq(seq);
      analytics.Track(1, 2, name, &p);
    }
    WaitForRecords(kUdpRecords, Named(name), count);
  }
  auto records = RecordsOf(kUdpRecords, Named(name));
  ASSERT_EQ(records.size(), static_cast<size_t>(count));
  for (int seq = 0; seq < count; ++seq) {
    const Json::Value& e = records[seq]["event"];
    EXPECT_EQ(e["seq"].asInt(), seq);
    EXPECT_EQ(Keys(e), (std::vector<std::string>{"_x", "cookie_id", "seq", "track_id", "type", "x_event_id"}));
    EXPECT_EQ(e["_x"].asString(), "zentari_event_track");
    EXPECT_EQ(e["type"].asString(), "track");
    EXPECT_EQ(e["cookie_id"].asString(), cookie);
    EXPECT_TRUE(e["track_id"].isInt());
  }
}

TEST(DatagramChannel, UnnamedFamiliesAndOtherChannelsNeverLeave) {
  const std::string dropped = UniqueName("dropped");
  const std::string sentinel = UniqueName("sentinel");
  {
    DefaultSender sender(0);
    struct Case {
      int family;
      int channel;
    };
    for (const Case c : {Case{0, 2}, Case{5, 2}, Case{-1, 2}, Case{0, 1}, Case{5, 1}, Case{1, 3}, Case{1, 0}}) {
      sender.Send(c.family, c.channel, dropped, nullptr, 100100100);
    }
    // Delivered in order: once the sentinel is there, every event before it was dealt with.
    sender.Send(1, 2, sentinel, nullptr, 100100100);
    ASSERT_EQ(WaitForRecords(kUdpRecords, Named(sentinel), 1).size(), 1u);
  }
  EXPECT_TRUE(RecordsOf(kUdpRecords, Named(dropped)).empty());
  EXPECT_TRUE(RecordsOf(kHttpsRecords, Named(dropped)).empty());
}

}  // namespace
