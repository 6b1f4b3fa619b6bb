// The browser's frame pacing: game frames at 60 a second from display frames at any rate.
#include "platform/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// Display frames at `hz` for `seconds`, each up to `jitter_ms` early or late (a fixed sequence),
// and the game frames run at each.
std::vector<int> run_display(double hz, double seconds, double jitter_ms, double start_ms = 5000) {
  FramePacer pacer;
  std::vector<int> steps;
  std::uint32_t noise = 12345;
  const double period = 1000.0 / hz;
  for (int i = 0; i < static_cast<int>(seconds * hz); ++i) {
    noise = noise * 1664525u + 1013904223u;
    const double wobble = (static_cast<double>(noise >> 8) / (1 << 24) * 2 - 1) * jitter_ms;
    steps.push_back(pacer.frames_due(start_ms + i * period + wobble));
  }
  return steps;
}

// Over 20 s of display frames with a millisecond and a half of jitter: each display frame runs as
// many game frames as the rate calls for, and the game runs 60 frames a second within one frame.
// A display within a fraction of a percent of 60 Hz, or of 30, 20 or 15, is followed instead, at
// most a quarter of a percent away from 60 a second, with the same number at each of its frames.
TEST(FramePacer, SixtyFramesASecondAtEveryRefreshRate) {
  struct Case {
    double hz;
    int fewest, most;  // game frames at one display frame, the first excepted
    bool followed;
  };
  const Case cases[] = {
      {15, 4, 4, true},    {20, 3, 3, true},    {30, 2, 2, true},   {50, 1, 2, false},
      {59.5, 0, 2, false}, {59.94, 1, 1, true}, {60, 1, 1, true},   {60.05, 1, 1, true},
      {60.5, 0, 2, false}, {75, 0, 1, false},   {90, 0, 1, false},  {120, 0, 1, false},
      {144, 0, 1, false},  {165, 0, 1, false},  {240, 0, 1, false}, {360, 0, 1, false},
  };
  const double seconds = 20;
  for (const Case& c : cases) {
    const std::vector<int> steps = run_display(c.hz, seconds, 1.5);
    ASSERT_EQ(steps.front(), 1) << c.hz << " Hz: the first display frame runs the first game frame";
    const auto [lo, hi] = std::minmax_element(steps.begin() + 1, steps.end());
    EXPECT_EQ(*lo, c.fewest) << c.hz << " Hz";
    EXPECT_EQ(*hi, c.most) << c.hz << " Hz";
    // At every display frame, the game frames run since the first.
    std::int64_t run = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      run += steps[i];
      const double should = 1 + static_cast<double>(i) / c.hz * 60;
      const double slack = 1.0 + (c.followed ? should * FramePacer::lock_range : 0);
      ASSERT_NEAR(static_cast<double>(run), should, slack) << c.hz << " Hz, display frame " << i;
    }
  }
}

// Display frames at 60 Hz may come a quarter of a frame early or late (the first of them too,
// which the schedule starts from) and each still runs exactly one game frame: no frame is doubled
// or dropped for jitter.
TEST(FramePacer, JitterAtSixtyHertzNeitherDoublesNorDropsAFrame) {
  for (const double jitter : {0.0, 2.0, 4.0}) {
    const std::vector<int> steps = run_display(60, 10, jitter);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 1), static_cast<std::ptrdiff_t>(steps.size()))
        << "jitter " << jitter << " ms";
  }
}

// After a stall (a hidden tab, a slow frame of the browser's own) the game goes on with one frame
// and keeps its pace from there, instead of running the missed ones in a burst; a short hiccup is
// made up at once.
TEST(FramePacer, ALongStallRestartsTheScheduleAndAShortOneIsMadeUp) {
  FramePacer pacer;
  double t = 1000;
  for (int i = 0; i < 10; ++i, t += FramePacer::frame_ms) ASSERT_EQ(pacer.frames_due(t), 1);
  t += 3 * FramePacer::frame_ms;  // three display frames lost
  EXPECT_EQ(pacer.frames_due(t), 4);
  t += 10000;  // ten seconds hidden
  EXPECT_EQ(pacer.frames_due(t), 1);
  for (int i = 0; i < 10; ++i) {
    t += FramePacer::frame_ms;
    EXPECT_EQ(pacer.frames_due(t), 1) << i;
  }
}

// The game's 199 ms pause: nothing runs before it ends, one frame at the first display frame
// after it, and the pace goes on from that frame.
TEST(FramePacer, APauseHoldsEveryFrameBackUntilItEnds) {
  FramePacer pacer;
  double t = 1000;
  ASSERT_EQ(pacer.frames_due(t), 1);
  pacer.hold_until(t + 199);
  int during = 0;
  for (t += FramePacer::frame_ms; t < 1199; t += FramePacer::frame_ms) during += pacer.frames_due(t);
  EXPECT_EQ(during, 0);
  EXPECT_EQ(pacer.frames_due(t), 1);
  EXPECT_EQ(pacer.frames_due(t + FramePacer::frame_ms), 1);
  EXPECT_EQ(pacer.frames_due(t + FramePacer::frame_ms * 1.4), 0);
}

}  // namespace
}  // namespace platform
