// CopyToClipboard: {"data": text} goes on the clipboard as Unicode text.
#include "browser/bridge/bridge_json.h"
#include "browser/clipboard_text.h"
#include "browser/bridge/script_handler.h"
#include "framework/zentari_framework.h"

std::wstring CBrowserScriptHandler::OnCopyToClipboard(const std::wstring& paramText) {
  return AnswerOrFail([&] {
    Json::Value param;
    std::optional<std::string> data;
    if (ParseBridgeJson(paramText, param)) data = StringMember(param, "data");
    // Text that does not parse and a missing or non-string "data" all end here with answer 1. An
    // empty string counts as present and goes on to the clipboard call.
    if (!data) return MakeAnswer(1, L"{}");
    if (PutTextOnClipboardOrSay(WideFromUtf8(*data), NoOwnerWindow())) return MakeAnswer(0, L"{}");
    return MakeAnswer(1, L"{}");
  });
}
