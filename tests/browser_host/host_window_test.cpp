// The host program's window as the framework host: the configuration file it names is the one the
// browser code reads and writes; its layouts and the four dialog layouts load without a fault and
// hold the controls the dialogs look up, of the classes they ask for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/browser_routines.h"
#include "browser/client_handler_impl.h"
#include "framework/framework_host.h"
#include "framework/host_config.h"
#include "gui_helpers.h"
#include "host_fixture.h"
#include "kit_fixture.h"
#include "scratch_dir.h"
#include "test_env.h"

using namespace SOUI;

namespace {

TEST_F(BrowserHostTest, TheWindowNamesItsConfigurationFileForTheBrowserCode) {
  const std::wstring config = dir + L"\\host.ini";
  scratch::WriteFile(config, "[WebResource]\r\npath=C:\\web\\res\r\n");
  Open(config);
  // The open window registers itself as the process-wide framework, and the browser code's free
  // functions find their configuration file through it.
  EXPECT_EQ(GetFramework(), host());
  EXPECT_EQ(std::wstring(host()->GetConfigFilePath()), config);
  EXPECT_EQ(window->FindChildByName(L"txt_host_config")->GetWindowText(), config.c_str());
  EXPECT_EQ(ReadWebResourcePath(), L"C:\\web\\res");
  CZTBrowserClientImpl client;
  EXPECT_EQ(client.GetWebResourcePath(), L"C:\\web\\res");

  // A per-user flag, as the game-hall handlers keep them.
  EXPECT_TRUE(WriteHostConfigString(L"QQGameDownload", L"12345", L"1"));
  // The value is written as a string and read back as a number. The next check reads the file
  // itself, so the section must have reached the named file and not just memory.
  EXPECT_EQ(ReadHostConfigInt(L"QQGameDownload", L"12345", 0), 1u);
  EXPECT_NE(scratch::ReadFile(config).find("[QQGameDownload]"), std::string::npos);

  // Destroying the window must also clear the global pointer. Readers then get an empty path
  // instead of the last one or a dangling host.
  window.reset();
  EXPECT_EQ(GetFramework(), nullptr);
  EXPECT_EQ(ReadWebResourcePath(), L"");
}

// One control that a layout must hold. The class and the container are checked only when given, so
// null loosens the check.
struct Control {
  const wchar_t* name;
  const wchar_t* kitClass;  // null: any
  const wchar_t* inside;    // null: anywhere in the window
};

struct Layout {
  const wchar_t* name;
  const wchar_t* picture;
  std::vector<Control> controls;
};

// The lists are static, so they are built on the first call and the returned reference stays
// valid. The first two layouts share the page, loading and failure controls and differ in their
// title and close button.
const std::vector<Layout>& DialogLayouts() {
  static const std::vector<Control> boxViews = {
      {L"browser_dlg_web_page", nullptr, nullptr},
      {L"browser_dlg_browser", L"SBaseBrowserEx", L"browser_dlg_web_page"},
      {L"browser_dlg_loading", L"animateimg", L"browser_dlg_web_page"},
      {L"text_loading", nullptr, nullptr},
      {L"browser_dlg_web_page_failed", nullptr, nullptr},
      {L"reset_load_btn", L"button", nullptr},
  };
  // `base` is taken by value, so adding a layout's own controls leaves the shared list unchanged
  // for the next layout.
  auto with = [](std::vector<Control> base, std::vector<Control> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  static const std::vector<Layout> layouts = {
      {L"LAYOUT:xml_browser_dlg", L"layout-browser-dlg",
       with(boxViews, {{L"browser_dlg_title", L"text", nullptr}, {L"btn_close", L"button", nullptr}})},
      {L"LAYOUT:xml_browser_fullscreen_dlg", L"layout-browser-fullscreen-dlg",
       with(boxViews, {{L"btn_fullscreen_close", L"button", nullptr}})},
      {L"LAYOUT:xml_native_browser_impl",
       L"layout-native-browser-impl",
       {{L"browser_impl_browser", L"SBaseBrowserEx", L"browser_impl_main"},
        {L"browser_impl_text_loading", nullptr, nullptr},
        {L"browser_impl_loading", nullptr, nullptr},
        {L"browser_impl_ani_loading", L"animateimg", L"browser_impl_loading"},
        {L"browser_impl_main", nullptr, nullptr},
        {L"browser_impl_page_failed", nullptr, nullptr},
        {L"btn_close", L"button", nullptr},
        {L"browser_impl_reset_load_btn", L"button", L"browser_impl_page_failed"}}},
      {L"LAYOUT:xml_browser_close", L"layout-browser-close", {{L"browser_close_wnd", L"button", nullptr}}},
      {L"LAYOUT:xml_browser_host",
       L"layout-browser-host",
       {{L"btn_open_browser", L"button", nullptr},
        {L"btn_open_native", L"button", nullptr},
        {L"btn_host_close", L"button", nullptr}}},
  };
  return layouts;
}

TEST_F(BrowserHostTest, TheLayoutsLoadCleanlyWithTheControlsTheDialogsLookUp) {
  for (const Layout& layout : DialogLayouts()) {
    const std::string what = testenv::Utf8(layout.name);
    // Starts before the window exists, so that messages logged while the layout is loaded are
    // caught.
    kittest::LogCapture log;
    SHostWnd host(layout.name);
    ASSERT_NE(host.Create(nullptr, 0, 0, 0, 0), nullptr) << what;
    host.SendMessage(WM_INITDIALOG);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.records.empty()) << what << ": " << testenv::Utf8(log.records.front().text.c_str());
    for (const Control& c : layout.controls) {
      // Searching from the container proves the nesting as well: browser_dlg_loading is looked up
      // under browser_dlg_web_page and would not be found if it were moved beside it. Without a
      // container the search starts at the root.
      SWindow* scope = c.inside ? host.FindChildByName(c.inside) : host.GetRoot();
      ASSERT_NE(scope, nullptr) << what << " " << testenv::Utf8(c.inside);
      SWindow* found = scope->FindChildByName(c.name);
      ASSERT_NE(found, nullptr) << what << " " << testenv::Utf8(c.name);
      if (c.kitClass) {
        EXPECT_TRUE(found->IsClass(c.kitClass)) << what << " " << testenv::Utf8(c.name);
      }
    }
    kittest::Render(host, layout.picture);  // build/test-out/<picture>.png, for a person to look at
    // Each layout's window is closed before the next one is created.
    host.DestroyWindow();
  }
}

}  // namespace
