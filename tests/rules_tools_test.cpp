// Tool pieces through the real frame loop: their board changes, effect placement, the scheduled
// writes of zappers and lightning, and the loss that follows a destroyed item.
#include "board/cells.hpp"
#include "rules_fixture.hpp"
#include "screens/sounds.hpp"

namespace quendrabel {
namespace {

using testing::Play;

// The ring zapper in column 1 writes one neighbour on each of its eight steps, the left-hand ones
// into the board's frame; a write at step k falls on frame 3 × (k + 1).
TEST(Zapper, RingZapperInColumnOneWritesOnItsScheduleIntoTheFrame) {
  Play play("rules_zappers.txt");
  play.fire(1, 1, 6, "Return");
  play.run_to(1);
  const GameState& s = play.s();
  EXPECT_EQ(s.ring_fx_on, 1);
  EXPECT_EQ(s.ring_fx_x, 1 * 51 - 148);
  EXPECT_EQ(s.ring_fx_y, 6 * 51 - 145);
  EXPECT_EQ(s.interaction_state, 0);
  EXPECT_EQ(s.selection_marker_on, 0);
  EXPECT_EQ(s.mouse_px, 19);
  EXPECT_EQ(s.mouse_py, 255 + 19);

  struct Write {
    std::int64_t frame;
    int col, row;
  };
  const Write writes[] = {{12, 0, 6}, {18, 2, 7}, {24, 0, 5}, {27, 2, 6},
                          {33, 2, 5}, {39, 1, 7}, {45, 0, 7}, {48, 1, 5}};
  for (const Write& w : writes) {
    play.run_to(w.frame - 1);
    EXPECT_EQ(play.at(w.col, w.row), cell::empty) << "frame " << w.frame;
    play.run_to(w.frame);
    EXPECT_EQ(play.at(w.col, w.row), cell::ring_zapper) << "frame " << w.frame;
  }
  play.run_to(50);
  EXPECT_EQ(s.ring_fx_on, 1);
  EXPECT_EQ(s.ring_fx_step, 16);
  play.run_to(51);
  EXPECT_EQ(s.ring_fx_on, 0);
  EXPECT_EQ(s.ring_fx_step, 0);
  EXPECT_EQ(play.at(1, 6), cell::ring_zapper);  // it keeps its own cell and can be used again
  EXPECT_EQ(play.plays(sound::zap), std::vector<std::int64_t>{9});
  play.run_to(60);
  EXPECT_EQ(s.ring_hit_item, 0);
  EXPECT_EQ(s.screen_mode, 1);
}

TEST(Zapper, TheGateStaysClosedWhileAZapperRuns) {
  Play play("rules_zappers.txt");
  play.fire(1, 1, 6, "Return");
  play.fire(20, 6, 9, "Right");  // the arrow_right beside the tee: ignored while the cloud runs
  play.run_to(21);
  EXPECT_EQ(play.s().interaction_state, 0);
  EXPECT_EQ(play.at(6, 9), cell::arrow_right);
  play.script("52 press left\n52 keydown Right\n");  // the pointer is still over the arrow
  play.run_to(52);
  EXPECT_EQ(play.s().interaction_state, 2);
  EXPECT_EQ(play.s().selected_kind, 1);
}

TEST(Zapper, AnItemInReachLosesOnTheFrameAfterTheCloudEnds) {
  Play play("rules_zappers.txt");
  play.fire(1, 10, 3, "Space");  // the item 110 to its right
  play.run_to(1);
  EXPECT_EQ(play.s().ring_hit_item, 1);
  play.run_to(26);
  EXPECT_EQ(play.at(11, 3), 110);
  play.run_to(27);
  EXPECT_EQ(play.at(11, 3), cell::ring_zapper);
  play.run_to(51);
  EXPECT_EQ(play.s().ring_hit_item, 2);
  EXPECT_EQ(play.s().screen_mode, 1);
  play.run_to(52);
  EXPECT_EQ(play.s().screen_mode, 11);
  EXPECT_EQ(play.s().ring_hit_item, 3);
  EXPECT_EQ(play.s().nuke_hit_item, 3);
  EXPECT_EQ(play.plays(sound::lost), std::vector<std::int64_t>{52});
}

TEST(Zapper, ATeeOverwritesTheArrowAndBallBesideItWithCopiesThatWorkToo) {
  Play play("rules_zappers.txt");
  play.fire(1, 5, 9, "Return");  // tee_down: left (a ball), right (an arrow), down
  play.run_to(51);
  const GameState& s = play.s();
  EXPECT_EQ(play.at(4, 9), cell::tee_down);
  EXPECT_EQ(play.at(6, 9), cell::tee_down);
  EXPECT_EQ(play.at(5, 10), cell::tee_down);
  EXPECT_EQ(play.at(5, 8), cell::wall);  // up is not in its pattern
  EXPECT_EQ(s.zapper_fx_on[4], 0);
  EXPECT_EQ(s.zapper_hit_item[4], 0);
  play.fire(60, 6, 9, "Up");
  play.run_to(60);
  EXPECT_EQ(s.zapper_fx_on[4], 1);
  EXPECT_EQ(s.zapper_fx_x[4], 6 * 51 - 148);
  EXPECT_EQ(s.zapper_fx_y[4], 9 * 51 - 145);
  play.run_to(60 + 50);
  EXPECT_EQ(play.at(7, 9), cell::tee_down);
  EXPECT_EQ(play.at(6, 10), cell::tee_down);
}

TEST(Nuke, ClearsOnlyWallsZappersAndItemsAroundIt) {
  Play play("rules_nuke.txt");
  play.fire(1, 10, 6, "Return");
  play.run_to(1);
  const GameState& s = play.s();
  struct Cell {
    int col, row;
    u16 after;
  };
  const Cell around[] = {
      {10, 6, cell::empty}, {10, 7, cell::arrow_right}, {10, 5, cell::empty},           {9, 6, cell::empty},
      {11, 6, cell::empty}, {11, 7, cell::ball_orange}, {11, 5, cell::block_pad_green}, {9, 5, cell::bomb},
      {9, 7, cell::empty},
  };
  for (const Cell& c : around) EXPECT_EQ(play.at(c.col, c.row), c.after) << c.col << "," << c.row;
  EXPECT_EQ(s.nuke_hit_item, 1);
  EXPECT_EQ(s.nuke_fx_on, 1);
  EXPECT_EQ(s.nuke_fx_x, 10 * 51 - 144);
  EXPECT_EQ(s.nuke_fx_y, 6 * 51 - 149);
  play.run_to(2);
  EXPECT_EQ(play.plays(sound::radiation), std::vector<std::int64_t>{2});
  // 64 steps of 2 frames: the radiation ends on frame 130 and the loss follows on 131.
  play.run_to(130);
  EXPECT_EQ(s.nuke_fx_on, 0);
  EXPECT_EQ(s.nuke_hit_item, 2);
  EXPECT_EQ(s.screen_mode, 1);
  play.run_to(131);
  EXPECT_EQ(s.screen_mode, 11);
}

TEST(Nuke, InTheCornerItClearsItsThreeNeighboursAndLosesNothing) {
  Play play("rules_nuke.txt");
  play.fire(1, 1, 1, "Return");
  play.run_to(140);
  for (auto [c, r] : {std::pair{2, 1}, {1, 2}, {2, 2}, {1, 1}}) EXPECT_EQ(play.at(c, r), cell::empty);
  EXPECT_EQ(play.s().nuke_hit_item, 0);
  EXPECT_EQ(play.s().screen_mode, 1);
}

TEST(Nuke, SelectingANukeStopsARunningRadiation) {
  Play play("rules_nuke.txt");
  play.fire(1, 10, 6, "Return");
  play.script("30 mouse 25 25\n30 press left\n");  // select the corner nuke, no key
  play.run_to(30);
  EXPECT_EQ(play.s().interaction_state, 1);
  EXPECT_EQ(play.s().nuke_fx_on, 0);
  EXPECT_EQ(play.s().nuke_fx_step, 0);
  play.run_to(200);
  EXPECT_EQ(play.s().nuke_hit_item, 1);  // its end never came, so no loss
  EXPECT_EQ(play.s().screen_mode, 1);
}

TEST(Lightning, ClearsItsNeighboursOnItsStepsThenItselfAndLosesForTheItem) {
  Play play("rules_lightning.txt");
  play.fire(1, 10, 6, "Return");
  play.run_to(1);
  const GameState& s = play.s();
  EXPECT_EQ(s.lightning_hit_item, 1);
  EXPECT_EQ(s.lightning_fx_x, 10 * 51 - 148);
  EXPECT_EQ(s.lightning_fx_y, 6 * 51 - 145);
  EXPECT_EQ(s.lightning_fx_x2, 10 * 51 - 103);
  EXPECT_EQ(s.lightning_fx_y2, 6 * 51 - 107);
  struct Clear {
    std::int64_t frame;
    int col, row;
    u16 before, after;
  };
  const Clear clears[] = {
      {12, 10, 5, cell::wall, cell::empty},
      {18, 11, 6, 130, cell::empty},
      {24, 9, 6, cell::wall, cell::empty},
      {27, 10, 7, cell::arrow_left, cell::arrow_left},  // an arrow is left alone
      {30, 10, 6, cell::lightning, cell::empty},
  };
  for (const Clear& c : clears) {
    play.run_to(c.frame - 1);
    EXPECT_EQ(play.at(c.col, c.row), c.before) << "frame " << c.frame;
    play.run_to(c.frame);
    EXPECT_EQ(play.at(c.col, c.row), c.after) << "frame " << c.frame;
  }
  EXPECT_EQ(s.flash_fx_on, 1);  // the smoke, started on frame 27
  EXPECT_EQ(s.lightning_fx_on, 0);
  EXPECT_EQ(s.lightning_hit_item, 2);
  EXPECT_EQ(play.plays(sound::lightning), std::vector<std::int64_t>{9});
  play.run_to(31);
  EXPECT_EQ(s.screen_mode, 11);
  // The smoke: 32 steps of 2 frames from frame 27, with its sound leaving step 6.
  play.run_to(27 + 65);
  EXPECT_EQ(s.flash_fx_on, 0);
  EXPECT_EQ(play.plays(sound::after_flash), std::vector<std::int64_t>{27 + 13});
}

TEST(Ball, SwapsWithItsPadAndBackAgain) {
  Play play("rules_pads.txt");
  play.fire(1, 5, 3, "Return");
  play.run_to(1);
  const GameState& s = play.s();
  EXPECT_EQ(play.at(12, 3), cell::ball_green);
  EXPECT_EQ(play.at(5, 3), cell::ball_pad_green);
  EXPECT_EQ(s.pad_col[0], 5);
  EXPECT_EQ(s.pad_row[0], 3);
  EXPECT_EQ(s.swap_fx_x, 5 * 51 - 84);
  EXPECT_EQ(s.swap_fx_y, 3 * 51 - 81);
  EXPECT_EQ(s.swap_fx_pad_x, 12 * 51 - 84);
  EXPECT_EQ(s.swap_fx_pad_y, 3 * 51 - 81);
  EXPECT_EQ(s.swap_fx_on, 1);
  // The second swap waits for the first smoke to end (9 steps of 3 frames), so that it starts anew.
  play.fire(40, 12, 3, "Return");
  play.run_to(40);
  EXPECT_EQ(play.at(5, 3), cell::ball_green);
  EXPECT_EQ(play.at(12, 3), cell::ball_pad_green);
  EXPECT_EQ(s.pad_col[0], 12);
  EXPECT_EQ(s.swap_fx_pad_x, 5 * 51 - 84);
  play.run_to(42);
  EXPECT_EQ(play.plays(sound::swap), (std::vector<std::int64_t>{3, 42}));
}

TEST(Block, VanishesAndTurnsItsPadIntoAWall) {
  Play play("rules_pads.txt");
  play.fire(1, 5, 8, "Down");
  play.run_to(1);
  const GameState& s = play.s();
  EXPECT_EQ(play.at(5, 8), cell::empty);
  EXPECT_EQ(play.at(12, 8), cell::wall);
  EXPECT_EQ(s.vanish_fx_x, 5 * 51 - 107);
  EXPECT_EQ(s.vanish_fx_y, 8 * 51 - 86);
  EXPECT_EQ(s.vanish_fx_pad_x, 12 * 51 - 107);
  EXPECT_EQ(s.vanish_fx_pad_y, 8 * 51 - 86);
  play.run_to(2);
  EXPECT_EQ(play.plays(sound::vanish), std::vector<std::int64_t>{2});
}

TEST(Block, WithItsPadUnderAnArrowItVanishesAndThePadNeverComesBack) {
  Play play("rules_pads.txt");
  play.fire(1, 11, 10, "Right");  // arrow_horizontal onto the orange block's pad at (14, 10)
  play.run_to(60);
  ASSERT_EQ(play.at(14, 10), cell::arrow_horizontal);
  play.fire(61, 5, 10, "Return");
  play.run_to(61);
  EXPECT_EQ(play.at(5, 10), cell::empty);
  EXPECT_EQ(play.at(14, 10), cell::arrow_horizontal);
  EXPECT_EQ(play.s().vanish_fx_pad_x, 0);  // no pad found, so the old place stays
  play.fire(70, 14, 10, "Left");
  play.run_to(75);
  EXPECT_EQ(play.at(14, 10), cell::empty);
}

TEST(Bomb, RemovesItselfAndItsExplosionNeverLoses) {
  Play play("rules_pads.txt");
  play.fire(1, 8, 5, "Left");
  play.run_to(1);
  const GameState& s = play.s();
  EXPECT_EQ(play.at(8, 5), cell::empty);
  EXPECT_EQ(s.blast_fx_on, 1);
  EXPECT_EQ(s.blast_from_bomb, 1);
  EXPECT_EQ(s.blast_fx_x, 8 * 51 - 107);
  EXPECT_EQ(s.blast_fx_y, 5 * 51 - 104);
  play.run_to(120);
  EXPECT_EQ(s.blast_fx_on, 0);
  EXPECT_EQ(s.screen_mode, 1);
  EXPECT_EQ(play.plays(sound::blast), std::vector<std::int64_t>{6});
}

}  // namespace
}  // namespace quendrabel
