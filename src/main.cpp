// The game executable: --help and --version answered at once, else the SDL backend and the frame
// loop until the window is closed.
#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_platform.hpp"
#include "shell/game.hpp"

namespace {

constexpr const char* usage =
    "Usage: quendrabel [--help | --version]\n"
    "A puzzle game of arrows and items. Without an option it opens the game's window.\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  // The command line is settled before the platform starts, so that asking for help needs no
  // display and opens no window.
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      std::fputs(usage, stdout);
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::puts("Quendrabel 1.0");
      return 0;
    }
    if (argc == 2)
      std::fprintf(stderr, "quendrabel: unknown argument '%s'\n", argv[1]);
    else
      std::fprintf(stderr, "quendrabel: one option at most, not %d arguments\n", argc - 1);
    std::fputs(usage, stderr);
    return 2;
  }

  auto platform = platform::make_sdl_platform();
  quendrabel::Game game(*platform, quendrabel::embedded_data());
  // Without a window the game could be neither seen nor closed, so it does not run on; the
  // platform has said why.
  if (!quendrabel::start_up(game)) return 1;
  while (quendrabel::run_frame(game)) {
  }
  return 0;
}
