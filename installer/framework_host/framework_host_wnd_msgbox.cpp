// FrameworkHostWnd: message boxes from any thread, their owner, and the active dialog.
#include "browser/zt_host_dialog.h"
#include "controls/message_box/zentari_message_box.h"
#include "framework_host/answer_wait.h"
#include "framework_host/framework_host_wnd.h"

using namespace SOUI;

namespace {

// A window that leaves a probe unanswered this long is hung: the worker shows the system box.
constexpr DWORD kHungAfterMs = 2000;

// The window of a framework dialog.
HWND DialogWindow(SZTHostDialog* dialog) { return dialog ? static_cast<SHostDialog*>(dialog)->m_hWnd : nullptr; }

}  // namespace

HWND FrameworkHostWnd::ResolveMessageBoxOwner(HWND owner) {
  if (owner == NoOwnerWindow()) return nullptr;
  if (owner) return owner;
  const HWND dialog = DialogWindow(GetActiveDialog());
  if (dialog && ::IsWindow(dialog) && ::IsWindowVisible(dialog)) return dialog;
  const HWND main = GetMainWindow(nullptr);
  if (!main) return nullptr;
  ActivateMainWindow();
  return main;
}

int FrameworkHostWnd::ShowOwnMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type,
                                        int checkState, const wchar_t* checkText,
                                        const std::vector<std::wstring>& buttonTexts, int buttonStyle,
                                        std::function<void(int)> onAnswer) {
  ZentariMessageBoxDialog box;
  box.SetAnswerHandler(std::move(onAnswer));
  return box.MessageBox(owner, text, caption, type, checkState, checkText, &buttonTexts, buttonStyle);
}

int FrameworkHostWnd::ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, int checkState,
                                     const wchar_t* checkText, const wchar_t* const* buttonTexts, int buttonStyle) {
  if (IsUIThread()) {
    return ShowOwnMessageBox(ResolveMessageBoxOwner(owner), text, caption, type, checkState, checkText,
                             CopyButtonTexts(buttonTexts), buttonStyle);
  }
  if (const HWND window = GetMainWindow(nullptr)) {
    auto* block = new SentMessageBoxArgs(owner, text, caption, type, checkState, checkText, buttonTexts, buttonStyle);
    const LPARAM address = reinterpret_cast<LPARAM>(static_cast<MessageBoxArgs*>(block));
    // Sent without waiting in the send: the window answers through the block, and this thread waits
    // for that answer for as long as the window's thread handles messages.
    bool answered = false;
    if (::SendNotifyMessageW(window, UM_MESSAGE_BOX, static_cast<WPARAM>(address), address)) {
      answered = WaitWhileWindowAnswers(window, block->Answered(), kHungAfterMs);
    } else {
      block->Release();  // the window never gets it
    }
    const int answer = block->Answer();
    // The window lets go of the block once it handled the message; one it never handles keeps it.
    block->Release();
    if (answered) return answer;
  }
  return ShowFallbackMessageBox(owner, text, caption, type);
}

int FrameworkHostWnd::PostMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, int checkState,
                                     const wchar_t* checkText, const wchar_t* const* buttonTexts) {
  if (const HWND window = GetMainWindow(nullptr)) {
    MessageBoxRequest* request = NewMessageBoxRequest(owner, text, caption, type, checkState, checkText, buttonTexts);
    if (const BOOL posted = ::PostMessageW(window, UM_MESSAGE_BOX, 1, reinterpret_cast<LPARAM>(request))) return posted;
    FreeMessageBoxRequests(request);
  }
  return ShowFallbackMessageBox(owner, text, caption, type);
}

void FrameworkHostWnd::FreePendingMessageBoxes() {
  FreeMessageBoxRequests(pending_boxes_);
  pending_boxes_ = nullptr;
}
