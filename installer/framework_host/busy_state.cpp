/*
 * Tracks nested busy periods in an atomic depth and parks calls under a mutex until the depth is
 * back at zero. The parked list is moved out first, so calls run or cancel without the lock held.
 */
#include "framework_host/busy_state.h"

#include "framework/async_run.h"

BusyState::~BusyState() {
  for (IZentariAsyncRun* call : Take()) call->Cancel();
}

bool BusyState::Change(bool enter) {
  const int now = enter ? depth_.fetch_add(1) + 1 : depth_.fetch_sub(1) - 1;
  if (now != 0) return true;
  RunDeferred();
  return false;
}

void BusyState::Defer(IZentariAsyncRun* call) {
  if (!call) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    deferred_.push_back(call);
  }
  // Covers a leave that drained the list just before the push; without this check the call would
  // wait for the next return to zero.
  if (depth_.load() == 0) RunDeferred();
}

void BusyState::RunDeferred() {
  for (IZentariAsyncRun* call : Take()) call->Run();
}

std::vector<IZentariAsyncRun*> BusyState::Take() {
  std::lock_guard<std::mutex> hold(lock_);
  return std::move(deferred_);
}
