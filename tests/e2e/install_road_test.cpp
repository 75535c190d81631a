// The whole install road through the real window with real clicks, and what it leaves on the
// machine: files, uninstall entry, desktop shortcut, the started product and its events.
#include <gtest/gtest.h>

#include "installer_fixture.h"
#include "test_env.h"

namespace e2e {
namespace {

using InstallRoad = InstallerTest;

std::string Bytes(const std::wstring& path) { return testenv::ReadFileBytes(path); }

// What the good package holds under "pkg/", as make-packages.py writes it.
std::string DataBin() {
  std::string s;
  for (int round = 0; round < 64; ++round) {
    for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
  }
  return s;
}

TEST_F(InstallRoad, InstallsThePackageRegistersItAndStartsTheProduct) {
  const std::wstring folder = machine::kInstallFolder;
  // The package is held by the server until the installing look has been read.
  testenv::SetPackageMode("ok", "Tallisko.zip", true);

  InstallerWindow w = StartInstaller();
  ASSERT_TRUE(w.ok());
  EXPECT_NEAR(w.scale(), 1.0, 0.01) << "96 dpi: one pixel per layout unit";
  EXPECT_EQ(w.Height(), layout::kCompactHeight);
  shots.Save(L"window", w.hwnd());

  // "自定义安装" opens the lower panel with the package size and the free space filled in.
  ASSERT_TRUE(w.ClickUntil(layout::kCustomInstall, [&] { return w.Height() == layout::kExpandedHeight; }))
      << "the lower panel opens: " << w.Height();
  EXPECT_TRUE(WaitUntil([&] { return w.ShowsText(layout::kPackageSizeValue); }, 60000)) << "package size shown";
  EXPECT_TRUE(w.ShowsText(layout::kDiskSpaceValue)) << "free space shown";
  shots.Save(L"lower-panel-open", w.hwnd());

  // Deploy is disabled until the notice is ticked: its click does nothing. The panel's close that
  // follows it in the same queue shows the click was handled.
  EXPECT_FALSE(w.DeployLooksEnabled());
  w.Click(layout::kDeployCentre);
  w.Click(layout::kCustomInstall);
  ASSERT_TRUE(w.WaitForHeight(layout::kCompactHeight)) << "the lower panel closes: " << w.Height();
  EXPECT_FALSE(machine::Exists(folder)) << "the disabled deploy button started nothing";
  shots.Save(L"lower-panel-closed", w.hwnd());

  ASSERT_TRUE(w.ClickUntil(layout::kNotice, [&] { return w.DeployLooksEnabled(); }))
      << "ticking the notice enables deploy";
  shots.Save(L"notice-ticked", w.hwnd());

  ASSERT_TRUE(w.ClickUntil(layout::kDeployCentre,
                           [&] { return !w.Running() || (!w.DeployLooksEnabled() && w.ShowsStatus()); }))
      << "the deploy button gives way to the status line";
  ExpectBusyStatus(w, status::kInstalling);
  shots.Save(L"installing", w.hwnd());
  // The close button is disabled while installing: a click on it must not end the install.
  w.Click(layout::kClose);
  EXPECT_FALSE(w.WaitForExit(3000)) << "a click on the disabled close button closed the window";
  ExpectBusyStatus(w, status::kInstalling);
  ASSERT_TRUE(testenv::ReleasePackage());
  ASSERT_TRUE(w.WaitForExit(120000)) << "the window closes and the process ends after the install";
  shots.Save(L"installed");

  // Files: the package's files without their "pkg/" folder, the uninstaller, no temporary file.
  EXPECT_EQ(Bytes(folder + L"\\Uninstall.exe"), Bytes(InstallerExe())) << "the installer's copy";
  EXPECT_EQ(Bytes(folder + L"\\Tallisko.exe"), Bytes(StandInProduct()));
  EXPECT_EQ(Bytes(folder + L"\\readme.txt"), "Tallisko stand-in package.\r\n");
  EXPECT_EQ(Bytes(folder + L"\\lib\\data.bin"), DataBin());
  EXPECT_EQ(machine::FileSize(folder + L"\\lib\\random.bin"), 48 * 1024);
  EXPECT_EQ(machine::FileSize(folder + L"\\lib\\plugins\\empty.txt"), 0);
  EXPECT_FALSE(machine::Exists(folder + L"\\pkg"));
  EXPECT_FALSE(machine::Exists(folder + L"\\Vantor.tmp"));

  // The uninstall entry, read from the registry.
  const machine::UninstallEntry entry = machine::ReadUninstallEntry();
  EXPECT_TRUE(entry.present);
  EXPECT_EQ(entry.displayName, L"Tallisko");
  EXPECT_EQ(entry.installLocation, folder);
  EXPECT_EQ(entry.uninstallString, L"\"" + folder + L"\\Uninstall.exe\"");
  EXPECT_EQ(entry.displayIcon, folder + L"\\Tallisko.exe");

  // The shortcut on the desktop of all users, read through the shell.
  const Shortcut link = ReadShortcut(machine::ShortcutPath());
  ASSERT_TRUE(link.ok) << testenv::Utf8(machine::ShortcutPath());
  EXPECT_EQ(link.target, folder + L"\\Tallisko.exe");
  EXPECT_EQ(link.arguments, L"-e=1");
  EXPECT_EQ(link.workingFolder, folder);

  // The product was started from the install folder.
  ASSERT_TRUE(WaitUntil([] { return machine::ReadMarker().found; }, 60000)) << "the product wrote its marker";
  const machine::Marker marker = machine::ReadMarker();
  EXPECT_EQ(marker.commandLine, "\"" + testenv::Utf8(folder) + "\\Tallisko.exe\"");
  EXPECT_EQ(marker.currentFolder, testenv::Utf8(folder));
  EXPECT_TRUE(machine::IsProductRunning(marker.pid));
  EXPECT_NE(WaitForWindow(marker.pid, L"TalliskoStandIn", 30000), nullptr) << "the product shows its window";
  shots.Save(L"product-running");

  // The events of the road reached the collector as datagrams stamped with the local time.
  for (const char* name : {"tallisko_set_show", "tallisko_disclaimer_cli", "tallisko_set_cli"}) {
    const auto records = DatagramEvents(name);
    ASSERT_EQ(records.size(), 1u) << name;
    EXPECT_TRUE(IsLocalTimeText(records[0]["event"]["local_time"].asString())) << records[0].toStyledString();
  }
}

}  // namespace
}  // namespace e2e
