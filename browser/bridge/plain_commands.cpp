// The commands that only answer: the window commands, ThirdPartyLogin and DownloadEvent. Dialogs
// override the ones they act on.
#include "browser/bridge/script_handler.h"

namespace {

std::wstring Done() {
  return AnswerOrFail([] { return CBrowserScriptHandler::MakeAnswer(0, L"{}"); });
}

}  // namespace

std::wstring CBrowserScriptHandler::OnBrowserWindowClose(const std::wstring&) { return Done(); }
std::wstring CBrowserScriptHandler::OnBrowserWindowHide(const std::wstring&) { return Done(); }
std::wstring CBrowserScriptHandler::OnBrowserWindowClick(const std::wstring&) { return Done(); }
std::wstring CBrowserScriptHandler::OnBrowserWindowInit(const std::wstring&) { return Done(); }
std::wstring CBrowserScriptHandler::OnThirdPartyLogin(const std::wstring&) { return Done(); }
std::wstring CBrowserScriptHandler::OnDownloadEvent(const std::wstring&) { return Done(); }
