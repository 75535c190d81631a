// The control's client handler with a count of the callbacks running on it. Taking the handler
// away waits until none runs, and while it waits the waiting thread still handles messages sent
// to its windows, so a callback that waits for that thread (a sent bound call) can finish.
#pragma once

#include <windows.h>

#include <mutex>

class ZTBrowserImpl;

namespace engine {

class HandlerGate {
 public:
  HandlerGate();
  ~HandlerGate();
  HandlerGate(const HandlerGate&) = delete;
  HandlerGate& operator=(const HandlerGate&) = delete;

  // Sets the handler; returns when no callback runs on an earlier handler any more (a callback
  // that sets the handler itself does not wait for its own run).
  void Set(ZTBrowserImpl* handler);
  ZTBrowserImpl* Current() const;

  // A callback's hold on the handler: null when there is none.
  class Use {
   public:
    explicit Use(HandlerGate& gate);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ZTBrowserImpl* get() const { return handler_; }
    explicit operator bool() const { return handler_ != nullptr; }
    ZTBrowserImpl* operator->() const { return handler_; }

   private:
    HandlerGate& gate_;
    ZTBrowserImpl* handler_;
  };

 private:
  mutable std::mutex mutex_;
  ZTBrowserImpl* handler_ = nullptr;
  int running_ = 0;
  HANDLE idle_;  // set while no callback runs
};

// Waits for the handle while handling messages sent to this thread's windows (posted messages
// stay queued). False when `timeoutMs` passed first.
bool WaitHandlingSentMessages(HANDLE h, DWORD timeoutMs = INFINITE);

// The thread that runs the current callback (for the no-self-wait rule).
bool InCallbackOnThisThread();

}  // namespace engine
