// RFC 6455 framing of a WebSocket client: masked frames out, server frames in (split across reads
// at any byte, fragmented messages joined, 16- and 64-bit lengths).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum WsOpcode : uint8_t { kWsContinuation = 0, kWsText = 1, kWsBinary = 2, kWsClose = 8, kWsPing = 9, kWsPong = 10 };

// One final client frame of the opcode, masked with the key.
std::string EncodeClientFrame(WsOpcode opcode, std::string_view payload, uint32_t maskKey);

struct WsMessage {
  WsOpcode opcode;
  std::string data;
};

// Reads server frames from a byte stream.
class WsFrameDecoder {
 public:
  // Largest message taken; a longer one is a protocol error.
  explicit WsFrameDecoder(size_t maxMessage = 256u << 20) : max_(maxMessage) {}
  // Appends received bytes and moves every complete message (data messages joined from their
  // fragments, control frames as they come) to `out`. False on a protocol error; the decoder is
  // then unusable.
  bool Feed(const char* data, size_t size, std::vector<WsMessage>& out);

 private:
  size_t max_;
  std::string buf_;
  size_t pos_ = 0;
  std::string partial_;
  WsOpcode partialOpcode_ = kWsContinuation;
  bool inMessage_ = false;
  bool failed_ = false;
};

}  // namespace engine
