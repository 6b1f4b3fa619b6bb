// The monkey: seeded, plausible random input for the replay session, and runs over many fields with
// the invariants checked after every frame.
//
// The input is what a restless player gives: clicks on the buttons of the screen shown (and now and
// then on those of another), on the board's pieces followed by a direction or action key, on the
// toggles, pause keys, buttons and keys held down, bursts of everything at once, and moves past the
// window's edges. It reads the record only to aim, the way a player looks at the screen; every input
// is an ordinary script command, so a run can be written out as a script for quendrabel-replay.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "replay.hpp"
#include "shell/game_state.hpp"

namespace quendrabel::monkey {

using replay::Command;

class Monkey {
 public:
  explicit Monkey(std::uint64_t seed) : rng_(seed) {}

  // The commands to apply before frame `next` runs, chosen from the record the frames before left.
  void commands_for(const GameState& s, std::int64_t next, std::vector<Command>& out);

 private:
  int in(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return in(1, 100) <= percent; }
  void at(std::int64_t frame, Command::Kind kind, int a = 0, int b = 0);
  void plan(const GameState& s, std::int64_t next);
  void click(std::int64_t f, int x, int y, int button);
  void click_button(std::int64_t f, const GameState& s, bool any_screen);
  void move_piece(std::int64_t f, const GameState& s);
  void burst(std::int64_t f);
  void let_go(std::int64_t f);

  std::mt19937_64 rng_;
  std::multimap<std::int64_t, Command> pending_;
  std::int64_t busy_until_ = 0;
  int x_ = 260, y_ = 205;
  std::array<bool, 3> buttons_{};
  std::array<bool, 256> keys_{};
};

// One command as a line of a replay script.
std::string script_line(const Command& c);

// A board with pieces of every kind, often on the edges, and a slot row that lists its items.
std::array<std::uint8_t, 474> generated_field(std::uint64_t seed);

// One run of the monkey over a number of starts: tutorial fields 1 to 11 (starts 0 to 10), fields 1
// to 100 (starts 11 to 110), then generated fields (111 on).
struct RunOptions {
  std::uint64_t seed = 1;
  std::int64_t frames_per_start = 5000;
  std::vector<int> starts;
  int rasterise_every = 0;    // rasterise one frame in so many; 0 never
  std::string script_folder;  // where a failing start's input is written as a script
};

struct RunReport {
  std::int64_t frames = 0;
  int starts = 0, sessions = 0;
  std::map<int, std::int64_t> frames_by_screen;
  std::int64_t selections = 0, items_found = 0, fields_won = 0, fields_lost = 0, times_up = 0, pauses = 0;
  std::int64_t frame_writes = 0;      // cells of the board's frame that a zapper wrote into
  std::vector<std::string> failures;  // the first broken invariant of each start that broke one
};

constexpr int tutorial_starts = 11;
constexpr int table_starts = 111;
std::string describe_start(int start);
// The session of one start: its field, and a seed of its own drawn from the run's seed.
replay::SessionOptions session_options(std::uint64_t seed, int start, int restart);

RunReport run(const RunOptions& options);

}  // namespace quendrabel::monkey
