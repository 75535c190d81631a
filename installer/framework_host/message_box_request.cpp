#include "framework_host/message_box_request.h"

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
    MessageBoxRequest* next = first->next;
    delete first;
    first = next;
  }
}

int ShowFallbackMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  return MessageBoxW(owner == NoOwnerWindow() ? nullptr : owner, text, caption, type);
}
