// The uninstall road through the real window: the installed Uninstall.exe relocates itself to the
// temporary folder, and its copy either keeps everything ("我再想想") or removes the product
// ("立即卸载").
#include <gtest/gtest.h>

#include "installer_fixture.h"
#include "test_env.h"

namespace e2e {
namespace {

using UninstallRoad = InstallerTest;

// Windows paths ignore case, so both sides of a path comparison go through here; the parameter is
// a copy, changed in place.
std::wstring Lower(std::wstring s) {
  CharLowerBuffW(s.data(), static_cast<DWORD>(s.size()));
  return s;
}

TEST_F(UninstallRoad, UninstallerRelocatesAndKeepProductClosesWithoutTouchingAnything) {
  // A fatal failure inside a helper only returns from that helper; the macro makes it end the test
  // as well.
  ASSERT_NO_FATAL_FAILURE(Install());
  const DWORD product = machine::ReadMarker().pid;

  InstallerWindow w = StartUninstaller();
  ASSERT_TRUE(w.ok());
  const std::wstring image = Lower(w.ImagePath());
  // Searching backwards from position 0 can only match at the start, so 0 means the path begins
  // with this prefix.
  EXPECT_EQ(image.rfind(Lower(machine::TempFolder() + L"\\Tallisko-uninstall-"), 0), 0u)
      << "the window belongs to the copy in its own folder under the temporary folder";
  // The path was lower-cased above, so the expected name is in lower case too.
  EXPECT_EQ(image.substr(image.rfind(L'\\') + 1), L"uninstall.exe");
  EXPECT_EQ(w.Height(), layout::kCompactHeight);
  EXPECT_TRUE(w.ShowsUninstallButtons()) << "the uninstall look: \"我再想想\" and \"立即卸载\"";
  EXPECT_FALSE(w.DeployLooksEnabled());
  shots.Save(L"uninstaller", w.hwnd());

  ASSERT_TRUE(w.ClickUntil(layout::kKeepProduct, [&] { return !w.Running(); }))
      << "\"我再想想\" closes the window and ends the process";
  // The window is gone by now, so no handle is passed and the picture shows the whole screen.
  shots.Save(L"kept");

  EXPECT_TRUE(machine::Exists(std::wstring(machine::kInstallFolder) + L"\\Tallisko.exe"));
  EXPECT_TRUE(machine::Exists(std::wstring(machine::kInstallFolder) + L"\\Uninstall.exe"));
  EXPECT_TRUE(machine::ReadUninstallEntry().present);
  EXPECT_TRUE(machine::Exists(machine::ShortcutPath()));
  EXPECT_TRUE(machine::IsProductRunning(product)) << "the product was left running";
}

TEST_F(UninstallRoad, UninstallNowStopsTheProductAndRemovesItsFoldersEntryAndShortcut) {
  ASSERT_NO_FATAL_FAILURE(Install());
  ASSERT_NO_FATAL_FAILURE(FillDataFolders());
  const DWORD product = machine::ReadMarker().pid;
  // Opened while the product still runs, so that the later exit check is about this very process;
  // once it ends, Windows may give its pid to another.
  Process productProcess = Process::OpenRunning(product, machine::InstalledProduct());
  ASSERT_TRUE(productProcess.ok());

  InstallerWindow w = StartUninstaller();
  ASSERT_TRUE(w.ok());
  shots.Save(L"uninstaller", w.hwnd());
  ASSERT_NO_FATAL_FAILURE(UninstallNow(w));
  // The uninstall may already be over when the line is read, so both texts pass here; only the
  // check after the wait insists on the final one.
  ExpectWorkingOrEndedStatus(w, status::kUninstalling, status::kUninstalled);
  shots.Save(L"uninstalling", w.hwnd());

  // Done when the close button is enabled again; the status line then reads "卸载成功".
  ASSERT_TRUE(w.WaitForCloseEnabled()) << "the uninstall ends";
  EXPECT_EQ(StatusText(w), status::kUninstalled);
  shots.Save(L"uninstalled", w.hwnd());

  // With a wait of zero, the product must already have exited when the uninstall reports its end.
  EXPECT_TRUE(productProcess.WaitExit(0)) << "the running product was stopped";
  EXPECT_FALSE(machine::Exists(machine::kInstallFolder));
  for (const auto& folder : machine::ProductDataFolders()) {
    EXPECT_FALSE(machine::Exists(folder)) << testenv::Utf8(folder);
  }
  EXPECT_FALSE(machine::ReadUninstallEntry().present);
  EXPECT_FALSE(machine::Exists(machine::ShortcutPath()));

  EXPECT_TRUE(CloseWithButton(w)) << "the enabled close button closes the window";

  const auto records = DatagramEvents("tallisko_un_cli");
  // Fatal on a mismatch, because the next line indexes the first record, which an empty list
  // lacks.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(IsLocalTimeText(records[0]["event"]["local_time"].asString()));
}

}  // namespace
}  // namespace e2e
