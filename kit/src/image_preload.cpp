// SApplication::PreloadImages: image resources decoded on several threads at once.
#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "kit/app.h"

namespace SOUI {

void SApplication::PreloadImages(const std::vector<SStringW>& resIds) {
  struct Job {
    SStringW id;
    std::vector<char> bytes;
    SAutoRefPtr<IBitmap> picture;
  };
  std::vector<Job> jobs;
  for (const SStringW& id : resIds) {
    if (m_preloaded.count(id) ||
        std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.id == id; })) {
      continue;
    }
    Job job{id, {}, nullptr};
    if (m_resMgr.GetRawBuffer(id, job.bytes)) jobs.push_back(std::move(job));  // a missing one is LoadImage's to log
  }
  if (jobs.size() < 2) return;  // one picture is decoded where it is used
  std::atomic<size_t> next{0};
  IRenderFactory* factory = m_renderFactory;
  auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      factory->CreateBitmapFromMemory(jobs[i].bytes.data(), jobs[i].bytes.size(), &jobs[i].picture);
    }
  };
  // Under Wine a decode is mostly waiting on the system, so a few threads share the work well.
  constexpr size_t kThreads = 4;
  std::vector<std::thread> threads;
  for (size_t t = 0; t < std::min(kThreads, jobs.size()); ++t) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads, or none: what is left is decoded where it is used
    }
  }
  for (std::thread& t : threads) t.join();
  for (Job& job : jobs) {
    if (job.picture) m_preloaded[job.id] = job.picture;
  }
}

}  // namespace SOUI
