#include "devtools_connection.h"

#include <memory>

namespace engine {

std::string JsonText(const Json::Value& v) {
  Json::StreamWriterBuilder b;
  b["indentation"] = "";
  b["emitUTF8"] = true;
  return Json::writeString(b, v);
}

bool ParseJson(const std::string& text, Json::Value* out) {
  Json::CharReaderBuilder b;
  std::unique_ptr<Json::CharReader> r(b.newCharReader());
  std::string errors;
  return r->parse(text.data(), text.data() + text.size(), out, &errors);
}

DevToolsConnection::~DevToolsConnection() { Close(); }

bool DevToolsConnection::Open(uint16_t port, const std::string& path, EventSink sink, std::string* error) {
  if (!ws_.Connect(port, path, error)) return false;
  sink_ = std::move(sink);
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

bool DevToolsConnection::Call(const std::string& method, const Json::Value& params, const std::string& session,
                              Json::Value* result, std::string* error, int timeoutMs) {
  struct Waiter {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    Json::Value result;
    std::string error;
  };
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
      Json::Value v;
      if (!ParseJson(m.data, &v) || !v.isObject()) continue;
      if (v.isMember("id")) {
        Reply reply;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          auto it = pending_.find(v["id"].asInt());
          if (it == pending_.end()) continue;
          reply = std::move(it->second);
          pending_.erase(it);
        }
        std::string err;
        if (v.isMember("error")) err = v["error"].get("message", "error").asString();
        if (err.empty() && !v.isMember("result")) err = "no result";
        reply(v["result"], err);
      } else if (v.isMember("method") && sink_) {
        sink_(v["method"].asString(), v["params"], v.get("sessionId", "").asString());
      }
    }
    messages.clear();
  }
  FailPending("connection closed");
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

void DevToolsConnection::Close() {
  ws_.Shutdown();
  if (reader_.joinable()) reader_.join();
  FailPending("connection closed");
}

}  // namespace engine
