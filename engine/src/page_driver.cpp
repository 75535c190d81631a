#include "page_driver.h"

#include <wincrypt.h>

#include "engine/browser_control.h"
#include "engine/client_handler.h"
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

// One query of a page: answered at most once unless persistent; answers after the page's
// document went away reach nobody.
struct PageDriver::Query {
  std::weak_ptr<DevToolsConnection> conn;
  std::string session;
  int contextId = 0;
  int pageId = 0;
  bool persistent = false;
  std::atomic<bool> answered{false};

  void Answer(const std::wstring& answer, int code) {
    if (!persistent && answered.exchange(true)) return;
    auto c = conn.lock();
    if (!c) return;
    Json::Value p;
    p["expression"] = "window.__talliskoAnswer && window.__talliskoAnswer(" + std::to_string(pageId) + ", " +
                      std::to_string(code) + ", " + JsonText(Json::Value(Utf8(answer))) + ")";
    p["contextId"] = contextId;
    c->Send("Runtime.evaluate", p, session);
  }
};

PageDriver::PageDriver(SOUI::SCefBrowserBaseEx* control, HandlerGate* gate, std::function<void()> frameReady)
    : control_(control),
      gate_(gate),
      frameReady_(std::move(frameReady)),
      conn_(std::make_shared<DevToolsConnection>()),
      threadDone_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      browser_(new BrowserImpl(g_nextBrowserId++)) {}

PageDriver::~PageDriver() {
  Stop();
  CloseHandle(threadDone_);
}

void PageDriver::Start(const EngineLaunch& launch) {
  if (thread_.joinable()) return;
  thread_ = std::thread([this, launch] {
    Run(launch);
    SetEvent(threadDone_);
  });
}

