#include "frame_slot.h"

#include <utility>

namespace engine {

bool JpegSize(const std::string& jpeg, int* width, int* height) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(jpeg[i]); };
  if (jpeg.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return false;
  size_t at = 2;
  while (at + 4 <= jpeg.size()) {
    if (byte(at) != 0xFF) return false;
    const unsigned char marker = byte(at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const size_t length = (static_cast<size_t>(byte(at + 2)) << 8) | byte(at + 3);
    if (length < 2) return false;
    // Start of frame, any coding (C4, C8 and CC are other segments): precision, height, width.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (length < 7 || at + 9 > jpeg.size()) return false;
      *height = (byte(at + 5) << 8) | byte(at + 6);
      *width = (byte(at + 7) << 8) | byte(at + 8);
      return true;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // end of image or scan data before a frame header
    at += 2 + length;
  }
  return false;
}

void FrameSlot::Expect(int width, int height) {
  std::lock_guard<std::mutex> lock(mutex_);
  width_ = width;
  height_ = height;
  sizeCame_ = false;
}

FrameSlot::Put FrameSlot::Offer(std::string jpeg, int session) {
  int w = 0, h = 0;
  const bool sized = JpegSize(jpeg, &w, &h);
  std::lock_guard<std::mutex> lock(mutex_);
  const bool asked = sized && w == width_ && h == height_;
  Put put;
  if (sizeCame_ && !asked) {
    put.ack = session;  // from before the restart
    return put;
  }
  sizeCame_ = sizeCame_ || asked;
  if (!bytes_.empty()) put.ack = session_;  // replaced before the control took it
  bytes_ = std::move(jpeg);
  session_ = session;
  put.notify = !notified_;
  notified_ = true;
  return put;
}

bool FrameSlot::Take(std::string* jpeg, int* session) {
  std::lock_guard<std::mutex> lock(mutex_);
  notified_ = false;
  if (bytes_.empty()) return false;
  *jpeg = std::move(bytes_);
  bytes_.clear();
  *session = session_;
  return true;
}

}  // namespace engine
