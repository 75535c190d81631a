// The real program under the uninstaller's name: started without arguments it copies itself to the
// temporary folder and starts the copy with its folder; with any argument it opens the main window
// in uninstall mode, and uninstalls the folder its first argument names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "child_process.h"
#include "test_env.h"
#include "ui_driver.h"

namespace {

namespace fs = std::filesystem;

const wchar_t kSessionManager[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
const wchar_t kPendingRenames[] = L"PendingFileRenameOperations";

std::wstring SetupExe() { return testenv::BuildDir() + L"\\installer\\TalliskoSetup.exe"; }

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The pieces of the machine's list of renames and deletions at the next restart.
std::vector<std::wstring> PendingRenames() {
  std::vector<std::wstring> items;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_READ, &key) != ERROR_SUCCESS) return items;
  win::UniqueRegKey owner(key);
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, kPendingRenames, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_MULTI_SZ) {
    return items;
  }
  std::vector<wchar_t> data(size / sizeof(wchar_t) + 2, L'\0');
  RegQueryValueExW(key, kPendingRenames, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size);
  for (const wchar_t* p = data.data(); p < data.data() + size / sizeof(wchar_t); p += wcslen(p) + 1) items.push_back(p);
  return items;
}

class Relocation : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(testenv::OutDir()) / L"relocation";
    std::error_code ec;
    fs::remove_all(root_, ec);
    install_ = root_ / L"Program Files" / L"Tallisko";
    temp_ = root_ / L"temp";
    fs::create_directories(install_);
    fs::create_directories(temp_);
    // The restart list is the machine's: it gets back what it held before the test.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_READ, &key) == ERROR_SUCCESS) {
      win::UniqueRegKey owner(key);
      DWORD size = 0;
      had_pending_ = RegQueryValueExW(key, kPendingRenames, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
      pending_.resize(size);
      if (had_pending_) RegQueryValueExW(key, kPendingRenames, nullptr, nullptr, pending_.data(), &size);
    }
  }
  void TearDown() override {
    for (HANDLE h : started_) {
      TerminateProcess(h, 0);
      WaitForSingleObject(h, 10000);
      CloseHandle(h);
    }
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      win::UniqueRegKey owner(key);
      if (had_pending_) {
        RegSetValueExW(key, kPendingRenames, 0, REG_MULTI_SZ, pending_.data(), static_cast<DWORD>(pending_.size()));
      } else {
        RegDeleteValueW(key, kPendingRenames);
      }
    }
  }
  // The copy of the program named `name` in the install folder.
  fs::path Uninstaller(const wchar_t* name) {
    fs::path exe = install_ / name;
    fs::copy_file(SetupExe(), exe, fs::copy_options::overwrite_existing);
    return exe;
  }
  // Ends a process when the test ends (it may have ended already). An id read from the process list
  // may by now belong to another program: only a process that still runs an executable named `name`
  // (checked through the open handle, which keeps the id to it) is taken.
  void Own(DWORD pid, const wchar_t* name = L"Uninstall.exe") {
    HANDLE h = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, pid);
    if (!h) return;
    if (_wcsicmp(fs::path(ImageOf(h)).filename().c_str(), name) == 0) {
      started_.push_back(h);
    } else {
      CloseHandle(h);
    }
  }

  fs::path root_, install_, temp_;
  bool had_pending_ = false;
  std::vector<BYTE> pending_;
  std::vector<HANDLE> started_;
};

