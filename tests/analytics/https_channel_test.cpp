// The HTTPS channel against the loopback HTTPS collector: path, header and body of each post, the
// retries, the reply listener.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <mutex>

#include "analytics/default_sender.h"
#include "analytics/reply_listener.h"
#include "collector_records.h"
#include "test_env.h"

namespace {

using namespace analytics_test;

// Sends events through a real sender, waits until they are dealt with, and then compares what the
// collector recorded or the listener heard. The collector's reply mode is state shared by the
// tests, so it is set to ok before each one and put back afterwards. Results are read only after
// Drain, because only then are a post's repeats over.
class HttpsChannel : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testenv::SetCollectorReply("ok")); }
  void TearDown() override { testenv::SetCollectorReply("ok"); }

  // Sends a datagram after everything queued so far and waits for it: events are delivered one
  // after another, so every earlier event has then been dealt with, attempts included.
  static void Drain(DefaultSender& sender) {
    const std::string sentinel = UniqueName("sentinel");
    // A datagram adds no HTTPS post and no listener text, so the exact counts the tests check stay
    // as they are.
    sender.Send(1, 2, sentinel, nullptr, 100100100);
    ASSERT_EQ(WaitForRecords(kUdpRecords, Named(sentinel), 1).size(), 1u);
  }
};

class RecordingListener : public AnalyticsReplyListener {
 public:
  void OnReply(const std::string& text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    texts_.push_back(text);
  }
  std::vector<std::string> Texts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return texts_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> texts_;
};

TEST_F(HttpsChannel, PostsTheCompactEventToTheFamilysPath) {
  const char* names[] = {"zentari_event_track", "zentari_quality_track", "zentari_dump_track", "mode4_flow_report"};
  const std::string name = UniqueName("https");
  DefaultSender sender(0);
  for (int family = 1; family <= 4; ++family) {
    DefaultProperties p;
    p.SetInt("family", family);
    p.SetStdString("cn", "\xe9\xb9\xac");
    sender.Send(family, 1, name, &p, 100100100 + family);
  }
  Drain(sender);
  auto records = RecordsOf(kHttpsRecords, Named(name));
  ASSERT_EQ(records.size(), 4u);
  for (const auto& r : records) {
    // All four events share one name, so the family property in the body tells which path and
    // track id to expect; the range checks below keep names[family - 1] inside its array.
    const int family = r["event"]["family"].asInt();
    ASSERT_GE(family, 1);
    ASSERT_LE(family, 4);
    EXPECT_EQ(r["path"].asString(), std::string("/v1/") + names[family - 1]);
    EXPECT_EQ(r["content_type"].asString(), "application/json;charset=UTF-8");
    // No "_x" here: unlike a datagram, a post names its family in the path.
    EXPECT_EQ(Keys(r["event"]), (std::vector<std::string>{"cn", "family", "track_id", "type", "x_event_id"}));
    EXPECT_EQ(r["event"]["track_id"].asInt(), 100100100 + family);
    EXPECT_EQ(r["event"]["type"].asString(), "track");
    EXPECT_EQ(r["event"]["cn"].asString(), "\xe9\xb9\xac");
  }
}

TEST_F(HttpsChannel, PostsUntilTheCollectorAcceptsAtMostThreeTimes) {
  struct Case {
    const char* reply;
    size_t posts;
  };
  const Case cases[] = {{"ok", 1}, {"code1", 3}, {"text", 3}, {"500", 3}};
  for (const auto& c : cases) {
    ASSERT_TRUE(testenv::SetCollectorReply(c.reply));
    const std::string name = UniqueName(std::string("retry_") + c.reply);
    DefaultSender sender(0);
    sender.Send(1, 1, name, nullptr, 100100100);
    // Has to come before the next case changes the reply, or the remaining attempts would get the
    // wrong one.
    Drain(sender);
    EXPECT_EQ(RecordsOf(kHttpsRecords, Named(name)).size(), c.posts) << c.reply;
  }
}

TEST_F(HttpsChannel, ReplyListenerHearsEveryReplyThenTheAcceptedText) {
  // Declared ahead of the senders, which get only an address, so both listeners outlive them.
  RecordingListener refused, accepted;
  const std::string name = UniqueName("listener");
  ASSERT_TRUE(testenv::SetCollectorReply("code1"));
  {
    DefaultSender sender(reinterpret_cast<uintptr_t>(&refused));
    sender.Send(1, 1, name, nullptr, 100100100);
    Drain(sender);
  }
  EXPECT_EQ(refused.Texts(), (std::vector<std::string>{R"({"code":1})", R"({"code":1})", R"({"code":1})"}));

  ASSERT_TRUE(testenv::SetCollectorReply("ok"));
  {
    DefaultSender sender(reinterpret_cast<uintptr_t>(&accepted));
    sender.Send(2, 1, name, nullptr, 123456789);
    Drain(sender);
  }
  // Without properties the body is just these three members in key order. An accepted post gives
  // two texts, the reply {"code":0} and then this body, while each refused one gave only its
  // reply.
  const std::string body = R"({"track_id":123456789,"type":"track","x_event_id":")" + name + R"("})";
  EXPECT_EQ(accepted.Texts(), (std::vector<std::string>{R"({"code":0})", body}));
}

}  // namespace
