// The careful player's games, each from its own seed.
#include "careful_player.hpp"

#include <cstdint>
#include <vector>

#include "solver.hpp"

namespace quendrabel::report {

namespace {

// splitmix64: the same numbers on every platform and library, so that a seed travels.
struct Random {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in 0 to n − 1: draws past the last whole multiple of n are thrown back.
  std::size_t below(std::size_t n) {
    const std::uint64_t bound = n;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    for (;;)
      if (const std::uint64_t x = next(); x < limit) return static_cast<std::size_t>(x % bound);
  }
};

}  // namespace

bool careful_game(const model::Position& start, std::uint64_t seed, int max_moves, bool& stuck) {
  Random random{seed};
  model::Position p = start;
  std::vector<FieldMove> moves;
  std::vector<model::Position> taking, other;
  stuck = false;
  for (int turn = 0; turn < max_moves; ++turn) {
    model::acting_moves(p, moves);
    taking.clear();
    other.clear();
    for (const FieldMove& m : moves) {
      model::Position next = p;
      const model::MoveResult r = model::apply_move(next, m);
      if (!r.acted || r.outcome == model::Outcome::lost) continue;
      if (r.outcome == model::Outcome::won) return true;  // the last item: it takes it at once
      if (solver::hopeless(next)) continue;
      (r.item != 0 ? taking : other).push_back(next);
    }
    std::vector<model::Position>& pick = taking.empty() ? other : taking;
    if (pick.empty()) {
      stuck = true;
      return false;
    }
    p = pick[random.below(pick.size())];
  }
  return false;
}

CarefulResult careful_player(const model::Position& start, const CarefulOptions& options) {
  CarefulResult result;
  for (int g = 0; g < options.games; ++g) {
    bool stuck = false;
    result.wins +=
        careful_game(start, options.seed + static_cast<std::uint64_t>(g), options.max_moves, stuck);
    result.stuck += stuck;
    ++result.games;
  }
  return result;
}

}  // namespace quendrabel::report
