/*
 * A WebSocket client for a port on this machine. Connect opens the socket, sends the HTTP upgrade
 * and checks the reply, all under one deadline, and then makes the socket blocking. After that one
 * thread loops in Receive, which also answers pings and the peer's close, while other threads may
 * send: sendMutex_ keeps their frames whole. Shutdown ends the connection from another thread, and
 * the destructor closes the socket.
 */
#include "websocket.h"

#include <ws2tcpip.h>

#include <wincrypt.h>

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

// A CryptoAPI provider context for hashing and random bytes.
class CryptoContext {
 public:
  // The verify context needs no stored key container, and the silent flag keeps the provider from
  // showing any window.
  CryptoContext() { CryptAcquireContextW(&h_, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT | CRYPT_SILENT); }
  ~CryptoContext() {
    if (h_) CryptReleaseContext(h_, 0);
  }
  HCRYPTPROV get() const { return h_; }

 private:
  HCRYPTPROV h_ = 0;
};

const CryptoContext& Crypto() {
  static CryptoContext ctx;
  return ctx;
}

// The first call gives the size with the ending null, the second the length without it, hence the
// last resize. A 20-byte digest asks for 29 characters and ends as 28.
std::string Base64(const uint8_t* data, size_t n) {
  DWORD len = 0;
  const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
  if (!CryptBinaryToStringA(data, static_cast<DWORD>(n), flags, nullptr, &len)) return {};
  std::string out(len, '\0');
  if (!CryptBinaryToStringA(data, static_cast<DWORD>(n), flags, out.data(), &len)) return {};
  out.resize(len);
  return out;
}

uint32_t RandomWord() {
  uint32_t w = 0;
  CryptGenRandom(Crypto().get(), sizeof w, reinterpret_cast<BYTE*>(&w));
  return w;
}

struct HashHandle {
  HCRYPTHASH h = 0;
  ~HashHandle() {
    if (h) CryptDestroyHash(h);
  }
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The value of a header in a response head, or empty.
std::string HeaderValue(const std::string& head, const std::string& name) {
  // Only the search uses the lowered copy; the value is cut from the original because Base64 is
  // case-sensitive. The key starts with a line break, so it matches whole header names only, and
  // the head must keep the line break after its last header.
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
  HashHandle hash;
  uint8_t digest[20];
  DWORD size = sizeof digest;
  if (!CryptCreateHash(Crypto().get(), CALG_SHA1, 0, 0, &hash.h) ||
      !CryptHashData(hash.h, reinterpret_cast<const BYTE*>(text.data()), static_cast<DWORD>(text.size()), 0) ||
      !CryptGetHashParam(hash.h, HP_HASHVAL, digest, &size, 0))
    return {};
  return Base64(digest, size);
}

// The local static starts Winsock once, even with several threads here, and cleans up at program
// exit.
void EnsureWinsock() { static WinsockUser winsock; }

WebSocket::WebSocket() { EnsureWinsock(); }

WebSocket::~WebSocket() {
  if (sock_ != INVALID_SOCKET) closesocket(sock_);
}

bool WebSocket::Connect(uint16_t port, const std::string& path, std::string* error, int timeoutMs) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // One deadline covers the connect, the request and the answer together, not each step anew.
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  // Waits until the socket can be read (or written, for the connect) or the deadline passes.
  auto ready = [&](bool forWrite) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    const ULONGLONG left = deadline - now;
    // 2500 ms left becomes 2 s and 500000 microseconds.
    timeval tv{static_cast<long>(left / 1000), static_cast<long>((left % 1000) * 1000)};
    fd_set set, failed;
    FD_ZERO(&set);
    FD_SET(sock_, &set);
    // Winsock reports a failed non-blocking connect in this set, not as writable. Without it a
    // refused connect would wait out the whole deadline.
    FD_ZERO(&failed);
    FD_SET(sock_, &failed);
    return select(0, forWrite ? nullptr : &set, forWrite ? &set : nullptr, &failed, &tv) > 0 && FD_ISSET(sock_, &set);
  };
  sock_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (sock_ == INVALID_SOCKET) return fail("no socket");
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The connect and the upgrade are bounded: the socket is non-blocking until the upgrade is done.
  u_long nonBlocking = 1;
  ioctlsocket(sock_, FIONBIO, &nonBlocking);
  if (connect(sock_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    if (WSAGetLastError() != WSAEWOULDBLOCK) return fail("connect failed");
    if (!ready(true)) return fail("connect failed or took too long");
    int soError = 0;
    int len = sizeof soError;
    getsockopt(sock_, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soError), &len);
    if (soError != 0) return fail("connect failed");
  }
  BOOL one = TRUE;
  // Sends small messages at once instead of holding them back to join with later data.
  setsockopt(sock_, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof one);

  // Four random words fill the 16 bytes, low byte first; the key sent is their 24-character Base64
  // form.
  uint8_t nonce[16];
  for (int i = 0; i < 16; i += 4) {
    uint32_t w = RandomWord();
    for (int j = 0; j < 4; ++j) nonce[i + j] = static_cast<uint8_t>(w >> (8 * j));
  }
  const std::string key = Base64(nonce, sizeof nonce);
  const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
                              "\r\nSec-WebSocket-Version: 13\r\n\r\n";
  for (size_t done = 0; done < request.size();) {
    if (!ready(true)) return fail("upgrade request not sent in time");
    int n = send(sock_, request.data() + done, static_cast<int>(request.size() - done), 0);
    if (n <= 0) {
      // The socket buffer is full: go back and wait in ready, which still keeps to the deadline.
      if (WSAGetLastError() == WSAEWOULDBLOCK) continue;
      return fail("upgrade request not sent");
    }
    done += static_cast<size_t>(n);
  }

  std::string head;
  char buf[4096];
  size_t end;
  while ((end = head.find("\r\n\r\n")) == std::string::npos) {
    // Bounds the memory a peer can make this use if it never sends the blank line.
    if (head.size() > 65536) return fail("upgrade answer too long");
    if (!ready(false)) return fail("no upgrade answer in time");
    int n = recv(sock_, buf, sizeof buf, 0);
    if (n < 0 && WSAGetLastError() == WSAEWOULDBLOCK) continue;
    if (n <= 0) return fail("connection closed during the upgrade");
    head.append(buf, static_cast<size_t>(n));
  }
  // The last read may already hold the start of the first frames, so those bytes are kept for
  // Receive. The head keeps one line break after its last header, which HeaderValue needs.
  handshakeRest_ = head.substr(end + 4);
  head.resize(end + 2);
  if (head.compare(0, 12, "HTTP/1.1 101") != 0) return fail("upgrade refused: " + head.substr(0, head.find("\r\n")));
  if (HeaderValue(head, "Sec-WebSocket-Accept") != WebSocketAcceptFor(key)) return fail("wrong Sec-WebSocket-Accept");
  // From here the reader waits for the engine's messages for as long as the connection lasts; it is
  // ended by the peer's close or by Shutdown.
  u_long blocking = 0;
  ioctlsocket(sock_, FIONBIO, &blocking);
  return true;
}

