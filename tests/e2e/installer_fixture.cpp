/*
 * Drives the installer and uninstaller through their real windows for tests built on
 * InstallerTest. SetUp resets the machine and notes how many datagram records exist, so
 * DatagramEvents can skip older ones; TearDown resets again. Steps such as TickAndDeploy click a
 * point and wait for the pixels to change. Both ways of starting the uninstaller hand their first
 * process to FindRelocatedUninstaller, which picks up the window that outlives it. Status checks
 * go through ReadStatus, which pairs the text with the close button's look from the same picture.
 */
#include "installer_fixture.h"

#include <shlobj.h>

#include <cstdio>
#include <regex>

#include "test_env.h"

namespace e2e {
namespace {

// "/out/a.exe" becomes "Z:\out\a.exe". This needs a drive Z: that maps the Unix root, as Wine sets
// up by default.
std::wstring WindowsPath(const char* unixPath) {
  std::wstring w = L"Z:" + testenv::Wide(unixPath);
  for (auto& c : w) {
    if (c == L'/') c = L'\\';
  }
  return w;
}

std::wstring CurrentTestName() {
  // The pointer is null while no test runs; a fixture's constructor already counts as part of its
  // test, so the member initializer below gets the real name.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return info ? testenv::Wide(std::string(info->test_suite_name()) + "." + info->name()) : L"unnamed";
}

constexpr wchar_t kUdpRecords[] = L"events-udp.jsonl";

}  // namespace

std::wstring InstallerExe() { return WindowsPath(TALLISKO_E2E_INSTALLER); }
std::wstring StandInProduct() { return testenv::BuildDir() + L"\\tests\\standins\\Tallisko.exe"; }

bool IsLocalTimeText(const std::string& text) {
  // The whole text must match, so fractions of a second or a trailing "Z" are refused. Only the
  // shape is checked: month 13 would pass.
  static const std::regex pattern(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)");
  return std::regex_match(text, pattern);
}

void FillDataFolders() {
  for (const auto& folder : machine::ProductDataFolders()) {
    // Creates the missing parents too, so the data folder itself comes into being with its cache.
    // The result is not looked at, because a missing folder shows up when the file creation below
    // fails.
    SHCreateDirectoryExW(nullptr, (folder + L"\\cache").c_str(), nullptr);
    for (const wchar_t* name : {L"\\settings.json", L"\\cache\\blob.bin"}) {
      HANDLE h = CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      ASSERT_NE(h, INVALID_HANDLE_VALUE) << testenv::Utf8(folder + name);
      DWORD written = 0;
      WriteFile(h, "data", 4, &written, nullptr);
      CloseHandle(h);
    }
  }
}

InstallerTest::InstallerTest() : shots(testenv::OutDir() + L"\\e2e\\" + CurrentTestName()) {}

void InstallerTest::SetUp() {
  machine::ResetMachine();
  testenv::SetPackageMode("ok");
  // Index of the first record that belongs to this test: with 7 records on file, DatagramEvents
  // starts at all[7].
  datagramsBefore = testenv::ReadEvents(kUdpRecords).size();
}

void InstallerTest::TearDown() {
  // Taken before the reset, which would end the product and clear what the picture should show.
  // Windows held in locals of the test body are gone by now, as their destructor ends the process.
  shots.Save(L"end");
  machine::ResetMachine();
  testenv::SetPackageMode("ok");
}

InstallerWindow InstallerTest::StartInstaller() {
  InstallerWindow w = InstallerWindow::Start(InstallerExe());
  // A fatal ASSERT cannot be used in a function that returns a value, so callers have to check
  // ok() themselves, as Install does.
  EXPECT_TRUE(w.ok()) << "the installer's window did not appear";
  return w;
}

// A failing ASSERT here leaves only this helper, not the test that called it.
void InstallerTest::TickAndDeploy(const InstallerWindow& w) {
  ASSERT_TRUE(w.ClickUntil(layout::kNotice, [&] { return w.DeployLooksEnabled(); }))
      << "ticking the notice enables deploy";
  // A quick install may end before its status line is seen, so the end of the process counts as
  // success too. It is asked first, since the pixels say nothing about a window that is gone.
  ASSERT_TRUE(w.ClickUntil(layout::kDeployCentre,
                           [&] { return !w.Running() || (!w.DeployLooksEnabled() && w.ShowsStatus()); }))
      << "the deploy button gives way to the status line";
}

void InstallerTest::UninstallNow(const InstallerWindow& w) {
  ASSERT_TRUE(w.ShowsUninstallButtons());
  ASSERT_TRUE(w.ClickUntil(layout::kUninstallNow,
                           [&] { return !w.Running() || (!w.ShowsUninstallButtons() && w.ShowsStatus()); }))
      << "the uninstall buttons give way to the status line";
}

bool InstallerTest::CloseWithButton(const InstallerWindow& w) {
  return w.ClickUntil(layout::kClose, [&] { return !w.Running(); });
}

void InstallerTest::Install() {
  InstallerWindow w = StartInstaller();
  ASSERT_TRUE(w.ok());
  shots.Save(L"installer", w.hwnd());
  TickAndDeploy(w);
  shots.Save(L"installing", w.hwnd());
  ASSERT_TRUE(w.WaitForExit(120000)) << "the installer ends after a good install";
  // The marker is read afresh at each poll, because the product writes it only after it has
  // started, which may be later than the installer's exit.
  ASSERT_TRUE(WaitUntil([] { return machine::IsProductRunning(machine::ReadMarker().pid); }, 60000))
      << "the installed product was started";
  shots.Save(L"installed");
}

InstallerWindow InstallerTest::StartUninstaller() {
  const std::wstring uninstaller = std::wstring(machine::kInstallFolder) + L"\\Uninstall.exe";
  Process first = Process::Start(uninstaller, L"");
  EXPECT_TRUE(first.ok()) << "Uninstall.exe starts";
  return FindRelocatedUninstaller(first);
}

InstallerWindow InstallerTest::StartUninstallerFromEntry() {
  const std::wstring commandLine = machine::ReadUninstallEntry().uninstallString;
  EXPECT_FALSE(commandLine.empty()) << "the uninstall entry names its uninstaller";
  Process first = Process::StartCommandLine(commandLine);
  EXPECT_TRUE(first.ok()) << "the entry's command line starts: " << testenv::Utf8(commandLine);
  return FindRelocatedUninstaller(first);
}

InstallerWindow InstallerTest::FindRelocatedUninstaller(const Process& first) {
  // Starts as non-zero, so a wait that never fills it in also fails the check for 0.
  DWORD code = 99;
  EXPECT_TRUE(first.WaitExit(60000, &code)) << "the installed copy ends once it has started its relocated copy";
  EXPECT_EQ(code, 0u);
  // Find accepts a main window of any process. Searching only after the first copy has ended keeps
  // that copy's own window from being taken for the relocated one.
  InstallerWindow w = InstallerWindow::Find();
  EXPECT_TRUE(w.ok()) << "the relocated uninstaller shows its window";
  return w;
}

InstallerTest::Reading InstallerTest::ReadStatus(const InstallerWindow& w) {
  if (!reader_) reader_ = std::make_unique<StatusTextReader>();
  const InstallerWindow::StatusView view = w.CaptureStatusView();
  Reading r;
  // Still shown after the picture was taken: it was shown while it was taken.
  r.shown = IsWindowVisible(w.hwnd()) != FALSE;
  // The defaults returned here have closeEnabled false, which would look like a window at work;
  // callers that care must check shown first.
  if (!r.shown) {
    std::printf("status line: the window is gone\n");
    return r;
  }
  r.closeEnabled = view.closeEnabled;
  r.status = reader_->Read(view.statusLine, w.scale());
  std::printf("status line (close button %s): %s\n", r.closeEnabled ? "enabled" : "disabled",
              r.status.Describe().c_str());
  std::fflush(stdout);
  return r;
}

std::string InstallerTest::StatusText(const InstallerWindow& w) { return ReadStatus(w).status.text; }

void InstallerTest::ExpectBusyStatus(const InstallerWindow& w, const char* working) {
  const Reading r = ReadStatus(w);
  ASSERT_TRUE(r.shown) << "the window is gone while its work is held";
  EXPECT_FALSE(r.closeEnabled) << "the close button is disabled while the window is at work";
  EXPECT_EQ(r.status.text, working) << "the status line while the window is at work: " << r.status.Describe();
}

void InstallerTest::ExpectWorkingOrEndedStatus(const InstallerWindow& w, const char* working, const char* ended) {
  const Reading r = ReadStatus(w);
  ASSERT_TRUE(r.shown) << "the window stays open after its work";
  // Button and text come from one frame, so work that ends during the reading cannot pair an
  // enabled button with the working text.
  EXPECT_EQ(r.status.text, r.closeEnabled ? ended : working)
      << "the status line with the close button " << (r.closeEnabled ? "enabled" : "disabled") << ": "
      << r.status.Describe();
}

std::vector<Json::Value> InstallerTest::DatagramEvents(const std::string& name) {
  std::vector<Json::Value> found;
  // The wait's result is dropped: after a timeout the list is simply empty. Polling stops at the
  // first match, so further records of that name may still arrive later, and a test that expects
  // none spends the full 30 s.
  WaitUntil(
      [&] {
        found.clear();
        const auto all = testenv::ReadEvents(kUdpRecords);
        for (size_t i = datagramsBefore; i < all.size(); ++i) {
          if (all[i]["event"]["x_event_id"].asString() == name) found.push_back(all[i]);
        }
        return !found.empty();
      },
      30000);
  return found;
}

}  // namespace e2e
