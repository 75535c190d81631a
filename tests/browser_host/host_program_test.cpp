// The host program itself: started with a dialog and a page of the loopback peer it shows that
// dialog over its window, the browser control fetches the page, and the program ends with the
// dialog's result; arguments it cannot use end it at once with its own code.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host_arguments.h"
#include "host_driver.h"
#include "scratch_dir.h"
#include "test_env.h"

namespace {

std::wstring HostProgram() {
  return testenv::BuildDir() + L"\\tests\\standins\\browser_host\\program\\browser_host.exe";
}

bool PeerServed(const std::string& pathAndQuery) {
  return hostdriver::PeerServed(testenv::PeersDir() + L"\\peers.log", pathAndQuery);
}

TEST(BrowserHostProgram, ArgumentsItCannotUseEndItAtOnceWithItsCode) {
  for (const wchar_t* args : {L"--dialog=other --url=https://localhost:8443/", L"--dialog=native",
                              L"--url=https://localhost:8443/ --url=https://localhost:8443/", L"--colour=red"}) {
    const e2e::Process host = e2e::Process::Start(HostProgram(), args);
    ASSERT_TRUE(host.ok());
    DWORD code = 0;
    ASSERT_TRUE(host.WaitExit(30000, &code)) << testenv::Utf8(args);
    EXPECT_EQ(code, static_cast<DWORD>(kBadArgumentsExitCode)) << testenv::Utf8(args);
  }
}

TEST(BrowserHostProgram, OpensEachDialogOverAPageOfThePeerAndEndsWithItsResult) {
  const std::wstring config = scratch::FreshDir() + L"\\host.ini";
  struct Road {
    const wchar_t* dialog;
    std::string page;
    std::string served;  // what the peer is asked for (the browser dialog adds its statistics)
  };
  const std::string tag = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
  for (const Road& road :
       {Road{L"browser", "/pages/host-demo.html?from=" + tag, "/pages/host-demo.html?from=" + tag + "&stat_game=0&stat_tool=0"},
        Road{L"native", "/pages/start.html?from=" + tag, "/pages/start.html?from=" + tag}}) {
    const std::string what = testenv::Utf8(road.dialog);
    const std::wstring url = testenv::Wide(testenv::ServerUrl(road.page));
    const e2e::Process host = hostdriver::StartForDialog(HostProgram(), road.dialog, url, config);
    ASSERT_TRUE(host.ok()) << what;
    HWND dialog = nullptr;
    EXPECT_TRUE(e2e::WaitUntil(
        [&] { return (dialog = hostdriver::WindowTitled(host.pid(), hostdriver::kDialogTitle)) != nullptr; }, 60000))
        << what << ": no dialog window";
    EXPECT_NE(hostdriver::WindowTitled(host.pid(), hostdriver::kHostTitle), nullptr) << what << ": no host window";
    EXPECT_TRUE(e2e::WaitUntil([&] { return PeerServed(road.served); }, 60000)) << what << ": the page was not fetched";
    if (dialog) {
      e2e::Pause(1500);  // the page's first frame
      e2e::SaveWindowShot(dialog, testenv::OutDir() + L"\\browser-host-" + road.dialog + L".png");
      PostMessageW(dialog, WM_CLOSE, 0, 0);
    }
    DWORD code = 0;
    if (!host.WaitExit(30000, &code)) host.Kill();
    EXPECT_EQ(code, static_cast<DWORD>(IDCANCEL)) << what;
  }
}

}  // namespace
