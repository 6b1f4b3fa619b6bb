// Arrows through the real frame loop: the slide, taking items, landing, blocked and multi-way
// arrows, pads under arrows, and how a time-up or a loss cuts a slide short.
#include <algorithm>

#include "board/cells.hpp"
#include "rules_fixture.hpp"
#include "screens/sounds.hpp"
#include "shell/stages.hpp"

namespace quendrabel {
namespace {

using testing::Play;

// An arrow_right at (5, 6), the item 100 at (8, 6) and a wall at (10, 6); the key frame is frame 1.
TEST(ArrowSlide, WorkedExampleTakesTheItemAndTurnsIntoAWall) {
  Play play("rules_arrows.txt");
  play.fire(1, 5, 6, "Right");
  play.run_to(1);
  const GameState& s = play.s();
  EXPECT_EQ(s.selected_kind, 1);
  EXPECT_EQ(s.interaction_state, 2);
  EXPECT_EQ(s.path_length, 5);
  EXPECT_EQ(s.path_item_line, 8);
  EXPECT_EQ(s.path_item_code, 100);
  EXPECT_EQ(s.piece_x, 207);  // 204 and the first 3 pixels, in the frame of the key
  EXPECT_EQ(s.selection_marker_on, 0);
  EXPECT_EQ(play.at(5, 6), cell::empty);
  EXPECT_EQ(s.collect_fx_x, 8 * 51 - 66);
  EXPECT_EQ(s.collect_fx_y, 6 * 51 - 85);
  EXPECT_EQ(s.collect_fx_angle, 0);
  EXPECT_EQ(play.plays(sound::launch), std::vector<std::int64_t>{1});

  play.run_to(42);
  EXPECT_EQ(play.at(8, 6), 100);
  EXPECT_EQ(s.collect_fx_on, 0);
  play.run_to(43);
  EXPECT_EQ(s.piece_x, 333);
  EXPECT_EQ(play.at(8, 6), cell::empty);
  EXPECT_EQ(s.collect_fx_on, 1);
  EXPECT_EQ(s.path_item_taken, 1);
  EXPECT_EQ(play.plays(sound::collect), std::vector<std::int64_t>{43});

  play.run_to(68);
  EXPECT_EQ(s.piece_x, 408);
  EXPECT_EQ(s.interaction_state, 2);
  EXPECT_EQ(s.item_found[100], 0);
  play.run_to(69);
  EXPECT_EQ(s.interaction_state, 0);
  EXPECT_EQ(s.selected_col, 9);
  EXPECT_EQ(play.at(9, 6), cell::wall);
  EXPECT_EQ(s.wall_fx_on, 1);
  EXPECT_EQ(s.wall_fx_x, 9 * 51 - 72);
  EXPECT_EQ(s.wall_fx_y, 6 * 51 - 250);
  EXPECT_EQ(s.item_found[100], 1);
  EXPECT_EQ(s.item_fade[100], 1);
  EXPECT_EQ(s.found_fx_on, 1);
  EXPECT_EQ(s.path_item_pending, 0);
  EXPECT_EQ(s.path_item_taken, 0);
  EXPECT_EQ(s.mouse_px, 408 + 19);
  EXPECT_EQ(s.mouse_py, 255 + 19);
  EXPECT_EQ(s.blast_fx_on, 0);
  EXPECT_EQ(s.screen_mode, 1);  // one item of four
}

TEST(ArrowSlide, CollectBurstFadesByItsStepAndRestoresItsAlpha) {
  Play play("rules_arrows.txt");
  play.fire(1, 5, 6, "Right");
  play.run_to(43);
  EXPECT_EQ(play.s().collect_fx_step, 1);
  EXPECT_EQ(play.s().collect_fx_alpha, 255);  // set from step 0, before the first advance
  const std::pair<int, int> alpha_at_step[] = {{1, 254}, {2, 251}, {3, 247}, {63, 18}};
  for (auto [step, alpha] : alpha_at_step) {
    play.run_to(43 + step);
    EXPECT_EQ(play.s().collect_fx_alpha, alpha) << "step " << step;
  }
  // Step 64 would give 14, but its frame is also the burst's end, which puts back 255.
  play.run_to(43 + 64);
  EXPECT_EQ(play.s().collect_fx_on, 0);
  EXPECT_EQ(play.s().collect_fx_step, 0);
  EXPECT_EQ(play.s().collect_fx_alpha, 255);
}

TEST(ArrowSlide, BlockedArrowReplaysTheLaunchSoundWhileItsKeyIsHeld) {
  Play play("rules_arrows.txt");
  play.script(
      "1 mouse 127 382\n"  // the arrow_down at (3, 8), a wall below it
      "1 press left\n"
      "2 release left\n"
      "3 keydown Down\n"
      "8 keyup Down\n"
      "12 press right\n");
  play.run_to(11);
  const GameState& s = play.s();
  EXPECT_EQ(play.plays(sound::launch), (std::vector<std::int64_t>{3, 4, 5, 6, 7}));
  EXPECT_EQ(s.interaction_state, 1);
  EXPECT_EQ(s.path_length, 1);
  // The piece is still selected, so its ring stays on it: hidden, the game would look as if it
  // had let the piece go while it still refuses every other click.
  EXPECT_EQ(s.selection_marker_on, 1);
  EXPECT_EQ(play.at(3, 8), cell::arrow_down);
  const auto& draws = play.session().platform().draws();
  EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [](const platform::DrawRecord& d) {
    return d.id == 749 && d.x == 2 * 51 - 10 && d.y == 8 * 51 - 61;
  })) << "the ring is not drawn on the blocked arrow";
  play.run_to(12);
  EXPECT_EQ(s.interaction_state, 0);
  EXPECT_EQ(s.selection_marker_on, 0);
  EXPECT_EQ(s.mouse_px, 3 * 51 - 32);
  EXPECT_EQ(s.mouse_py, 8 * 51 - 32);
  EXPECT_EQ(play.session().platform().mouse_x(), 3 * 51 - 32);
}

