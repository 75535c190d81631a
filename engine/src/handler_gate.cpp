/*
 * Counts the work running on a handler so that a thread swapping the handler can wait for it to
 * finish. The first Use resets the event and the last one to end sets it; Set and WaitIdle wait on
 * that event after letting go of the lock, since a Use needs the lock to end.
 */
#include "handler_gate.h"

namespace engine {
namespace {
// Counts nested uses on this thread across all gates, so an inner Use ending still leaves the
// outer one seen.
thread_local int t_callbacksOnThisThread = 0;
}

bool InCallbackOnThisThread() { return t_callbacksOnThisThread > 0; }

bool WaitHandlingSentMessages(HANDLE h, DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    DWORD left = INFINITE;
    if (timeoutMs != INFINITE) {
      ULONGLONG now = GetTickCount64();
      // Time is up, but a handle that is set by now still counts as success.
      if (now >= end) return WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
      left = static_cast<DWORD>(end - now);
    }
    DWORD r = MsgWaitForMultipleObjects(1, &h, FALSE, left, QS_SENDMESSAGE);
    if (r == WAIT_OBJECT_0) return true;
    if (r == WAIT_OBJECT_0 + 1) {
      // Handles the sent messages; the queue's posted messages stay where they are.
      MSG msg;
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
      continue;
    }
    if (r == WAIT_TIMEOUT) return false;
    return false;
  }
}

HandlerGate::HandlerGate() : idle_(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {}

HandlerGate::~HandlerGate() { CloseHandle(idle_); }

ZTBrowserImpl* HandlerGate::Set(ZTBrowserImpl* handler) {
  ZTBrowserImpl* earlier;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    earlier = handler_;
    handler_ = handler;
    // A callback waiting here would wait for its own Use, which ends only after the callback
    // returns.
    if (running_ == 0 || InCallbackOnThisThread()) return earlier;
  }
  WaitHandlingSentMessages(idle_);
  return earlier;
}

void HandlerGate::WaitIdle() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_ == 0 || InCallbackOnThisThread()) return;
  }
  WaitHandlingSentMessages(idle_);
}

ZTBrowserImpl* HandlerGate::Current() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return handler_;
}

HandlerGate::Use::Use(HandlerGate& gate) : gate_(gate) {
  std::lock_guard<std::mutex> lock(gate_.mutex_);
  handler_ = gate_.handler_;
  if (gate_.running_++ == 0) ResetEvent(gate_.idle_);
  ++t_callbacksOnThisThread;
}

HandlerGate::Use::~Use() {
  --t_callbacksOnThisThread;
  std::lock_guard<std::mutex> lock(gate_.mutex_);
  if (--gate_.running_ == 0) SetEvent(gate_.idle_);
}

}  // namespace engine
