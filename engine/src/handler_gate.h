// The control's client handler with a count of the engine thread's work running on it (each
// event's handling, each callback). Taking the handler away waits until none runs, and while it
// waits the waiting thread still handles messages sent to its windows, so a callback that waits for
// that thread (a sent bound call) can finish. That wait has no bound of its own: a handler may
// not be let go while a callback still runs on it, so it lasts as long as the handler's callback.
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

  // Sets the handler and returns the earlier one, once no work runs on the earlier one any more (a
  // callback that sets the handler itself does not wait for its own run).
  ZTBrowserImpl* Set(ZTBrowserImpl* handler);
  // Returns once no work that had begun runs any more (not from within a callback).
  void WaitIdle();
  ZTBrowserImpl* Current() const;

  // A hold on the gate for the engine thread's work, with the handler of the moment (null when
  // there is none); counted whether or not there is a handler.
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
