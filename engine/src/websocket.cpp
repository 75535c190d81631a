#include "websocket.h"

#include <ws2tcpip.h>

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/osrng.h>
#include <cryptopp/sha.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

struct WinsockUser {
  WinsockUser() {
    WSADATA d;
    WSAStartup(MAKEWORD(2, 2), &d);
  }
  ~WinsockUser() { WSACleanup(); }
};

std::string Base64(const uint8_t* data, size_t n) {
  std::string out;
  CryptoPP::StringSource(data, n, true, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(out), false));
  return out;
}

uint32_t RandomWord() {
  static thread_local CryptoPP::AutoSeededRandomPool rng;
  return rng.GenerateWord32();
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The value of a header in a response head, or empty.
std::string HeaderValue(const std::string& head, const std::string& name) {
  const std::string lower = Lower(head);
  const std::string key = "\r\n" + Lower(name) + ":";
  size_t at = lower.find(key);
  if (at == std::string::npos) return {};
  at += key.size();
  size_t end = head.find("\r\n", at);
  std::string v = head.substr(at, end - at);
  v.erase(0, v.find_first_not_of(" \t"));
  v.erase(v.find_last_not_of(" \t") + 1);
  return v;
}

}  // namespace

std::string WebSocketAcceptFor(const std::string& key) {
  const std::string text = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  uint8_t digest[CryptoPP::SHA1::DIGESTSIZE];
  CryptoPP::SHA1().CalculateDigest(digest, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return Base64(digest, sizeof digest);
}

WebSocket::WebSocket() { static WinsockUser winsock; }

WebSocket::~WebSocket() {
  if (sock_ != INVALID_SOCKET) closesocket(sock_);
}

bool WebSocket::Connect(uint16_t port, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  sock_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (sock_ == INVALID_SOCKET) return fail("no socket");
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(sock_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return fail("connect failed");
  BOOL one = TRUE;
  setsockopt(sock_, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof one);

  uint8_t nonce[16];
  for (int i = 0; i < 16; i += 4) {
    uint32_t w = RandomWord();
    for (int j = 0; j < 4; ++j) nonce[i + j] = static_cast<uint8_t>(w >> (8 * j));
  }
  const std::string key = Base64(nonce, sizeof nonce);
  const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
                              "\r\nSec-WebSocket-Version: 13\r\n\r\n";
  if (!SendRaw(request)) return fail("upgrade request not sent");

  std::string head;
  char buf[4096];
  size_t end;
  while ((end = head.find("\r\n\r\n")) == std::string::npos) {
    if (head.size() > 65536) return fail("upgrade answer too long");
    int n = recv(sock_, buf, sizeof buf, 0);
    if (n <= 0) return fail("connection closed during the upgrade");
    head.append(buf, static_cast<size_t>(n));
  }
  handshakeRest_ = head.substr(end + 4);
  head.resize(end + 2);
  if (head.compare(0, 12, "HTTP/1.1 101") != 0) return fail("upgrade refused: " + head.substr(0, head.find("\r\n")));
  if (HeaderValue(head, "Sec-WebSocket-Accept") != WebSocketAcceptFor(key)) return fail("wrong Sec-WebSocket-Accept");
  return true;
}

bool WebSocket::SendRaw(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    int n = send(sock_, bytes.data() + done, static_cast<int>(std::min<size_t>(bytes.size() - done, 1 << 20)), 0);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool WebSocket::SendFrame(WsOpcode opcode, const std::string& payload) {
  std::lock_guard<std::mutex> lock(sendMutex_);
  if (sock_ == INVALID_SOCKET) return false;
  return SendRaw(EncodeClientFrame(opcode, payload, RandomWord()));
}

bool WebSocket::SendText(const std::string& text) { return SendFrame(kWsText, text); }

bool WebSocket::Receive(std::vector<WsMessage>& out) {
  std::vector<WsMessage> got;
  if (!handshakeRest_.empty()) {
    std::string rest;
    rest.swap(handshakeRest_);
    if (!decoder_.Feed(rest.data(), rest.size(), got)) return false;
  }
  static thread_local std::vector<char> buf(1 << 18);
  for (;;) {
    for (auto& m : got) {
      if (m.opcode == kWsClose) return false;
      if (m.opcode == kWsPing) {
        SendFrame(kWsPong, m.data);
      } else if (m.opcode == kWsText || m.opcode == kWsBinary) {
        out.push_back(std::move(m));
      }
    }
    got.clear();
    if (!out.empty()) return true;
    int n = recv(sock_, buf.data(), static_cast<int>(buf.size()), 0);
    if (n <= 0) return false;
    if (!decoder_.Feed(buf.data(), static_cast<size_t>(n), got)) return false;
  }
}

void WebSocket::Shutdown() {
  std::lock_guard<std::mutex> lock(sendMutex_);
  if (sock_ != INVALID_SOCKET) shutdown(sock_, SD_BOTH);
}

}  // namespace engine
