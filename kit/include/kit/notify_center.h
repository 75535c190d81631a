// SNotifyCenter: runs functions on the UI thread (the thread that made the centre) from any thread,
// posted (the caller goes on) or waiting (the caller waits for the function to finish; a waiting
// call made on the UI thread runs at once). The UI thread runs them inside whatever message loop it
// is in, modal ones included. SApplication::EnableNotifyCenter makes the centre.
#pragma once

#include <functional>
#include <memory>

#include "kit/nativewnd.h"

namespace SOUI {

class SNotifyCenter {
 public:
  SNotifyCenter();  // on the UI thread
  ~SNotifyCenter();
  SNotifyCenter(const SNotifyCenter&) = delete;
  SNotifyCenter& operator=(const SNotifyCenter&) = delete;

  // The application's centre, or null when it has none.
  static SNotifyCenter* getSingletonPtr();

  // Queues fn for the UI thread; false (fn dropped) when it cannot be queued. Functions still
  // queued when the centre goes are dropped without running.
  BOOL RunOnUIAsync(std::function<void()> fn);
  // Runs fn on the UI thread and returns when it has run; an exception it throws reaches the
  // caller. False when the centre's window is gone.
  BOOL RunOnUISync(const std::function<void()>& fn);
  DWORD GetUIThreadId() const { return m_threadId; }

 private:
  class Receiver;
  DWORD m_threadId;
  std::unique_ptr<Receiver> m_receiver;
};

}  // namespace SOUI