TEST(ArrowSlide, OfTwoItemsInLineTheNearerIsTakenAndLandingOnTheFartherLoses) {
  Play play("rules_arrows.txt");
  play.fire(1, 6, 9, "Right");  // items 102 at (9, 9) and 103 at (14, 9), a wall at (15, 9)
  play.run_to(136);
  const GameState& s = play.s();
  EXPECT_EQ(s.interaction_state, 2);
  EXPECT_EQ(play.at(9, 9), cell::empty);
  play.run_to(137);
  EXPECT_EQ(s.interaction_state, 0);
  EXPECT_EQ(s.selected_col, 14);
  EXPECT_EQ(play.at(14, 9), cell::wall);  // the wall ahead makes it a wall over the item
  EXPECT_EQ(s.item_found[102], 1);
  EXPECT_EQ(s.item_found[103], 0);
  EXPECT_EQ(s.blast_fx_on, 1);
  EXPECT_EQ(s.blast_from_bomb, 0);
  EXPECT_EQ(s.blast_fx_x, 14 * 51 - 107);
  EXPECT_EQ(s.blast_fx_y, 9 * 51 - 104);
  // Step 32 is reached at the end of frame 200; the loss test, which runs first, sees it on 201.
  play.run_to(200);
  EXPECT_EQ(s.blast_fx_step, 32);
  EXPECT_EQ(s.screen_mode, 1);
  play.run_to(201);
  EXPECT_EQ(s.screen_mode, 11);
  EXPECT_EQ(s.ring_hit_item, 3);
  EXPECT_EQ(s.zapper_hit_item[5], 3);
  EXPECT_EQ(play.plays(sound::lost), std::vector<std::int64_t>{201});
  play.run_to(203);
  EXPECT_EQ(play.plays(sound::lost), (std::vector<std::int64_t>{201, 202}));  // step 32 lasts two frames
}

TEST(ArrowSlide, AnItemBeyondTheFirstObstacleIsNotTaken) {
  Play play("rules_arrows.txt");
  play.fire(1, 15, 3, "Left");  // a wall at (12, 3), the item 101 at (10, 3) behind it
  play.run_to(1);
  EXPECT_EQ(play.s().path_length, 3);
  EXPECT_EQ(play.s().path_item_pending, 1);
  EXPECT_EQ(play.s().path_item_line, 10);
  play.run_to(60);
  const GameState& s = play.s();
  EXPECT_EQ(s.interaction_state, 0);
  EXPECT_EQ(s.selected_col, 13);
  EXPECT_EQ(play.at(13, 3), cell::wall);
  EXPECT_EQ(play.at(10, 3), 101);
  EXPECT_EQ(s.path_item_pending, 0);
  EXPECT_EQ(s.item_found[101], 0);
  EXPECT_EQ(s.collect_fx_on, 0);
  EXPECT_EQ(s.blast_fx_on, 0);
}

