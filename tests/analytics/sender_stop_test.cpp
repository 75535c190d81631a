// Stopping the sender: the join at destruction ends whatever the collectors do, and what is still
// queued stays undelivered; without a collector the worker goes on with later events.
#include <winsock2.h>
#include <windows.h>
#include <tlhelp32.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <thread>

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

// A TCP port of the test's own on 127.0.0.2:29900 that takes each connection and closes it at once:
// every HTTPS attempt there fails.
class HangingUpPort {
 public:
  HangingUpPort() {
    socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    BOOL share = TRUE;  // Wine counts the collector's 127.0.0.1:29900 as taking the port otherwise
    setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&share), sizeof share);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(29900);
    inet_pton(AF_INET, "127.0.0.2", &a.sin_addr);
    listening_ = bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(socket_, 16) == 0;
  }
  ~HangingUpPort() { closesocket(socket_); }
  HangingUpPort(const HangingUpPort&) = delete;
  HangingUpPort& operator=(const HangingUpPort&) = delete;

  bool Listening() const { return listening_; }
  // Takes the next connection (waiting at most 20 s) and closes it; false when none came.
  bool HangUpNext() {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket_, &readable);
    timeval wait{20, 0};
    if (select(0, &readable, nullptr, nullptr, &wait) != 1) return false;
    SOCKET c = accept(socket_, nullptr, nullptr);
    if (c == INVALID_SOCKET) return false;
    closesocket(c);
    return true;
  }

 private:
  SOCKET socket_ = INVALID_SOCKET;
  bool listening_ = false;
};

// Nothing takes the first datagrams on 127.0.0.2 (they come back refused) and every post there
// fails: each post is tried three times, and the events after all that still go.
TEST_F(SenderStop, WithoutACollectorEachPostIsTriedThriceAndLaterEventsStillGo) {
  WinsockSession winsock;
  HangingUpPort posts;
  ASSERT_TRUE(posts.Listening()) << WSAGetLastError();
  const std::string refused = UniqueName("refused");
  const std::string sentinel = UniqueName("sentinel");
  DefaultSender sender(0, "127.0.0.2");
  for (int i = 0; i < 3; ++i) sender.Send(1, 2, refused, nullptr, 100100100);
  for (int i = 0; i < 3; ++i) sender.Send(1, 1, refused, nullptr, 100100100);
  sender.Send(1, 2, sentinel, nullptr, 100100100);

  // Events go one after another: at the first post, every datagram before it has been sent.
  ASSERT_TRUE(posts.HangUpNext());
  DatagramListener listener(AF_INET, "127.0.0.2");
  ASSERT_TRUE(listener.Bound());
  int attempts = 1;
  while (attempts < 9 && posts.HangUpNext()) ++attempts;
  EXPECT_EQ(attempts, 9);

  Json::Value event;
  ASSERT_TRUE(Json::Reader().parse(Inflate(listener.Receive()), event)) << "nothing came after the refusals";
  EXPECT_EQ(event["x_event_id"].asString(), sentinel);
}

// Threads of this process.
size_t ThreadCount() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  size_t count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

// A sender with nothing to do stops as soon as it is told, and takes its worker thread with it:
// one that has delivered its event and waits for the next, and one stopped before its worker even
// waits. The senders live on a thread of the test's own, so that a stop that never comes fails here.
TEST_F(SenderStop, AnIdleSenderStopsAtOnce) {
  WinsockSession winsock;
  DatagramListener listener(AF_INET, "127.0.0.3");
  ASSERT_TRUE(listener.Bound());
  HANDLE warmed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread senders([=, &listener] {
    auto idleStop = [&listener] {
      DefaultSender sender(0, "127.0.0.3");
      sender.Send(1, 2, "idle", nullptr, 100100100);
      listener.Receive();  // delivered: the worker goes back to waiting for the next event
    };
    idleStop();  // first: whatever the network libraries keep once used is there before counting
    SetEvent(warmed);
    WaitForSingleObject(go, INFINITE);
    for (int i = 0; i < 5; ++i) idleStop();
    for (int i = 0; i < 20; ++i) DefaultSender sender(0);
    SetEvent(done);
  });
  size_t before = 0;
  bool stopped = WaitForSingleObject(warmed, 60000) == WAIT_OBJECT_0;
  if (stopped) {
    before = ThreadCount();
    SetEvent(go);
    stopped = WaitForSingleObject(done, 60000) == WAIT_OBJECT_0;
  }
  if (!stopped) {
    senders.detach();  // held in a stop that never ends; its handles stay open with it
    FAIL() << "an idle sender did not stop";
  }
  senders.join();
  for (HANDLE h : {warmed, go, done}) CloseHandle(h);
  EXPECT_GT(before, 0u);
  EXPECT_LE(ThreadCount(), before) << "a stopped sender left a thread running";
}

}  // namespace
