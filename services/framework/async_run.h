// Work handed to the UI thread: a self-deleting object with a run and an optional cancel function,
// posted to the framework host's main window as UM_ASYNC_RUN. Whoever ends the object calls exactly
// one of Run or Cancel, which calls its function and deletes the object; work that cannot be posted
// is cancelled at once on the posting thread, never silently kept.
#pragma once

#include <windows.h>

#include <functional>

// To the host's main window: wParam 0, lParam the IZentariAsyncRun*, which then belongs to the
// receiver. The receiver calls Run (or Cancel) on it once, on the UI thread.
constexpr UINT UM_ASYNC_RUN = 0x404;

class IZentariAsyncRun {
 public:
  // Each ends the object's life.
  virtual void Run() = 0;
  virtual void Cancel() = 0;

 protected:
  ~IZentariAsyncRun() = default;  // only Run or Cancel ends the object
};

class CZentariAsyncRun final : public IZentariAsyncRun {
 public:
  explicit CZentariAsyncRun(std::function<void()> run);
  CZentariAsyncRun(std::function<void()> run, std::function<void()> cancel);
  CZentariAsyncRun(const CZentariAsyncRun&) = delete;
  CZentariAsyncRun& operator=(const CZentariAsyncRun&) = delete;

  // Calls run (cancel) when there is one, then deletes the object. An exception from the function
  // goes on to the caller, and the object is then not deleted.
  void Run() override;
  void Cancel() override;

  // Posts the object to the host's main window. With no host, no main window or a failed post the
  // object is cancelled at once on this thread.
  void Post();

 private:
  ~CZentariAsyncRun() = default;

  std::function<void()> run_;
  std::function<void()> cancel_;
};

// A new object with the matching constructor.
IZentariAsyncRun* MakeAsyncRun(std::function<void()> run);
IZentariAsyncRun* MakeAsyncRun(std::function<void()> run, std::function<void()> cancel);

// Runs fn on the UI thread by posting it to the host's main window; true when it was posted. With
// no main window, runHereIfNotPosted calls fn at once on this thread (an empty fn raises
// std::bad_function_call). When the post fails, fn runs here if runHereIfNotPosted, else nothing.
bool RunOnUIThread(bool runHereIfNotPosted, std::function<void()> fn);
