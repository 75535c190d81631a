#include "page_driver.h"

#include <wincrypt.h>

#include "engine/browser_control.h"
#include "engine/client_handler.h"
#include "page_call.h"
#include "query_script.h"

namespace engine {
namespace {

std::atomic<int> g_nextBrowserId{1};
constexpr DWORD kScreencastRetryMs = 20;

cef_transition_type_t TransitionOf(const std::string& reason, bool main) {
  if (reason.empty()) return main ? TT_EXPLICIT : TT_AUTO_SUBFRAME;
  if (reason == "anchorClick" || reason == "scriptInitiated" || reason == "httpHeaderRefresh" ||
      reason == "metaTagRefresh" || reason == "pageBlockInterstitial")
    return TT_LINK;
  if (reason.rfind("formSubmission", 0) == 0) return TT_FORM_SUBMIT;
  if (reason == "reload") return TT_RELOAD;
  return TT_EXPLICIT;
}

std::string DecodeBase64(const std::string& text) {
  DWORD len = 0;
  if (!CryptStringToBinaryA(text.data(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, nullptr, &len, nullptr,
                            nullptr))
    return {};
  std::string out(len, '\0');
  if (!CryptStringToBinaryA(text.data(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64,
                            reinterpret_cast<BYTE*>(out.data()), &len, nullptr, nullptr))
    return {};
  out.resize(len);
  return out;
}

}  // namespace

// How long Stop waits for the engine thread to end on its own (it sends Browser.close, whose answer
// it waits for up to 3 s), and then, with the connection broken under it, once more.
constexpr DWORD kStopWaitMs = 8000;
constexpr DWORD kStopAbortWaitMs = 8000;

PageDriver::PageDriver(SOUI::SCefBrowserBaseEx* control, std::shared_ptr<HandlerGate> gate,
                       std::function<void()> frameReady, std::function<void()> ended)
    : control_(control),
      gate_(std::move(gate)),
      frameReady_(std::move(frameReady)),
      endedNotice_(std::move(ended)),
      conn_(std::make_shared<DevToolsConnection>()),
      threadDone_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      browser_(new BrowserImpl(g_nextBrowserId++)) {}

PageDriver::~PageDriver() {
  if (thread_.joinable()) {
    // The last owner can be the engine thread itself, at its very end.
    if (thread_.get_id() == std::this_thread::get_id()) thread_.detach();
    else Stop();
  }
  CloseHandle(threadDone_);
}

void PageDriver::Start(const EngineLaunch& launch) {
  if (started_.exchange(true)) return;
  // The thread owns the driver too, so a thread let go by Stop never outlives what it uses.
  thread_ = std::thread([self = shared_from_this(), launch] {
    self->Run(launch);
    SetEvent(self->threadDone_);
  });
}

void PageDriver::Stop() {
  if (!thread_.joinable()) return;
  stopping_ = true;
  Post(nullptr);  // wakes the thread
  // The engine thread may be waiting for this thread (a callback sending a bound call), so the
  // waits handle sent messages.
  bool done = WaitHandlingSentMessages(threadDone_, kStopWaitMs);
  if (!done) {
    // A start that hangs, or an engine that does not answer: break the connection under it, which
    // ends every wait for an answer at once.
    OutputDebugStringA("browser engine: the engine thread is slow to end; breaking its connection\n");
    conn_->Abort();
    done = WaitHandlingSentMessages(threadDone_, kStopAbortWaitMs);
  }
  if (done) {
    thread_.join();
  } else {
    OutputDebugStringA("browser engine: the engine thread did not end; letting it go\n");
    thread_.detach();
  }
}

void PageDriver::Post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(std::move(task));
  queueCv_.notify_one();
}

void PageDriver::Run(EngineLaunch launch) {
  std::string error;
  bool up = process_.Start(launch, stopping_, &error) &&
            conn_->Open(process_.Port(), process_.BrowserPath(),
                        [this](const std::string& m, const Json::Value& p, const std::string& s) { OnEvent(m, p, s); },
                        [this] { OnConnectionClosed(); }, &error) &&
            SetUpPage(&error);
  if (!up) {
    OutputDebugStringA(("browser engine: " + error + "\n").c_str());
    {
      std::lock_guard<std::mutex> lock(opsMutex_);
      waitingOps_.clear();  // loads and scripts asked for meanwhile go nowhere
    }
    if (!stopping_) OnEngineEnded();
  } else {
    if (frameControl_) clockThread_ = std::thread([this] { RunFrameClock(); });
    std::vector<std::function<void()>> ops;
    {
      std::lock_guard<std::mutex> lock(opsMutex_);
      ready_ = true;
      ops.swap(waitingOps_);
    }
    for (auto& op : ops) op();
  }
  RunTasks();
  if (clockThread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(clockMutex_);
      clockCv_.notify_all();
    }
    clockThread_.join();
  }
  if (up && !ended_) {
    Json::Value none;
    conn_->Call("Browser.close", none, {}, nullptr, nullptr, 3000);
  }
  conn_->Close();
  process_.Release();
  {
    // Whatever is still pending ends with the control (or with this driver).
    HandlerGate::Use busy(*gate_);
    if (queries_) queries_->CancelAll();
  }
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.clear();
}

// The engine thread's work, one task after the other, until Stop. Each task runs as a use of the
// handler gate, so taking the handler off waits for the task that is running; nothing a task
// throws (page input is checked, but it is the page's) ends the thread.
void PageDriver::RunTasks() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(queueMutex_);
      queueCv_.wait(lock, [&] { return !queue_.empty() || stopping_; });
      if (stopping_) break;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    if (!task) continue;
    try {
      HandlerGate::Use busy(*gate_);
      task();
    } catch (const std::exception& e) {
      OutputDebugStringA((std::string("browser engine: an event was dropped: ") + e.what() + "\n").c_str());
    } catch (...) {
      OutputDebugStringA("browser engine: an event was dropped\n");
    }
  }
}

