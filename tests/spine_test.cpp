// The spine: start-up values, the frame loop's exits, the intro's fades, and replay determinism.
#include <gtest/gtest.h>

#include "replay.hpp"
#include "shell/stages.hpp"

namespace quendrabel {
namespace {

// No frame is stepped here, so these values come from constructing the session alone, which
// includes the first reset.
TEST(StartUp, SetsTheStartUpValuesAndLeavesTheRestZero) {
  replay::Session session({.seed = 7});
  const GameState& s = session.state();
  EXPECT_EQ(s.speed_digits_y, 681);
  EXPECT_EQ(s.label_y, 572);
  EXPECT_EQ(s.meter_y, 571);
  EXPECT_EQ(s.choice_digits_y, 263);
  EXPECT_EQ(s.countdown_digits_y, 263);
  EXPECT_EQ(s.field_digits_x, 84);
  EXPECT_EQ(s.meter_x, 250);
  EXPECT_EQ(s.countdown_digits_x, 472);
  EXPECT_EQ(s.field_count, 100);
  EXPECT_EQ(s.tutorial_field_count, 11);
  // The field is picked from the seed, so only its range is checked, 1 to field_count.
  EXPECT_GE(s.field_number, 1);
  EXPECT_LE(s.field_number, 100);
  EXPECT_EQ(s.tutorial_field, 1);
  EXPECT_EQ(s.screen_width, 1024);
  EXPECT_EQ(s.screen_height, 749);
  EXPECT_EQ(s.music_on, 1);
  EXPECT_EQ(s.invisible_on, 1);
  EXPECT_EQ(s.clock_on, 1);
  // The reset has run: main menu, the grid laid out, the read position on the chosen record.
  EXPECT_EQ(s.screen_mode, 0);
  EXPECT_EQ(s.intro_done, 0);
  EXPECT_EQ(s.collect_fx_alpha, 255);
  // Columns and rows count from 1, so 20 and 11 are the last column and row of the board.
  EXPECT_EQ(s.column_x[20], 969);
  EXPECT_EQ(s.row_y[11], 510);
  // Eleven tutorial records come first, at indices 0 to 10, so field n sits at record 10 + n;
  // field 1 is record 11.
  EXPECT_EQ(s.level_read_ptr, static_cast<std::size_t>(10 + s.field_number) * field_record_size);
  EXPECT_EQ(s.speed, 0.0f);
  EXPECT_EQ(s.sounds_loaded, 0);
  EXPECT_EQ(s.item_fade[0], 0);
  // Start-up puts the pointer where the main menu expects it.
  session.platform().examine_mouse();
  EXPECT_EQ(session.platform().mouse_x(), 260);
  EXPECT_EQ(session.platform().mouse_y(), 205);
}

TEST(StartUp, FieldAndTutorialChoicesApplyBeforeTheFirstReset) {
  replay::Session field({.field = 100});
  EXPECT_EQ(field.state().field_number, 100);
  // Field 100 gives 10 + 100 = 110 records to skip, while tutorial 11 below skips only the ten
  // tutorials before it.
  EXPECT_EQ(field.state().level_read_ptr, 110u * field_record_size);
  replay::Session tutorial({.tutorial = 11});
  EXPECT_EQ(tutorial.state().tutorial_mode, 1);
  EXPECT_EQ(tutorial.state().level_read_ptr, 10u * field_record_size);
}

TEST(FrameLoop, ACloseDuringTheIntroEndsTheLoopAtOnce) {
  replay::Session session;
  std::vector<replay::Command> script;
  replay::ScriptError error;
  ASSERT_TRUE(replay::parse_script("100 close\n", script, error));
  session.add_commands(script);
  // The target of 200 is never reached: run_to gives false because the loop ended first, and
  // frame() stays at the frame of the close.
  EXPECT_FALSE(session.run_to(200));
  EXPECT_EQ(session.frame(), 100);
  EXPECT_EQ(session.state().intro_frame, 99);  // frame 100 ended at its first stage
  EXPECT_EQ(session.state().intro_done, 0);
}

TEST(Intro, FadesInOneAfterAnotherThenOutTogether) {
  struct Row {
    std::int64_t frame, a1, a2, a3, a4;
  };
  // One session runs through all the rows, so they must stay in ascending frame order. The fades
  // overlap and differ in pace: at frame 400 the second image is already full at 255 while the
  // first is at 251. From 651 all four fall together, reaching 128 at frame 750 and 0 at 850.
  const Row rows[] = {
      {1, 0, 0, 0, 0},          {2, 1, 0, 0, 0},          {141, 88, 1, 0, 0},
      {400, 251, 255, 144, 0},  {405, 255, 255, 150, 5},  {650, 255, 255, 255, 255},
      {651, 255, 255, 255, 255}, {750, 128, 128, 128, 128}, {850, 0, 0, 0, 0},
  };
  replay::Session session;
  for (const Row& r : rows) {
    ASSERT_TRUE(session.run_to(r.frame));
    const GameState& s = session.state();
    SCOPED_TRACE(r.frame);
    EXPECT_EQ(s.intro_alpha_1, r.a1);
    EXPECT_EQ(s.intro_alpha_2, r.a2);
    EXPECT_EQ(s.intro_alpha_3, r.a3);
    EXPECT_EQ(s.intro_alpha_4, r.a4);
    EXPECT_EQ(s.intro_done, r.frame >= 850 ? 1 : 0);
    // The intro draws its four images first, in order, at those intensities; only on its last
    // frame does the rest of the frame follow.
    const auto& draws = session.platform().draws();
    // The count covers the latest frame only, and an image at intensity 0 is still drawn: frame 1
    // has four draws, all at 0.
    if (r.frame < 850)
      ASSERT_EQ(draws.size(), 4u);
    else
      ASSERT_GT(draws.size(), 4u);
    const std::int64_t alphas[] = {r.a1, r.a2, r.a3, r.a4};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(draws[i].id, 212 + static_cast<int>(i));
      EXPECT_EQ(draws[i].intensity, alphas[i]);
    }
  }
}

TEST(Replay, TheSameSeedAndScriptGiveTheSameRun) {
  const char* script_text = "860 mouse 500 150\n870 press left\n875 release left\n880 keydown Escape\n";
  std::vector<std::string> dumps[2];
  for (auto& out : dumps) {
    replay::Session session({.seed = 42});
    std::vector<replay::Command> script;
    replay::ScriptError error;
    ASSERT_TRUE(replay::parse_script(script_text, script, error));
    session.add_commands(script);
    // The samples fall on the first frame, the last intro frame and the one after it, then with
    // the left button held (pressed at 870, released at 875) and with Escape still down.
    for (std::int64_t f : {1, 850, 851, 871, 900}) {
      ASSERT_TRUE(session.run_to(f));
      out.push_back(replay::dump_state(session.state(), f));
    }
  }
  EXPECT_EQ(dumps[0], dumps[1]);
}

TEST(Replay, DifferentSeedsGiveDifferentFields) {
  std::set<int> fields;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    replay::Session session({.seed = seed});
    fields.insert(session.state().field_number);
    replay::Session again({.seed = seed});
    EXPECT_EQ(again.state().field_number, session.state().field_number);
  }
  // Two seeds may land on the same field, so eight seeds need only give five different ones.
  EXPECT_GT(fields.size(), 4u);
}

