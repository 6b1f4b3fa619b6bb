// The effects' loudness as a player hears them: each at the volume and playback rate the game
// gives it, its loudest 50 ms against the median of all seventeen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "shell/bundle.hpp"
#include "shell/game.hpp"
#include "shell/stages.hpp"

namespace quendrabel {
namespace {

using platform::DecodedSound;

// RMS in dB below full scale of the loudest window of `window_frames`, over all channels, times
// `gain`. A sound shorter than the window is heard with silence after it, so that is what the
// window holds.
double loudest_window_db(const DecodedSound& d, std::size_t window_frames, double gain) {
  const std::size_t n = d.frames(), ch = static_cast<std::size_t>(d.channels);
  std::vector<double> energy(n + 1, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    double e = 0;
    for (std::size_t c = 0; c < ch; ++c)
      e += static_cast<double>(d.samples[i * ch + c]) * d.samples[i * ch + c];
    energy[i + 1] = energy[i] + e / static_cast<double>(ch);
  }
  double most = 0;
  if (n <= window_frames) {
    most = energy[n];
  } else {
    for (std::size_t i = 0; i + window_frames <= n; ++i)
      most = std::max(most, energy[i + window_frames] - energy[i]);
  }
  const double mean = most / static_cast<double>(window_frames) * gain * gain;
  return mean > 0 ? 10 * std::log10(mean) : -200.0;
}

DecodedSound tone(int rate, int channels, double seconds, double amplitude) {
  DecodedSound d;
  d.rate = rate;
  d.channels = channels;
  const auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      d.samples.push_back(static_cast<float>(amplitude * std::sin(2 * 3.14159265358979 * 1000.0 * i / rate)));
  return d;
}

// The meter itself, on sounds whose answer is known: a sine's RMS is its amplitude over root 2
// (-3 dB at full scale), a burst of half the window counts half its energy, and the volume scales
// the level.
TEST(AudioLoudness, TheMeterReadsKnownSignals) {
  const struct {
    int rate, channels;
    double seconds, amplitude, gain, expected_db;
  } cases[] = {
      {44100, 1, 1.0, 1.0, 1.0, -3.01},
      {48000, 2, 0.5, 0.5, 1.0, -9.03},
      {44100, 1, 0.025, 1.0, 1.0, -6.02},
      {44100, 2, 1.0, 1.0, 0.1, -23.01},
  };
  for (const auto& k : cases) {
    const DecodedSound d = tone(k.rate, k.channels, k.seconds, k.amplitude);
    const auto window = static_cast<std::size_t>(std::llround(0.05 * k.rate));
    EXPECT_NEAR(loudest_window_db(d, window, k.gain), k.expected_db, 0.05)
        << k.rate << " Hz, " << k.channels << " channels, " << k.seconds << " s";
  }
}

struct Level {
  int id;
  int volume;
  int rate;
  double db;
};

// What load_sounds sets for each effect, read back from the headless backend's record, and the
// loudest 50 ms of the embedded sound at that volume and playback rate.
std::vector<Level> effect_levels() {
  platform::HeadlessPlatform p;
  Game g{p, embedded_data()};
  load_sounds(g);
  std::map<int, int> volume, rate;
  for (const platform::SoundRecord& r : p.sounds()) {
    if (r.op == "volume") volume[r.id] = static_cast<int>(r.value);
    if (r.op == "rate") rate[r.id] = static_cast<int>(r.value);
  }
  std::vector<Level> out;
  for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18}) {
    const std::optional<DecodedSound> d =
        platform::decode_sound(find_in_bundle(embedded_data().sound_bundle, static_cast<std::uint32_t>(id)));
    if (!d || !volume.count(id)) {
      ADD_FAILURE() << "sound " << id << " is not loaded with a volume";
      continue;
    }
    // At another rate the same stored frames pass faster or slower: 50 ms heard is 0.05 s of it.
    const int plays_at = rate.count(id) ? rate[id] : d->rate;
    const auto window = static_cast<std::size_t>(std::llround(0.05 * plays_at));
    out.push_back({id, volume[id], plays_at, loudest_window_db(*d, window, volume[id] / 100.0)});
  }
  return out;
}

TEST(AudioLoudness, EveryEffectAsPlayedSitsWithinFourDecibelsOfTheMedian) {
  const std::vector<Level> levels = effect_levels();
  ASSERT_EQ(levels.size(), 17u);
  std::vector<double> sorted;
  for (const Level& l : levels) sorted.push_back(l.db);
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  std::string table = "sound  volume  rate    loudest 50 ms  from median\n";
  for (const Level& l : levels) {
    char line[96];
    std::snprintf(line, sizeof line, "%5d  %6d  %5d  %9.1f dB  %+8.1f dB\n", l.id, l.volume, l.rate, l.db,
                  l.db - median);
    table += line;
  }
  // The whole table, always: the figures matter when one effect is retuned, not only on failure.
  std::printf("%s", table.c_str());
  for (const Level& l : levels) {
    // The toggle click and the choice step are ticks by nature: a few milliseconds of sound in
    // the 50 ms, so they may sit lower.
    const double floor = l.id == 18 || l.id == 2 ? -8.0 : -4.0;
    EXPECT_GE(l.db - median, floor) << "sound " << l.id << " is too quiet";
    EXPECT_LE(l.db - median, 4.0) << "sound " << l.id << " is too loud";
  }
}

}  // namespace
}  // namespace quendrabel