// Reader thread: the connection has ended (the engine ended, or Stop closed it).
void PageDriver::OnConnectionClosed() {
  if (stopping_) return;
  Post([this] {
    if (!stopping_) OnEngineEnded();
  });
}

// The engine has ended under the page (or never started): the page's queries are cancelled, the
// control is told (it shows no stale page) and the handler gets one load error of the main frame.
void PageDriver::OnEngineEnded() {
  if (ended_.exchange(true)) return;
  OutputDebugStringA("browser engine: the engine ended\n");
  if (queries_) queries_->CancelAll();
  documents_.clear();
  scoped_refptr<FrameImpl> main = browser_->MainFrameImpl();
  if (!main) {
    main = new FrameImpl(mainFrameId_, true);
    browser_->SetMainFrame(main);
  }
  const std::wstring url = main->GetURL();
  main->SetDocument(L"", "");
  if (endedNotice_) endedNotice_();
  HandlerGate::Use h(*gate_);
  if (h) h->OnLoadError(control_, browser_, main->Snapshot(), ERR_ENGINE_ENDED, kEngineEndedText, url.c_str());
}

scoped_refptr<CefFrame> PageDriver::MainDocument() const {
  scoped_refptr<FrameImpl> main = browser_->MainFrameImpl();
  if (!main) return nullptr;
  return main->Snapshot();
}

void PageDriver::CancelQueriesOf(const ZTBrowserImpl* owner) {
  std::shared_ptr<QueryTable> queries;
  {
    std::lock_guard<std::mutex> lock(opsMutex_);
    queries = queries_;
  }
  if (queries) queries->CancelOwnedBy(owner);
}

