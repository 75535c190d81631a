/*
 * Carries DevTools commands and events as JSON over one WebSocket. Send numbers a command and
 * files its reply under that number; the reader thread started by Open takes each incoming message
 * and either hands it to the reply with the same id or, if it has a method instead, to the event
 * sink. Call builds a blocking request on top of Send. The waiting replies are shared between
 * callers and the reader under mutex_, and when the connection ends those still waiting are
 * answered with an error.
 */
#include "devtools_connection.h"

#include <windows.h>

#include <memory>

namespace engine {

std::string JsonText(const Json::Value& v) {
  Json::StreamWriterBuilder b;
  b["indentation"] = "";
  b["emitUTF8"] = true;
  return Json::writeString(b, v);
}

bool ParseJson(const std::string& text, Json::Value* out) {
  // Strict JSON: what is not one JSON value (trailing commas, comments, text after it) is refused.
  Json::CharReaderBuilder b;
  Json::CharReaderBuilder::strictMode(&b.settings_);
  std::unique_ptr<Json::CharReader> r(b.newCharReader());
  std::string errors;
  try {
    return r->parse(text.data(), text.data() + text.size(), out, &errors);
  } catch (const std::exception&) {
    return false;  // the reader refuses nesting past its depth limit by throwing
  }
}

DevToolsConnection::~DevToolsConnection() { Close(); }

bool DevToolsConnection::Open(uint16_t port, const std::string& path, EventSink sink, std::function<void()> closed,
                              std::string* error, int handshakeMs) {
  if (!ws_.Connect(port, path, error, handshakeMs)) return false;
  sink_ = std::move(sink);
  closed_ = std::move(closed);
  open_ = true;
  reader_ = std::thread([this] { ReadLoop(); });
  return true;
}

bool DevToolsConnection::Send(const std::string& method, const Json::Value& params, const std::string& session,
                              Reply reply) {
  Json::Value msg;
  int id;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_) return false;
    id = nextId_++;
    // Filed before the text is sent, since the reader thread may receive the answer before
    // SendText returns.
    if (reply) pending_[id] = std::move(reply);
  }
  msg["id"] = id;
  msg["method"] = method;
  if (!params.isNull()) msg["params"] = params;
  if (!session.empty()) msg["sessionId"] = session;
  if (ws_.SendText(JsonText(msg))) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.erase(id);
  return false;
}

// Not for use inside a reply or the event sink: those run on the reader thread, which could not
// receive the answer while it waits here, so the call would last until its timeout.
bool DevToolsConnection::Call(const std::string& method, const Json::Value& params, const std::string& session,
                              Json::Value* result, std::string* error, int timeoutMs) {
  struct Waiter {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    Json::Value result;
    std::string error;
  };
  // Shared with the reply because a timeout leaves the reply filed: a late answer then writes to
  // this object after Call has returned.
  auto w = std::make_shared<Waiter>();
  bool sent = Send(method, params, session, [w](const Json::Value& r, const std::string& e) {
    std::lock_guard<std::mutex> lock(w->m);
    w->result = r;
    w->error = e;
    w->done = true;
    w->cv.notify_all();
  });
  if (!sent) {
    if (error) *error = "connection closed";
    return false;
  }
  std::unique_lock<std::mutex> lock(w->m);
  if (!w->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return w->done; })) {
    if (error) *error = method + ": no answer in time";
    return false;
  }
  if (result) *result = w->result;
  if (error) *error = w->error;
  return w->error.empty();
}

void DevToolsConnection::ReadLoop() {
  std::vector<WsMessage> messages;
  while (ws_.Receive(messages)) {
    for (auto& m : messages) {
      try {
        Dispatch(m.data);
      } catch (const std::exception& e) {
        OutputDebugStringA((std::string("browser engine: a message was dropped: ") + e.what() + "\n").c_str());
      }
    }
    messages.clear();
  }
  // Pending replies fail first, so they have run by the time closed_ is told. This also happens
  // after a deliberate Close.
  FailPending("connection closed");
  if (closed_) closed_();
}

void DevToolsConnection::Dispatch(const std::string& text) {
  Json::Value v;
  if (!ParseJson(text, &v) || !v.isObject()) return;
  if (v.isMember("id")) {
    if (!v["id"].isInt()) return;
    Reply reply;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = pending_.find(v["id"].asInt());
      if (it == pending_.end()) return;
      // Moved out and run after the lock is released, so a reply may itself call Send, which takes
      // the same mutex.
      reply = std::move(it->second);
      pending_.erase(it);
    }
    std::string err;
    if (v.isMember("error")) {
      // An error without a usable message still has to count as a failure, so {"error":{}} gives
      // the text "error"; an empty text would mean success.
      const Json::Value& message = v["error"].isObject() ? v["error"]["message"] : Json::Value();
      err = message.isString() && !message.asString().empty() ? message.asString() : "error";
    }
    if (err.empty() && !v.isMember("result")) err = "no result";
    reply(v["result"], err);
  } else if (v["method"].isString() && sink_) {
    const Json::Value& session = v["sessionId"];
    sink_(v["method"].asString(), v["params"], session.isString() ? session.asString() : std::string());
  }
}

void DevToolsConnection::FailPending(const std::string& why) {
  std::map<int, Reply> failed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
    failed.swap(pending_);
  }
  for (auto& [id, reply] : failed) reply(Json::Value(), why);
}

void DevToolsConnection::Abort() { ws_.Shutdown(); }

// Joins the reader, so it must not be called from a reply, the sink or closed_ on that thread.
void DevToolsConnection::Close() {
  ws_.Shutdown();
  if (reader_.joinable()) reader_.join();
  FailPending("connection closed");
}

}  // namespace engine
