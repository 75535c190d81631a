#include "browser/browser_routines.h"

#include <windows.h>

#include "engine/browser_control.h"
#include "framework/framework_host.h"

void BrowserDetachClient(SOUI::SBaseBrowserEx* control) {
  if (control) control->SetClientHandler(nullptr);
}

void BrowserLoadUrl(SOUI::SBaseBrowserEx* control, const wchar_t* url) {
  if (control && !control->IsLoadSuppressed()) control->LoadUrl(url);
}

void BrowserRunScript(SOUI::SBaseBrowserEx* control, const wchar_t* script) {
  if (control) control->ExecuteScript(script);
}

std::wstring ReadWebResourcePath() {
  IZentariFramework* host = GetFramework();
  const wchar_t* file = host ? host->GetConfigFilePath() : nullptr;
  if (!file || !*file) return {};
  wchar_t buffer[260] = {};
  ::GetPrivateProfileStringW(L"WebResource", L"path", L"", buffer, 260, file);
  return buffer;
}
