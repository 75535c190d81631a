// ThreadPoolPlus: a small self-sizing pool of worker threads that runs queued tasks highest
// priority first (first in, first out within a priority) and hands each caller a task id and a
// future. It starts with one worker, grows to at most two while more tasks wait than workers are
// idle, and lets a surplus worker leave after ten idle minutes; a leaving worker is joined by the
// next queueing call or by Stop.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

// Task priorities; a greater value runs earlier.
enum ETaskPriority : int {
  TaskPriorityLowest = 1,
  TaskPriorityLow = 2,
  TaskPriorityNormal = 3,
  TaskPriorityHigh = 4,
  TaskPriorityHighest = 5,
};

class ThreadPoolPlus {
 public:
  struct Task {
    std::function<void()> callable;
    ETaskPriority priority = TaskPriorityNormal;
    unsigned id = 0;

    Task() = default;
    Task(unsigned taskId, std::function<void()> f, ETaskPriority p) : callable(std::move(f)), priority(p), id(taskId) {}
    Task(Task&&) = default;
    Task& operator=(Task&&) = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
  };

  // One worker at once, at most two, ten minutes of idle time before a surplus worker leaves.
  ThreadPoolPlus();
  // The same pool with other settings (the tests' short idle times).
  ThreadPoolPlus(unsigned initialThreads, unsigned maxThreads, int64_t idleSeconds);
  ~ThreadPoolPlus();
  ThreadPoolPlus(const ThreadPoolPlus&) = delete;
  ThreadPoolPlus& operator=(const ThreadPoolPlus&) = delete;

  // Queues f; returns its id and a future of its end (the exception it threw, if any). A stopped
  // pool runs nothing and returns {0, a future without state}.
  template <class F>
  std::pair<unsigned, std::future<void>> enqueue(ETaskPriority priority, F&& f) {
    auto task = std::make_shared<std::packaged_task<void()>>(std::forward<F>(f));
    std::future<void> result = task->get_future();
    unsigned id = Queue(priority, [task] { (*task)(); });
    if (id == 0) return {0, std::future<void>()};
    return {id, std::move(result)};
  }

  // Joins retired workers and starts workers for n waiting tasks (n: the queue's length).
  void AdjustThreads(unsigned n);
  void AdjustThreads();
  // Drops the queued tasks (their futures report a broken promise), stops taking tasks and joins
  // every worker once its running task ended.
  void Stop();

  // For tests: running workers, and the ids of tasks queued or running.
  size_t WorkerCount();
  std::set<unsigned> TaskIds();

 private:
  unsigned Queue(ETaskPriority priority, std::function<void()> callable);
  void WorkerLoop();
  void RunTask(Task& task);
  static int64_t NowSeconds();

  std::atomic<unsigned> m_nextId{0};
  std::mutex m_threadsMutex;
  std::vector<std::thread> m_workers;
  std::vector<std::thread> m_finished;
  std::atomic<int64_t> m_idleSince{0};
  const unsigned m_initialThreads;
  const unsigned m_maxThreads;
  std::atomic<int> m_idleCount{0};
  const int64_t m_idleSeconds;
  std::mutex m_queueMutex;
  std::condition_variable m_work;
  std::deque<Task> m_queue;
  std::set<unsigned> m_ids;
  std::condition_variable m_done;
  std::atomic<bool> m_stop{false};
};
