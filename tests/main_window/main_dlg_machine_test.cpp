// The two end codes that change the machine: 0 (install done: uninstall entry, desktop shortcut,
// the product started, the window closed) and 6 (uninstall done: entry and shortcut removed).
#include <filesystem>
#include <fstream>
#include <sstream>

#include "debug_output_recorder.h"
#include "main_dlg_fixture.h"
#include "system/product_shortcut.h"
#include "system/special_folders.h"
#include "system/uninstall_entry.h"
#include "test_env.h"
#include "ui_driver.h"

namespace {

namespace fs = std::filesystem;
using namespace SOUI;

const wchar_t kEntry[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tallisko";

// Both tests change state outside the process, so SetUp empties the scratch folder, and TearDown
// removes the entry and shortcut even when an assertion ended the test early.
class MainDlgMachineTest : public MainDlgTest {
 protected:
  void SetUp() override {
    MainDlgTest::SetUp();
    folder_ = fs::path(testenv::OutDir()) / L"main_dlg_machine" / L"Tallisko";
    std::error_code ec;
    // Errors go into ec and are ignored here, while create_directories below has no error argument
    // and throws if it fails.
    fs::remove_all(folder_.parent_path(), ec);
    fs::create_directories(folder_);
    shortcut_ = fs::path(GetCommonDesktopPath()) / L"鹬灯Redo.lnk";
  }
  void TearDown() override {
    DeleteUninstallEntry(L"Tallisko");
    DeleteProductShortcut();
    MainDlgTest::TearDown();
  }
  fs::path folder_, shortcut_;
};

TEST_F(MainDlgMachineTest, DoneWritesTheEntryAndShortcutStartsTheProductAndCloses) {
  fs::copy_file(testenv::BuildDir() + L"\\tests\\standins\\Tallisko.exe", folder_ / L"Tallisko.exe");
  OpenInstaller(folder_.wstring());
  auto record = std::make_unique<DeployProgressRecord>();
  record->percent = 100;
  record->first = L"0 KB/s";
  record->second = L"完成";
  // Kept now because handling code 0 destroys the window, and the check after Pump needs the old
  // handle.
  HWND window = hwnd();
  // Must exist before Pump, since the product is started while the message is handled and a launch
  // error would be reported then.
  testsupport::DebugOutputRecorder debug_output;
  ASSERT_TRUE(PostDeployProgress(window, 0, std::move(record)));
  Pump();
  EXPECT_FALSE(IsWindow(window)) << "the window is destroyed";

  bool exists = false;
  EXPECT_EQ(e2e::ReadMachineString(kEntry, L"InstallLocation", &exists), folder_.wstring());
  EXPECT_TRUE(exists);
  e2e::Shortcut link = e2e::ReadShortcut(shortcut_.wstring());
  ASSERT_TRUE(link.ok) << testing::PrintToString(shortcut_.wstring());
  // Compared without case, as Windows paths are case-insensitive.
  EXPECT_EQ(_wcsicmp(link.target.c_str(), (folder_ / L"Tallisko.exe").c_str()), 0) << testing::PrintToString(link.target);
  EXPECT_EQ(link.arguments, L"-e=1");

  // The started product writes how it was started beside itself.
  const fs::path marker = folder_ / L"Tallisko.marker";
  // A reported launch error ends the test here instead of after the full wait below, 600 rounds of
  // 100 ms.
  ASSERT_EQ(debug_output.LineWith("Tallisko launch: "), "") << "the product was not started";
  for (int i = 0; i < 600 && !fs::exists(marker); ++i) Sleep(100);
  ASSERT_TRUE(fs::exists(marker)) << "the product started but wrote no marker within 60 s";
  std::ifstream in(marker);
  std::string command_line, pid;
  std::getline(in, command_line);
  std::getline(in, pid);
  // The marker's first line is the command line, the second the process id. The product must get
  // its quoted path alone, whereas the shortcut adds -e=1.
  EXPECT_EQ(testenv::Wide(command_line), L"\"" + (folder_ / L"Tallisko.exe").wstring() + L"\"");
  const e2e::Process product =
      e2e::Process::OpenRunning(static_cast<DWORD>(std::atoi(pid.c_str())), (folder_ / L"Tallisko.exe").wstring());
  EXPECT_TRUE(product.ok()) << "the product runs";
  // A running exe cannot be deleted on Windows. Left alive, it would defeat the next SetUp's
  // remove_all, and copy_file, which does not overwrite, would then throw.
  product.Kill();
}

TEST_F(MainDlgMachineTest, UninstalledRemovesTheEntryAndShortcutAndEndsClosable) {
  WriteUninstallEntry(folder_.wstring());
  CreateProductShortcut(folder_.wstring());
  // Proves that both exist beforehand; otherwise their absence at the end would say nothing about
  // the handler.
  ASSERT_TRUE(e2e::MachineKeyExists(kEntry));
  ASSERT_TRUE(fs::exists(shortcut_));
  OpenUninstaller(folder_.wstring());
  Find(L"vantor_btn_close")->EnableWindow(FALSE);  // as the uninstalling look leaves it
  auto record = std::make_unique<DeployProgressRecord>();
  record->percent = 100;
  record->first = L"完成";
  record->second = L"清理完成";
  ASSERT_TRUE(PostDeployProgress(hwnd(), 6, std::move(record)));
  Pump();
  EXPECT_EQ(Text(L"txt_install_time"), L"卸载成功");
  EXPECT_TRUE(Enabled(L"vantor_btn_close"));
  EXPECT_FALSE(e2e::MachineKeyExists(kEntry));
  EXPECT_FALSE(fs::exists(shortcut_));
  // Again, with neither left: nothing to delete is no failure.
  ASSERT_TRUE(PostDeployProgress(hwnd(), 6));
  Pump();
  EXPECT_EQ(Text(L"txt_install_time"), L"卸载成功");
}

}  // namespace
