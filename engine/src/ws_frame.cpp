/*
 * Turns outgoing payloads into masked frames and rebuilds messages from incoming bytes. Feed
 * collects bytes in buf_, reads frames from pos_ on and stops at the first incomplete one, which
 * waits there for the next call. Fragments gather in partial_ until the final one arrives, while
 * control frames between them are passed on at once. After a protocol error failed_ stays set and
 * later calls return false.
 */
#include "ws_frame.h"

namespace engine {

std::string EncodeClientFrame(WsOpcode opcode, std::string_view payload, uint32_t maskKey) {
  std::string f;
  f.reserve(payload.size() + 14);
  f.push_back(static_cast<char>(0x80 | opcode));
  const uint64_t n = payload.size();
  if (n < 126) {
    f.push_back(static_cast<char>(0x80 | n));
  } else if (n <= 0xFFFF) {
    // A 16-bit length follows, high byte first: a payload of 300 bytes gives 0xFE, 0x01, 0x2C.
    f.push_back(static_cast<char>(0x80 | 126));
    f.push_back(static_cast<char>(n >> 8));
    f.push_back(static_cast<char>(n & 0xFF));
  } else {
    f.push_back(static_cast<char>(0x80 | 127));
    for (int shift = 56; shift >= 0; shift -= 8) f.push_back(static_cast<char>((n >> shift) & 0xFF));
  }
  const uint8_t mask[4] = {static_cast<uint8_t>(maskKey >> 24), static_cast<uint8_t>(maskKey >> 16),
                           static_cast<uint8_t>(maskKey >> 8), static_cast<uint8_t>(maskKey)};
  f.append(reinterpret_cast<const char*>(mask), 4);
  const size_t start = f.size();
  f.append(payload);
  for (size_t i = 0; i < payload.size(); ++i) f[start + i] = static_cast<char>(f[start + i] ^ mask[i & 3]);
  return f;
}

bool WsFrameDecoder::Feed(const char* data, size_t size, std::vector<WsMessage>& out) {
  if (failed_) return false;
  buf_.append(data, size);
  for (;;) {
    const size_t avail = buf_.size() - pos_;
    if (avail < 2) break;
    const auto* p = reinterpret_cast<const uint8_t*>(buf_.data() + pos_);
    const bool fin = (p[0] & 0x80) != 0;
    const auto opcode = static_cast<WsOpcode>(p[0] & 0x0F);
    const bool masked = (p[1] & 0x80) != 0;
    uint64_t len = p[1] & 0x7F;
    size_t head = 2;
    if (len == 126) {
      if (avail < 4) break;
      len = (uint64_t{p[2]} << 8) | p[3];
      head = 4;
    } else if (len == 127) {
      if (avail < 10) break;
      len = 0;
      for (int i = 0; i < 8; ++i) len = (len << 8) | p[2 + i];
      head = 10;
    }
    const bool control = (opcode & 0x08) != 0;
    // Tested before the payload has arrived, so an oversized length is refused from the header
    // alone instead of being buffered.
    if ((p[0] & 0x70) != 0 || masked || (control && (!fin || len > 125)) || len > max_) {
      failed_ = true;
      return false;
    }
    if (avail < head + len) break;
    std::string payload = buf_.substr(pos_ + head, static_cast<size_t>(len));
    pos_ += head + static_cast<size_t>(len);
    if (control) {
      if (opcode != kWsClose && opcode != kWsPing && opcode != kWsPong) {
        failed_ = true;  // a reserved control opcode
        return false;
      }
      out.push_back({opcode, std::move(payload)});
    } else if (opcode == kWsContinuation) {
      // The limit applies to the joined message, so the sum is tested; small fragments could
      // otherwise pass it together.
      if (!inMessage_ || partial_.size() + payload.size() > max_) {
        failed_ = true;
        return false;
      }
      partial_ += payload;
      if (fin) {
        out.push_back({partialOpcode_, std::move(partial_)});
        // A moved-from string has unspecified content, so it is emptied before the next fragmented
        // message uses it.
        partial_.clear();
        inMessage_ = false;
      }
    } else if (opcode == kWsText || opcode == kWsBinary) {
      if (inMessage_) {
        failed_ = true;
        return false;
      }
      if (fin) {
        out.push_back({opcode, std::move(payload)});
      } else {
        inMessage_ = true;
        partialOpcode_ = opcode;
        partial_ = std::move(payload);
      }
    } else {
      failed_ = true;
      return false;
    }
  }
  // Keep the unread tail only.
  if (pos_ > 0 && (pos_ == buf_.size() || pos_ > (1u << 16))) {
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  return true;
}

}  // namespace engine
