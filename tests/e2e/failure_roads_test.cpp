// The roads that end in failure: the package cannot be downloaded ("下载失败"), cannot be unpacked
// ("解压失败"), or the product cannot be removed because a file is held open ("卸载失败"). Each
// leaves the machine in a state to retry from and the window with an enabled close button.
#include <gtest/gtest.h>

#include "installer_fixture.h"
#include "test_env.h"

namespace e2e {
namespace {

using FailureRoads = InstallerTest;

enum class Failure { kDownload, kUnzip };

struct Road {
  const char* name;
  const char* mode;  // what the package path answers
  const char* file;  // the file it serves
  Failure failure;
  // What "Vantor.tmp" holds afterwards: the bytes received.
  long long tmpSize;  // -1: the size of `file`
};

const Road kRoads[] = {
    {"not-found", "404", "Tallisko.zip", Failure::kDownload, 4},               // body "404\n"
    {"no-server", "redirect-ftp", "Tallisko.zip", Failure::kDownload, 0},      // nothing listens there
    {"cut-after-headers", "cut", "Tallisko.zip", Failure::kUnzip, 0},          // 200, then the end
    {"damaged-archive", "ok", "Tallisko-damaged.zip", Failure::kUnzip, -1},    // a whole, bad archive
};

TEST_F(FailureRoads, DownloadAndUnzipFailuresEndWithAnEnabledCloseButtonAndNoInstall) {
  const std::wstring folder = machine::kInstallFolder;
  std::vector<Pixels> statusOf;
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    machine::ResetMachine();
    testenv::SetPackageMode(road.mode, road.file);

    InstallerWindow w = StartInstaller();
    ASSERT_TRUE(w.ok());
    ASSERT_NO_FATAL_FAILURE(TickAndDeploy(w));
    ASSERT_TRUE(w.WaitForCloseEnabled()) << "the failure enables the close button";
    Pause(300);
    statusOf.push_back(w.Capture(layout::kStatusLine));
    EXPECT_TRUE(w.ShowsStatus());
    shots.Save(testenv::Wide(road.name), w.hwnd());
    EXPECT_TRUE(w.Running()) << "a failure keeps the window open";

    ASSERT_TRUE(CloseWithButton(w)) << "the close button closes the window";

    // Nothing is registered or started; the temporary file keeps what arrived.
    EXPECT_TRUE(machine::Exists(folder + L"\\Uninstall.exe"));
    EXPECT_FALSE(machine::ReadUninstallEntry().present);
    EXPECT_FALSE(machine::Exists(machine::ShortcutPath()));
    EXPECT_FALSE(machine::ReadMarker().found) << "the product was not started";
    const long long expected =
        road.tmpSize >= 0 ? road.tmpSize : machine::FileSize(testenv::PackageDir() + L"\\" + testenv::Wide(road.file));
    EXPECT_EQ(machine::FileSize(folder + L"\\Vantor.tmp"), expected);
  }

  // The status line tells the two kinds of failure apart, and says the same for the same kind.
  ASSERT_EQ(statusOf.size(), std::size(kRoads));
  for (size_t a = 0; a < statusOf.size(); ++a) {
    for (size_t b = a + 1; b < statusOf.size(); ++b) {
      const int differing = DifferentPixels(statusOf[a], statusOf[b]);
      if (kRoads[a].failure == kRoads[b].failure) {
        EXPECT_LT(differing, 10) << kRoads[a].name << " and " << kRoads[b].name << " show the same status";
      } else {
        EXPECT_GT(differing, 40) << kRoads[a].name << " and " << kRoads[b].name << " show different statuses";
      }
    }
  }
}

TEST_F(FailureRoads, AFileHeldOpenFailsTheUninstallAndKeepsTheEntryAndShortcut) {
  ASSERT_NO_FATAL_FAILURE(Install());
  ASSERT_NO_FATAL_FAILURE(FillDataFolders());
  Process product = Process::Open(machine::ReadMarker().pid);
  ASSERT_TRUE(product.ok());
  const std::wstring held = std::wstring(machine::kInstallFolder) + L"\\lib\\data.bin";
  Process holder = Process::Start(testenv::BuildDir() + L"\\tests\\e2e\\FileHolder.exe", L"\"" + held + L"\"");
  ASSERT_TRUE(holder.ok());
  struct EndHolder {
    Process& p;
    ~EndHolder() { p.Kill(); }
  } endHolder{holder};
  ASSERT_TRUE(WaitUntil(
      [&] {
        HANDLE h = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        return h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
      },
      30000))
      << "the holder has the file open";

  InstallerWindow w = StartUninstaller();
  ASSERT_TRUE(w.ok());
  ASSERT_NO_FATAL_FAILURE(UninstallNow(w));
  shots.Save(L"uninstalling", w.hwnd());
  ASSERT_TRUE(w.WaitForCloseEnabled()) << "the failure enables the close button";
  EXPECT_TRUE(w.ShowsStatus());
  shots.Save(L"uninstall-failed", w.hwnd());

  // The uninstall ran: the product was stopped and its data folders, which come before the install
  // folder, are gone; the held file stopped it in the install folder.
  EXPECT_TRUE(product.WaitExit(0)) << "the running product was stopped";
  for (const auto& folder : machine::ProductDataFolders()) {
    EXPECT_FALSE(machine::Exists(folder)) << testenv::Utf8(folder);
  }
  EXPECT_TRUE(machine::Exists(held)) << "the held file stays";
  const machine::UninstallEntry entry = machine::ReadUninstallEntry();
  EXPECT_TRUE(entry.present) << "the entry stays after a failed uninstall";
  EXPECT_EQ(entry.installLocation, machine::kInstallFolder);
  EXPECT_TRUE(machine::Exists(machine::ShortcutPath())) << "the shortcut stays after a failed uninstall";

  EXPECT_TRUE(CloseWithButton(w)) << "the close button closes the window";
}

}  // namespace
}  // namespace e2e