TEST(Random, KeepsItsSequenceAndRange) {
  platform::Random r(12345);
  // The sequence is part of the replay contract: seeds must mean the same run everywhere.
  const std::uint32_t first[] = {r.next(), r.next(), r.next()};
  platform::Random again(12345);
  for (std::uint32_t v : first) EXPECT_EQ(again.next(), v);
  int seen[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4000; ++i) {
    const auto v = r.range(1, 3);
    // These must be fatal checks, since v indexes seen just below; element 0 stays unused.
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    ++seen[v];
  }
  // An even spread gives about 4000 / 3 = 1333 for each value, so 1100 leaves room for chance but
  // catches a clear bias.
  for (int v = 1; v <= 3; ++v) EXPECT_GT(seen[v], 1100);
  EXPECT_EQ(r.range(5, 5), 5);
  const auto swapped = r.range(3, 1);  // the game passes (maximum, minimum)
  EXPECT_TRUE(swapped >= 1 && swapped <= 3);
}

TEST(ScriptParser, RejectsBadLinesWithTheirNumbers) {
  struct Case {
    const char* text;
    int line;
  };
  // Comment lines count towards the line number, frames start at 1 and may not go backwards, and
  // both missing and surplus words are refused.
  const Case cases[] = {
      {"1 mouse 3\n", 1},
      {"# fine\n2 press middle\n", 2},
      {"1 keydown Tab\n", 1},
      {"x close\n", 1},
      {"5 close\n3 close\n", 2},
      {"1 jump\n", 1},
      {"0 close\n", 1},
      {"1 close now\n", 1},
  };
  for (const Case& c : cases) {
    std::vector<replay::Command> script;
    replay::ScriptError error;
    EXPECT_FALSE(replay::parse_script(c.text, script, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_FALSE(error.message.empty());
  }
  std::vector<replay::Command> script;
  replay::ScriptError error;
  // Accepted forms: leading spaces, a trailing comment, a blank line, and two commands on the same
  // frame, which keep their order.
  ASSERT_TRUE(replay::parse_script("  3 mouse 10 20 # move\n\n4 keydown Pause\n4 keyup Pause\n", script, error));
  ASSERT_EQ(script.size(), 3u);
  EXPECT_EQ(script[0].frame, 3);
  EXPECT_EQ(script[0].a, 10);
  EXPECT_EQ(script[0].b, 20);
  // For a key command, a holds the scan code that the key's name stands for.
  EXPECT_EQ(script[1].a, platform::scan::pause);
}

}  // namespace
}  // namespace quendrabel
