/*
 * Wraps functions in self-deleting heap objects and hands their address to the UI thread as a
 * message parameter. Delivery needs a host, its main window and a post that Windows accepts. After
 * a successful post the receiver owns the object; otherwise the posting side ends it itself, with
 * Run or Cancel.
 */
#include "framework/async_run.h"

#include "framework/framework_host.h"

namespace {

HWND MainWindow() {
  IZentariFramework* host = GetFramework();
  return host ? host->GetMainWindow(nullptr) : nullptr;
}

bool PostTo(HWND window, IZentariAsyncRun* work) {
  return window && PostMessageW(window, UM_ASYNC_RUN, 0, reinterpret_cast<LPARAM>(work));
}

}  // namespace

CZentariAsyncRun::CZentariAsyncRun(std::function<void()> run) : run_(std::move(run)) {}

CZentariAsyncRun::CZentariAsyncRun(std::function<void()> run, std::function<void()> cancel)
    : run_(std::move(run)), cancel_(std::move(cancel)) {}

void CZentariAsyncRun::Run() {
  if (run_) run_();
  delete this;
}

void CZentariAsyncRun::Cancel() {
  if (cancel_) cancel_();
  delete this;
}

void CZentariAsyncRun::Post() {
  if (!PostTo(MainWindow(), this)) Cancel();
}

IZentariAsyncRun* MakeAsyncRun(std::function<void()> run) { return new CZentariAsyncRun(std::move(run)); }

IZentariAsyncRun* MakeAsyncRun(std::function<void()> run, std::function<void()> cancel) {
  return new CZentariAsyncRun(std::move(run), std::move(cancel));
}

bool RunOnUIThread(bool runHereIfNotPosted, std::function<void()> fn) {
  const HWND window = MainWindow();
  if (!window) {
    if (runHereIfNotPosted) fn();
    return false;
  }
  auto* work = new CZentariAsyncRun(fn);
  // Once posted, the object may already have run and been deleted on the UI thread, so it is not
  // touched again here.
  if (PostTo(window, work)) return true;
  if (runHereIfNotPosted) {
    work->Run();
  } else {
    work->Cancel();
  }
  return false;
}
