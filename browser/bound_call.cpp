#include "browser/bound_call.h"

#include <memory>
#include <mutex>
#include <vector>

#include "framework/framework_host.h"

namespace {

// Windows that stopped taking bound calls when their destruction began. A post to one of them fails
// (the poster frees the call), so nothing can be left in a queue that the system empties silently.
// A handle stays listed until the window is gone, then the next close prunes it; a new window that
// gets the same handle takes it off the list when it is made.
std::mutex closedLock;
std::vector<HWND> closedWindows;

bool IsClosedLocked(HWND window) {
  for (HWND closed : closedWindows)
    if (closed == window) return true;
  return false;
}

bool IsClosed(HWND window) {
  std::lock_guard<std::mutex> lock(closedLock);
  return IsClosedLocked(window);
}

void Open(HWND window) {
  std::lock_guard<std::mutex> lock(closedLock);
  std::erase(closedWindows, window);
}

void Close(HWND window) {
  std::lock_guard<std::mutex> lock(closedLock);
  std::erase_if(closedWindows, [window](HWND closed) { return closed != window && !::IsWindow(closed); });
  if (!IsClosedLocked(window)) closedWindows.push_back(window);
}

// Frees, without running them, the posted calls still waiting in the queue for `window`.
void FreeQueuedCalls(HWND window) {
  MSG msg;
  while (::PeekMessageW(&msg, window, UM_POST_BOUND_CALL, UM_POST_BOUND_CALL, PM_REMOVE | PM_QS_POSTMESSAGE))
    delete reinterpret_cast<ISimpleBind*>(msg.wParam);
}

}  // namespace

LRESULT SendBoundCallTo(HWND window, ISimpleBind& call) {
  if (IZentariFramework* host = GetFramework()) return host->SendBoundCall(window, &call);
  return ::SendMessageW(window, UM_SEND_BOUND_CALL, reinterpret_cast<WPARAM>(&call), 0);
}

bool PostBoundCallTo(HWND window, ISimpleBind* call) {
  if (!call) return false;
  BOOL posted = FALSE;
  {
    // Held across the post, so a window that closes meanwhile finds the call in its queue.
    std::lock_guard<std::mutex> lock(closedLock);
    if (!IsClosedLocked(window)) {
      IZentariFramework* host = GetFramework();
      posted = host ? host->PostBoundCall(window, call)
                    : ::PostMessageW(window, UM_POST_BOUND_CALL, reinterpret_cast<WPARAM>(call), 0);
    }
  }
  if (!posted) delete call;
  return posted != FALSE;
}

void ReceiveBoundCallFor(const void* self, HWND window, UINT message, WPARAM wParam) {
  if (message == WM_NCCREATE) {
    Open(window);
    return;
  }
  if (message == WM_DESTROY || message == WM_NCDESTROY) {
    Close(window);
    FreeQueuedCalls(window);
    return;
  }
  auto* call = reinterpret_cast<ISimpleBind*>(wParam);
  if (!call) return;
  const bool runs = call->Target() == self && !IsClosed(window);
  if (message == UM_SEND_BOUND_CALL) {
    if (runs) call->Invoke();
  } else if (message == UM_POST_BOUND_CALL) {
    std::unique_ptr<ISimpleBind> owned(call);
    if (runs) owned->Invoke();
  }
}
