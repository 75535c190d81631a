// The host program's browser dialogs: the framework's browser dialog over the page, and a native
// browser dialog of the host's own that attaches itself to its browser control and loads the page
// once its controls are there (the native dialog leaves that to the host), with its close window.
#include "host_dialogs.h"

#include "browser/dialogs/browser_dialog.h"
#include "browser/dialogs/native_dialog.h"

namespace {

class HostNativeDialog : public CZTBrowserDialogImpl {
 public:
  explicit HostNativeDialog(std::wstring url) : CZTBrowserDialogImpl(L"LAYOUT:xml_native_browser_impl"), url_(std::move(url)) {}

  void OnControlsReady() override {
    AttachToBrowser(Browser());
    if (Browser() && !Browser()->IsLoadSuppressed()) Browser()->LoadUrl(url_.c_str());
  }
  std::wstring GetPageUrl() override { return url_; }

 private:
  const std::wstring url_;
};

}  // namespace

int RunBrowserDialogFromHost(HWND owner, const std::wstring& url) {
  SOUI::SAutoRefPtr<ZentariBrowserDialog> dialog;
  dialog.Attach(new ZentariBrowserDialog());
  dialog->SetUrl(url.c_str());
  return static_cast<int>(dialog->DoModal(owner));
}

int RunNativeDialogFromHost(HWND owner, const std::wstring& url) {
  SOUI::SAutoRefPtr<HostNativeDialog> dialog;
  dialog.Attach(new HostNativeDialog(url));
  return static_cast<int>(dialog->DoModal(owner));
}
