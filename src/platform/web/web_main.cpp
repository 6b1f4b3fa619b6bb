// The game in a web page: the same start-up as the executable's, then the frame loop driven by
// the browser's animation frames, each running the game frames due by then. The page around it
// (packaging/web) reads the state of a run through the functions exported at the end.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <memory>

#include "platform/sdl/sdl_platform.hpp"
#include "platform/web/page.hpp"
#include "shell/game.hpp"

namespace {

// One run of the game, from start-up until QUIT GAME.
struct Run {
  std::unique_ptr<platform::Platform> platform = platform::make_sdl_platform();
  quendrabel::Game game{*platform, quendrabel::embedded_data()};
  std::int64_t frames = 0;  // game frames run
};

std::unique_ptr<Run> run;

// The page is told, and shows its own screen in place of the game's: a run that has ended leaves
// no frozen frame behind.
void end_run(bool started) {
  run.reset();  // the sound stops, and the canvas is let go
  if (started)
    EM_ASM({
      if (Module.onRunEnded) Module.onRunEnded();
    });
  else
    EM_ASM({
      if (Module.onStartFailed) Module.onStartFailed();
    });
}

EM_BOOL animation_frame(double now_ms, void*) {
  if (!run) return EM_FALSE;
  const int due = platform::web::frames_due(now_ms);
  for (int i = 0; i < due; ++i) {
    if (!quendrabel::run_frame(run->game)) {
      end_run(true);
      return EM_FALSE;
    }
    ++run->frames;
    // A pause the frame asked for holds back the frames that were due after it.
    if (platform::web::held()) break;
  }
  return EM_TRUE;
}

void start_run() {
  run = std::make_unique<Run>();
  if (!quendrabel::start_up(run->game)) {
    end_run(false);  // the platform has said why on the console
    return;
  }
  emscripten_request_animation_frame_loop(animation_frame, nullptr);
}

}  // namespace

extern "C" {

// The screen the game shows (its screen_mode), or -1 when no run is under way: the page's test
// hook reads it.
EMSCRIPTEN_KEEPALIVE int quendrabel_screen_mode() {
  return run ? run->game.s.screen_mode : -1;
}

// Whether the intro is over (the main menu shows from then on).
EMSCRIPTEN_KEEPALIVE int quendrabel_intro_done() {
  return run ? run->game.s.intro_done : 0;
}

// Game frames run since the run began.
EMSCRIPTEN_KEEPALIVE double quendrabel_frames() {
  return run ? static_cast<double>(run->frames) : 0;
}

// The module's memory, all of it: the embedded data, the heap and the stack.
EMSCRIPTEN_KEEPALIVE double quendrabel_memory_bytes() {
  return static_cast<double>(__builtin_wasm_memory_size(0)) * 65536;
}

// A new run after one has ended, from start-up as if the page had been opened again.
EMSCRIPTEN_KEEPALIVE void quendrabel_play_again() {
  if (!run) start_run();
}

}  // extern "C"

int main() {
  platform::web::quiet_while_hidden();
  start_run();
  // The runtime stays: the animation frames go on calling into it after main has returned.
  return 0;
}
