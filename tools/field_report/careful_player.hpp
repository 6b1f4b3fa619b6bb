// The careful player: a player who never plans ahead, and whose wins show a field with no idea in it.
//
// Each turn it looks at every acting move. It never plays one that destroys an item, nor one after
// which some item still to find can no longer be taken by any arrow (the solver's `hopeless`), since
// both show on the board at once. Of the rest it takes an item when some move takes one, choosing
// among those at random, and otherwise plays any of them at random. A field it wins often is one
// whose order of moves hardly matters.
#pragma once

#include <cstdint>

#include "rules/move_model.hpp"

namespace quendrabel::report {

struct CarefulOptions {
  int games = 500;
  int max_moves = 200;     // a game that has not won by then counts as lost
  std::uint64_t seed = 1;  // game g plays from seed + g, so that every run gives the same figure
};

struct CarefulResult {
  int games = 0, wins = 0;
  int stuck = 0;  // games that ended with no safe move left
  double win_rate() const { return games > 0 ? static_cast<double>(wins) / games : 0.0; }
};

// One game from `start`; true when it wins. `stuck` tells whether it ended for want of a safe move.
bool careful_game(const model::Position& start, std::uint64_t seed, int max_moves, bool& stuck);

CarefulResult careful_player(const model::Position& start, const CarefulOptions& options);

}  // namespace quendrabel::report