TEST(ArrowSlide, MultiWayArrowsTakeTheFirstListedKeyAndNeverTurnIntoWalls) {
  struct Case {
    int col, row;
    const char* keys;
    int land_col, land_row;
    u16 code;
    i8 direction;
  };
  const Case cases[] = {
      // arrow_any with Up and Down held goes up, to the last row, and stays an arrow.
      {18, 6, "Down Up", 18, 1, cell::arrow_any, 3},
      // arrow_horizontal with Right and Left held goes right and stops before a wall as an arrow.
      {2, 11, "Left Right", 4, 11, cell::arrow_horizontal, 1},
  };
  for (const Case& c : cases) {
    Play play("rules_arrows.txt");
    const std::string keys = c.keys;
    const std::string first = keys.substr(0, keys.find(' ')), second = keys.substr(keys.find(' ') + 1);
    play.script("1 mouse " + std::to_string(testing::cell_x(c.col)) + " " +
                std::to_string(testing::cell_y(c.row)) + "\n1 press left\n1 keydown " + first +
                "\n1 keydown " + second + "\n2 release left\n");
    play.run_to(200);
    EXPECT_EQ(play.s().move_direction, c.direction) << c.keys;
    EXPECT_EQ(play.s().interaction_state, 0) << c.keys;
    EXPECT_EQ(play.at(c.land_col, c.land_row), c.code) << c.keys;
    EXPECT_EQ(play.at(c.col, c.row), cell::empty) << c.keys;
    EXPECT_EQ(play.s().wall_fx_on, 0) << c.keys;
  }
}

TEST(ArrowSlide, ANewSlideStopsThePreviousSlidesWallAndCollectEffects) {
  Play play("rules_arrows.txt");
  play.fire(1, 5, 6, "Right");
  play.run_to(75);
  ASSERT_EQ(play.s().wall_fx_on, 1);
  ASSERT_EQ(play.s().collect_fx_on, 1);
  play.fire(76, 15, 3, "Left");
  play.run_to(76);
  EXPECT_EQ(play.s().interaction_state, 2);
  EXPECT_EQ(play.s().wall_fx_on, 0);
  EXPECT_EQ(play.s().wall_fx_step, 0);
  EXPECT_EQ(play.s().collect_fx_on, 0);
  EXPECT_EQ(play.s().collect_fx_step, 0);
  EXPECT_EQ(play.s().collect_fx_alpha, 255);
}

TEST(ArrowSlide, AnArrowAgainstTheBoardsEdgeDoesNotMove) {
  Play play("rules_arrows.txt");
  play.fire(1, 18, 6, "Up");  // arrow_any up to row 1
  play.run_to(100);
  ASSERT_EQ(play.at(18, 1), cell::arrow_any);
  play.fire(101, 18, 1, "Up");
  play.run_to(101);
  EXPECT_EQ(play.s().interaction_state, 1);
  EXPECT_EQ(play.s().path_length, 1);
  EXPECT_EQ(play.at(18, 1), cell::arrow_any);
}

TEST(ArrowSlide, APadUncoveredByAnArrowIsBackAtTheEndOfTheSameFrame) {
  Play play("rules_arrows.txt");
  play.fire(1, 11, 7, "Right");  // lands on the pad at (14, 7) in front of a wall
  play.run_to(120);
  ASSERT_EQ(play.s().interaction_state, 0);
  EXPECT_EQ(play.at(14, 7), cell::arrow_horizontal);
  play.fire(121, 14, 7, "Left");
  play.run_to(121);
  EXPECT_EQ(play.s().interaction_state, 2);
  EXPECT_EQ(play.at(14, 7), cell::ball_pad_green);
}

TEST(ArrowSlide, TimeUpDuringASlideStopsTheArrowWhereItIs) {
  Play play("rules_arrows.txt");
  play.fire(1, 5, 6, "Right");
  play.run_to(19);
  play.s().speed = 0.0f;
  play.run_to(20);
  const GameState& s = play.s();
  EXPECT_EQ(s.screen_mode, 17);
  EXPECT_EQ(s.speed_out, 1);
  EXPECT_EQ(s.interaction_state, 0);
  EXPECT_EQ(s.piece_x, 204 + 3 * 20);
  EXPECT_EQ(play.plays(sound::lost), std::vector<std::int64_t>{20});
  play.run_to(40);
  EXPECT_EQ(s.piece_x, 204 + 3 * 20);
  for (int c : {5, 6, 7, 9}) EXPECT_EQ(play.at(c, 6), cell::empty) << "column " << c;
  EXPECT_EQ(play.at(8, 6), 100);
  EXPECT_EQ(play.plays(sound::lost).size(), 1u);
}

