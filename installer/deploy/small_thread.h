// A worker thread of the unpack with a small stack of its own: the default stack would add
// megabytes to the program's memory while it unpacks. Joined when it goes.
#pragma once

#include <windows.h>

#include <functional>

#include "win/unique_handle.h"

class SmallThread {
 public:
  // Starts `body`; throws std::system_error when the system refuses the thread.
  explicit SmallThread(std::function<void()> body);
  ~SmallThread() { Join(); }
  SmallThread(const SmallThread&) = delete;
  SmallThread& operator=(const SmallThread&) = delete;

  // Waits until the body has returned.
  void Join();

 private:
  static DWORD WINAPI Main(void* self);

  std::function<void()> body_;
  win::UniqueHandle thread_;
};
