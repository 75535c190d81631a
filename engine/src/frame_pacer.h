// When the control acknowledges the engine's frames. The engine sends a frame and then no other
// until that one is acknowledged; what it draws meanwhile it keeps, the newest only, and sends at
// once on the acknowledgement (it encodes nothing else). So the acknowledgements pace the stream:
// a frame is acknowledged once it is shown, and no sooner than the frame interval after the
// acknowledgement before. The engine then encodes only frames the control shows, a page's last
// change always comes (as the kept frame), and a page that changes after a quiet spell sends its
// frame at once (nothing is in flight then).
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(Clock::duration interval) : interval_(interval) {}

  // When to acknowledge the frame shown now: now, or the frame interval after the last one.
  Clock::time_point AckTime(Clock::time_point now) const { return acked_ && lastAck_ + interval_ > now ? lastAck_ + interval_ : now; }
  // An acknowledgement went out now.
  void Acked(Clock::time_point now) {
    lastAck_ = now;
    acked_ = true;
  }

 private:
  const Clock::duration interval_;
  Clock::time_point lastAck_;
  bool acked_ = false;
};

}  // namespace engine
