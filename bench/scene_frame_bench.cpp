// The cost of the scene: the busiest steady frame on the software renderer, headless frames with
// drawing only recorded, and the scene's stages one by one, with the two full-screen layers; and
// the busiest frame as a window of another size shows it, scaled at its present.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/sdl_present.hpp"
#include "replay.hpp"
#include "shell/sprites.hpp"
#include "shell/stages.hpp"

namespace {

using quendrabel::GameState;
using quendrabel::replay::Session;
using quendrabel::replay::SessionOptions;

// Field 66 in play: its walls fading, all 150 stars, the dial compounding its spin.
SessionOptions busiest_options(bool rasterise) {
  SessionOptions o;
  o.seed = 1;
  o.field = 66;
  o.rasterise = rasterise;
  return o;
}

void keep_busy(GameState& s) {
  s.intro_done = 1;
  s.screen_mode = 1;
  // Play thins the stars after every present; put all of them back for the next frame.
  s.star_count_1 = 10;
  s.star_count_2 = 20;
  s.star_count_3 = 120;
  // Half the games show the backdrop turned by 180 degrees.
  s.background_angle = 180;
  // Between 0 and 1.7 the dial adds its angle to itself every frame.
  s.speed = 1.0f;
  s.speed_drain = 0.0f;
  // Hold the walls inside the fade-out.
  const auto out = s.wall_fade_out_start;
  if (s.wall_fade_clock < out - 1 || s.wall_fade_clock >= out + 183) s.wall_fade_clock = out - 1;
}

void warm_up(Session& session) {
  for (int i = 0; i < 5; ++i) {
    keep_busy(session.state());
    session.step();
  }
}

void BM_BusiestFrameSoftware(benchmark::State& state) {
  Session session(busiest_options(true));
  session.platform().set_rasterising(true);
  warm_up(session);
  for (auto _ : state) {
    keep_busy(session.state());
    session.step();
  }
  state.counters["walls_alpha"] = session.state().wall_alpha;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BusiestFrameSoftware)->Unit(benchmark::kMillisecond);

// The game's own 1024x749 frame and a window of width x height as the software path's present sees
// them: SDL surfaces over pixels held here, and where the frame lies in the window.
struct PresentTarget {
  PresentTarget(int w, int h)
      : frame(1024 * 749),
        window(static_cast<std::size_t>(w) * h),
        own(SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), 1024, 749, 32, 1024 * 4,
                                               SDL_PIXELFORMAT_RGB888)),
        shown(SDL_CreateRGBSurfaceWithFormatFrom(window.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888)),
        view(platform::fit::view_in(w, h, 1024, 749)) {}
  ~PresentTarget() {
    SDL_FreeSurface(own);
    SDL_FreeSurface(shown);
  }
  PresentTarget(const PresentTarget&) = delete;
  PresentTarget& operator=(const PresentTarget&) = delete;

  std::vector<std::uint32_t> frame, window;
  SDL_Surface* own;
  SDL_Surface* shown;
  platform::fit::Rect view;
};

// The busiest frame, then presented as the SDL backend's software path presents it into a window
// of width x height: drawn straight into the window's pixels when it shows the surface one for one
// (the present costs nothing more), else drawn into a frame of its own and scaled into the window.
// 1024x749: the designed window; 820x600: fitted to a 1024x600 screen; 1920x1080: full screen.
void BM_BusiestFrameSoftwareIn(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Session session(busiest_options(true));
  session.platform().set_rasterising(true);
  warm_up(session);
  PresentTarget target(w, h);
  const platform::fit::Rect& view = target.view;
  // What the frame holds does not change what scaling it costs; the game's own scene is put in.
  keep_busy(session.state());
  session.step();
  const platform::Image& img = session.platform().presented();
  for (std::size_t i = 0; i < target.frame.size(); ++i)
    target.frame[i] = 0xFF000000u | img.rgba[i * 4] << 16 | img.rgba[i * 4 + 1] << 8 | img.rgba[i * 4 + 2];
  const bool scaled = view.w != 1024 || view.h != 749;
  platform::ScaledPresent present;
  for (auto _ : state) {
    keep_busy(session.state());
    session.step();
    if (scaled) present.present(target.own, target.shown, view);
    benchmark::DoNotOptimize(target.window.data());
  }
  state.counters["view_w"] = view.w;
  state.counters["view_h"] = view.h;
}
BENCHMARK(BM_BusiestFrameSoftwareIn)
    ->ArgNames({"w", "h"})
    ->Args({1024, 749})
    ->Args({820, 600})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

// The present's scaling alone, for the same windows.
void BM_PresentScaled(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  PresentTarget target(w, h);
  std::fill(target.frame.begin(), target.frame.end(), 0xFF336699u);
  platform::ScaledPresent present;
  for (auto _ : state) {
    present.present(target.own, target.shown, target.view);
    benchmark::DoNotOptimize(target.window.data());
  }
}
BENCHMARK(BM_PresentScaled)
    ->ArgNames({"w", "h"})
    ->Args({820, 600})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

void BM_BusiestFrameRecorded(benchmark::State& state) {
  Session session(busiest_options(false));
  warm_up(session);
  for (auto _ : state) {
    keep_busy(session.state());
    session.step();
    benchmark::DoNotOptimize(session.platform().draws().size());
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws_per_frame"] = static_cast<double>(session.platform().draws().size());
}
BENCHMARK(BM_BusiestFrameRecorded)->Unit(benchmark::kMicrosecond);

// One stage at a time on the software renderer, in the busiest frame's state.
enum class Part {
  clear_and_present,
  backdrop,
  flash,
  stars,
  hud_without_stars,
  slot_rows,
  board,
  board_without_spins
};

void BM_SceneStage(benchmark::State& state) {
  const auto part = static_cast<Part>(state.range(0));
  Session session(busiest_options(true));
  session.platform().set_rasterising(true);
  warm_up(session);
  quendrabel::Game& g = session.game();
  auto& p = session.platform();
  int frame = 0;
  for (auto _ : state) {
    keep_busy(g.s);
    switch (part) {
      case Part::clear_and_present:
        p.clear_screen(platform::rgb(0, 0, 0));
        p.flip_buffers();
        break;
      case Part::backdrop:  // as the frame draws it: first over the cleared frame
        p.clear_screen(platform::rgb(0, 0, 0));
        quendrabel::draw_backdrop(g);
        break;
      case Part::flash:  // the storm flash's 32 frames in turn, as the effects will draw them
        p.display_sprite(quendrabel::sprite::strike_first + frame % 32, 0, 0, 200);
        break;
      case Part::stars:
        quendrabel::draw_stars(g);
        break;
      case Part::hud_without_stars: {
        // The HUD draws the stars first; with none counted, the rest remains.
        g.s.star_count_1 = g.s.star_count_2 = g.s.star_count_3 = 0;
        quendrabel::draw_hud(g);
        break;
      }
      case Part::slot_rows:
        quendrabel::draw_slot_targets(g);
        quendrabel::draw_slot_progress(g);
        break;
      case Part::board:
        quendrabel::draw_board(g);
        break;
      case Part::board_without_spins: {
        // The same board with its rocking and swinging pieces taken off: what the meshes cost.
        const quendrabel::Board kept = g.s.board;
        for (auto& column : g.s.board)
          for (auto& c : column)
            if ((c >= 11 && c <= 14) || (c >= 16 && c <= 20)) c = 0;
        quendrabel::draw_board(g);
        g.s.board = kept;
        break;
      }
    }
    ++frame;
    p.begin_frame();  // keeps the draw record from growing
  }
}
BENCHMARK(BM_SceneStage)->ArgName("part")->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
