// The solver's line shortening: a win keeps only the moves it needs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board/cells.hpp"
#include "solver.hpp"

namespace quendrabel {
namespace {

model::Position field(const std::string& name) {
  std::ifstream in(std::string(QUENDRABEL_SOURCE_DIR) + "/tests/fields/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  ParsedField parsed;
  FieldFileError error;
  EXPECT_TRUE(parse_field(text.str(), name, parsed, error)) << describe_field_error(error);
  return model::position_of(parsed.record);
}

TEST(Solver, ShortenDropsTheMovesAWinDoesNotNeed) {
  const model::Position start = field("solver_three_short.txt");
  // The long slide takes 120 by itself, so the bombs cleared for the arrow_down are wasted.
  const std::vector<FieldMove> wandering = {
      {18, 2, MoveKey::use}, {1, 5, MoveKey::right}, {18, 3, MoveKey::use}, {3, 11, MoveKey::up}};
  ASSERT_GT(solver::frames_of(start, wandering), 0);
  const std::vector<FieldMove> kept = solver::shorten(start, wandering);
  EXPECT_EQ(kept, (std::vector<FieldMove>{{1, 5, MoveKey::right}, {3, 11, MoveKey::up}}));
  // A line that does not win, or holds a move that does nothing, has no frames.
  EXPECT_EQ(solver::frames_of(start, {{1, 5, MoveKey::right}}), -1);
  EXPECT_EQ(solver::frames_of(start, {{2, 2, MoveKey::use}, {1, 5, MoveKey::right}, {3, 11, MoveKey::up}}), -1);
}

// An item is out of reach for good when no arrow can ever come at it: a one-way arrow behind it, or
// one behind a wall that nothing left on the board can clear.
TEST(Solver, HopelessWhenNoArrowCanEverTakeAnItem) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::pair<int, int>, u16>> cells;
    bool hopeless;
  };
  const Case cases[] = {
      {"an arrow_right before the item", {{{2, 3}, cell::arrow_right}}, false},
      {"an arrow_right after the item", {{{9, 3}, cell::arrow_right}}, true},
      {"a wall between, for good", {{{2, 3}, cell::arrow_right}, {{4, 3}, cell::wall}}, true},
      {"a wall between and a nuke to clear it", {{{2, 3}, cell::arrow_right}, {{4, 3}, cell::wall}, {{4, 2}, cell::nuke}}, false},
      {"a wall between and a lightning", {{{2, 3}, cell::arrow_right}, {{4, 3}, cell::wall}, {{4, 8}, cell::lightning}}, false},
      {"a zapper between and only a lightning", {{{2, 3}, cell::arrow_right}, {{4, 3}, cell::tee_up}, {{4, 8}, cell::lightning}}, true},
      {"a bomb between", {{{2, 3}, cell::arrow_right}, {{4, 3}, cell::bomb}}, false},
      {"an arrow_any anywhere", {{{9, 9}, cell::arrow_any}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model::Position p;
    p.slot_items[0] = 140;
    p.items_to_find = 1;
    p.board[6][3] = 140;
    for (const auto& [at, code] : c.cells) p.board[static_cast<std::size_t>(at.first)][static_cast<std::size_t>(at.second)] = code;
    EXPECT_EQ(solver::hopeless(p), c.hopeless);
  }
}

// The search for any win: a dead field is proven dead by walking all of it, a live one won, and a
// budget too small for either says so.
TEST(Solver, WinnableProvesDeadOrFindsAWin) {
  struct Case {
    const char* file;
    std::uint64_t states;
    solver::Verdict verdict;
  };
  const Case cases[] = {
      {"solver_unwinnable.txt", 20000, solver::Verdict::dead},
      {"solver_three_short.txt", 20000, solver::Verdict::won},
      {"solver_three_short.txt", 1, solver::Verdict::unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ", " + std::to_string(c.states) + " states");
    EXPECT_EQ(solver::winnable(field(c.file), c.states), c.verdict);
  }
}

}  // namespace
}  // namespace quendrabel
