// ThreadPoolPlus: how many workers it keeps, the order of priorities, ids, tasks that throw,
// stopping with tasks queued and running, idle workers leaving, and a pool ended by its own task.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "browser/thread_pool_plus.h"

namespace {

using namespace std::chrono_literals;

// Tasks wait at the gate until the test opens it. A gate left shut (a test that failed early)
// lets them go after 30 s, so that the pool, declared after its gate, can still be stopped.
class Gate {
 public:
  void Open() {
    std::lock_guard<std::mutex> lock(m_);
    open_ = true;
    cv_.notify_all();
  }
  void Pass() {
    std::unique_lock<std::mutex> lock(m_);
    ++waiting_;
    cv_.notify_all();
    cv_.wait_for(lock, 30s, [&] { return open_; });
  }
  // Waits until n tasks wait at the gate.
  bool WaitForWaiting(int n) {
    std::unique_lock<std::mutex> lock(m_);
    return cv_.wait_for(lock, 10s, [&] { return waiting_ >= n; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = false;
  int waiting_ = 0;
};

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

TEST(ThreadPoolPlus, GrowsToTwoWorkersAndNoFurther) {
  Gate gate;
  ThreadPoolPlus pool;
  EXPECT_EQ(pool.WorkerCount(), 1u);
  std::vector<std::future<void>> done;
  for (int i = 0; i < 4; ++i) done.push_back(pool.enqueue(TaskPriorityNormal, [&] { gate.Pass(); }).second);
  ASSERT_TRUE(gate.WaitForWaiting(2));
  EXPECT_EQ(pool.WorkerCount(), 2u);
  EXPECT_EQ(pool.TaskIds().size(), 4u) << "two running, two queued";
  gate.Open();
  for (auto& f : done) f.get();
  EXPECT_EQ(pool.WorkerCount(), 2u);
  EXPECT_TRUE(WaitUntil([&] { return pool.TaskIds().empty(); }));
}

TEST(ThreadPoolPlus, HigherPrioritiesRunFirstAndEqualOnesInTheirOrder) {
  Gate gate;
  ThreadPoolPlus pool(1, 1, 600);
  pool.enqueue(TaskPriorityNormal, [&] { gate.Pass(); });
  ASSERT_TRUE(gate.WaitForWaiting(1));
  std::mutex m;
  std::vector<std::string> order;
  auto task = [&](const char* name) { return [&, name] { std::lock_guard<std::mutex> lock(m); order.push_back(name); }; };
  std::vector<std::future<void>> done;
  for (auto [p, name] : {std::pair{TaskPriorityLowest, "1"}, {TaskPriorityHighest, "5"}, {TaskPriorityNormal, "3a"},
                         {TaskPriorityNormal, "3b"}, {TaskPriorityLow, "2"}, {TaskPriorityNormal, "3c"}})
    done.push_back(pool.enqueue(p, task(name)).second);
  gate.Open();
  for (auto& f : done) f.get();
  EXPECT_EQ(order, (std::vector<std::string>{"5", "3a", "3b", "3c", "2", "1"}));
}

TEST(ThreadPoolPlus, IdsCountFromOneAndLeaveTheSetWhenDone) {
  Gate gate;
  ThreadPoolPlus pool;
  auto first = pool.enqueue(TaskPriorityNormal, [&] { gate.Pass(); });
  auto second = pool.enqueue(TaskPriorityNormal, [] {});
  EXPECT_EQ(first.first, 1u);
  EXPECT_EQ(second.first, 2u);
  second.second.get();
  EXPECT_TRUE(WaitUntil([&] { return pool.TaskIds() == std::set<unsigned>{1u}; }));
  gate.Open();
  first.second.get();
  EXPECT_TRUE(WaitUntil([&] { return pool.TaskIds().empty(); }));
}

TEST(ThreadPoolPlus, AThrowingTaskHandsItsExceptionToItsFutureAndTheWorkerGoesOn) {
  ThreadPoolPlus pool(1, 1, 600);
  auto bad = pool.enqueue(TaskPriorityNormal, [] { throw std::runtime_error("task failed"); });
  auto good = pool.enqueue(TaskPriorityNormal, [] {});
  EXPECT_THROW(bad.second.get(), std::runtime_error);
  EXPECT_EQ(good.second.wait_for(10s), std::future_status::ready);
}

TEST(ThreadPoolPlus, StopLetsTheRunningTaskFinishAndDropsTheQueuedOnes) {
  Gate gate;
  ThreadPoolPlus pool(1, 1, 600);
  std::atomic<bool> finished{false};
  auto running = pool.enqueue(TaskPriorityNormal, [&] {
    gate.Pass();
    finished = true;
  });
  ASSERT_TRUE(gate.WaitForWaiting(1));
  std::atomic<int> ran{0};
  std::vector<std::future<void>> queued;
  for (int i = 0; i < 3; ++i) queued.push_back(pool.enqueue(TaskPriorityNormal, [&] { ++ran; }).second);
  std::thread opener([&] {
    std::this_thread::sleep_for(200ms);
    gate.Open();
  });
  pool.Stop();
  opener.join();
  EXPECT_TRUE(finished) << "Stop returned before the running task ended";
  EXPECT_EQ(ran, 0);
  for (auto& f : queued) {
    try {
      f.get();
      ADD_FAILURE() << "a dropped task's future reported success";
    } catch (const std::future_error& e) {
      EXPECT_EQ(e.code(), std::future_errc::broken_promise);
    }
  }
  EXPECT_TRUE(pool.TaskIds().empty());
  EXPECT_EQ(pool.WorkerCount(), 0u);
  auto after = pool.enqueue(TaskPriorityNormal, [&] { ++ran; });
  EXPECT_EQ(after.first, 0u);
  EXPECT_FALSE(after.second.valid());
  // A queueing call that found the pool running asks for workers after the stop: none starts (it
  // would never be joined, and the pool's end would abort the program).
  pool.AdjustThreads(3);
  EXPECT_EQ(pool.WorkerCount(), 0u);
}

TEST(ThreadPoolPlus, ASurplusWorkerLeavesAfterItsIdleTimeAndTheLastOneStays) {
  Gate gate;
  ThreadPoolPlus pool(1, 2, 1);
  auto a = pool.enqueue(TaskPriorityNormal, [&] { gate.Pass(); });
  auto b = pool.enqueue(TaskPriorityNormal, [&] { gate.Pass(); });
  ASSERT_TRUE(gate.WaitForWaiting(2));
  ASSERT_EQ(pool.WorkerCount(), 2u);
  gate.Open();
  a.second.get();
  b.second.get();
  EXPECT_TRUE(WaitUntil([&] { return pool.WorkerCount() == 1u; }, 10s)) << "no worker left after its idle time";
  std::this_thread::sleep_for(2500ms);
  EXPECT_EQ(pool.WorkerCount(), 1u) << "the last worker stays";
  // The next queueing call joins the one that left, and the pool still works.
  EXPECT_EQ(pool.enqueue(TaskPriorityNormal, [] {}).second.wait_for(10s), std::future_status::ready);
}

TEST(ThreadPoolPlus, ATaskMayEndItsOwnPool) {
  auto* pool = new ThreadPoolPlus;
  // The promise belongs to the task: the let-go worker may still be inside set_value when this
  // thread wakes, and a promise on this stack would be freed under it.
  auto ended = std::make_shared<std::promise<void>>();
  auto f = ended->get_future();
  pool->enqueue(TaskPriorityNormal, [pool, ended] {
    delete pool;
    ended->set_value();
  });
  EXPECT_EQ(f.wait_for(10s), std::future_status::ready);
}

}  // namespace
