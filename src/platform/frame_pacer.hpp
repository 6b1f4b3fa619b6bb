// Game frames at 60 a second from a display's own frames, whatever their rate: where the page is
// drawn at the browser's animation frames, each of them runs as many game frames as are due by
// then. Every timing of the game is counted in frames, so a 144 Hz screen must not play faster,
// and a 30 Hz one runs two game frames at each of its own.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

class FramePacer {
 public:
  static constexpr double frame_ms = 1000.0 / 60.0;
  // More than this many frames late (a stall, a tab that was hidden) the schedule begins again
  // from now rather than racing to catch up; a display down to 15 Hz still gets every frame.
  static constexpr int most_at_once = 4;
  // How far the schedule may lean towards a display's frames that run near 60 Hz: a share of each
  // game frame.
  static constexpr double lock_range = 0.0025;

  // How many game frames to run at a display frame shown at now_ms (a monotonic clock).
  int frames_due(double now_ms) {
    if (now_ms < hold_until_ms_) return 0;
    follow_display(now_ms);
    if (!started_) return restart(now_ms);
    // Frame k of the schedule falls due half a frame before its time, epoch + k frames, so that
    // display frames at 60 Hz that come up to half a frame early or late each find exactly one.
    const double slots = (now_ms - epoch_ms_) / frame_ms + 0.5;
    if (!(slots < 1e15)) return restart(now_ms);  // the clock went wild
    const double whole = std::floor(slots);
    const auto due = static_cast<std::int64_t>(whole) + 1;
    const std::int64_t n = due - run_;
    if (n <= 0) return 0;
    if (n > most_at_once) return restart(now_ms);
    run_ = due;
    // A display within a fraction of a percent of 60 Hz (or of 30, 20, 15) is followed: the
    // schedule leans towards its frames so that they stay in the middle of their slots, and each
    // runs the same number of game frames. Kept strictly to 60, a display at 59.94 or 60.05 Hz
    // would drift through a slot's edge every few seconds and, with the least jitter there, run
    // none at one frame and two at the next. Any other rate keeps strictly to 60.
    if (locked_) {
      const double off_centre = slots - whole - 0.5;  // in frames, -0.5 to 0.5
      const double most = lock_range * static_cast<double>(n);
      epoch_ms_ += std::clamp(off_centre * lock_gain, -most, most) * frame_ms;
    }
    return static_cast<int>(n);
  }

  // No frame before until_ms; the first after it begins the schedule again (the game's pauses of
  // 199 ms after a press stop the whole loop, and what follows them is not hurried).
  void hold_until(double until_ms) {
    hold_until_ms_ = until_ms;
    started_ = false;
  }

 private:
  static constexpr double lock_gain = 0.05;

  // The display's frame time, averaged over its last frames, and whether it is that close to a
  // whole number of game frames.
  void follow_display(double now_ms) {
    const double interval = now_ms - last_ms_;
    last_ms_ = now_ms;
    if (!(interval > 0 && interval < (most_at_once + 0.5) * frame_ms)) return;  // a stall says nothing
    display_ms_ = display_ms_ > 0 ? display_ms_ + (interval - display_ms_) * 0.05 : interval;
    const double ratio = display_ms_ / frame_ms, whole = std::round(ratio);
    locked_ = whole >= 1 && std::abs(ratio - whole) < 1.5 * lock_range * whole;
  }

  int restart(double now_ms) {
    started_ = true;
    epoch_ms_ = now_ms;
    run_ = 1;
    return 1;
  }

  bool started_ = false;
  double epoch_ms_ = 0;   // when the schedule's first frame ran
  std::int64_t run_ = 0;  // frames run since then, that first one included
  double hold_until_ms_ = 0;
  double last_ms_ = 0;     // the display frame before
  double display_ms_ = 0;  // the display's frame time, averaged; 0 until measured
  bool locked_ = false;    // the display runs a whole number of game frames at each of its own
};

}  // namespace platform
