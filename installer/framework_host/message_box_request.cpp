/*
 * Copies the texts of a message box so that showing it does not depend on the caller's pointers. A
 * posted box travels as a linked heap request, a sent one as a block shared by two holders. In the
 * shared block the window's side stores an answer and sets an event, and the sender reads the
 * answer after that event.
 */
#include "framework_host/message_box_request.h"

// The array must end with a null pointer, as no count is passed; a null array gives an empty list.
std::vector<std::wstring> CopyButtonTexts(const wchar_t* const* texts) {
  std::vector<std::wstring> copies;
  for (; texts && *texts; ++texts) copies.emplace_back(*texts);
  return copies;
}

MessageBoxRequest* NewMessageBoxRequest(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type,
                                        int checkState, const wchar_t* checkText,
                                        const wchar_t* const* buttonTexts) {
  auto* request = new MessageBoxRequest;
  request->owner = owner;
  // A null text leaves the field empty, so null and empty look alike in a request.
  // SentMessageBoxArgs keeps them apart.
  if (text) request->text = text;
  if (caption) request->caption = caption;
  request->type = type;
  request->checkState = checkState;
  if (checkText) request->checkText = checkText;
  request->buttonTexts = CopyButtonTexts(buttonTexts);
  return request;
}

void FreeMessageBoxRequests(MessageBoxRequest* first) {
  while (first) {
    // The link is read before the delete, which destroys it.
    MessageBoxRequest* next = first->next;
    delete first;
    first = next;
  }
}

int ShowFallbackMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  return MessageBoxW(owner == NoOwnerWindow() ? nullptr : owner, text, caption, type);
}

SentMessageBoxArgs::SentMessageBoxArgs(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type,
                                       int checkState, const wchar_t* checkText, const wchar_t* const* buttonTexts,
                                       int buttonStyle)
    : MessageBoxArgs{owner, nullptr, nullptr, type, checkState, nullptr, nullptr, buttonStyle},
      text_(text ? text : L""),
      caption_(caption ? caption : L""),
      checkText_(checkText ? checkText : L""),
      buttons_(CopyButtonTexts(buttonTexts)),
      answered_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  // These pointers lead into buttons_, which must not change afterwards. Without button texts the
  // array holds just the closing null pointer.
  for (const std::wstring& b : buttons_) buttonPointers_.push_back(b.c_str());
  buttonPointers_.push_back(nullptr);
  this->text = text ? text_.c_str() : nullptr;
  this->caption = caption ? caption_.c_str() : nullptr;
  this->checkText = checkText ? checkText_.c_str() : nullptr;
  this->buttonTexts = buttonPointers_.data();
}

// Valid only for arguments that are part of a SentMessageBoxArgs; the cast checks nothing.
SentMessageBoxArgs* SentMessageBoxArgs::FromArgs(const MessageBoxArgs* args) {
  return static_cast<SentMessageBoxArgs*>(const_cast<MessageBoxArgs*>(args));
}

void SentMessageBoxArgs::SetAnswer(int result) {
  // The exchange lets one caller through. The answer is stored before the event is set, so a woken
  // sender never reads the initial 0.
  if (hasAnswer_.exchange(true)) return;
  answer_ = result;
  SetEvent(answered_.get());
}

void SentMessageBoxArgs::Release() {
  // The count starts at 2 and drops atomically, so exactly one holder sees 0. A holder must not
  // touch the block after its own call.
  if (--holders_ == 0) delete this;
}