bool PageDriver::SetUpPage(std::string* error) {
  Json::Value r, p;
  // The engine opens with one page of its own: that page is the control's. Every page target that
  // appears later is a popup of it.
  if (!conn_->Call("Target.getTargets", Json::Value(), {}, &r, error)) return false;
  for (const auto& info : r["targetInfos"]) {
    knownTargets_.insert(info["targetId"].asString());
    if (targetId_.empty() && info["type"].asString() == "page") targetId_ = info["targetId"].asString();
  }
  if (targetId_.empty()) {
    p["url"] = "about:blank";
    if (!conn_->Call("Target.createTarget", p, {}, &r, error)) return false;
    targetId_ = r["targetId"].asString();
    knownTargets_.insert(targetId_);
  }
  p = Json::Value();
  p["discover"] = true;
  if (!conn_->Call("Target.setDiscoverTargets", p, {}, &r, error)) return false;
  p = Json::Value();
  p["targetId"] = targetId_;
  p["flatten"] = true;
  if (!conn_->Call("Target.attachToTarget", p, {}, &r, error)) return false;
  session_ = r["sessionId"].asString();
  {
    std::lock_guard<std::mutex> lock(opsMutex_);
    queries_ = std::make_shared<QueryTable>(conn_, session_);
  }

  const Json::Value none;
  for (const char* domain : {"Page.enable", "Runtime.enable", "Network.enable"}) {
    if (!conn_->Call(domain, none, session_, &r, error)) return false;
  }
  if (!conn_->Call("Page.getFrameTree", none, session_, &r, error)) return false;
  mainFrameId_ = r["frameTree"]["frame"]["id"].asString();
  Post([this] {
    // The page's first document may have been reported already (its events come first).
    scoped_refptr<FrameImpl> main = FrameById(mainFrameId_);
    if (main->GetURL().empty()) main->SetURL(L"about:blank");
    browser_->SetMainFrame(main);
  });
  p = Json::Value();
  p["name"] = kBindingName;
  if (!conn_->Call("Runtime.addBinding", p, session_, &r, error)) return false;
  p = Json::Value();
  p["source"] = kQueryScript;
  if (!conn_->Call("Page.addScriptToEvaluateOnNewDocument", p, session_, &r, error)) return false;
  p = Json::Value();
  p["expression"] = kQueryScript;
  conn_->Send("Runtime.evaluate", p, session_);
  p = Json::Value();
  Json::Value pattern;
  pattern["urlPattern"] = "*";
  pattern["resourceType"] = "Document";
  pattern["requestStage"] = "Request";
  p["patterns"].append(pattern);
  if (!conn_->Call("Fetch.enable", p, session_, &r, error)) return false;
  {
    std::lock_guard<std::mutex> lock(sizeMutex_);
    if (cssWidth_ <= 0) cssWidth_ = 800, cssHeight_ = 600;
  }
  // An engine started to have its frames driven (the headless shell with begin-frame control)
  // draws nothing until it is told to; any other engine draws on its own and refuses the command.
  std::string refused;
  frameControl_ = conn_->Call("HeadlessExperimental.beginFrame", none, session_, &r, &refused, 5000);
  StartScreencast();
  return true;
}

