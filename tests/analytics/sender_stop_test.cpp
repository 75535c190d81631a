// Stopping the sender: the join at destruction ends whatever the collectors do, and what is still
// queued stays undelivered.
#include <winsock2.h>

#include <gtest/gtest.h>

#include "analytics/default_sender.h"
#include "collector_records.h"
#include "test_env.h"

namespace {

using namespace analytics_test;

class SenderStop : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testenv::SetCollectorReply("ok")); }
  void TearDown() override { testenv::SetCollectorReply("ok"); }
};

TEST_F(SenderStop, ASilentCollectorCostsOneAttemptAndTheQueueIsDropped) {
  ASSERT_TRUE(testenv::SetCollectorReply("stall"));
  const std::string inFlight = UniqueName("in_flight");
  const std::string queued = UniqueName("queued");
  {
    DefaultSender sender(0);
    sender.Send(1, 1, inFlight, nullptr, 100100100);
    for (int i = 0; i < 3; ++i) sender.Send(1, 1, queued, nullptr, 100100100);
    sender.Send(1, 2, queued, nullptr, 100100100);
    // The collector holds the first post without answering; the sender is destroyed meanwhile.
    ASSERT_EQ(WaitForRecords(kHttpsRecords, Named(inFlight), 1).size(), 1u);
  }
  EXPECT_EQ(RecordsOf(kHttpsRecords, Named(inFlight)).size(), 1u);  // no further attempt once stopping
  EXPECT_TRUE(RecordsOf(kHttpsRecords, Named(queued)).empty());
  EXPECT_TRUE(RecordsOf(kUdpRecords, Named(queued)).empty());
}

TEST_F(SenderStop, NoCollectorAtAllNeitherHangsNorFails) {
  // Nothing listens on 127.0.0.2: the posts are refused, the datagrams come back refused.
  const std::string name = UniqueName("nowhere");
  {
    DefaultSender sender(0, "127.0.0.2");
    for (int i = 0; i < 3; ++i) {
      sender.Send(1, 1, name, nullptr, 100100100);
      sender.Send(1, 2, name, nullptr, 100100100);
    }
  }
  EXPECT_TRUE(RecordsOf(kHttpsRecords, Named(name)).empty());
  EXPECT_TRUE(RecordsOf(kUdpRecords, Named(name)).empty());
}

TEST_F(SenderStop, AnIdleSenderStopsAtOnce) {
  for (int i = 0; i < 20; ++i) DefaultSender sender(0);
}

}  // namespace
