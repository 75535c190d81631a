/*
 * Runs one callable on its own Windows thread: the constructor passes `this` to Main, which calls
 * the stored body, and Join waits before closing the handle.
 */
#include "deploy/small_thread.h"

#include <system_error>

SmallThread::SmallThread(std::function<void()> body) : body_(std::move(body)) {
  constexpr SIZE_T kStack = 64 * 1024;
  // Without the flag, kStack would set only the initially committed size.
  thread_.reset(CreateThread(nullptr, kStack, &SmallThread::Main, this, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
  if (!thread_) throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "unpack thread");
}

DWORD WINAPI SmallThread::Main(void* self) {
  static_cast<SmallThread*>(self)->body_();
  return 0;
}

void SmallThread::Join() {
  if (!thread_) return;
  WaitForSingleObject(thread_.get(), INFINITE);
  thread_.reset();
}
