// FrameworkHostWnd: the messages that framework code sends or posts to the host window. Whatever a
// posted message carries belongs to the window and ends here: run, shown, dispatched or freed;
// what still waits when the window goes is cancelled or freed.
#include "framework_host/framework_host_wnd.h"

using namespace SOUI;

namespace {

// Ends what a host message carries without acting on it.
void Discard(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case UM_ASYNC_RUN:
      if (lparam) reinterpret_cast<IZentariAsyncRun*>(lparam)->Cancel();
      break;
    case UM_MESSAGE_BOX:
      if (wparam == 1) FreeMessageBoxRequests(reinterpret_cast<MessageBoxRequest*>(lparam));
      break;
    case UM_HOST_TEXT:
      delete reinterpret_cast<SStringW*>(lparam);
      break;
    case UM_HOST_TEXT_PAIR:
      delete reinterpret_cast<std::pair<SStringW, SStringW>*>(lparam);
      break;
    case UM_HOST_STRING:
      delete reinterpret_cast<std::wstring*>(wparam);
      break;
    default:
      break;
  }
}

}  // namespace

LRESULT FrameworkHostWnd::OnCreateMessage(UINT, WPARAM, LPARAM) {
  host_window_.store(m_hWnd);
  SetMsgHandled(FALSE);
  return 0;
}

LRESULT FrameworkHostWnd::OnNcDestroyMessage(UINT, WPARAM, LPARAM) {
  // From here on posts to the window fail and their senders keep what they meant to hand over.
  host_window_.store(nullptr);
  DrainHostMessages();
  SetMsgHandled(FALSE);
  return 0;
}

void FrameworkHostWnd::DrainHostMessages() {
  MSG msg;
  while (::PeekMessageW(&msg, m_hWnd, UM_ASYNC_RUN, UM_HOST_STRING, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Retrieved whatever the filter says: it goes back for the message loop, which it ends.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    Discard(msg.message, msg.wParam, msg.lParam);
  }
}

LRESULT FrameworkHostWnd::OnAsyncRunMessage(UINT, WPARAM, LPARAM lparam) {
  if (lparam) reinterpret_cast<IZentariAsyncRun*>(lparam)->Run();
  return 0;
}

LRESULT FrameworkHostWnd::OnFrameworkNotifyMessage(UINT, WPARAM wparam, LPARAM lparam) {
  int answer = 0;
  DispatchOnUIThread(static_cast<UINT>(wparam >> 16 & 0xFFFF), static_cast<UINT>(wparam & 0xFFFF), lparam, &answer);
  return answer;
}

LRESULT FrameworkHostWnd::OnFrameworkCommandMessage(UINT, WPARAM, LPARAM) {
  return 0;  // no command has a handler in this program
}

LRESULT FrameworkHostWnd::OnMessageBoxMessage(UINT, WPARAM wparam, LPARAM lparam) {
  if (wparam == 1) {
    std::unique_ptr<MessageBoxRequest> request(reinterpret_cast<MessageBoxRequest*>(lparam));
    if (!request) return 0;
    request->next = nullptr;
    return ShowOwnMessageBox(ResolveMessageBoxOwner(request->owner), request->text, request->caption, request->type,
                             request->checkState, request->checkText, request->buttonTexts, 0);
  }
  const auto* args = reinterpret_cast<const MessageBoxArgs*>(lparam);
  if (!args || static_cast<LPARAM>(wparam) != lparam) return 0;
  // The sender waits on the block: the answer goes there as soon as the box ends, even while
  // boxes opened later are still open above it.
  SentMessageBoxArgs* block = SentMessageBoxArgs::FromArgs(args);
  const int result = ShowOwnMessageBox(ResolveMessageBoxOwner(args->owner), args->text, args->caption, args->type,
                                       args->checkState, args->checkText, CopyButtonTexts(args->buttonTexts),
                                       args->buttonStyle, [block](int answer) { block->SetAnswer(answer); });
  block->SetAnswer(result);  // a box that ended without a button, or none at all
  block->Release();
  return result;
}

LRESULT FrameworkHostWnd::OnHostTextMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  Discard(message, wparam, lparam);  // nothing in this program reads them
  return 0;
}
