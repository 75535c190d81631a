/*
 * Forwards calls to a browser control that the caller keeps owning, and reads one path from the
 * host's configuration with an empty text as the fallback.
 */
#include "browser/browser_routines.h"

#include "engine/browser_control.h"
#include "framework/host_config.h"

void BrowserDetachClient(SOUI::SBaseBrowserEx* control) {
  if (control) control->SetClientHandler(nullptr);
}

// A suppressed load is dropped here, not kept for later.
void BrowserLoadUrl(SOUI::SBaseBrowserEx* control, const wchar_t* url) {
  if (control && !control->IsLoadSuppressed()) control->LoadUrl(url);
}

void BrowserRunScript(SOUI::SBaseBrowserEx* control, const wchar_t* script) {
  if (control) control->ExecuteScript(script);
}

std::wstring ReadWebResourcePath() { return ReadHostConfigString(L"WebResource", L"path", L""); }
