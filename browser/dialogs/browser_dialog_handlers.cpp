// The browser dialog's own bridge commands: closing the dialog, and DownloadEvent routed to named
// handlers made on first use and kept for the dialog's life.
#include "browser/dialogs/browser_dialog.h"

#include "browser/bridge/bridge_json.h"
#include "browser/qqgame/qqgame_apps_download_handler.h"
#include "browser/qqgame/qqgame_download_handler.h"

std::shared_ptr<CustomBrowserEvtHandler> ZentariBrowserDialog::FindHandler(const std::wstring& type) {
  CZTCriticalSectionLock lock(m_handlerLock);
  for (const auto& handler : m_handlers) {
    if (handler->GetName() == type) return handler;
  }
  return nullptr;
}

// The game hall's and its apps' handlers; any other type is unknown.
std::shared_ptr<CustomBrowserEvtHandler> ZentariBrowserDialog::CreateHandler(const std::wstring& type) {
  if (type == L"QQGame") return std::make_shared<QQGameDownloadHandler>(type);
  if (type == L"QQGameApps") return std::make_shared<QQGameAppsDownloadHandler>(type);
  return nullptr;
}

void ZentariBrowserDialog::AddHandler(std::shared_ptr<CustomBrowserEvtHandler> handler) {
  if (!handler) return;
  CZTCriticalSectionLock lock(m_handlerLock);
  m_handlers.push_back(std::move(handler));
}

std::wstring ZentariBrowserDialog::OnBrowserWindowClose(const std::wstring&) {
  PostMessage(WM_CLOSE, 0, 0);
  return MakeAnswer(0, L"{}");
}

std::wstring ZentariBrowserDialog::OnDownloadEvent(const std::wstring& param) {
  Json::Value request;
  if (!ParseBridgeJson(param, request)) return MakeAnswer(1, L"\"invalid json format\"");
  const Json::Value& type = request["type"];
  std::shared_ptr<CustomBrowserEvtHandler> handler;
  if (type.isString()) {
    const std::wstring name = WideFromUtf8(type.asString());
    handler = FindHandler(name);
    if (!handler) {
      handler = CreateHandler(name);
      if (handler) {
        handler->SetOwner(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_hWnd)));
        AddHandler(handler);
      }
    }
  }
  if (!handler) return MakeAnswer(1, L"\"invalid type\"");
  // The handler's later page callbacks go to this dialog, for the page that asked.
  return handler->HandleFrom(RequestPage{m_liveSerial, m_queryOrigin}, request);
}