// The frame clock's thread: tells the page to draw when the clock says, one tick at a time (the
// next waits for the answer to the last). An answer wakes it only when it brings the next tick
// nearer than the one it sleeps for (at a steady pace it does not: a wake-up saved per frame). Ends
// with the driver or the engine; a broken connection fails the tick in flight, which wakes it.
void PageDriver::RunFrameClock() {
  using Clock = FrameClock::Clock;
  std::unique_lock<std::mutex> lock(clockMutex_);
  while (!stopping_ && !ended_) {
    const auto now = Clock::now();
    const auto next = clock_.Next(now);
    if (next > now) {
      clockSleepsUntil_ = next;
      clockCv_.wait_until(lock, next);
      clockSleepsUntil_ = Clock::time_point::min();
      continue;
    }
    if (tickPending_) {
      clockSleepsUntil_ = Clock::time_point::max();
      clockCv_.wait(lock);
      clockSleepsUntil_ = Clock::time_point::min();
      continue;
    }
    clock_.Ticked(now);
    Json::Value p;
    p["interval"] = static_cast<double>(clock_.Interval(now).count());
    tickPending_ = true;
    lock.unlock();
    const bool sent = conn_->Send("HeadlessExperimental.beginFrame", p, session_,
                                  [this](const Json::Value& result, const std::string& error) {
                                    const auto at = Clock::now();
                                    std::lock_guard<std::mutex> l(clockMutex_);
                                    tickPending_ = false;
                                    if (error.empty())
                                      clock_.Drawn(at, result["hasDamage"].isBool() && result["hasDamage"].asBool());
                                    if (!error.empty() || clock_.Next(at) < clockSleepsUntil_) clockCv_.notify_all();
                                  });
    lock.lock();
    if (!sent) break;  // the connection is closed
  }
}

// The control acted on the page: its next frame is drawn at once.
void PageDriver::Acted() {
  if (!frameControl_) return;
  std::lock_guard<std::mutex> lock(clockMutex_);
  clock_.Acted(FrameClock::Clock::now());
  clockCv_.notify_all();
}

void PageDriver::SetSeen(bool seen) {
  std::lock_guard<std::mutex> lock(clockMutex_);
  if (clock_.Seen() == seen) return;
  clock_.SetSeen(seen);
  // Seen again: the page's newest state is drawn at once.
  if (seen) clock_.Acted(FrameClock::Clock::now());
  clockCv_.notify_all();
}

void PageDriver::StartScreencast() {
  int w, h;
  double scale;
  {
    std::lock_guard<std::mutex> lock(sizeMutex_);
    w = cssWidth_, h = cssHeight_, scale = scale_;
  }
  Json::Value m;
  m["width"] = w;
  m["height"] = h;
  m["deviceScaleFactor"] = scale;
  m["mobile"] = false;
  conn_->Send("Emulation.setDeviceMetricsOverride", m, session_);
  conn_->Send("Page.stopScreencast", Json::Value(), session_);
  const int frameWidth = static_cast<int>(w * scale + 0.5), frameHeight = static_cast<int>(h * scale + 0.5);
  screencast_.Expect(frameWidth, frameHeight);
  Json::Value s;
  s["format"] = "jpeg";
  s["quality"] = 85;
  s["maxWidth"] = frameWidth;
  s["maxHeight"] = frameHeight;
  // One frame at a time, and the newest one drawn meanwhile sent on the acknowledgement: the
  // control's acknowledgements pace the stream (frame_pacer.h).
  s["maxFramesInFlight"] = 1;
  s["sendLastFrame"] = true;
  // Asked for while the page commits a navigation, the start fails ("Not attached to an active
  // page") and no frame would ever come: it is asked for again until it takes, unless a newer
  // start came meanwhile.
  // (Replies and tasks come before the engine thread ends, and the driver outlives that thread.)
  const int start = ++screencastStarts_;
  Acted();
  conn_->Send("Page.startScreencast", s, session_, [this, start](const Json::Value&, const std::string& error) {
    if (error.empty() || stopping_ || !conn_->IsOpen()) return;
    Post([this, start] {
      if (start != screencastStarts_ || stopping_) return;
      Sleep(kScreencastRetryMs);
      if (start == screencastStarts_) StartScreencast();
    });
  });
}

void PageDriver::WhenReady(std::function<void()> op) {
  {
    std::lock_guard<std::mutex> lock(opsMutex_);
    if (!ready_) {
      waitingOps_.push_back(std::move(op));
      return;
    }
  }
  op();
}

