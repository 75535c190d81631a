// The real main window as the framework host, and what the tests need around it: the calls the
// stand-in of the makers' DLL beside this program recorded, work objects that count how they
// ended and on which thread, and a worker thread that the UI thread keeps serving while it runs.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/async_run.h"
#include "main_dlg_fixture.h"

class HostTest : public MainDlgTest {
 protected:
  IZentariFramework* host() const { return dlg.get(); }
  // Runs fn on a new thread while this (the UI) thread handles its messages; waits for its end.
  static void OnWorker(const std::function<void()>& fn);
};

// Lines the stand-in DLL recorded so far.
std::vector<std::string> DllCalls();

// How a work object ended: how often it ran or was cancelled, and on which thread.
struct WorkLog {
  std::atomic<int> runs{0};
  std::atomic<int> cancels{0};
  std::atomic<DWORD> thread{0};
  // A new object that reports here.
  IZentariAsyncRun* Make();
};
