// The monkey: its invariants (a started game holds them, each kind of corruption is caught), and its
// input written as a script, which must play the same game again in a session of its own.
#include "monkey/monkey.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "monkey/invariants.hpp"
#include "replay.hpp"

namespace quendrabel {
namespace {

// Plays a fresh session of the given field up to frame 900 and returns its state by value, so the
// copy outlives the local session and each test can corrupt it freely.
GameState started_field(int field) {
  replay::SessionOptions options;
  options.field = field;
  replay::Session session(options);
  session.run_to(900);
  return session.state();
}

TEST(MonkeyInvariants, CellCodesAtTheEdgesOfTheirRanges) {
  struct Case {
    u16 code;
    bool known;
  };
  // Known and unknown codes are paired across each edge: 26 and 27, 92 and 93, 292 and 293, 499
  // and 500, 507 and 508. The last case is the largest value a u16 holds.
  const Case cases[] = {{0, true},   {26, true},   {27, false},   {89, false},  {92, false},
                        {93, true},  {292, true},  {293, false},  {499, false}, {500, true},
                        {507, true}, {508, false}, {65535, false}};
  const GameState base = started_field(1);
  // The untouched state must pass first, or a fault already in it would be blamed on the codes
  // written below.
  ASSERT_EQ(monkey::broken_invariant(base), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(monkey::known_cell(c.code), c.known);
    // In the playing area and in the frame around it alike.
    for (auto [col, row] : {std::pair{7, 4}, std::pair{0, 12}, std::pair{21, 5}}) {
      // A new copy for each cell keeps one bad code from spoiling the next check. The board is
      // indexed by column, then row.
      GameState s = base;
      s.board[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = c.code;
      EXPECT_EQ(monkey::broken_invariant(s).empty(), c.known) << monkey::broken_invariant(s);
    }
  }
}

TEST(MonkeyInvariants, EachCorruptionIsNamed) {
  const GameState base = started_field(12);
  ASSERT_EQ(monkey::broken_invariant(base), "");
  // An item that slot 1 really lists, so the cases below can break its found flag alone. It
  // indexes item_found, and 93 is the lowest code of its range.
  const u16 listed = base.slot_items[1];
  ASSERT_GE(listed, 93);
  struct Case {
    const char* names;
    std::function<void(GameState&)> corrupt;
  };
  // The bad speeds sit just outside 0 to 100, plus NaN, which compares false with every number and
  // so slips past a plain "below or above" test.
  const Case cases[] = {
      {"speed", [](GameState& s) { s.speed = std::nanf(""); }},
      {"speed", [](GameState& s) { s.speed = -0.001f; }},
      {"speed", [](GameState& s) { s.speed = 100.01f; }},
      {"speed", [](GameState& s) { s.speed = INFINITY; }},
      {"screen_mode", [](GameState& s) { s.screen_mode = 16; }},
      {"screen_mode", [](GameState& s) { s.screen_mode = -1; }},
      {"field_number", [](GameState& s) { s.field_number = 101; }},
      {"tutorial_field", [](GameState& s) { s.tutorial_field = 0; }},
      {"items_to_find", [](GameState& s) { s.items_to_find = 15; }},
      {"items_to_find", [](GameState& s) { s.items_to_find = static_cast<i8>(s.items_to_find - 1); }},
      {"slot 3", [](GameState& s) { s.slot_items[3] = 90; }},
      {"item_found", [listed](GameState& s) { s.item_found[listed] = 2; }},
      {"no slot lists it", [](GameState& s) { s.item_found[222] = 1; }},
  };
  for (const Case& c : cases) {
    GameState s = base;
    c.corrupt(s);
    // An empty report fails here too, since a name can't be found in it.
    EXPECT_NE(monkey::broken_invariant(s).find(c.names), std::string::npos)
        << c.names << ": " << monkey::broken_invariant(s);
  }
  // The edges themselves hold.
  GameState s = base;
  s.speed = 0.0f;
  s.item_found[listed] = 1;
  EXPECT_EQ(monkey::broken_invariant(s), "");
  s.speed = 100.0f;
  EXPECT_EQ(monkey::broken_invariant(s), "");
}

// A failure is reported with its input as a script; that script must give back the very same game.
TEST(Monkey, ItsInputAsAScriptPlaysTheSameGame) {
  for (int start : {4, 40, 115}) {
    SCOPED_TRACE(monkey::describe_start(start));
    const replay::SessionOptions options = monkey::session_options(5, start, 0);
    replay::Session played(options);
    monkey::Monkey m(start);
    std::string script;
    std::vector<replay::Command> commands;
    std::map<std::string, int> verbs;
    while (played.frame() < 6000 && !played.ended()) {
      commands.clear();
      // The monkey chooses from the state before the step, so its commands carry the number of the
      // frame about to run and must be applied before step().
      m.commands_for(played.state(), played.frame() + 1, commands);
      for (const replay::Command& c : commands) {
        replay::apply_command(played.platform(), c);
        const std::string line = monkey::script_line(c);
        script += line + "\n";
        // Cuts out the word between the first two spaces: "12 press left" has them at 2 and 8,
        // giving five characters from 3, "press".
        ++verbs[line.substr(line.find(' ') + 1, line.find(' ', line.find(' ') + 1) - line.find(' ') - 1)];
      }
      played.step();
      played.platform().clear_sounds();
    }
    // A verb the monkey never used would leave its script form untested. Looking up a missing verb
    // yields 0, which fails the check.
    for (const char* verb : {"mouse", "press", "release", "keydown", "keyup"})
      EXPECT_GT(verbs[verb], 0) << verb;

    std::vector<replay::Command> parsed;
    replay::ScriptError error;
    ASSERT_TRUE(replay::parse_script(script, parsed, error)) << error.line << ": " << error.message;
    // The same options as the first session, so only the route of the input differs.
    replay::Session again(options);
    again.add_commands(parsed);
    again.run_to(played.frame());
    EXPECT_EQ(again.frame(), played.frame());
    EXPECT_EQ(replay::dump_state(again.state(), again.frame()),
              replay::dump_state(played.state(), played.frame()));
  }
}

}  // namespace
}  // namespace quendrabel
