// The game executable: no arguments, the SDL backend, the frame loop until the window is closed.
#include "platform/sdl/sdl_platform.hpp"
#include "shell/game.hpp"

int main() {
  auto platform = platform::make_sdl_platform();
  quendrabel::Game game(*platform, quendrabel::embedded_data());
  // Without a window the game could be neither seen nor closed, so it does not run on; the
  // platform has said why.
  if (!quendrabel::start_up(game)) return 1;
  while (quendrabel::run_frame(game)) {
  }
  return 0;
}