// Expects sendMutex_ to be held. A send may take only part of the bytes, so it loops; pieces of at
// most 1 MiB keep the length within an int.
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
  // Held for the whole frame, since the reader's pongs and close replies go out beside other
  // threads' messages.
  std::lock_guard<std::mutex> lock(sendMutex_);
  if (sock_ == INVALID_SOCKET) return false;
  return SendRaw(EncodeClientFrame(opcode, payload, RandomWord()));
}

bool WebSocket::SendText(const std::string& text) { return SendFrame(kWsText, text); }

// Blocks until at least one text or binary message is added to out; false means the connection is
// over. For one reader thread only, as the decoder and the close flag have no lock.
bool WebSocket::Receive(std::vector<WsMessage>& out) {
  if (closeReceived_) return false;
  std::vector<WsMessage> got;
  if (!handshakeRest_.empty()) {
    std::string rest;
    rest.swap(handshakeRest_);
    if (!decoder_.Feed(rest.data(), rest.size(), got)) return false;
  }
  static thread_local std::vector<char> buf(1 << 18);
  for (;;) {
    for (auto& m : got) {
      if (m.opcode == kWsClose) {
        // The close is answered with its status code; nothing after it counts. What came before
        // it is handed out first.
        SendFrame(kWsClose, m.data.size() >= 2 ? m.data.substr(0, 2) : std::string());
        closeReceived_ = true;
        break;
      }
      if (m.opcode == kWsPing) {
        SendFrame(kWsPong, m.data);
      } else if (m.opcode == kWsText || m.opcode == kWsBinary) {
        out.push_back(std::move(m));
      }
    }
    got.clear();
    // Messages that came before a close are returned first; the next call then gives false. Pings
    // alone do not return, and the loop reads on.
    if (!out.empty()) return true;
    if (closeReceived_) return false;
    int n = recv(sock_, buf.data(), static_cast<int>(buf.size()), 0);
    if (n <= 0) return false;
    if (!decoder_.Feed(buf.data(), static_cast<size_t>(n), got)) return false;
  }
}

// Wakes a reader blocked in recv. The handle stays open until the destructor, so its number cannot
// pass to another socket while the reader still uses it.
void WebSocket::Shutdown() {
  std::lock_guard<std::mutex> lock(sendMutex_);
  if (sock_ != INVALID_SOCKET) shutdown(sock_, SD_BOTH);
}

}  // namespace engine
