// The stand-in's network service: a task queue with one thread of its own, and downloads over
// https through the project's HTTP client.
#include <winsock2.h>  // before windows.h, as the HTTP client's headers need
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "../common/call_record.h"
#include "http/curl_http_client.h"
#include "net/https_policy.h"
#include "services.h"

namespace standin {

namespace {

constexpr int kDownloadFailed = -1;
constexpr int kRefused = -2;

class TaskQueue {
 public:
  void Push(std::function<void()> task) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
  }

  // Runs the tasks one after another, for ever; one that throws ends there.
  void Serve() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock<std::mutex> hold(lock_);
        wake_.wait(hold, [this] { return !tasks_.empty(); });
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      try {
        task();
      } catch (...) {
      }
    }
  }

 private:
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
};

// The queue and its thread, made at the first task. The thread runs until the process ends, so the
// queue is never destroyed and the DLL is pinned (it can no longer be unloaded under the thread).
TaskQueue& Tasks() {
  static TaskQueue* const queue = [] {
    HMODULE self = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                         reinterpret_cast<LPCWSTR>(&Tasks), &self);
    auto* made = new TaskQueue;
    std::thread([made] { made->Serve(); }).detach();
    return made;
  }();
  return *queue;
}

class NetworkServiceImpl final : public IZentariNetworkService {
 public:
  void RunTask(std::function<void()> task) override {
    Record("IZentariNetworkService.RunTask");
    if (task) Tasks().Push(std::move(task));
  }

  // 0 when the file is complete at the path; -2 without a path or for an address that is not https
  // (the path is not touched); -1 when the download failed (nothing is left at the path).
  int DownloadFile(const char* url, const char* path, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override {
    Record(std::string("IZentariNetworkService.DownloadFile ") + (url ? url : "(null)") + " " +
           (path ? path : "(null)"));
    if (!url || !path || !*path || !net::IsHttpsUrl(url)) return kRefused;
    static const bool curlReady = CurlHttpClient::GlobalInit();
    if (!curlReady) return kDownloadFailed;
    CurlHttpClient client;
    return client.DownloadToFile(url, path, nullptr, nullptr) ? 0 : kDownloadFailed;
  }
};

}  // namespace

IZentariNetworkService* NetworkService() {
  static NetworkServiceImpl service;
  return &service;
}

}  // namespace standin
