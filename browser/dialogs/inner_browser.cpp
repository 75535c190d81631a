// The inner browser dialog that the bridge's OpenUrl opens: a browser dialog of the default layout,
// its box read from the same object that carried the address, run modally over its owner.
#include "browser/bridge/inner_browser.h"

#include "browser/dialogs/browser_dialog.h"
#include "framework/framework_host.h"
#include "browser/bridge/bridge_json.h"

void RunInnerBrowserDialog(HWND owner, const std::wstring& url, const std::wstring& paramText) {
  if (!owner) {
    if (IZentariFramework* host = GetFramework()) owner = host->GetMainWindow(nullptr);
  }
  SOUI::SAutoRefPtr<ZentariBrowserDialog> dialog;
  dialog.Attach(new ZentariBrowserDialog());
  dialog->ApplyBoxJson(Utf8FromWide(paramText));
  dialog->SetUrl(url.c_str());
  dialog->DoModal(owner);
}
