// Drives one page of the engine for a browser control: starts the engine, creates the page,
// turns the protocol's events into the control's callbacks on an engine thread of its own, and
// carries the control's navigation, script, size and input to the page. Screencast frames are kept
// for the control to draw; the frame-ready notice is called on the reader thread.
//
// Every call from a page is tied to the document (script context) it came from: the frame handed
// to the callback keeps that document's URL, origin and id, its queries are answered in that
// document only, and they are cancelled when it goes. An engine that ends under the page (killed,
// crashed, its connection lost) is reported once as a load error of the main frame with
// ERR_ENGINE_ENDED; a driver whose engine ended, or never started, takes no more work.
#pragma once

#include <winsock2.h>  // before windows.h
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
#include "frame_clock.h"
#include "frame_slot.h"
#include "handler_gate.h"
#include "query_table.h"

namespace SOUI {
class SCefBrowserBaseEx;
}

namespace engine {

class PageDriver : public std::enable_shared_from_this<PageDriver> {
 public:
  // `ended` is called (on an engine thread) once the engine has ended or could not be started.
  PageDriver(SOUI::SCefBrowserBaseEx* control, std::shared_ptr<HandlerGate> gate, std::function<void()> frameReady,
             std::function<void()> ended);
  ~PageDriver();

  // Starts the engine thread, which starts the engine and makes the page.
  void Start(const EngineLaunch& launch);
  // Ends the page and the engine and joins the engine thread, handling sent messages meanwhile.
  // Pending queries are cancelled. Bounded: a thread that has not ended by then is let go (it
  // keeps the driver alive until it ends).
  void Stop();
  bool Started() const { return started_; }
  bool Ready() const { return ready_; }
  // True once the engine ended or could not be started: loads and scripts go nowhere any more.
  bool Ended() const { return ended_; }
  scoped_refptr<CefBrowser> Browser() const { return browser_; }
  // The main frame's current document, as it is now.
  scoped_refptr<CefFrame> MainDocument() const;

  // Operations of the control (any thread; kept in order until the page is ready).
  void Navigate(const std::string& url);
  void Evaluate(const std::string& script);
  // Runs the script in that document only (nothing runs once it has gone).
  void EvaluateIn(const std::string& documentId, const std::string& script);
  // Cancels the pending queries that `owner` took (it was taken off); their cancel callbacks run
  // on this thread.
  void CancelQueriesOf(const ZTBrowserImpl* owner);
  // Page size in CSS pixels, the device scale and the frame size in device pixels.
  void Resize(int cssWidth, int cssHeight, double scale);
  void Mouse(const char* type, double x, double y, const char* button, int buttons, int clickCount,
             double wheelY = 0, int modifiers = 0);
  void Key(const char* type, int virtualKey, const std::string& text, int modifiers);

  // The newest frame not yet taken (JPEG bytes) and its screencast session for the ack.
  bool TakeFrame(std::string* jpeg, int* session);
  void AckFrame(int session);
  // Whether the control can be seen: an unseen control's page is ticked slowly (frame_clock.h).
  void SetSeen(bool seen);
  // True when the engine's frames are driven from here (begin-frame control).
  bool TicksFrames() const { return frameControl_; }

 private:
  void Run(EngineLaunch launch);
  void RunTasks();
  void OnConnectionClosed();
  void OnEngineEnded();
  bool SetUpPage(std::string* error);
  void Post(std::function<void()> task);
  void WhenReady(std::function<void()> op);
  void OnEvent(const std::string& method, const Json::Value& params, const std::string& session);
  void HandleEvent(const std::string& method, const Json::Value& params);
  void HandleBrowserEvent(const std::string& method, const Json::Value& params);
  void StartScreencast();
  void RunFrameClock();
  void Acted();

  scoped_refptr<FrameImpl> FrameById(const std::string& id);
  void OnContextCreated(const Json::Value& p);
  void OnContextDestroyed(const Json::Value& p);
  void OnContextsCleared();
  void OnFrameDetached(const Json::Value& p);
  void OnRequestPaused(const Json::Value& p);
  void OnFrameNavigated(const Json::Value& p);
  void OnFrameStopped(const Json::Value& p);
  void TellLoadStart(const std::string& frameId);
  void SendNavigate(const std::string& url);
  void ErrorPageCommitted();
  void OnLoadingFailed(const Json::Value& p);
  void OnWindowOpen(const Json::Value& p);
  void OnBindingCalled(const Json::Value& p);
  void MatchPopups();

  SOUI::SCefBrowserBaseEx* const control_;
  const std::shared_ptr<HandlerGate> gate_;
  const std::function<void()> frameReady_;
  const std::function<void()> endedNotice_;

  std::shared_ptr<DevToolsConnection> conn_;
  EngineProcess process_;
  std::thread thread_;
  HANDLE threadDone_;
  std::atomic<bool> started_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> ended_{false};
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
  // The documents (default script contexts) alive now, by the engine's number of the context.
  // Numbers are reused by each renderer process; a call is tied to its document's unique id the
  // moment it arrives, and events come in order, so a number names one document at a time.
  struct Document {
    std::string id;  // unique id
    std::string frameId;
    std::wstring origin;
  };
  std::map<int, Document> documents_;
  std::shared_ptr<QueryTable> queries_;
  struct DocRequest {
    std::string frameId;
    std::string url;
  };
  std::map<std::string, DocRequest> docRequests_;
  std::map<std::string, int> statusByFrame_;
  std::set<std::string> loadingFrames_;
  std::set<std::string> startPending_;  // navigated frames whose load start waits for their document
  bool errorPageCommitting_ = false;    // the main frame's load failed; its error page is not in yet
  std::string heldNavigation_;          // asked for meanwhile; the newest one wins
  std::set<std::string> cancelledRequests_;
  std::map<std::string, std::string> navigationReason_;
  std::deque<bool> popupDecisions_;
  std::deque<std::string> popupTargets_;
  std::set<std::string> knownTargets_;

  // Size and frames.
  FrameSlot screencast_;
  std::atomic<int> screencastStarts_{0};
  std::mutex sizeMutex_;
  int cssWidth_ = 0, cssHeight_ = 0;
  double scale_ = 1.0;

  // Ticks of an engine whose frames are driven from here, on a thread of their own; one at a time.
  std::atomic<bool> frameControl_{false};
  std::thread clockThread_;
  std::mutex clockMutex_;
  std::condition_variable clockCv_;
  FrameClock clock_;
  bool tickPending_ = false;
  // What the clock's thread sleeps for: min while it is awake, max while it waits for an answer.
  FrameClock::Clock::time_point clockSleepsUntil_ = FrameClock::Clock::time_point::min();
};

}  // namespace engine
