// OpenUrl: {"url", "close", "type"}: opens the URL in an inner browser dialog ("type" "inner") or
// outside the program. The answer is code 0 for any URL, whatever opened.
#include "browser/bridge/bridge_json.h"
#include "browser/bridge/inner_browser.h"
#include "browser/bridge/script_handler.h"
#include "browser/bridge/url_outside.h"
#include "browser/popup_open.h"
#include "framework/zentari_services.h"
#include "kit/notify_center.h"

namespace {

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

HWND HostMainWindow() {
  IZentariFramework* host = GetFramework();
  return host ? host->GetMainWindow(nullptr) : nullptr;
}

}  // namespace

void OpenUrlOutside(const std::wstring& url) {
  if (url.empty() || !IsWebAddress(url.c_str())) return;
  if (IZentariUrlManager* manager = FindService<IZentariUrlManager>()) manager->OpenExternal(url.c_str());
}

std::wstring CBrowserScriptHandler::OnOpenUrl(const std::wstring& paramText) {
  return AnswerOrFail([&] {
    Json::Value param;
    if (!ParseBridgeJson(paramText, param)) return MakeAnswer(1, L"{}");
    const std::optional<std::string> url = StringMember(param, "url");
    if (!url || url->empty()) return MakeAnswer(1, L"{}");
    const std::wstring wideUrl = WideFromUtf8(*url);
    const Json::Value* close = FindMember(param, "close");
    if (close && LenientInt(*close) == 1) OnBrowserWindowClose(std::wstring());
    const std::optional<std::string> type = StringMember(param, "type");
    if (type && AsciiLower(*type) == "inner") {
      OpenClientBrowser(wideUrl, paramText);
    } else {
      OpenUrlOutside(wideUrl);
    }
    return MakeAnswer(0, L"{}");
  });
}

void CBrowserScriptHandler::OpenClientBrowser(const std::wstring& url, const std::wstring& paramText) {
  IZentariUrlManager* manager = FindService<IZentariUrlManager>();
  if (!manager || manager->HandleUrl(url.c_str()) != 0) return;
  // Only the manager's translation is loaded, never the page's own URL.
  wchar_t* translated = nullptr;
  std::wstring target;
  if (manager->TranslateUrl(url.c_str(), &translated) && translated) target = translated;
  if (translated) manager->FreeText(translated);
  PostClientBrowserTask(target, paramText);
}

void CBrowserScriptHandler::PostClientBrowserTask(const std::wstring& url, const std::wstring& paramText) {
  SOUI::SNotifyCenter* center = SOUI::SNotifyCenter::getSingletonPtr();
  if (url.empty() || !center) return;
  try {
    center->RunOnUIAsync([owner = owner_, url, paramText] {
      try {
        // An owner gone meanwhile (a page that closed its dialog first) gives way to the main window.
        RunInnerBrowserDialog(owner && IsWindow(owner) ? owner : HostMainWindow(), url, paramText);
      } catch (...) {
        // the dialog could not be made; nothing else to undo
      }
    });
  } catch (...) {
    // no memory for the task: nothing opens
  }
}
