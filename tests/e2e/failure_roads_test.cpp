// The roads that end in failure: the package cannot be downloaded ("下载失败"), cannot be unpacked
// ("解压失败"), or the product cannot be removed because a file is held open ("卸载失败"). Each
// leaves the machine in a state to retry from and the window with an enabled close button; the
// failed uninstall is retried the way a user would, from the uninstall entry.
#include <gtest/gtest.h>

#include "installer_fixture.h"
#include "test_env.h"

namespace e2e {
namespace {

using FailureRoads = InstallerTest;

struct Road {
  const char* name;
  const char* mode;    // what the package path answers
  const char* file;    // the file it serves
  const char* status;  // what the status line reads at the end
  // What "Vantor.tmp" holds afterwards: the bytes received.
  long long tmpSize;  // -1: the size of `file`
};

const Road kRoads[] = {
    {"not-found", "404", "Tallisko.zip", status::kDownloadFailed, 4},                 // body "404\n"
    {"refused-redirect", "redirect-ftp", "Tallisko.zip", status::kDownloadFailed, 0},  // never followed
    {"cut-after-headers", "cut", "Tallisko.zip", status::kUnzipFailed, 0},            // 200, then the end
    {"damaged-archive", "ok", "Tallisko-damaged.zip", status::kUnzipFailed, -1},      // a whole, bad archive
};

TEST_F(FailureRoads, DownloadAndUnzipFailuresEndWithAnEnabledCloseButtonAndNoInstall) {
  const std::wstring folder = machine::kInstallFolder;
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    machine::ResetMachine();
    testenv::SetPackageMode(road.mode, road.file, true);  // held until the installing look is read

    InstallerWindow w = StartInstaller();
    ASSERT_TRUE(w.ok());
    ASSERT_NO_FATAL_FAILURE(TickAndDeploy(w));
    ExpectBusyStatus(w, status::kInstalling);
    ASSERT_TRUE(testenv::ReleasePackage());
    ASSERT_TRUE(w.WaitForCloseEnabled()) << "the failure enables the close button";
    EXPECT_EQ(StatusText(w), road.status) << "the status line tells the kind of failure";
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
}

// A file held open stops the uninstall in the install folder: "卸载失败", and the entry, the
// shortcut and the uninstaller stay. Once the file is free, the entry's command line (as the list of
// programs starts it) removes the product.
TEST_F(FailureRoads, AFileHeldOpenFailsTheUninstallAndTheEntryRetriesItOnceTheFileIsFree) {
  ASSERT_NO_FATAL_FAILURE(Install());
  ASSERT_NO_FATAL_FAILURE(FillDataFolders());
  Process product = Process::OpenRunning(machine::ReadMarker().pid, machine::InstalledProduct());
  ASSERT_TRUE(product.ok());
  const std::wstring folder = machine::kInstallFolder;
  const std::wstring held = folder + L"\\lib\\data.bin";
  // The holder tells through an event of this test when it has the file open: a look at the file
  // from here could itself keep the holder from opening it.
  const std::wstring openedName = L"TalliskoTestFileHeld-" + std::to_wstring(GetCurrentProcessId());
  HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, openedName.c_str());
  ASSERT_NE(opened, nullptr);
  struct CloseEvent {
    HANDLE h;
    ~CloseEvent() { CloseHandle(h); }
  } closeOpened{opened};
  Process holder = Process::Start(testenv::BuildDir() + L"\\tests\\e2e\\FileHolder.exe",
                                  L"\"" + held + L"\" " + openedName);
  ASSERT_TRUE(holder.ok());
  struct EndHolder {
    Process& p;
    ~EndHolder() { p.Kill(); }
  } endHolder{holder};
  const HANDLE either[] = {opened, holder.handle()};
  ASSERT_EQ(WaitForMultipleObjects(2, either, FALSE, 30000), WAIT_OBJECT_0) << "the holder has the file open";
  // Free once nobody holds it open without sharing its deletion (asked only once the holder ended).
  const auto deletable = [&] {
    HANDLE h = CreateFileW(held.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
  };
  EXPECT_FALSE(deletable()) << "the held file cannot be deleted";

  InstallerWindow w = StartUninstaller();
  ASSERT_TRUE(w.ok());
  ASSERT_NO_FATAL_FAILURE(UninstallNow(w));
  ExpectWorkingOrEndedStatus(w, status::kUninstalling, status::kUninstallFailed);
  shots.Save(L"uninstalling", w.hwnd());
  ASSERT_TRUE(w.WaitForCloseEnabled()) << "the failure enables the close button";
  EXPECT_EQ(StatusText(w), status::kUninstallFailed);
  shots.Save(L"uninstall-failed", w.hwnd());

  // The uninstall ran: the product was stopped and its data folders, which come before the install
  // folder, are gone; the held file stopped it in the install folder, where the uninstaller stays.
  EXPECT_TRUE(product.WaitExit(0)) << "the running product was stopped";
  for (const auto& data : machine::ProductDataFolders()) {
    EXPECT_FALSE(machine::Exists(data)) << testenv::Utf8(data);
  }
  EXPECT_TRUE(machine::Exists(held)) << "the held file stays";
  EXPECT_TRUE(machine::Exists(folder + L"\\Uninstall.exe")) << "the uninstaller stays for a retry";
  const machine::UninstallEntry entry = machine::ReadUninstallEntry();
  EXPECT_TRUE(entry.present) << "the entry stays after a failed uninstall";
  EXPECT_EQ(entry.installLocation, folder);
  EXPECT_EQ(entry.uninstallString, L"\"" + folder + L"\\Uninstall.exe\"");
  EXPECT_TRUE(machine::Exists(machine::ShortcutPath())) << "the shortcut stays after a failed uninstall";

  ASSERT_TRUE(CloseWithButton(w)) << "the close button closes the window";
  shots.Save(L"failed-window-closed");

  // The retry: the file is free, and the entry's command line starts the uninstaller again.
  holder.Kill();
  ASSERT_TRUE(holder.WaitExit(30000)) << "the holder ended";
  ASSERT_TRUE(WaitUntil(deletable, 30000)) << "the file is free";
  shots.Save(L"file-released");
  InstallerWindow retry = StartUninstallerFromEntry();
  ASSERT_TRUE(retry.ok());
  EXPECT_TRUE(retry.ShowsUninstallButtons()) << "the uninstall look: \"我再想想\" and \"立即卸载\"";
  shots.Save(L"retry-uninstaller", retry.hwnd());
  ASSERT_NO_FATAL_FAILURE(UninstallNow(retry));
  ExpectWorkingOrEndedStatus(retry, status::kUninstalling, status::kUninstalled);
  shots.Save(L"retry-uninstalling", retry.hwnd());
  ASSERT_TRUE(retry.WaitForCloseEnabled()) << "the retried uninstall ends";
  EXPECT_EQ(StatusText(retry), status::kUninstalled);
  shots.Save(L"retry-uninstalled", retry.hwnd());

  EXPECT_FALSE(machine::Exists(folder)) << "the install folder is gone, its uninstaller with it";
  for (const auto& data : machine::ProductDataFolders()) {
    EXPECT_FALSE(machine::Exists(data)) << testenv::Utf8(data);
  }
  EXPECT_FALSE(machine::ReadUninstallEntry().present) << "the entry is gone";
  EXPECT_FALSE(machine::Exists(machine::ShortcutPath())) << "the shortcut is gone";

  EXPECT_TRUE(CloseWithButton(retry)) << "the close button closes the window";
}

}  // namespace
}  // namespace e2e
