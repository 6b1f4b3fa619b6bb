// The game executable: --help and --version answered at once, else the SDL backend and the frame
// loop until the window is closed, in a window or, with --fullscreen, over the whole screen.
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_platform.hpp"
#include "platform/system.hpp"
#include "shell/game.hpp"
#include "tool_support.hpp"

namespace {

constexpr tool::Usage usage{
    "quendrabel",
    "Usage: quendrabel [--fullscreen | -h | --help | --version]\n"
    "A puzzle game of arrows and items. Without an option it opens the game's window.\n"
    "  --fullscreen  start in full screen (F11 or Alt+Return switches it at any time)\n"
    "  -h, --help    show this help and exit\n"
    "  --version     show the version and exit\n"};

int play(bool full_screen) {
  auto platform = platform::make_sdl_platform();
  if (full_screen) platform->set_full_screen(true);
  quendrabel::Game game(*platform, quendrabel::embedded_data());
  // Without a window the game could be neither seen nor closed, so it does not run on; the
  // platform has said why.
  if (!quendrabel::start_up(game)) return 1;
  while (quendrabel::run_frame(game)) {
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::use_parent_console();
  // The command line is settled before the platform starts, so that asking for help needs no
  // display and opens no window.
  bool full_screen = false;
  if (argc > 1) {
    const std::string arg = argv[1];
    if (argc == 2 && tool::Usage::asks_for_help(arg)) return usage.help();
    if (argc == 2 && arg == "--version") {
      std::puts("Quendrabel 1.0");
      return 0;
    }
    if (argc == 2 && arg == "--fullscreen")
      full_screen = true;
    else if (argc == 2)
      return usage.error("unknown argument " + tool::quoted(arg));
    else
      return usage.error("one option at most, not " + std::to_string(argc - 1) + " arguments");
  }
  // Running out of memory anywhere, on a sprite-decoding thread too, ends the game with one line
  // rather than an abort.
  return tool::guarded_main("quendrabel", [full_screen] { return play(full_screen); });
}
