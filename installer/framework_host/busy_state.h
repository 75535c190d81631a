// The host's busy depth (nesting of SetBusy) and the calls deferred until it returns to zero.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

class IZentariAsyncRun;

class BusyState {
 public:
  ~BusyState();  // calls still deferred are cancelled

  // Enter adds 1, leave subtracts 1. When the depth has just become zero, the deferred calls run
  // (outside the lock) and the answer is false; otherwise true.
  bool Change(bool enter);
  // Queues a call for the next return to zero; at depth zero it runs at once.
  void Defer(IZentariAsyncRun* call);
  // Takes the deferred calls out and runs each in order.
  void RunDeferred();
  int Depth() const { return depth_.load(); }

 private:
  std::vector<IZentariAsyncRun*> Take();

  std::atomic<int> depth_{0};
  std::mutex lock_;
  std::vector<IZentariAsyncRun*> deferred_;
};
