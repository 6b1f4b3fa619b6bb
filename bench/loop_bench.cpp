// Headless frames per second of the frame loop, drawing recorded but not rasterised.
#include <benchmark/benchmark.h>

#include "replay.hpp"

namespace {

// Frames after the intro, on the main menu of field 1, the pointer resting over the board.
void BM_HeadlessFrames(benchmark::State& state) {
  quendrabel::replay::Session session({.seed = 1, .field = 1});
  session.run_to(850);
  session.platform().set_mouse(400, 300);
  for (auto _ : state) {
    session.step();
    benchmark::DoNotOptimize(session.state().screen_mode);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrames);

// The intro's frames, which draw four sprites and present.
void BM_IntroFrames(benchmark::State& state) {
  for (auto _ : state) {
    quendrabel::replay::Session session({.seed = 1});
    session.run_to(850);
    benchmark::DoNotOptimize(session.state().intro_done);
  }
  state.SetItemsProcessed(state.iterations() * 850);
}
BENCHMARK(BM_IntroFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
