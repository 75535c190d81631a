// SMessageLoop: a GetMessage loop of one thread. Loops nest (a modal run's loop inside the
// application's); each keeps dispatching sent and posted messages until it is told to end.
#pragma once

#include <windows.h>

#include <atomic>

namespace SOUI {

class SMessageLoop {
 public:
  // A nested loop (a modal run's) posts a WM_QUIT it meets again, so the loop around it ends too.
  // The loop belongs to the thread that constructs it, or to `threadId` when given.
  explicit SMessageLoop(bool nested = false, DWORD threadId = 0);
  SMessageLoop(const SMessageLoop&) = delete;
  SMessageLoop& operator=(const SMessageLoop&) = delete;

  // Dispatches messages until Quit or WM_QUIT; returns the quit code. Only on the loop's thread.
  int Run();
  // Ends Run after the message being handled. Callable from any thread: the loop is woken with a
  // posted WM_NULL, so a Quit made inside a message sent from another thread takes effect at once.
  void Quit(int code = 0);
  bool IsRunning() const { return m_bRunning; }
  // True when the last Run ended on a WM_QUIT rather than on Quit.
  bool EndedByQuitMessage() const { return m_bQuitMessage; }
  DWORD GetThreadId() const { return m_threadId; }
  // The innermost loop running on the calling thread, or null.
  static SMessageLoop* GetCurrent();

 private:
  bool m_bNested;
  DWORD m_threadId;
  std::atomic<bool> m_bQuit{false};
  std::atomic<int> m_nQuitCode{0};
  bool m_bRunning = false;
  bool m_bQuitMessage = false;
  SMessageLoop* m_pOuter = nullptr;
};

}  // namespace SOUI