// Navigations go through the engine thread, in order with the page's events: one asked for while
// the engine still commits the error page of the main frame's failed load is held until that commit
// is done, since the engine drops a navigation that comes in between (it answers ERR_ABORTED and
// loads nothing: measured).
void PageDriver::Navigate(const std::string& url) {
  WhenReady([this, url] {
    Acted();
    Post([this, url] {
      if (errorPageCommitting_) {
        heldNavigation_ = url;
        return;
      }
      SendNavigate(url);
    });
  });
}

void PageDriver::SendNavigate(const std::string& url) {
  Json::Value p;
  p["url"] = url;
  conn_->Send("Page.navigate", p, session_);
}

// The main frame's error page is in (or will not come): a held navigation goes now.
void PageDriver::ErrorPageCommitted() {
  errorPageCommitting_ = false;
  if (heldNavigation_.empty()) return;
  std::string url;
  url.swap(heldNavigation_);
  SendNavigate(url);
}

void PageDriver::Evaluate(const std::string& script) {
  WhenReady([this, script] {
    Json::Value p;
    p["expression"] = script;
    conn_->Send("Runtime.evaluate", p, session_);
    Acted();
  });
}

void PageDriver::EvaluateIn(const std::string& documentId, const std::string& script) {
  if (documentId.empty()) return;
  WhenReady([this, documentId, script] {
    // The engine refuses a unique id it no longer knows: a document that went runs nothing.
    Json::Value p;
    p["expression"] = script;
    p["uniqueContextId"] = documentId;
    conn_->Send("Runtime.evaluate", p, session_);
    Acted();
  });
}

void PageDriver::Resize(int cssWidth, int cssHeight, double scale) {
  if (cssWidth <= 0 || cssHeight <= 0) return;
  {
    std::lock_guard<std::mutex> lock(sizeMutex_);
    if (cssWidth == cssWidth_ && cssHeight == cssHeight_ && scale == scale_) return;
    cssWidth_ = cssWidth, cssHeight_ = cssHeight, scale_ = scale;
  }
  if (ready_) StartScreencast();
}

void PageDriver::Mouse(const char* type, double x, double y, const char* button, int buttons, int clickCount,
                       double wheelY, int modifiers) {
  Json::Value p;
  p["type"] = type;
  p["x"] = x;
  p["y"] = y;
  p["button"] = button;
  p["buttons"] = buttons;
  p["clickCount"] = clickCount;
  p["modifiers"] = modifiers;
  if (wheelY != 0) {
    p["deltaX"] = 0;
    p["deltaY"] = wheelY;
  }
  WhenReady([this, p] {
    conn_->Send("Input.dispatchMouseEvent", p, session_);
    Acted();
  });
}

void PageDriver::Key(const char* type, int virtualKey, const std::string& text, int modifiers) {
  Json::Value p;
  p["type"] = type;
  p["modifiers"] = modifiers;
  if (virtualKey) {
    p["windowsVirtualKeyCode"] = virtualKey;
    p["nativeVirtualKeyCode"] = virtualKey;
  }
  if (!text.empty()) {
    p["text"] = text;
    p["unmodifiedText"] = text;
  }
  WhenReady([this, p] {
    conn_->Send("Input.dispatchKeyEvent", p, session_);
    Acted();
  });
}

bool PageDriver::TakeFrame(std::string* jpeg, int* session) { return screencast_.Take(jpeg, session); }

void PageDriver::AckFrame(int session) {
  Json::Value p;
  p["sessionId"] = session;
  conn_->Send("Page.screencastFrameAck", p, session_);
}

// Reader thread: frames are kept here; everything else goes to the engine thread in order.
void PageDriver::OnEvent(const std::string& method, const Json::Value& params, const std::string& session) {
  if (method == "Page.screencastFrame" && session == session_) {
    const FrameSlot::Put put = screencast_.Offer(DecodeBase64(params["data"].asString()), params["sessionId"].asInt());
    if (put.ack) AckFrame(put.ack);
    if (put.notify && frameReady_) frameReady_();
    return;
  }
  if (session.empty()) {
    Post([this, method, params] { HandleBrowserEvent(method, params); });
  } else if (session == session_) {
    Post([this, method, params] { HandleEvent(method, params); });
  }
}

