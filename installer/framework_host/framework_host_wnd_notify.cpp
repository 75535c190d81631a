// FrameworkHostWnd: notifications, commands, one-shot events, the busy depth and host texts.
#include "dll/dll_helper_dodede.h"
#include "framework_host/framework_host_wnd.h"

using namespace SOUI;

namespace {

// Kind and id share one 32-bit value, 16 bits each: kind 2 with id 5 travels as 0x20005. A larger
// id would spill into the kind, so callers reject it before packing.
constexpr UINT kMaxKindOrId = 0xFFFF;

// Posts a heap object to the window; frees it when the post fails.
template <class T>
void PostOwned(HWND window, UINT message, WPARAM wparam, LPARAM lparam, T* owned) {
  // After a successful post the object belongs to the window's handler, or to the drain at window
  // destruction, and must not be touched here.
  if (!window || !::PostMessageW(window, message, wparam, lparam)) delete owned;
}

}  // namespace

int FrameworkHostWnd::DispatchNotify(UINT id, LPARAM parameter) { return CallNotifyHandler(id, parameter); }

HRESULT FrameworkHostWnd::DispatchOnUIThread(UINT kind, UINT id, LPARAM parameter, int* result) {
  // The raised depth holds deferred calls back while a handler runs, so they cannot run in the
  // middle of a dispatch.
  SetBusy(true);
  int answer = 0;
  if (kind == kNotifyKindHost) {
    answer = DispatchNotify(id, parameter);
  } else if (kind == kNotifyKindKernel) {
    answer = CDllHelperDODede::Instance()->ZentariKernelBaseOnNotify(id, parameter);
  } else if (IZentariUIComponent* component = components_.FindKind(static_cast<int>(kind))) {
    answer = component->Notify(id, parameter);
  } else {
    // This exit has to balance the enter above too; otherwise the depth would never return to zero
    // and deferred calls would stay queued.
    SetBusy(false);
    return E_NOINTERFACE;
  }
  // Stored before leaving the busy state, because the outermost leave runs the deferred calls.
  if (result) *result = answer;
  SetBusy(false);
  return S_OK;
}

HRESULT FrameworkHostWnd::SendNotify(UINT kind, UINT id, LPARAM parameter, int* result) {
  if (kind > kMaxKindOrId || id > kMaxKindOrId) return E_INVALIDARG;
  if (IsUIThread()) return DispatchOnUIThread(kind, id, parameter, result);
  const HWND window = GetMainWindow(nullptr);
  if (!window) return E_FAIL;
  // Blocks the calling thread until the UI thread has handled the message, so the parameter may
  // point to the caller's own data.
  const LRESULT answer = ::SendMessageW(window, UM_FRAMEWORK_NOTIFY, kind << 16 | id, parameter);
  if (result) *result = static_cast<int>(answer);
  return S_OK;
}

// The message and its completion go to the same queue one after the other, so the window retrieves
// the completion second. When either post fails, the completion runs on the calling thread
// instead; if only the second failed, that can be before the message is handled, and the result is
// still S_OK.
HRESULT FrameworkHostWnd::PostWithCompletion(UINT message, WPARAM wparam, LPARAM parameter,
                                             IZentariAsyncRun* completion) {
  const HWND window = GetMainWindow(nullptr);
  HRESULT hr = E_HANDLE;
  if (window) hr = ::PostMessageW(window, message, wparam, parameter) ? S_OK : E_FAIL;
  if (!completion) return hr;
  if (hr == S_OK && ::PostMessageW(window, UM_ASYNC_RUN, 0, reinterpret_cast<LPARAM>(completion))) return hr;
  // Not posted (or its completion could not follow): it runs here, once.
  completion->Run();
  return hr;
}

HRESULT FrameworkHostWnd::PostNotify(UINT kind, UINT id, LPARAM parameter, IZentariAsyncRun* completion) {
  if (kind > kMaxKindOrId || id > kMaxKindOrId) {
    // A rejected call still uses up its completion, so the caller need not end it for any of the
    // results.
    if (completion) completion->Run();
    return E_INVALIDARG;
  }
  return PostWithCompletion(UM_FRAMEWORK_NOTIFY, kind << 16 | id, parameter, completion);
}

HRESULT FrameworkHostWnd::PostCommand(UINT id, LPARAM parameter, IZentariAsyncRun* completion) {
  if (id > kMaxKindOrId) {
    if (completion) completion->Run();
    return E_INVALIDARG;
  }
  return PostWithCompletion(UM_FRAMEWORK_COMMAND, id, parameter, completion);
}

HRESULT FrameworkHostWnd::AddEventListener(int eventId, IZentariAsyncRun* listener) {
  // A null listener is a request to cancel everything waiting for this event id.
  if (!listener) {
    CancelAll(listeners_.Take(eventId));
    return S_OK;
  }
  return listeners_.Add(eventId, listener) ? S_OK : E_FAIL;
}

HRESULT FrameworkHostWnd::RemoveEventListener(IZentariAsyncRun* listener) {
  if (!listener) return E_INVALIDARG;
  return listeners_.Remove(listener) ? S_OK : S_FALSE;
}

void FrameworkHostWnd::FireEvent(int eventId, bool runOnUIThread) {
  // Taking the list out first makes each subscription one-shot and leaves the table unlocked while
  // listeners run. One that subscribes again from its own Run waits for the next firing.
  const EventListenerTable::List listeners = listeners_.Take(eventId);
  if (runOnUIThread && !IsUIThread()) {
    const HWND window = GetMainWindow(nullptr);
    for (IZentariAsyncRun* listener : listeners) {
      // A listener that cannot reach the window is cancelled rather than run on the wrong thread.
      if (!window || !::PostMessageW(window, UM_ASYNC_RUN, 0, reinterpret_cast<LPARAM>(listener))) listener->Cancel();
    }
    return;
  }
  // Reached on the UI thread, or on whatever thread fired the event when the caller did not ask
  // for the UI thread.
  for (IZentariAsyncRun* listener : listeners) listener->Run();
}

void FrameworkHostWnd::ClearEventListeners() { CancelAll(listeners_.TakeAll()); }

bool FrameworkHostWnd::SetBusy(bool enter) { return busy_.Change(enter); }

void FrameworkHostWnd::PostHostText(const wchar_t* text) {
  auto* copy = new SStringW(text ? text : L"");
  PostOwned(GetMainWindow(nullptr), UM_HOST_TEXT, 0, reinterpret_cast<LPARAM>(copy), copy);
}

void FrameworkHostWnd::PostHostTextPair(const wchar_t* first, const wchar_t* second) {
  auto* copy = new std::pair<SStringW, SStringW>(first ? first : L"", second ? second : L"");
  PostOwned(GetMainWindow(nullptr), UM_HOST_TEXT_PAIR, 0, reinterpret_cast<LPARAM>(copy), copy);
}

void FrameworkHostWnd::PostHostString(const wchar_t* text, SStringW* target) {
  auto* copy = new std::wstring(text ? text : L"");
  // Here the owned string travels in wparam, because lparam carries the target; the window's
  // Discard deletes it from there and leaves the target alone.
  PostOwned(GetMainWindow(nullptr), UM_HOST_STRING, reinterpret_cast<WPARAM>(copy), reinterpret_cast<LPARAM>(target),
            copy);
}