void PageDriver::Stop() {
  if (!thread_.joinable()) return;
  stopping_ = true;
  Post(nullptr);  // wakes the thread
  WaitHandlingSentMessages(threadDone_);
  thread_.join();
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
                        &error) &&
            SetUpPage(&error);
  if (!up) {
    OutputDebugStringA(("browser engine: " + error + "\n").c_str());
    failed_ = true;
  } else {
    std::vector<std::function<void()>> ops;
    {
      std::lock_guard<std::mutex> lock(opsMutex_);
      ready_ = true;
      ops.swap(waitingOps_);
    }
    for (auto& op : ops) op();
  }
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(queueMutex_);
      queueCv_.wait(lock, [&] { return !queue_.empty() || stopping_; });
      if (stopping_) break;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    if (task) task();
  }
  if (up) {
    Json::Value none;
    conn_->Call("Browser.close", none, {}, nullptr, nullptr, 3000);
  }
  conn_->Close();
  process_.Release();
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.clear();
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

  const Json::Value none;
  for (const char* domain : {"Page.enable", "Runtime.enable", "Network.enable"}) {
    if (!conn_->Call(domain, none, session_, &r, error)) return false;
  }
  if (!conn_->Call("Page.getFrameTree", none, session_, &r, error)) return false;
  mainFrameId_ = r["frameTree"]["frame"]["id"].asString();
  Post([this] {
    scoped_refptr<FrameImpl> main(new FrameImpl(mainFrameId_, true));
    main->SetURL(L"about:blank");
    frames_[mainFrameId_] = main;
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
  StartScreencast();
  return true;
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

void PageDriver::Navigate(const std::string& url) {
  WhenReady([this, url] {
    Json::Value p;
    p["url"] = url;
    conn_->Send("Page.navigate", p, session_);
  });
}

void PageDriver::Evaluate(const std::string& script) {
  WhenReady([this, script] {
    Json::Value p;
    p["expression"] = script;
    conn_->Send("Runtime.evaluate", p, session_);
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
  WhenReady([this, p] { conn_->Send("Input.dispatchMouseEvent", p, session_); });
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
  WhenReady([this, p] { conn_->Send("Input.dispatchKeyEvent", p, session_); });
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
  if (method == "Runtime.executionContextCreated") {
    const Json::Value& aux = p["context"]["auxData"];
    if (aux.get("isDefault", false).asBool()) contextFrames_[p["context"]["id"].asInt()] = aux["frameId"].asString();
  } else if (method == "Runtime.executionContextDestroyed") {
    contextFrames_.erase(p["executionContextId"].asInt());
  } else if (method == "Runtime.executionContextsCleared") {
    contextFrames_.clear();
  } else if (method == "Page.frameAttached") {
    FrameById(p["frameId"].asString());
  } else if (method == "Page.frameDetached") {
    if (p["reason"].asString() != "swap") frames_.erase(p["frameId"].asString());
  } else if (method == "Page.frameRequestedNavigation") {
    navigationReason_[p["frameId"].asString()] = p["reason"].asString();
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

scoped_refptr<FrameImpl> PageDriver::FrameOfContext(int contextId) {
  auto it = contextFrames_.find(contextId);
  if (it == contextFrames_.end()) return nullptr;
  return FrameById(it->second);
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
      cancel = h->OnBeforeBrowse(control_, browser_, frame, request, reason == "anchorClick" || reason.rfind("form", 0) == 0,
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

void PageDriver::OnFrameNavigated(const Json::Value& p) {
  const Json::Value& f = p["frame"];
  const std::string id = f["id"].asString();
  auto frame = FrameById(id);
  frame->SetURL(Wide(f["url"].asString() + f.get("urlFragment", "").asString()));
  if (f.isMember("unreachableUrl")) {
    // The engine's own error page after a failed load: the failure was reported already.
    loadingFrames_.erase(id);
    return;
  }
  loadingFrames_.insert(id);
  HandlerGate::Use h(*gate_);
  if (h) h->OnLoadStart(control_, browser_, frame, 0, frame->GetURL().c_str());
}

void PageDriver::OnFrameStopped(const Json::Value& p) {
  const std::string id = p["frameId"].asString();
  if (!loadingFrames_.erase(id)) return;
  auto frame = FrameById(id);
  int status = 200;
  auto st = statusByFrame_.find(id);
  if (st != statusByFrame_.end()) status = st->second;
  HandlerGate::Use h(*gate_);
  if (h) h->OnLoadEnd(control_, browser_, frame, status, frame->GetURL().c_str());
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
  HandlerGate::Use h(*gate_);
  if (h) h->OnLoadError(control_, browser_, frame, ErrorCodeFromText(text), Wide(text).c_str(), Wide(doc.url).c_str());
}

void PageDriver::OnWindowOpen(const Json::Value& p) {
  bool noWindow = true;
  {
    HandlerGate::Use h(*gate_);
    if (h) {
      noWindow = h->OnBeforePopup(control_, browser_, browser_->GetMainFrame(), Wide(p["url"].asString()).c_str(),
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

void PageDriver::OnBindingCalled(const Json::Value& p) {
  if (p["name"].asString() != kBindingName) return;
  Json::Value msg;
  if (!ParseJson(p["payload"].asString(), &msg) || !msg.isObject()) return;
  const int contextId = p["executionContextId"].asInt();
  auto frame = FrameOfContext(contextId);
  if (!frame) return;
  const std::string kind = msg["kind"].asString();
  if (kind == "message") {
    HandlerGate::Use h(*gate_);
    if (h) {
      const std::string name = msg["name"].asString(), text = msg["text"].asString();
      h->OnProcessMessageReceived(control_, browser_, frame, PID_RENDERER, name.c_str(), msg["id"].asInt(), text.c_str());
    }
    return;
  }
  if (kind != "query") return;
  auto q = std::make_shared<Query>();
  q->conn = conn_;
  q->session = session_;
  q->contextId = contextId;
  q->pageId = msg["id"].asInt();
  q->persistent = msg["persistent"].asBool();
  CefQueryCallback callback = [q](const wchar_t* answer, int code) { q->Answer(answer ? answer : L"", code); };
  bool taken = false;
  {
    HandlerGate::Use h(*gate_);
    if (h) {
      taken = h->OnQuery(control_, browser_, frame, nextQueryId_++, Wide(msg["request"].asString()).c_str(),
                         q->persistent, callback);
    }
  }
  if (!taken) {
    q->persistent = false;
    q->Answer(L"no handler took the query", -1);
  }
}

}  // namespace engine
