// One connection to the engine's DevTools endpoint: numbered commands completed by the answer with
// the same id, events handed to one sink with their session. One reader thread; nothing blocks it
// and nothing thrown on it gets past it. A closed connection fails every pending command at once
// and tells its owner (the engine ended, or the connection was closed here).
#pragma once

#include <json/json.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "websocket.h"

namespace engine {

class DevToolsConnection {
 public:
  // Called on the reader thread with the command's result, or with a non-empty error.
  using Reply = std::function<void(const Json::Value& result, const std::string& error)>;
  // Called on the reader thread for every event.
  using EventSink = std::function<void(const std::string& method, const Json::Value& params, const std::string& session)>;

  DevToolsConnection() = default;
  ~DevToolsConnection();
  DevToolsConnection(const DevToolsConnection&) = delete;
  DevToolsConnection& operator=(const DevToolsConnection&) = delete;

  // Connects and upgrades within `handshakeMs`; `closed` is called on the reader thread once the
  // connection has ended, whatever ended it.
  bool Open(uint16_t port, const std::string& path, EventSink sink, std::function<void()> closed, std::string* error,
            int handshakeMs = 10000);
  // Sends a command without waiting. False when the connection is closed (the reply is then not called).
  bool Send(const std::string& method, const Json::Value& params, const std::string& session = {}, Reply reply = nullptr);
  // Sends a command and waits for its answer; never call it on the reader thread.
  bool Call(const std::string& method, const Json::Value& params, const std::string& session, Json::Value* result,
            std::string* error, int timeoutMs = 15000);
  bool IsOpen() const { return open_; }
  // Ends the connection, fails the pending commands and joins the reader.
  void Close();
  // Breaks the connection from any thread without waiting: the reader then fails the pending
  // commands (a thread waiting in Call returns at once) and ends.
  void Abort();

 private:
  void ReadLoop();
  void Dispatch(const std::string& text);
  void FailPending(const std::string& why);

  WebSocket ws_;
  EventSink sink_;
  std::function<void()> closed_;
  std::thread reader_;
  std::atomic<bool> open_{false};
  std::mutex mutex_;
  int nextId_ = 1;
  std::map<int, Reply> pending_;
};

// JSON text of a value on one line.
std::string JsonText(const Json::Value& v);
// Parses JSON text; false when it is not JSON (nesting too deep included). Never throws.
bool ParseJson(const std::string& text, Json::Value* out);

}  // namespace engine