void PageDriver::HandleBrowserEvent(const std::string& method, const Json::Value& params) {
  if (method != "Target.targetCreated") return;
  const Json::Value& info = params["targetInfo"];
  const std::string id = info["targetId"].asString();
  if (info["type"].asString() == "page" && knownTargets_.insert(id).second) {
    popupTargets_.push_back(id);
    MatchPopups();
  }
}

void PageDriver::HandleEvent(const std::string& method, const Json::Value& p) {
  if (ended_) return;
  if (method == "Runtime.executionContextCreated") {
    OnContextCreated(p);
  } else if (method == "Runtime.executionContextDestroyed") {
    OnContextDestroyed(p);
  } else if (method == "Runtime.executionContextsCleared") {
    OnContextsCleared();
  } else if (method == "Page.frameAttached") {
    FrameById(p["frameId"].asString());
  } else if (method == "Page.frameDetached") {
    OnFrameDetached(p);
  } else if (method == "Page.frameRequestedNavigation") {
    navigationReason_[p["frameId"].asString()] = p["reason"].asString();
  } else if (method == "Page.navigatedWithinDocument") {
    FrameById(p["frameId"].asString())->SetURL(Wide(p["url"].asString()));
  } else if (method == "Network.requestWillBeSent") {
    if (p["type"].asString() == "Document")
      docRequests_[p["requestId"].asString()] = {p["frameId"].asString(), p["request"]["url"].asString()};
  } else if (method == "Network.responseReceived") {
    if (p["type"].asString() == "Document") statusByFrame_[p["frameId"].asString()] = p["response"]["status"].asInt();
  } else if (method == "Network.loadingFailed") {
    OnLoadingFailed(p);
  } else if (method == "Fetch.requestPaused") {
    OnRequestPaused(p);
  } else if (method == "Page.frameNavigated") {
    OnFrameNavigated(p);
  } else if (method == "Page.frameStoppedLoading") {
    OnFrameStopped(p);
  } else if (method == "Page.windowOpen") {
    OnWindowOpen(p);
  } else if (method == "Runtime.bindingCalled") {
    OnBindingCalled(p);
  }
}

scoped_refptr<FrameImpl> PageDriver::FrameById(const std::string& id) {
  auto it = frames_.find(id);
  if (it != frames_.end()) return it->second;
  scoped_refptr<FrameImpl> f(new FrameImpl(id, id == mainFrameId_));
  frames_[id] = f;
  return f;
}

// A frame's new document. The engine reports it after the frame's navigation, so the frame's URL
// is the document's already.
void PageDriver::OnContextCreated(const Json::Value& p) {
  const Json::Value& context = p["context"];
  const Json::Value& aux = context["auxData"];
  if (!aux.isObject() || !aux["isDefault"].isBool() || !aux["isDefault"].asBool()) return;
  if (!context["id"].isInt() || !context["uniqueId"].isString() || !aux["frameId"].isString()) return;
  Document doc{context["uniqueId"].asString(), aux["frameId"].asString(),
               Wide(context["origin"].isString() ? context["origin"].asString() : std::string())};
  FrameById(doc.frameId)->SetDocument(doc.origin, doc.id);
  const std::string frameId = doc.frameId;
  documents_[context["id"].asInt()] = std::move(doc);
  TellLoadStart(frameId);
}

void PageDriver::OnContextDestroyed(const Json::Value& p) {
  if (!p["executionContextId"].isInt()) return;
  auto it = documents_.find(p["executionContextId"].asInt());
  if (it == documents_.end()) return;
  const Document doc = it->second;
  documents_.erase(it);
  auto frame = frames_.find(doc.frameId);
  if (frame != frames_.end() && frame->second->GetDocumentId() == doc.id) frame->second->SetDocument(L"", "");
  queries_->CancelDocument(doc.id);
}

