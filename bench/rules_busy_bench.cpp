// Headless frames per second of play in a busy moment: three zapper clouds and a radiation running
// at once over field 66, drawing recorded but not rasterised.
#include <benchmark/benchmark.h>

#include "replay.hpp"

namespace {

using quendrabel::GameState;

// Play closes its gate while one zapper runs, so a player never has three at once; the clouds are
// switched on directly, at their cells' places, and again whenever one has ended, so that every
// measured frame runs all four clocks, their scheduled writes and their drawing.
void keep_busy(GameState& s) {
  auto arm = [](std::int8_t& on, std::int8_t& step) {
    if (on == 0) {
      on = 1;
      step = 0;
    }
  };
  s.selected_col = 10;
  s.selected_row = 6;
  arm(s.ring_fx_on, s.ring_fx_step);
  s.ring_fx_x = 10 * 51 - 148, s.ring_fx_y = 6 * 51 - 145;
  for (std::size_t z : {0u, 3u}) {
    arm(s.zapper_fx_on[z], s.zapper_fx_step[z]);
    s.zapper_fx_x[z] = 10 * 51 - 148, s.zapper_fx_y[z] = 6 * 51 - 145;
  }
  arm(s.nuke_fx_on, s.nuke_fx_step);
  s.nuke_fx_x = 10 * 51 - 144, s.nuke_fx_y = 6 * 51 - 149;
  s.speed = 100.0f;  // keep play going: no time-up
}

void BM_BusyPlayFrames(benchmark::State& state) {
  quendrabel::replay::SessionOptions options;
  options.seed = 1;
  options.field = 66;
  quendrabel::replay::Session session(options);
  GameState& s = session.state();
  s.intro_done = 1;
  s.screen_mode = 1;
  session.platform().set_mouse(400, 300);
  for (auto _ : state) {
    keep_busy(s);
    session.step();
    benchmark::DoNotOptimize(s.board);
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyPlayFrames);

}  // namespace

BENCHMARK_MAIN();
