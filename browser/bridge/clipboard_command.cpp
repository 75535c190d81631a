// CopyToClipboard: {"data": text} goes on the clipboard as Unicode text.
#include "browser/bridge/bridge_json.h"
#include "browser/clipboard_text.h"
#include "browser/bridge/script_handler.h"
#include "framework/framework_host.h"

namespace {

void ShowError(const wchar_t* text) {
  const HWND noOwner = reinterpret_cast<HWND>(static_cast<INT_PTR>(-3));
  if (IZentariFramework* host = GetFramework()) host->ShowMessageBox(noOwner, text, L"错误", 0, 0, nullptr, nullptr, 0);
}

}  // namespace

std::wstring CBrowserScriptHandler::OnCopyToClipboard(const std::wstring& paramText) {
  return AnswerOrFail([&] {
    Json::Value param;
    std::optional<std::string> data;
    if (ParseBridgeJson(paramText, param)) data = StringMember(param, "data");
    if (!data) return MakeAnswer(1, L"{}");
    switch (PutUnicodeTextOnClipboard(WideFromUtf8(*data))) {
      case ClipboardOutcome::kPut:
        return MakeAnswer(0, L"{}");
      case ClipboardOutcome::kNoMemory:
        ShowError(L"剪切板被占用");
        break;
      case ClipboardOutcome::kNoLock:
        ShowError(L"内存不足");
        break;
      case ClipboardOutcome::kNotOpened:
      case ClipboardOutcome::kNotTaken:
        break;
    }
    return MakeAnswer(1, L"{}");
  });
}
