// Page scripts that workers send to browser dialogs through the live-dialog list: they reach a
// listed dialog only while its main page is of their origin, and never a window that left the list
// or a handle listed again under a new serial; what waits in a leaving window's queue is dropped.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "browser/dialogs/browser_dialog.h"
#include "browser/dialogs/live_dialogs.h"

namespace {

std::vector<std::wstring> received;

LRESULT CALLBACK Receiver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == UM_BROWSER_RUN_SCRIPT) {
    std::unique_ptr<std::wstring> script(reinterpret_cast<std::wstring*>(wParam));
    received.push_back(*script);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class LiveDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Receiver;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LiveDialogsTestWindow";
    RegisterClassW(&wc);
    window = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    received.clear();
  }
  void TearDown() override { DestroyWindow(window); }

  // Posts from a worker thread, as the network service's tasks do.
  static bool PostFromWorker(uint64_t serial, const std::wstring& origin, const std::wstring& script) {
    bool posted = false;
    std::thread([&] { posted = PostScriptToLiveDialog(serial, origin, script); }).join();
    return posted;
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  bool Queued() const {
    MSG msg;
    return PeekMessageW(&msg, window, UM_BROWSER_RUN_SCRIPT, UM_BROWSER_RUN_SCRIPT, PM_NOREMOVE) != FALSE;
  }

  HWND window = nullptr;
};

TEST_F(LiveDialogs, AScriptReachesAListedDialogOnlyWhileItsMainPageIsOfTheScriptsOrigin) {
  std::wstring mainPage = L"https://localhost:8443";
  const uint64_t serial = ListLiveDialog(window, [&] { return mainPage; });
  EXPECT_TRUE(PostFromWorker(serial, L"https://localhost:8443", L"one"));
  EXPECT_FALSE(PostFromWorker(serial, L"https://act.localhost:8443", L"another origin"));
  EXPECT_FALSE(PostFromWorker(serial, L"", L"no origin"));
  EXPECT_FALSE(PostFromWorker(serial + 1000, L"https://localhost:8443", L"no such dialog"));
  mainPage.clear();  // no page yet
  EXPECT_FALSE(PostFromWorker(serial, L"https://localhost:8443", L"no page"));
  mainPage = L"https://act.localhost:8443";
  EXPECT_FALSE(PostFromWorker(serial, L"https://localhost:8443", L"the page went elsewhere"));
  Pump();
  EXPECT_EQ(received, std::vector<std::wstring>{L"one"});
  UnlistLiveDialog(serial);
}

TEST_F(LiveDialogs, ALeavingDialogDropsWhatWaitsAndItsSerialReachesNothingAgain) {
  const std::wstring origin = L"https://localhost:8443";
  const uint64_t serial = ListLiveDialog(window, [&] { return origin; });
  EXPECT_TRUE(PostFromWorker(serial, origin, L"queued"));
  EXPECT_TRUE(Queued());
  UnlistLiveDialog(serial);
  EXPECT_FALSE(Queued()) << "a script stayed in the queue of a window that left";
  EXPECT_FALSE(PostFromWorker(serial, origin, L"late"));
  // The same handle listed again, as a window that was given a gone dialog's handle would be.
  const uint64_t again = ListLiveDialog(window, [&] { return origin; });
  EXPECT_NE(again, serial);
  EXPECT_FALSE(PostFromWorker(serial, origin, L"for the gone dialog"));
  EXPECT_TRUE(PostFromWorker(again, origin, L"for the new one"));
  Pump();
  EXPECT_EQ(received, std::vector<std::wstring>{L"for the new one"});
  UnlistLiveDialog(again);
  UnlistLiveDialog(again);  // twice is harmless
}

}  // namespace
