// What the host's message-box operations hand to the main window: the argument block of a sent
// UM_MESSAGE_BOX and the heap request of a posted one (the receiver frees it). Also the system box that stands in when no window can show
// the framework's own.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "framework/zentari_framework.h"
#include "kit/sstring.h"
#include "win/unique_handle.h"

struct MessageBoxArgs {
  HWND owner;
  const wchar_t* text;
  const wchar_t* caption;
  UINT type;
  int checkState;
  const wchar_t* checkText;
  const wchar_t* const* buttonTexts;  // ends with a null pointer; null: none
  int buttonStyle;
};

// The argument block of a sent UM_MESSAGE_BOX with copies of its texts, held by the sender and the
// window: a window that did not answer in time may still show the box after the sender gave up.
// The message carries the address of its MessageBoxArgs part. The window hands the box's result
// back through the block (SetAnswer) as soon as the box ends, which wakes the waiting sender.
class SentMessageBoxArgs : public MessageBoxArgs {
 public:
  SentMessageBoxArgs(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, int checkState,
                     const wchar_t* checkText, const wchar_t* const* buttonTexts, int buttonStyle);
  SentMessageBoxArgs(const SentMessageBoxArgs&) = delete;
  SentMessageBoxArgs& operator=(const SentMessageBoxArgs&) = delete;
  // The block whose argument part the window received.
  static SentMessageBoxArgs* FromArgs(const MessageBoxArgs* args);
  // Stores the box's result and signals Answered(); only the first answer counts.
  void SetAnswer(int result);
  // Signalled once the answer is stored.
  HANDLE Answered() const { return answered_.get(); }
  // The stored answer (0 before there is one).
  int Answer() const { return answer_; }
  // Each of the two holders lets go once; the second one frees the block.
  void Release();

 private:
  ~SentMessageBoxArgs() = default;
  std::wstring text_, caption_, checkText_;
  std::vector<std::wstring> buttons_;
  std::vector<const wchar_t*> buttonPointers_;
  win::UniqueHandle answered_;
  std::atomic<bool> hasAnswer_{false};
  std::atomic<int> answer_{0};
  std::atomic<int> holders_{2};
};

struct MessageBoxRequest {
  HWND owner = nullptr;
  SOUI::SStringW text;
  SOUI::SStringW caption;
  UINT type = 0;
  int checkState = 0;
  SOUI::SStringW checkText;
  std::vector<std::wstring> buttonTexts;
  MessageBoxRequest* next = nullptr;
};

// Button texts up to the first null pointer.
std::vector<std::wstring> CopyButtonTexts(const wchar_t* const* texts);
// A heap request with copies of the caller's texts.
MessageBoxRequest* NewMessageBoxRequest(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type,
                                        int checkState, const wchar_t* checkText, const wchar_t* const* buttonTexts);
// Frees the request and every one linked after it.
void FreeMessageBoxRequests(MessageBoxRequest* first);
// The system message box with text, caption and type only (owner -3 is no owner).
int ShowFallbackMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
