// The solver's line shortening: a win keeps only the moves it needs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

}  // namespace
}  // namespace quendrabel
