// The field report's measures: the notes it reads, the rank correlation, the likeness of boards, and
// a small folder measured end to end.
#include "field_report.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quendrabel::report {
namespace {

// Each case feeds read_notes a short text; the lines need not form a full field file, because the
// notes are read apart from the parser.
TEST(FieldReport, ReadsThemeAndTrapFromTheComments) {
  struct Case {
    const char* text;
    const char* theme;
    bool has_trap, readable;
    FieldMove trap;
    const char* why;
  };
  // The first two cases parse in full, with and without a reason. The others show where reading
  // gives up: a row that is not a number, a column out of range, an unknown key, and a theme that
  // is not on the opening line. In the first three of these has_trap stays true while readable is
  // false.
  const Case cases[] = {
      {"; Field 12: two rooms and a corridor.\n; trap: 3 4 left (walls the corridor)\nfield 12\n",
       "two rooms and a corridor.",
       true,
       true,
       {3, 4, MoveKey::left},
       "walls the corridor"},
      {"; Tutorial field 2: the two-way arrows.\n; trap: 20 11 use\n",
       "the two-way arrows.",
       true,
       true,
       {20, 11, MoveKey::use},
       ""},
      {"; Tutorial 3: short form\nfield 1\n; trap: 3 four left\n", "short form", true, false, {}, ""},
      {"; trap: 21 1 up\n", "", true, false, {}, ""},  // the first comment is not a theme; column 21 is off
      {"; Field 5.\n; trap: 2 2 sideways (no such key)\n", "", true, false, {}, ""},
      {"field 1\n; Field 1: not the opening comment\n", "", false, false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const FieldNotes n = read_notes(c.text);
    EXPECT_EQ(n.theme, c.theme);
    EXPECT_EQ(n.has_trap, c.has_trap);
    EXPECT_EQ(n.trap_readable, c.readable);
    // An unreadable trap leaves the move at its default, so there is nothing to compare.
    if (c.readable) {
      EXPECT_EQ(n.trap, c.trap);
      EXPECT_EQ(n.trap_why, c.why);
    }
  }
}

TEST(FieldReport, SpearmanRanksWithTies) {
  struct Case {
    std::vector<double> x, y;
    double rho;
  };
  // In the tie case the ranks are 1, 2, 3, 4 against 1, 2.5, 2.5, 4. The products sum to 4.5 and
  // the squares to 5 and 4.5, so rho is 4.5 / sqrt(22.5) = 0.9486833.
  const Case cases[] = {
      {{1, 2, 3, 4}, {10, 20, 35, 90}, 1.0},    // any rising series
      {{1, 2, 3, 4}, {9, 7, 5, 1}, -1.0},       // any falling one
      {{1, 2, 3, 4, 5}, {2, 1, 4, 3, 5}, 0.8},  // 1 - 6 * 4 / (5 * 24)
      {{1, 2, 3, 4}, {1, 2, 2, 3}, 0.9486833},  // a tie takes the mean rank 2.5
      {{1, 2, 3}, {4, 4, 4}, 0.0},              // no spread
      {{1}, {1}, 0.0},                          // too few
  };
  for (const Case& c : cases) EXPECT_NEAR(spearman(c.x, c.y), c.rho, 1e-6);
}

// Sets the low byte of the first `walls` cells to 1 and leaves the others 0. Two such boards
// therefore differ in exactly as many cells as their wall counts do: 30 and 40 walls share 220 -
// 10 = 210 cells.
FieldMeasure board_with(int walls) {
  FieldMeasure f;
  for (int i = 0; i < walls; ++i) f.record[2 * static_cast<std::size_t>(i)] = 1;
  return f;
}

// Likeness counts equal cells and leaves the placeholders out, since they all copy field 1.
TEST(FieldReport, SimilarityFindsTheClosestPairAndThoseAboveTheLimit) {
  std::vector<FieldMeasure> fields = {board_with(0), board_with(30), board_with(40), board_with(0)};
  // This board equals the first one in all 220 cells. If placeholders were compared, that pair
  // would be the largest instead of the 210 expected below.
  fields[3].placeholder = true;
  const Similarity s = similarity(fields);
  EXPECT_EQ(s.largest.a, 1u);
  EXPECT_EQ(s.largest.b, 2u);
  EXPECT_EQ(s.largest.cells, 210);
  ASSERT_EQ(s.above.size(), 2u);  // 0~30 shares 190 cells, 30~40 shares 210, 0~40 only 180
  // The stricter limit of 200 drops the pair with 190 cells and keeps the one with 210.
  EXPECT_EQ(similarity(fields, 200).above.size(), 1u);
  // Pairs come in the order of their indices, not of their likeness, so 0~30 stands before 30~40.
  EXPECT_EQ(s.above[0].cells, 190);
}

// A two-item field: fired first, the arrow in row 5 lands as a wall across column 9, so the arrow
// above can no longer reach 94. Its copy as a placeholder shares its searches.
const char* const trap_field =
    "; Tutorial field 1: a wall that a hasty arrow leaves across the other's lane.\n"
    "; trap: 1 5 right (its wall cuts column 9 above 94)\n"
    "tutorial 1\n"
    "difficulty 0\n"
    "invisible 0\n"
    "speed_drain 0.001\n"
    "slots 93 94 - - - - - - - - - - - -\n"
    "board\n"
    " 1 | . . . . . . . . v . . . . . . . . . . .\n"
    " 2 | . . . . . . . . . . . . . . . . . . . .\n"
    " 3 | . . . . . . . . . . . . . . . . . . . .\n"
    " 4 | . . . . . . . . . . . . . . . . . . . .\n"
    " 5 | > . . 93 . . . . . # . . . . . . . . . .\n"
    " 6 | . . . . . . . . . . . . . . . . . . . .\n"
    " 7 | . . . . . . . . 94 . . . . . . . . . . .\n"
    " 8 | . . . . . . . . . . . . . . . . . . . .\n"
    " 9 | . . . . . . . . . . . . . . . . . . . .\n"
    "10 | . . . . . . . . . . . . . . . . . . . .\n"
    "11 | . . . . . . . . . . . . . . . . . . . .\n"
    "solution\n"
    "9 1 down\n"
    "1 5 right\n";

// Replaces the first occurrence only. A missing `from` is reported with EXPECT, because ASSERT
// cannot be used in a function that returns a value; the text then comes back unchanged.
std::string with(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

model::Position position_of_text(const std::string& text) {
  ParsedField parsed;
  FieldFileError error;
  EXPECT_TRUE(parse_field(text, "fixture", parsed, error)) << describe_field_error(error);
  return model::position_of(parsed.record);
}

// On the trap field the hasty arrow seals 94 in plain sight, which the careful player sees and
// never does. With a nuke in a far corner nothing seals for good, so the player cannot see the trap
// and falls into it whenever it takes that arrow first: about half its games.
TEST(CarefulPlayer, AvoidsASealInPlainSightButNotATrapItCannotSee) {
  struct Case {
    const char* what;
    std::string text;
    int fewest, most;  // wins of 500
  };
  const Case cases[] = {
      {"the seal shows", trap_field, 500, 500},
      {"a nuke hides it", with(trap_field, "11 | . . . . . . . . . . . . . . . . . . . .", "11 | . . . . . . . . . . . . . . . . . . . N"),
       200, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const model::Position start = position_of_text(c.text);
    const CarefulResult r = careful_player(start, CarefulOptions{});
    EXPECT_EQ(r.games, 500);
    EXPECT_GE(r.wins, c.fewest);
    EXPECT_LE(r.wins, c.most);
    // A game lost here ends with nothing safe left to play, never at the move limit.
    EXPECT_EQ(r.stuck, r.games - r.wins);
    // The same seeds give the same games.
    EXPECT_EQ(careful_player(start, CarefulOptions{}).wins, r.wins);
  }
}

// Three variants of one field differ in number and trap alone, so their boards, solutions and
// first-move figures must agree while each trap reaches its verdict by another path.
TEST(FieldReport, MeasuresAFolderOfFields) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that share the temporary directory out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("quendrabel_field_report_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The second tutorial is written first, so that table order is not simply the order of writing.
  // "tutorial 1" matches the header line, since the opening comment reads "Tutorial field 1", and
  // the bracket in "1 5 right (" picks the trap comment over the solution line. The README must be
  // passed over by its name.
  const std::string files[][2] = {
      {"tutorial_02.txt",
       with(with(trap_field, "tutorial 1", "tutorial 2\nplaceholder"), "1 5 right (", "9 1 down (")},
      {"tutorial_01.txt", trap_field},
      {"tutorial_03.txt", with(with(trap_field, "tutorial 1", "tutorial 3"), "1 5 right (", "1 5 down (")},
      {"README.md", "not a field"},
  };
  // The temporary stream closes at the end of the statement, so each file is complete before the
  // folder is measured.
  for (const auto& [name, text] : files) std::ofstream(dir / name) << text;
  std::vector<FieldMeasure> out;
  std::string error;
  Options options;
  options.jobs = 2;
  const bool ok = measure_folder(dir.string(), options, out, error);
  // Removed before the first ASSERT, which would leave the test and the folder behind.
  fs::remove_all(dir);
  ASSERT_TRUE(ok) << error;
  ASSERT_EQ(out.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const FieldMeasure& f = out[static_cast<std::size_t>(i)];
    // The number comes from the header line: the opening comment still says field 1 in all three
    // files.
    EXPECT_EQ(f.number, i + 1);  // table order, whatever the folder's
    EXPECT_EQ(f.items, 2);
    EXPECT_EQ(f.moves, 2);
    EXPECT_TRUE(f.solution_wins);
    EXPECT_GT(f.frames, 0);
    // The solution moves the down arrow, code 4, before the right arrow, code 2; the kinds are
    // listed in ascending order all the same.
    EXPECT_EQ(f.piece_kinds, (std::vector<int>{2, 4}));
    EXPECT_EQ(f.first_acting, 2);
    EXPECT_EQ(f.first_lost, 0);
    EXPECT_EQ(f.first_dead, 1);
    EXPECT_DOUBLE_EQ(f.measured, 3.0);  // 2 moves x (1 + 1 of 2 first moves dead)
    EXPECT_EQ(f.dead_moves, (std::vector<FieldMove>{{1, 5, MoveKey::right}}));
  }
  EXPECT_EQ(out[0].notes.theme, "a wall that a hasty arrow leaves across the other's lane.");
  // Settled by the first-move search: 1 5 right is the one dead move.
  EXPECT_EQ(out[0].trap, TrapVerdict::proven);
  EXPECT_TRUE(out[1].placeholder);
  // Its trap is 9 1 down, the first move of the recorded solution, so the field can still be won
  // after it.
  EXPECT_EQ(out[1].trap, TrapVerdict::winnable);
  EXPECT_EQ(out[2].trap, TrapVerdict::does_nothing);  // the arrow in row 5 only goes right
}

// The added line is the eighth of the file because the two comment lines count too. The error must
// carry the file name and that line number.
TEST(FieldReport, ABadFileIsNamed) {
  std::vector<FieldMeasure> out;
  std::string error;
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("quendrabel_field_report_bad_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "field_001.txt") << with(trap_field, "board\n", "colour red\nboard\n");
  const bool ok = measure_folder(dir.string(), Options{}, out, error);
  // Cleaned up before the checks, so a failed one leaves no folder behind.
  fs::remove_all(dir);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("field_001.txt:8: unknown header line 'colour'"), std::string::npos) << error;
}

}  // namespace
}  // namespace quendrabel::report
