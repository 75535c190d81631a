// The browser dialogs over the host program's window (the framework host, with the stand-in DLL's
// services beside this program) and real pages of the loopback peer in the real engine. A test runs
// a dialog modally and acts from inside its run; pages tell what they saw through the peer's page
// log (tests/engine/pages/bridge.html).
#pragma once

#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/dialogs/browser_dialog.h"
#include "browser/dialogs/native_dialog.h"
#include "host_fixture.h"

class DialogTest : public BrowserHostTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the dialog modally over the host window; `during` runs inside the run once the dialog is
  // shown (it ends the dialog, or the run waits for whatever ends it). The dialog's result.
  INT_PTR Run(SZTHostDialog& dialog, const std::function<void()>& during);
  // Notes the pages logged since the test began whose "tag" is `tag`; waits up to `ms` for the
  // first when there is none yet.
  std::vector<Json::Value> Notes(const std::string& tag, int ms = 20000);
  Json::Value Note(const std::string& tag, int ms = 20000);
  // Waits until no note with that tag came for `ms` (a page that must not hear back).
  bool NoNote(const std::string& tag, int ms = 1500);
  // Waits for the page's "loaded" note of that address.
  bool WaitLoaded(const std::wstring& url, int ms = 30000);
  // Runs `action` once `ready` holds, looked at every 50 ms by a timer of this thread: it runs in
  // whatever message loop the thread is in by then (a dialog run nested in a test's own wait too).
  static void When(std::function<bool()> ready, std::function<void()> action);
  // Runs a script in the dialog's page (its browser control).
  static void Script(SOUI::SBaseBrowserEx* browser, const std::wstring& script);
  // A real click at the centre of a control of a host window.
  static void ClickControl(SOUI::SHostWnd& host, const wchar_t* name);

  std::wstring config;  // the host's configuration file
  size_t notesBefore = 0;
};

// A page of the loopback peer; host "localhost" is trusted, "act.localhost" is an activity host.
std::wstring PageAt(const char* name, const char* host = "localhost", const char* scheme = "https", int port = 8443);

// A native browser dialog as a host makes one: attached to its control and loading its address once
// its controls are there.
class NativeTestDialog : public CZTBrowserDialogImpl {
 public:
  NativeTestDialog(std::wstring url, const wchar_t* layout) : CZTBrowserDialogImpl(layout), url_(std::move(url)) {}
  void OnControlsReady() override {
    AttachToBrowser(Browser());
    if (Browser()) Browser()->LoadUrl(url_.c_str());
  }
  std::wstring GetPageUrl() override { return url_; }

 private:
  const std::wstring url_;
};
