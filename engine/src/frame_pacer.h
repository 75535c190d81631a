// When the control acknowledges the engine's frames. The engine sends a frame and then no other
// until that one is acknowledged; frames it draws meanwhile are dropped unencoded. So the
// acknowledgements pace the stream: a frame is acknowledged once it is shown, and no sooner than
// the frame interval after the acknowledgement before, and the engine encodes only frames the
// control shows.
// A dropped frame may be the page's last change, after which the stream stays quiet. So when no
// frame follows an acknowledgement within the quiet time, the control asks for one capture of the
// page as it is; a page that does not change after that costs nothing more.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  FramePacer(Clock::duration interval, Clock::duration quiet) : interval_(interval), quiet_(quiet) {}

  // A frame came (of the stream or a capture): the stream is not quiet.
  void FrameCame() { quietCheck_ = false; }
  // When to acknowledge the frame shown now: now, or the frame interval after the last one.
  Clock::time_point AckTime(Clock::time_point now) const;
  // The acknowledgement went out now.
  void Acked(Clock::time_point now);
  // When a look for quiet is due; Clock::time_point::max() for none.
  Clock::time_point QuietCheckAt() const { return quietCheck_ ? lastAck_ + quiet_ : Clock::time_point::max(); }
  // True once when the quiet time after the last acknowledgement has passed with no frame.
  bool TakeCaptureDue(Clock::time_point now);

 private:
  const Clock::duration interval_, quiet_;
  Clock::time_point lastAck_;
  bool acked_ = false;
  bool quietCheck_ = false;
};

}  // namespace engine