// Every document of the page went (a navigation of the main frame, a reload).
void PageDriver::OnContextsCleared() {
  for (const auto& [number, doc] : documents_) queries_->CancelDocument(doc.id);
  documents_.clear();
  for (auto& [id, frame] : frames_) frame->SetDocument(L"", "");
}

void PageDriver::OnFrameDetached(const Json::Value& p) {
  const std::string id = p["frameId"].asString();
  if (p["reason"].asString() == "swap") return;  // the frame goes on in another process
  for (auto it = documents_.begin(); it != documents_.end();) {
    if (it->second.frameId == id) it = documents_.erase(it);
    else ++it;
  }
  queries_->CancelFrame(id);
  startPending_.erase(id);
  loadingFrames_.erase(id);
  frames_.erase(id);
}

void PageDriver::OnRequestPaused(const Json::Value& p) {
  const std::string requestId = p["requestId"].asString();
  const std::string frameId = p["frameId"].asString();
  const std::string url = p["request"]["url"].asString();
  auto frame = FrameById(frameId);
  std::string reason;
  auto nav = navigationReason_.find(frameId);
  if (nav != navigationReason_.end()) {
    reason = nav->second;
    navigationReason_.erase(nav);
  }
  bool cancel = false;
  {
    HandlerGate::Use h(*gate_);
    if (h) {
      scoped_refptr<CefRequest> request(new RequestImpl(Wide(url), Wide(p["request"]["method"].asString())));
      cancel = h->OnBeforeBrowse(control_, browser_, frame->Snapshot(), request,
                                 reason == "anchorClick" || reason.rfind("form", 0) == 0,
                                 p.isMember("redirectedRequestId"), TransitionOf(reason, frame->IsMain()),
                                 Wide(url).c_str());
    }
  }
  Json::Value a;
  a["requestId"] = requestId;
  if (cancel) {
    if (p.isMember("networkId")) cancelledRequests_.insert(p["networkId"].asString());
    a["errorReason"] = "Aborted";
    conn_->Send("Fetch.failRequest", a, session_);
  } else {
    conn_->Send("Fetch.continueRequest", a, session_);
  }
}

// A frame committed to a new document. Its load start is told once the document's script context
// exists (the engine reports it right after), so the frame handed to OnLoadStart names the new
// document and a script meant for it can be run in it alone; a document that never gets a
// context is told at its load end.
void PageDriver::OnFrameNavigated(const Json::Value& p) {
  const Json::Value& f = p["frame"];
  const std::string id = f["id"].asString();
  auto frame = FrameById(id);
  frame->SetURL(Wide(f["url"].asString() + f.get("urlFragment", "").asString()));
  // The new document's origin is known now; its id once its script context is made.
  frame->SetDocument(Wide(f["securityOrigin"].isString() ? f["securityOrigin"].asString() : std::string()), "");
  if (f.isMember("unreachableUrl")) {
    // The engine's own error page after a failed load: the failure was reported already.
    loadingFrames_.erase(id);
    startPending_.erase(id);
    if (frame->IsMain()) ErrorPageCommitted();
    return;
  }
  loadingFrames_.insert(id);
  startPending_.insert(id);
}

void PageDriver::TellLoadStart(const std::string& frameId) {
  if (!startPending_.erase(frameId)) return;
  auto frame = FrameById(frameId);
  HandlerGate::Use h(*gate_);
  if (h) h->OnLoadStart(control_, browser_, frame->Snapshot(), 0, frame->GetURL().c_str());
}

