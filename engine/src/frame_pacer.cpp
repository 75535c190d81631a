/*
 * Works out when the next acknowledgement may go and, once after each, whether a quiet spell has
 * followed it.
 */
#include "frame_pacer.h"

#include <algorithm>

namespace engine {

FramePacer::Clock::time_point FramePacer::AckTime(Clock::time_point now) const {
  return acked_ ? std::max(now, lastAck_ + interval_) : now;
}

void FramePacer::Acked(Clock::time_point now) {
  lastAck_ = now;
  acked_ = true;
  quietCheck_ = true;
}

bool FramePacer::TakeCaptureDue(Clock::time_point now) {
  if (!quietCheck_ || now < lastAck_ + quiet_) return false;
  // Acked arms it again.
  quietCheck_ = false;
  return true;
}

}  // namespace engine
