#include "framework_host/answer_wait.h"

namespace {

bool IsSignalled(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

// Handles the messages sent to this thread; posted ones stay queued.
void HandleSentMessages() {
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace

bool WaitWhileWindowAnswers(HWND window, HANDLE answered, DWORD silenceMs) {
  ULONGLONG nextProbe = GetTickCount64() + kProbeIntervalMs;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= nextProbe) {
      DWORD_PTR ignored = 0;
      // SMTO_NORMAL: messages sent to this thread are handled while the probe waits.
      if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, silenceMs, &ignored)) return IsSignalled(answered);
      nextProbe = GetTickCount64() + kProbeIntervalMs;
      continue;
    }
    const DWORD woke =
        MsgWaitForMultipleObjects(1, &answered, FALSE, static_cast<DWORD>(nextProbe - now), QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke == WAIT_OBJECT_0 + 1) HandleSentMessages();
    else if (woke == WAIT_FAILED) return IsSignalled(answered);
  }
}