TEST_F(Relocation, TheUninstallerWithoutArgumentsRestartsFromItsOwnFolderUnderTheTemporaryFolder) {
  const fs::path exe = Uninstaller(L"UnInstall.EXE");
  // What another program of the user left in the shared temporary folder is neither run nor touched.
  const fs::path planted = temp_ / L"Uninstall.exe";
  { std::ofstream(planted, std::ios::binary) << "planted"; }

  ChildProcess first = StartWithTemp(exe.wstring(), L"\"" + exe.wstring() + L"\"", install_.wstring(), temp_.wstring());
  ASSERT_TRUE(first.process);
  Own(first.pid);
  DWORD code = 1;
  ASSERT_TRUE(first.WaitExit(120000, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(Bytes(planted), "planted");

  std::vector<DWORD> copies;
  for (int i = 0; i < 600 && copies.empty(); ++i, Sleep(100)) copies = ChildrenNamed(first.pid, L"Uninstall.exe");
  ASSERT_EQ(copies.size(), 1u) << "one copy started";
  Own(copies[0]);
  win::UniqueHandle started(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, copies[0]));
  ASSERT_TRUE(started);
  const fs::path copy = ImageOf(started.get());
  const fs::path folder = copy.parent_path();
  EXPECT_EQ(copy.filename(), L"Uninstall.exe");
  EXPECT_EQ(_wcsicmp(folder.parent_path().wstring().c_str(), temp_.wstring().c_str()), 0) << copy;
  EXPECT_EQ(folder.filename().wstring().rfind(L"Tallisko-uninstall-", 0), 0u) << copy;
  EXPECT_EQ(Bytes(copy), Bytes(SetupExe()));
  EXPECT_EQ(CommandLineOf(started.get()), L"\"" + copy.wstring() + L"\" \"" + install_.wstring() + L"\"");

  // The copy and then its folder go at the next restart.
  const std::vector<std::wstring> pending = PendingRenames();
  const auto scheduled = [&pending](const fs::path& path) {
    for (size_t i = 0; i < pending.size(); ++i) {
      if (_wcsicmp(pending[i].c_str(), (L"\\??\\" + path.wstring()).c_str()) == 0) return static_cast<int>(i);
    }
    return -1;
  };
  EXPECT_GE(scheduled(copy), 0) << "the copy is deleted at the next restart";
  EXPECT_GT(scheduled(folder), scheduled(copy)) << "its folder after it";

  // The copy has an argument: it opens the main window (and does not relocate again).
  HWND window = e2e::WaitForWindow(copies[0], L"SOUIHOST", 120000);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(ChildrenNamed(copies[0], L"Uninstall.exe").empty());
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(started.get(), 60000), static_cast<DWORD>(WAIT_OBJECT_0));
}

// Pixel of the "我再想想" button (uninstall look) in a window at scale 100: its green face; in the
// install look the same place is the disabled deploy button's grey.
bool ShowsUninstallLook(HWND window) {
  const double scale = e2e::WindowScale(window, 720);
  for (int i = 0; i < 600; ++i, e2e::Pause(100)) {
    COLORREF c = e2e::PixelAt(window, scale, 200, 305);
    if (GetGValue(c) > 150 && GetRValue(c) < 60) return true;
  }
  return false;
}

TEST_F(Relocation, AnyArgumentOpensTheUninstallLookInsteadOfRelocating) {
  const fs::path exe = Uninstaller(L"Uninstall.exe");
  ChildProcess run = StartWithTemp(exe.wstring(), L"\"" + exe.wstring() + L"\" \" \"", install_.wstring(), temp_.wstring());
  ASSERT_TRUE(run.process);
  Own(run.pid);
  HWND window = e2e::WaitForWindow(run.pid, L"SOUIHOST", 120000);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(ShowsUninstallLook(window));
  EXPECT_FALSE(fs::exists(temp_ / L"Uninstall.exe")) << "no relocation";
  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD code = 1;
  EXPECT_TRUE(run.WaitExit(60000, &code));
}

// The relocated copy's road: the folder on its command line (with blanks) is the one uninstalled.
TEST_F(Relocation, TheUninstallLookRemovesTheFolderNamedOnItsCommandLine) {
  const fs::path folder = root_ / L"My Apps" / L"Tallisko";
  fs::create_directories(folder / L"bin");
  { std::ofstream(folder / L"bin" / L"data.txt") << "product data"; }
  const fs::path exe = temp_ / L"Uninstall.exe";
  fs::copy_file(SetupExe(), exe);
  fs::copy_file(SetupExe(), folder / L"Uninstall.exe");  // as the install left it
  ChildProcess run = StartWithTemp(exe.wstring(), L"\"" + exe.wstring() + L"\" \"" + folder.wstring() + L"\"",
                                   temp_.wstring(), temp_.wstring());
  ASSERT_TRUE(run.process);
  Own(run.pid);
  HWND window = e2e::WaitForWindow(run.pid, L"SOUIHOST", 120000);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowsUninstallLook(window));
  // A click on "立即卸载", as window messages in client coordinates.
  const double scale = e2e::WindowScale(window, 720);
  const LPARAM at = MAKELPARAM(static_cast<int>(454 * scale), static_cast<int>(305 * scale));
  PostMessageW(window, WM_MOUSEMOVE, 0, at);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(window, WM_LBUTTONUP, 0, at);
  for (int i = 0; i < 1200 && fs::exists(folder); ++i) e2e::Pause(100);
  e2e::SaveScreenshot(testenv::OutDir() + L"\\relocation_uninstalled.png");
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(root_ / L"My Apps")) << "only the named folder goes";
  EXPECT_TRUE(IsWindow(window)) << "the window waits for the user";
  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD code = 1;
  EXPECT_TRUE(run.WaitExit(60000, &code));
}

}  // namespace
