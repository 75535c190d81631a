#include "browser/bound_call.h"

#include <memory>

#include "framework/framework_host.h"

LRESULT SendBoundCallTo(HWND window, ISimpleBind& call) {
  if (IZentariFramework* host = GetFramework()) return host->SendBoundCall(window, &call);
  return ::SendMessageW(window, UM_SEND_BOUND_CALL, reinterpret_cast<WPARAM>(&call), 0);
}

bool PostBoundCallTo(HWND window, ISimpleBind* call) {
  if (!call) return false;
  IZentariFramework* host = GetFramework();
  const BOOL posted = host ? host->PostBoundCall(window, call)
                           : ::PostMessageW(window, UM_POST_BOUND_CALL, reinterpret_cast<WPARAM>(call), 0);
  if (!posted) delete call;
  return posted != FALSE;
}

void ReceiveBoundCallFor(const void* self, UINT message, WPARAM wParam) {
  auto* call = reinterpret_cast<ISimpleBind*>(wParam);
  if (!call) return;
  if (message == UM_SEND_BOUND_CALL) {
    if (call->Target() == self) call->Invoke();
  } else if (message == UM_POST_BOUND_CALL) {
    std::unique_ptr<ISimpleBind> owned(call);
    if (owned->Target() == self) owned->Invoke();
  }
}
