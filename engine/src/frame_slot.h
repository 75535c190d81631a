// The newest screencast frame waiting for the control to take it. Every restart of the screencast
// (a new size or scale) asks for frames of a new pixel size, but the engine encodes frames on
// several threads: a frame of the old size, captured around the restart, can arrive after the new
// stream's first frame, under the new stream's session. Once the new stream has sent a frame of the
// size asked for, frames of another size are left out; a frame not shown is acknowledged at once,
// so the engine keeps sending.
#pragma once

#include <mutex>
#include <string>

namespace engine {

class FrameSlot {
 public:
  struct Put {
    int ack = 0;          // the session of a frame to acknowledge now (one not shown), 0 for none
    bool notify = false;  // the slot was empty: tell the control a frame waits
  };
  // The pixel size the screencast (re)started now asks for.
  void Expect(int width, int height);
  Put Offer(std::string jpeg, int session);
  // The waiting frame and its session; false when none waits.
  bool Take(std::string* jpeg, int* session);

 private:
  std::mutex mutex_;
  std::string bytes_;
  int session_ = 0;
  int width_ = 0, height_ = 0;  // asked for
  bool sizeCame_ = false;       // a frame of that size came since it was asked for
  bool notified_ = false;
};

// The pixel size in a JPEG's frame header; false when there is none.
bool JpegSize(const std::string& jpeg, int* width, int* height);

}  // namespace engine
