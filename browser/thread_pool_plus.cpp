#include "browser/thread_pool_plus.h"

#include <algorithm>
#include <chrono>

namespace {
// Set on a worker whose task stopped (and destroyed) the pool: the worker then leaves without
// touching the pool again.
thread_local bool t_poolGone = false;
}  // namespace

ThreadPoolPlus::ThreadPoolPlus() : ThreadPoolPlus(1, 2, 600) {}

ThreadPoolPlus::ThreadPoolPlus(unsigned initialThreads, unsigned maxThreads, int64_t idleSeconds)
    : m_initialThreads(initialThreads), m_maxThreads(maxThreads), m_idleSeconds(idleSeconds) {
  AdjustThreads(m_initialThreads);
}

ThreadPoolPlus::~ThreadPoolPlus() { Stop(); }

int64_t ThreadPoolPlus::NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

unsigned ThreadPoolPlus::Queue(ETaskPriority priority, std::function<void()> callable) {
  unsigned id;
  unsigned n;
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (m_stop) return 0;
    unsigned wrap = 0xFFFFFFFFu;
    m_nextId.compare_exchange_strong(wrap, 0u);
    id = ++m_nextId;
    m_queue.emplace_back(id, std::move(callable), priority);
    std::stable_sort(m_queue.begin(), m_queue.end(),
                     [](const Task& a, const Task& b) { return a.priority > b.priority; });
    m_ids.insert(id);
    n = static_cast<unsigned>(m_queue.size());
  }
  m_work.notify_one();
  AdjustThreads(n);
  return id;
}

void ThreadPoolPlus::AdjustThreads() {
  unsigned n;
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    n = static_cast<unsigned>(m_queue.size());
  }
  AdjustThreads(n);
}

void ThreadPoolPlus::AdjustThreads(unsigned n) {
  std::lock_guard<std::mutex> lock(m_threadsMutex);
  // A stopped pool starts no worker: Stop sets the flag before it takes the thread lists under this
  // lock, so a worker started here after that would never be joined. (A queueing call that found the
  // pool running may get here after Stop.)
  if (m_stop) return;
  for (auto& t : m_finished) {
    if (t.joinable()) t.join();
  }
  std::vector<std::thread>().swap(m_finished);
  const unsigned count = static_cast<unsigned>(m_workers.size());
  const unsigned idle = static_cast<unsigned>(m_idleCount.load());
  if (n <= idle) {
    if (m_idleSince == 0 && n < idle) m_idleSince = NowSeconds();
    else if (n == idle) m_idleSince = 0;
    return;
  }
  m_idleSince = 0;
  const unsigned k = std::min(m_maxThreads - count, n - idle);
  for (unsigned i = 0; i < k; ++i) {
    try {
      m_workers.emplace_back([this] { WorkerLoop(); });
    } catch (...) {
      // No thread this time: the workers there are take the tasks.
    }
  }
}

void ThreadPoolPlus::RunTask(Task& task) {
  if (!task.callable) return;
  try {
    task.callable();
  } catch (...) {
    // A packaged task keeps its callable's exception in its future; what else escapes (a future
    // error of a task run twice) is dropped here so the worker goes on.
  }
}

void ThreadPoolPlus::WorkerLoop() {
  size_t snapshot = 0;
  Task task;
  for (;;) {
    bool timedOut = false;
    {
      std::unique_lock<std::mutex> lock(m_queueMutex);
      ++m_idleCount;
      if (!m_stop && m_queue.empty()) {
        timedOut = m_work.wait_for(lock, std::chrono::seconds(m_idleSeconds)) == std::cv_status::timeout;
      }
      if (m_stop && m_queue.empty()) {
        --m_idleCount;
        return;
      }
      if (!m_queue.empty()) {
        task = std::move(m_queue.front());
        m_queue.pop_front();
        snapshot = m_queue.size();
      }
      --m_idleCount;
    }
    RunTask(task);
    if (t_poolGone) return;
    {
      std::lock_guard<std::mutex> lock(m_queueMutex);
      m_ids.erase(task.id);
    }
    m_done.notify_all();

    const int64_t since = m_idleSince;
    if (timedOut || (since != 0 && NowSeconds() - since >= m_idleSeconds)) {
      std::lock_guard<std::mutex> lock(m_threadsMutex);
      if (m_workers.size() > std::max<size_t>(m_initialThreads, snapshot)) {
        const auto self = std::this_thread::get_id();
        auto it = std::find_if(m_workers.begin(), m_workers.end(), [&](const std::thread& t) { return t.get_id() == self; });
        if (it != m_workers.end()) {
          m_finished.push_back(std::move(*it));
          m_workers.erase(it);
          return;
        }
      }
    }
    task = Task();
  }
}

void ThreadPoolPlus::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    for (const Task& t : m_queue) m_ids.erase(t.id);
    m_queue.clear();
    m_stop = true;
  }
  m_work.notify_all();
  m_done.notify_all();
  std::vector<std::thread> finished, workers;
  {
    std::lock_guard<std::mutex> lock(m_threadsMutex);
    finished.swap(m_finished);
    workers.swap(m_workers);
  }
  // A pool stopped from one of its own workers cannot join that worker: it is let go instead.
  const auto self = std::this_thread::get_id();
  for (auto* list : {&finished, &workers}) {
    for (auto& t : *list) {
      if (!t.joinable()) continue;
      if (t.get_id() == self) {
        t.detach();
        t_poolGone = true;
      }
      else t.join();
    }
  }
}

size_t ThreadPoolPlus::WorkerCount() {
  std::lock_guard<std::mutex> lock(m_threadsMutex);
  return m_workers.size();
}

std::set<unsigned> ThreadPoolPlus::TaskIds() {
  std::lock_guard<std::mutex> lock(m_queueMutex);
  return m_ids;
}