void PageDriver::OnFrameStopped(const Json::Value& p) {
  const std::string id = p["frameId"].asString();
  if (id == mainFrameId_ && errorPageCommitting_) ErrorPageCommitted();
  if (!loadingFrames_.erase(id)) return;
  TellLoadStart(id);
  auto frame = FrameById(id);
  int status = 200;
  auto st = statusByFrame_.find(id);
  if (st != statusByFrame_.end()) status = st->second;
  HandlerGate::Use h(*gate_);
  if (h) h->OnLoadEnd(control_, browser_, frame->Snapshot(), status, frame->GetURL().c_str());
}

void PageDriver::OnLoadingFailed(const Json::Value& p) {
  if (p["type"].asString() != "Document") return;
  const std::string requestId = p["requestId"].asString();
  auto req = docRequests_.find(requestId);
  const bool ours = cancelledRequests_.erase(requestId) > 0;
  if (req == docRequests_.end() || ours) return;
  DocRequest doc = req->second;
  docRequests_.erase(req);
  const std::string text = p["errorText"].asString();
  auto frame = FrameById(doc.frameId);
  if (frame->IsMain() && ErrorCodeFromText(text) != ERR_ABORTED) errorPageCommitting_ = true;
  HandlerGate::Use h(*gate_);
  if (h) {
    h->OnLoadError(control_, browser_, frame->Snapshot(), ErrorCodeFromText(text), Wide(text).c_str(),
                   Wide(doc.url).c_str());
  }
}

void PageDriver::OnWindowOpen(const Json::Value& p) {
  bool noWindow = true;
  {
    HandlerGate::Use h(*gate_);
    if (h) {
      noWindow = h->OnBeforePopup(control_, browser_, MainDocument(), Wide(p["url"].asString()).c_str(),
                                  Wide(p["windowName"].asString()).c_str(), p["userGesture"].asBool());
    }
  }
  popupDecisions_.push_back(noWindow);
  MatchPopups();
}

void PageDriver::MatchPopups() {
  while (!popupDecisions_.empty() && !popupTargets_.empty()) {
    const bool close = popupDecisions_.front();
    const std::string target = popupTargets_.front();
    popupDecisions_.pop_front();
    popupTargets_.pop_front();
    if (close) {
      Json::Value p;
      p["targetId"] = target;
      conn_->Send("Target.closeTarget", p);
    }
  }
}

// A call from a page. It belongs to the document whose script context made it, as that document is
// now; a call from a context that has gone (or is not a frame's document) reaches nobody.
void PageDriver::OnBindingCalled(const Json::Value& p) {
  if (!p["name"].isString() || p["name"].asString() != kBindingName || !p["executionContextId"].isInt()) return;
  auto docIt = documents_.find(p["executionContextId"].asInt());
  if (docIt == documents_.end()) return;
  const Document& doc = docIt->second;
  const std::optional<PageCall> call = ReadPageCall(p["payload"]);
  if (!call) return;
  const scoped_refptr<FrameImpl> frame = FrameById(doc.frameId)->Snapshot();
  if (frame->GetDocumentId() != doc.id) return;  // not the frame's document (cannot be, but never guess)

  if (call->kind == PageCall::kMessage) {
    HandlerGate::Use h(*gate_);
    if (h) h->OnProcessMessageReceived(control_, browser_, frame, PID_RENDERER, call->name.c_str(), call->id, call->text.c_str());
    return;
  }
  if (call->kind == PageCall::kCancel) {
    queries_->CancelPageQuery(doc.id, call->id);
    return;
  }
  HandlerGate::Use h(*gate_);
  // With no handler (none attached yet, or the control is closing) the query reaches nobody and
  // nothing goes back; a handler that refuses it fails it.
  if (!h) return;
  CefQueryCallback callback(queries_->Add({doc.id, doc.frameId, call->id}, call->persistent, h.get()));
  const bool taken = h->OnQuery(control_, browser_, frame, callback.Id(), Wide(call->request).c_str(),
                                call->persistent, callback);
  // A query the handler did not take fails, unless the handler ended it already.
  if (!taken) callback(L"no handler took the query", -1);
}

}  // namespace engine
