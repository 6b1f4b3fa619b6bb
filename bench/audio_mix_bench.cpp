// The mixer's cost: one looped track and 8 effects sounding at once, as a share of one core.
//
// SDL's disk driver with no delay runs the mixer flat out on its own thread, writing to
// /dev/null; the wall time it needs for each second of output is then the share of a core that
// mixing takes in the game. The effects are looped here so that all nine voices stay busy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/sdl/sdl_audio.hpp"
#include "shell/bundle.hpp"
#include "shell/game.hpp"

namespace {

quendrabel::Bytes entry(std::uint32_t id) {
  return quendrabel::find_in_bundle(quendrabel::embedded_data().sound_bundle, id);
}

void BM_MixTrackAndEightEffects(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  platform::SdlAudio audio;
  if (!audio.has_device()) {
    state.SkipWithError("no disk audio driver");
    return;
  }
  const int effects[] = {1, 4, 5, 6, 7, 8, 9, 16};  // the longer ones, with the rate-converted two
  audio.load(20, entry(20));
  audio.volume(20, 49);
  audio.play(20, true);
  for (int id : effects) {
    audio.load(id, entry(static_cast<std::uint32_t>(id)));
    audio.volume(id, 50);
    audio.play(id, true);
  }
  constexpr std::uint64_t second = 44100;
  double wall = 0, audio_seconds = 0;
  for (auto _ : state) {
    const std::uint64_t from = audio.frames_mixed();
    const auto t0 = std::chrono::steady_clock::now();
    while (audio.frames_mixed() < from + second) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const auto t1 = std::chrono::steady_clock::now();
    const std::uint64_t made = audio.frames_mixed() - from;
    const double elapsed = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(elapsed * static_cast<double>(second) / static_cast<double>(made));
    wall += elapsed;
    audio_seconds += static_cast<double>(made) / static_cast<double>(second);
  }
  state.counters["core_percent"] = 100.0 * wall / audio_seconds;
}
BENCHMARK(BM_MixTrackAndEightEffects)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
