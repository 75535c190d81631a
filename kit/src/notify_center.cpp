/*
 * Runs functions on the UI thread for callers on other threads, by way of a message-only window.
 * RunOnUIAsync posts a heap copy of the function, which the receiving handler deletes. RunOnUISync
 * sends a pointer to a record on the caller's stack, waits, and throws again in the caller
 * whatever the function threw.
 */
#include "kit/notify_center.h"

#include <exception>

#include "kit/app.h"

namespace SOUI {
namespace {

constexpr UINT kRunPosted = WM_APP + 0x3A01;
constexpr UINT kRunSent = WM_APP + 0x3A02;

// A function sent from another thread, and what it threw.
struct SentCall {
  // Points to the caller's function, which stays alive because SendMessageW returns only after the
  // call.
  const std::function<void()>* fn;
  std::exception_ptr error;
};

}  // namespace

// The message-only window of the UI thread that runs the functions.
class SNotifyCenter::Receiver : public SNativeWnd {
 public:
  ~Receiver() override {
    // Queued messages own their functions, so they are emptied out while the window still exists.
    DropQueued();
    if (IsWindow()) DestroyWindow();
  }
  BEGIN_MSG_MAP_EX(Receiver)
    MESSAGE_HANDLER_EX(kRunPosted, OnRunPosted)
    MESSAGE_HANDLER_EX(kRunSent, OnRunSent)
  END_MSG_MAP()

  // Deletes the functions still queued (on the UI thread, before the window goes).
  void DropQueued() {
    if (!IsWindow()) return;
    MSG msg;
    // PeekMessageW sees only messages of the calling thread, hence the need to be on the UI
    // thread.
    while (PeekMessageW(&msg, m_hWnd, kRunPosted, kRunPosted, PM_REMOVE)) {
      delete reinterpret_cast<std::function<void()>*>(msg.lParam);
    }
  }

 private:
  LRESULT OnRunPosted(UINT, WPARAM, LPARAM lParam) {
    // Takes ownership first, so the function is deleted even when it throws.
    std::unique_ptr<std::function<void()>> fn(reinterpret_cast<std::function<void()>*>(lParam));
    (*fn)();
    return 0;
  }
  LRESULT OnRunSent(UINT, WPARAM, LPARAM lParam) {
    auto* call = reinterpret_cast<SentCall*>(lParam);
    try {
      (*call->fn)();
    } catch (...) {
      // The exception is stored instead of passing through the window procedure.
      call->error = std::current_exception();
    }
    // Not 0, because RunOnUISync reads 0 as a failed send.
    return 1;
  }
};

// The constructing thread becomes the one that functions run on.
SNotifyCenter::SNotifyCenter() : m_threadId(GetCurrentThreadId()), m_receiver(new Receiver) {
  m_receiver->CreateNative(L"SNotifyCenter", 0, 0, 0, 0, 0, 0, HWND_MESSAGE);
}

SNotifyCenter::~SNotifyCenter() = default;  // on the UI thread

SNotifyCenter* SNotifyCenter::getSingletonPtr() {
  SApplication* app = SApplication::getSingletonPtr();
  return app ? app->GetNotifyCenter() : nullptr;
}

BOOL SNotifyCenter::RunOnUIAsync(std::function<void()> fn) {
  if (!fn || !m_receiver->IsWindow()) return FALSE;
  auto* held = new std::function<void()>(std::move(fn));
  if (!::PostMessageW(m_receiver->m_hWnd, kRunPosted, 0, reinterpret_cast<LPARAM>(held))) {
    // A failed post leaves the copy with this side.
    delete held;
    return FALSE;
  }
  return TRUE;
}

BOOL SNotifyCenter::RunOnUISync(const std::function<void()>& fn) {
  if (!fn) return FALSE;
  // Already on the UI thread, the function is called directly and its exceptions pass straight
  // through.
  if (GetCurrentThreadId() == m_threadId) {
    fn();
    return TRUE;
  }
  SentCall call{&fn, nullptr};
  if (!::SendMessageW(m_receiver->m_hWnd, kRunSent, 0, reinterpret_cast<LPARAM>(&call))) return FALSE;
  if (call.error) std::rethrow_exception(call.error);
  return TRUE;
}

}  // namespace SOUI
