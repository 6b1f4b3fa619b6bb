// The solver: the fastest win of a field, in frames of play, searched over the move model.
//
// A best-first search on frames played plus a lower bound on the frames still needed, with every
// state hashed so that each is kept once at its cheapest. A quick weighted pass finds a first win;
// the exact pass then proves it fastest or finds a faster one, pruning whatever cannot beat the
// best win known. Each round expands a batch of the cheapest states on every thread.
#pragma once

#include <cstdint>
#include <vector>

#include "board/field_file.hpp"
#include "rules/move_model.hpp"

namespace quendrabel::solver {

// Ceilings far beyond any real search, which keep its deadline and its byte limit well inside
// 64-bit arithmetic: a larger figure is taken as the ceiling.
inline constexpr double max_seconds = 1e7;    // about 16 weeks
inline constexpr double max_memory_gb = 1e6;  // a petabyte

struct Options {
  double seconds = 60;       // the whole search stops after this long (at most max_seconds)
  int threads = 0;           // 0: every core this process may use
  double memory_gb = 4;      // the search stops when the process holds this much (at most max_memory_gb)
  // With more than 0, each pass stops once it has kept this many states: a budget that is the same
  // however busy the machine is (with one thread, the same answer every time).
  std::uint64_t max_states = 0;
  // Frames added to every move in the objective: a player's own time between moves. 0 counts only
  // the frames the game takes; a crowded field whose swaps cost a frame each may want the pace.
  int move_cost = 0;
  // A line known to win (a field's recorded solution): the search starts from it and improves it.
  std::vector<FieldMove> known_win;
};

enum class Status { solved, unwinnable, stopped };

struct Result {
  Status status = Status::stopped;
  bool proven_fastest = false;  // with solved: no win takes fewer frames
  std::vector<FieldMove> moves;
  int frames = 0;  // the frames the moves take in the model
  // Statistics.
  std::uint64_t expanded = 0;  // states whose moves were tried
  std::uint64_t stored = 0;    // distinct states kept
  double seconds = 0;
  double first_win_seconds = -1;  // when the first win was found
  std::uint64_t expanded_to_first_win = 0;  // states explored until then, in every beam tried
  int threads = 0;
  int most_found = 0;            // the most items any state searched had found
  std::uint16_t ever_found = 0;  // bit k: some state searched had the item of slot k + 1
};

// The lower bound on the frames still needed from a position: every item still to find costs a
// slide that takes it, at least 24 frames each but the last, which needs 17.
int frames_still_needed(const model::Position& p);

// True when some item still to find can never be taken: only an arrow takes an item, a one-way or
// two-way arrow never leaves its row or column nor turns round, nothing makes new arrows, and a
// wall with no nuke or lightning left (a zapper with no nuke) stands between for good.
bool hopeless(const model::Position& p);

// The items still to find that some arrow could take by its own slides on the board as it stands:
// a measure of how open the field is, which the beam ranks by.
int items_within_reach(const model::Position& p);

// The frames a line of moves takes to win from `start`, or −1 when it does not win (or a move in
// it does nothing).
int frames_of(const model::Position& start, const std::vector<FieldMove>& moves);
// frames_of plus `move_cost` for each move of the line; −1 when it does not win.
int line_cost(const model::Position& start, const std::vector<FieldMove>& moves, int move_cost);
// The same win with every move left out that it can do without: a beam's line may wander.
std::vector<FieldMove> shorten(const model::Position& start, std::vector<FieldMove> moves, int move_cost = 0);

Result solve(const model::Position& start, const Options& options);

// Whether a position can still be won, by a search for any win that keeps at most `max_states`
// states (one thread): dead is proven, since the search was exhaustive; unknown when it ran out of
// states or seconds first.
enum class Verdict { won, dead, unknown };
Verdict winnable(const model::Position& start, std::uint64_t max_states, double seconds = 600);

}  // namespace quendrabel::solver
