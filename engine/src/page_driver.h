// Drives one page of the engine for a browser control: starts the engine, creates the page,
// turns the protocol's events into the control's callbacks on an engine thread of its own, and
// carries the control's navigation, script, size and input to the page. Screencast frames are kept
// for the control to draw; the frame-ready notice is called on the reader thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "devtools_connection.h"
#include "engine_objects.h"
#include "engine_process.h"
#include "frame_slot.h"
#include "handler_gate.h"

namespace SOUI {
class SCefBrowserBaseEx;
}

namespace engine {

class PageDriver : public std::enable_shared_from_this<PageDriver> {
 public:
  PageDriver(SOUI::SCefBrowserBaseEx* control, HandlerGate* gate, std::function<void()> frameReady);
  ~PageDriver();

  // Starts the engine thread, which starts the engine and makes the page.
  void Start(const EngineLaunch& launch);
  // Ends the page and the engine and joins the engine thread, handling sent messages meanwhile.
  void Stop();
  bool Failed() const { return failed_; }
  bool Ready() const { return ready_; }
  scoped_refptr<CefBrowser> Browser() const { return browser_; }

  // Operations of the control (any thread; kept in order until the page is ready).
  void Navigate(const std::string& url);
  void Evaluate(const std::string& script);
  // Page size in CSS pixels, the device scale and the frame size in device pixels.
  void Resize(int cssWidth, int cssHeight, double scale);
  void Mouse(const char* type, double x, double y, const char* button, int buttons, int clickCount,
             double wheelY = 0, int modifiers = 0);
  void Key(const char* type, int virtualKey, const std::string& text, int modifiers);

  // The newest frame not yet taken (JPEG bytes) and its screencast session for the ack.
  bool TakeFrame(std::string* jpeg, int* session);
  void AckFrame(int session);

 private:
  struct Query;
  void Run(EngineLaunch launch);
  bool SetUpPage(std::string* error);
  void Post(std::function<void()> task);
  void WhenReady(std::function<void()> op);
  void OnEvent(const std::string& method, const Json::Value& params, const std::string& session);
  void HandleEvent(const std::string& method, const Json::Value& params);
  void HandleBrowserEvent(const std::string& method, const Json::Value& params);
  void StartScreencast();

  scoped_refptr<FrameImpl> FrameById(const std::string& id);
  scoped_refptr<FrameImpl> FrameOfContext(int contextId);
  void OnRequestPaused(const Json::Value& p);
  void OnFrameNavigated(const Json::Value& p);
  void OnFrameStopped(const Json::Value& p);
  void OnLoadingFailed(const Json::Value& p);
  void OnWindowOpen(const Json::Value& p);
  void OnBindingCalled(const Json::Value& p);
  void MatchPopups();

  SOUI::SCefBrowserBaseEx* const control_;
  HandlerGate* const gate_;
  const std::function<void()> frameReady_;

  std::shared_ptr<DevToolsConnection> conn_;
  EngineProcess process_;
  std::thread thread_;
  HANDLE threadDone_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> failed_{false};
  std::atomic<bool> ready_{false};

  std::mutex queueMutex_;
  std::condition_variable queueCv_;
  std::deque<std::function<void()>> queue_;

  std::mutex opsMutex_;
  std::vector<std::function<void()>> waitingOps_;
  std::string session_;
  std::string targetId_;

  // Page state; engine thread only.
  scoped_refptr<BrowserImpl> browser_;
  std::map<std::string, scoped_refptr<FrameImpl>> frames_;
  std::string mainFrameId_;
  std::map<int, std::string> contextFrames_;
  struct DocRequest {
    std::string frameId;
    std::string url;
  };
  std::map<std::string, DocRequest> docRequests_;
  std::map<std::string, int> statusByFrame_;
  std::set<std::string> loadingFrames_;
  std::set<std::string> cancelledRequests_;
  std::map<std::string, std::string> navigationReason_;
  std::deque<bool> popupDecisions_;
  std::deque<std::string> popupTargets_;
  std::set<std::string> knownTargets_;
  int64_t nextQueryId_ = 1;

  // Size and frames.
  FrameSlot screencast_;
  std::atomic<int> screencastStarts_{0};
  std::mutex sizeMutex_;
  int cssWidth_ = 0, cssHeight_ = 0;
  double scale_ = 1.0;
};

}  // namespace engine