// An arrow cut short by TIME UP on its way to an item must not leave that item pending: after the
// field is played again, an arrow whose own line holds no item would take it as it crossed the
// item's column, and the item would count towards the win while it still stood on the board.
TEST(ArrowSlide, AnItemPendingWhenTimeRanOutIsNotTakenAfterTheReset) {
  Play play("rules_stale_item.txt");
  play.fire(1, 2, 2, "Right");
  play.run_to(19);
  play.s().speed = 0.0f;
  play.run_to(20);
  ASSERT_EQ(play.s().screen_mode, 17);

  new_game_reset(play.session().game());  // what the TIME UP screen's button does
  play.s().screen_mode = 1;
  play.s().speed = 100.0f;
  EXPECT_EQ(play.s().path_item_pending, 0);
  play.fire(40, 2, 4, "Right");
  play.run_to(400);
  EXPECT_EQ(play.at(20, 4), cell::wall) << "the arrow in row 4 lands at the edge";
  EXPECT_EQ(play.s().item_found[100], 0);
  EXPECT_EQ(play.at(12, 2), 100);
}

// The last item lands on frame 69 while a radiation that destroyed an item ends on frame `end`:
// ending on frame 68 puts its loss on the frame of the win, where the win is decided last.
TEST(Outcome, WinAndLossInOneFrameCompleteTheFieldAndALaterLossMakesItImpossible) {
  struct Case {
    std::int64_t radiation_end;
    i8 mode_at_69, mode_at_75;
  };
  const Case cases[] = {{68, 13, 13}, {69, 13, 11}};
  for (const Case& c : cases) {
    Play play("rules_arrows.txt");
    GameState& s = play.s();
    for (int item : {101, 102, 103}) s.item_found[static_cast<std::size_t>(item)] = 1;
    play.fire(1, 5, 6, "Right");
    play.run_to(c.radiation_end - 1);
    // A radiation in its last step, with an item destroyed: it ends, and its flag becomes 2, on
    // frame radiation_end; the loss follows on the next frame.
    s.nuke_hit_item = 1;
    s.nuke_fx_on = 1;
    s.nuke_fx_step = 64;
    s.nuke_fx_tick = 1;
    play.run_to(69);
    EXPECT_EQ(s.field_won, 1) << c.radiation_end;
    EXPECT_EQ(s.screen_mode, c.mode_at_69) << c.radiation_end;
    play.run_to(75);
    EXPECT_EQ(s.screen_mode, c.mode_at_75) << c.radiation_end;
    EXPECT_EQ(s.nuke_hit_item, 3) << c.radiation_end;
    EXPECT_EQ(play.plays(sound::won), std::vector<std::int64_t>{69}) << c.radiation_end;
    EXPECT_EQ(play.plays(sound::lost).size(), 1u) << c.radiation_end;
  }
}

TEST(Selection, AYoungCollectBurstBlocksSelectionAndTheRightButtonCancels) {
  Play play("rules_arrows.txt");
  play.fire(1, 5, 6, "Right");
  play.run_to(69);
  // The burst started on frame 43 is at steps 27 and more now, so a click selects at once.
  play.script("70 mouse 127 382\n70 press left\n71 release left\n");
  play.run_to(70);
  EXPECT_EQ(play.s().interaction_state, 1);
  EXPECT_EQ(play.s().selection_marker_on, 1);
  EXPECT_EQ(play.s().selected_kind, 3);
  EXPECT_EQ(play.s().piece_y, 7 * 51);

  Play young("rules_arrows.txt");
  young.fire(1, 5, 6, "Right");
  young.run_to(69);
  young.s().collect_fx_step = 15;  // as if the burst had started 15 frames ago
  young.script("70 mouse 127 382\n70 press left\n");
  young.run_to(70);
  EXPECT_EQ(young.s().interaction_state, 0);
  EXPECT_EQ(young.s().collect_fx_step, 16);
  young.run_to(71);
  EXPECT_EQ(young.s().interaction_state, 1);
}

}  // namespace
}  // namespace quendrabel
