// The move model: its costs on a fixed board, and its agreement with the frame loop on random ones.
#include <gtest/gtest.h>

#include "model_differential.hpp"

namespace quendrabel::testing {
namespace {

// One board, one move each: what the move costs and what it leaves.
TEST(MoveModel, CostsAndOutcomesOfSingleMoves) {
  // Row 2: an arrow right with an item three cells on and a wall after the next cell (the worked
  // example of a slide), row 4 a left arrow in open floor, row 6 the tools.
  Record rec{};
  for (int c = 1; c <= 20; ++c)
    for (int r = 1; r <= 11; ++r) put_cell(rec, c, r, cell::empty);
  put_cell(rec, 5, 2, cell::arrow_right);
  put_cell(rec, 8, 2, 120);
  put_cell(rec, 10, 2, cell::wall);
  put_cell(rec, 9, 4, cell::arrow_left);
  put_cell(rec, 6, 4, 121);
  put_cell(rec, 2, 6, cell::bomb);
  put_cell(rec, 6, 6, cell::ring_zapper);
  put_cell(rec, 10, 6, cell::lightning);
  put_cell(rec, 10, 7, cell::wall);
  put_cell(rec, 14, 6, cell::ball_green);
  put_cell(rec, 14, 9, cell::ball_pad_green);
  put_cell(rec, 18, 6, cell::nuke);
  put_cell(rec, 18, 5, 122);
  const u16 slots[] = {120, 121, 122};
  for (std::size_t k = 0; k < 3; ++k) rec[440 + 2 * k] = static_cast<std::uint8_t>(slots[k]);

  struct Case {
    const char* what;
    FieldMove move;
    bool acted;
    model::Outcome outcome;
    int frames;
    int col, row;  // a cell to check afterwards
    u16 code;
  };
  using O = model::Outcome;
  const Case cases[] = {
      // 68 frames of moving, arrival on 69; the item taken on frame 43 keeps no one waiting.
      {"arrow right into a wall", {5, 2, MoveKey::right}, true, O::playing, 69, 9, 2, cell::wall},
      {"arrow right ignores left", {5, 2, MoveKey::left}, false, O::playing, 0, 5, 2, cell::arrow_right},
      // Left counts down to 3 pixels past the cell: two frames fewer; it slides to the edge.
      {"arrow left to the edge", {9, 4, MoveKey::left}, true, O::playing, 17 * 8 - 1 + 1, 1, 4, cell::wall},
      {"bomb", {2, 6, MoveKey::use}, true, O::playing, 1, 2, 6, cell::empty},
      {"ring zapper", {6, 6, MoveKey::up}, true, O::playing, 51, 5, 5, cell::ring_zapper},
      {"lightning clears the wall below", {10, 6, MoveKey::use}, true, O::playing, 92, 10, 7, cell::empty},
      {"ball swaps with its pad", {14, 6, MoveKey::use}, true, O::playing, 1, 14, 9, cell::ball_green},
      {"nuke beside an item", {18, 6, MoveKey::use}, true, O::lost, 1, 18, 5, cell::empty},
      {"no piece", {1, 1, MoveKey::use}, false, O::playing, 0, 1, 1, cell::empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model::Position p = model::position_of(rec);
    const model::MoveResult r = model::apply_move(p, c.move);
    EXPECT_EQ(r.acted, c.acted);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.frames, c.frames);
    EXPECT_EQ(p.board[static_cast<std::size_t>(c.col)][static_cast<std::size_t>(c.row)], c.code);
  }
}

// The arrow that takes an item close to its start still lands before the collect burst lets go;
// the winning move costs only up to the frame of the win.
TEST(MoveModel, CollectWaitAndTheWinningMove) {
  Record rec{};
  put_cell(rec, 1, 1, cell::arrow_right);
  put_cell(rec, 2, 1, 130);
  put_cell(rec, 3, 1, cell::wall);
  put_cell(rec, 1, 3, cell::arrow_right);
  put_cell(rec, 2, 3, 131);
  put_cell(rec, 3, 3, cell::wall);
  rec[440] = 130;
  rec[442] = 131;
  model::Position p = model::position_of(rec);
  // Taken on frame 9, arrived on frame 18: the next selection waits for frame 9 + 16.
  model::MoveResult r = model::apply_move(p, {1, 1, MoveKey::right});
  EXPECT_EQ(r.item, 130);
  EXPECT_EQ(r.frames, 24);
  EXPECT_EQ(r.outcome, model::Outcome::playing);
  r = model::apply_move(p, {1, 3, MoveKey::right});
  EXPECT_EQ(r.outcome, model::Outcome::won);
  EXPECT_EQ(r.frames, 18);
}

class MoveModelAgrees : public ::testing::TestWithParam<int> {};

// A few hundred random cases in all, split so that CTest runs the shards side by side.
TEST_P(MoveModelAgrees, WithTheFrameLoop) {
  constexpr int cases_per_shard = 40;
  int moves = 0;
  Coverage covered;
  for (int i = 0; i < cases_per_shard; ++i) {
    const std::uint64_t seed = static_cast<std::uint64_t>(GetParam()) * 1000 + static_cast<std::uint64_t>(i);
    DifferentialCase c(seed);
    const auto faults = c.run(8);
    moves += c.moves_played();
    covered.add(c.coverage());
    for (const Disagreement& d : faults) ADD_FAILURE() << "seed " << seed << ", " << d.what << "\n" << c.describe();
  }
  // The cases must reach what they are meant to: moves that do nothing, losses, and every arrow.
  EXPECT_GT(moves, cases_per_shard);
  EXPECT_GT(covered.did_nothing, 0);
  EXPECT_GT(covered.lost, 0);
  for (u16 code = cell::arrow_right; code <= cell::arrow_any; ++code) EXPECT_GT(covered.acted[code], 0) << code;
}
INSTANTIATE_TEST_SUITE_P(Shards, MoveModelAgrees, ::testing::Range(0, 8));

}  // namespace
}  // namespace quendrabel::testing
