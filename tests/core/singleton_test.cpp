// The lazy-singleton getter: one build under a race, rebuild after release, retry after a throw.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/singleton.h"

namespace {

std::atomic<int> g_built{0};
std::atomic<int> g_destroyed{0};
std::atomic<bool> g_failNext{false};

class Counted : public CZTSingleton<Counted> {
 public:
  Counted() {
    // A slow build widens the window in which other callers see the marker.
    for (int i = 0; i < 50; ++i) SwitchToThread();
    if (g_failNext.exchange(false)) throw std::runtime_error("build failed");
    id = ++g_built;
  }
  ~Counted() { ++g_destroyed; }
  int id = 0;
};

CZTSingletonSlot<Counted> g_slot;

Counted* Instance() { return g_slot.Get([] { return new Counted(); }); }

TEST(LazySingleton, RacingCallersGetOneObjectBuiltOnce) {
  g_slot.Release();
  const int before = g_built;
  std::atomic<bool> go{false};
  std::vector<Counted*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      while (!go) SwitchToThread();
      seen[static_cast<size_t>(i)] = Instance();
    });
  }
  go = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(before + 1, g_built.load());
  for (Counted* p : seen) EXPECT_EQ(seen[0], p);
  EXPECT_EQ(seen[0], Instance());
}

TEST(LazySingleton, ReleaseDeletesAndNextGetBuildsAfresh) {
  Counted* first = Instance();
  const int firstId = first->id;
  const int destroyed = g_destroyed;
  g_slot.Release();
  EXPECT_EQ(destroyed + 1, g_destroyed.load());
  Counted* second = Instance();
  EXPECT_GT(second->id, firstId);
  g_slot.Release();
  g_slot.Release();  // nothing held: nothing deleted
  EXPECT_EQ(destroyed + 2, g_destroyed.load());
}

TEST(LazySingleton, ThrowingBuildLeavesNothingAndALaterCallRetries) {
  g_slot.Release();
  g_failNext = true;
  EXPECT_THROW(Instance(), std::runtime_error);
  Counted* p = Instance();  // would wait for ever if the marker had stayed
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(p, Instance());
}

}  // namespace
