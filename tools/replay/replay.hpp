// Driving the real frame loop on the headless backend: input scripts, sessions, and JSON dumps.
// The replay tool is a thin front end over this; the scenario tests and benchmarks use it directly.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/field_file.hpp"
#include "platform/headless/headless_platform.hpp"
#include "shell/game.hpp"

namespace quendrabel::replay {

struct Command {
  enum class Kind { mouse, press, release, keydown, keyup, close, wheel, away, hide, show };
  std::int64_t frame = 0;
  Kind kind = Kind::mouse;
  int a = 0, b = 0;  // mouse x and y, a button, a scan code, or wheel notches
};

// Applies one command to a platform driven by a script (the headless one, or the window's).
template <typename Driven>
void apply_command(Driven& p, const Command& c) {
  switch (c.kind) {
    case Command::Kind::mouse: p.set_mouse(c.a, c.b); break;
    case Command::Kind::press: p.set_button(c.a, true); break;
    case Command::Kind::release: p.set_button(c.a, false); break;
    case Command::Kind::keydown: p.set_key(c.a, true); break;
    case Command::Kind::keyup: p.set_key(c.a, false); break;
    case Command::Kind::close: p.request_close(); break;
    case Command::Kind::wheel:
      p.turn_wheel(c.a);
      break;
    case Command::Kind::away:
      p.go_away();
      break;
    case Command::Kind::hide:
      p.set_shown(false);
      break;
    case Command::Kind::show:
      p.set_shown(true);
      break;
  }
}

struct ScriptError {
  int line = 0;
  std::string message;
};

// The key a player presses for a recorded move: the arrow keys, and Space for `use`.
int scan_code_of(MoveKey key);

// The key names a script may use, as scan codes; nullopt for any other name.
std::optional<int> key_scan_code(std::string_view name);
// Parses a script: one command a line, '#' starts a comment. Commands must not go back in time.
bool parse_script(std::string_view text, std::vector<Command>& commands, ScriptError& error);

struct SessionOptions {
  std::uint64_t seed = 1;
  std::optional<int> field;     // sets field_number before the first reset
  std::optional<int> tutorial;  // sets tutorial_mode and tutorial_field before the first reset
  // Every reset loads this record instead of the table's.
  std::optional<std::array<std::uint8_t, field_record_size>> field_record;
  bool rasterise = false;
};

class Session {
 public:
  explicit Session(SessionOptions options = {}, GameData data = embedded_data());
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void add_commands(const std::vector<Command>& commands);
  // Runs one frame with its commands applied first; false once the loop has ended.
  bool step();
  // Runs frames until `frame` has run or the loop ends; false if it ended first.
  bool run_to(std::int64_t frame);

  std::int64_t frame() const { return platform_.frame(); }
  bool ended() const { return ended_; }
  Game& game() { return game_; }
  GameState& state() { return game_.s; }
  platform::HeadlessPlatform& platform() { return platform_; }

 private:
  platform::HeadlessPlatform platform_;
  std::vector<std::uint8_t> table_override_;
  Game game_;
  std::vector<Command> commands_;
  std::size_t next_command_ = 0;
  bool ended_ = false;
};

// One JSON line of every GameState field under its own name, with "frame" first.
std::string dump_state(const GameState& s, std::int64_t frame);
std::string dump_draws(const std::vector<platform::DrawRecord>& draws, std::int64_t frame);
std::string dump_sound(const platform::SoundRecord& sound);

}  // namespace quendrabel::replay
