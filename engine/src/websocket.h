// A WebSocket client over a loopback TCP connection: the upgrade request written by hand (the peer
// is the engine on 127.0.0.1, plain HTTP/1.1, one request) and RFC 6455 framing (ws_frame.h).
// Sending is safe from any thread; one thread receives.
#pragma once

#include <winsock2.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "ws_frame.h"

namespace engine {

class WebSocket {
 public:
  WebSocket();
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  // Connects to 127.0.0.1:port and upgrades the request for `path`, all within `timeoutMs` (a
  // peer that takes the connection and never answers is given up). False with a reason.
  bool Connect(uint16_t port, const std::string& path, std::string* error, int timeoutMs = 10000);
  // Sends one text message. False when the connection is gone.
  bool SendText(const std::string& text);
  // Waits for the next data messages (pings are answered, pongs skipped). The peer's close is
  // answered; messages that came before it are still handed out, and the call after them returns
  // false. False when the connection closed or failed.
  bool Receive(std::vector<WsMessage>& out);
  // Ends the connection; a thread blocked in Receive returns false.
  void Shutdown();

 private:
  bool SendRaw(const std::string& bytes);
  bool SendFrame(WsOpcode opcode, const std::string& payload);

  SOCKET sock_ = INVALID_SOCKET;
  std::mutex sendMutex_;
  WsFrameDecoder decoder_;
  std::string handshakeRest_;
  bool closeReceived_ = false;
};

// Starts WinSock once for the process.
void EnsureWinsock();

// The Sec-WebSocket-Accept value for a key.
std::string WebSocketAcceptFor(const std::string& key);

}  // namespace engine
