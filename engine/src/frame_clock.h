// When the page is told to draw its next frame, for an engine whose frames are driven from here
// (begin-frame control). The page draws only on these ticks, and the engine captures each frame
// that changed the picture, so the ticks set what a page costs: an animated page draws and is
// captured about 30 times a second (not the engine's own 60, of which the control could show only
// half), and a still page is only looked at, more rarely the longer it stays still (each look costs
// the engine a little). Anything the control does to the page (input, a load, a script, a new
// size) gets a tick at once, so what it changes is shown without waiting for the slow pace.
#pragma once

#include <algorithm>
#include <chrono>

namespace engine {

class FrameClock {
 public:
  using Clock = std::chrono::steady_clock;
  using Ms = std::chrono::milliseconds;

  // Ticks while the page animates (a tick in the last few changed the picture) or for a second
  // after the control acted on it: about 30 a second.
  static constexpr Ms kActive{33};
  static constexpr Ms kAnimatingFor{100};
  static constexpr Ms kActedFor{1000};
  // Then, while the page changed (or was acted on) within two seconds (a caret that blinks, a page
  // that changes now and then: shown at most this late), and once it has been still for longer.
  static constexpr Ms kQuiet{100};
  static constexpr Ms kQuietFor{2000};
  static constexpr Ms kStill{250};
  // While the control cannot be seen: the page goes on (its timers and animation frames run), but
  // nobody looks at its frames.
  static constexpr Ms kUnseen{250};

  // A tick went out at `at`.
  void Ticked(Clock::time_point at) {
    lastTick_ = at;
    ticked_ = true;
    acted_ = false;
  }
  // The tick's answer: whether it changed the picture.
  void Drawn(Clock::time_point at, bool damage) {
    if (!damage) return;
    lastDamage_ = at;
    damaged_ = true;
  }
  // The control acted on the page (input, load, script, size, seen again): the next tick goes at
  // once (but not sooner than the active interval after the last).
  void Acted(Clock::time_point at) {
    lastActed_ = at;
    actedEver_ = true;
    acted_ = true;
  }
  void SetSeen(bool seen) { seen_ = seen; }
  bool Seen() const { return seen_; }

  // When the next tick is due.
  Clock::time_point Next(Clock::time_point now) const {
    if (!ticked_) return now;
    if (acted_) return std::max(lastTick_ + kActive, lastActed_);
    return lastTick_ + Interval(now);
  }

  Ms Interval(Clock::time_point now) const {
    if (!seen_) return kUnseen;
    if (actedEver_ && now - lastActed_ < kActedFor) return kActive;
    if (damaged_ && now - lastDamage_ < kAnimatingFor) return kActive;
    if ((damaged_ && now - lastDamage_ < kQuietFor) || (actedEver_ && now - lastActed_ < kQuietFor)) return kQuiet;
    return kStill;
  }

 private:
  Clock::time_point lastTick_, lastDamage_, lastActed_;
  bool ticked_ = false;
  bool damaged_ = false;
  bool actedEver_ = false;
  bool acted_ = false;
  bool seen_ = true;
};

}  // namespace engine
