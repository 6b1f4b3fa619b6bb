// The backdrop and the stars, the new-game reset that rolls them, and the order of the scene's
// stages within a frame.
#include <algorithm>

#include "scene_fixture.hpp"
#include "shell/sprites.hpp"

namespace quendrabel {
namespace {

using scene_test::Scene;

// A second generator with the session's seed is advanced in step with the expected draws, so the
// order of the expectations below is the order of the rolls. One roll added, dropped or moved in
// the reset shifts the values that follow it and fails the checks from there on.
TEST(NewGameReset, RollsBackdropThenDecoysThenStars) {
  for (std::uint64_t seed : {3u, 11u}) {
    Scene scene(scene_test::options(seed));
    const GameState& s = scene.state();
    platform::Random r(seed);
    // Start-up draws the field number first; the reset follows.
    EXPECT_EQ(s.field_number, r.range(1, 100));
    EXPECT_EQ(s.background_choice, r.range(1, 3));
    // The roll is 0 or 1, so the angle is either 0 or 180, never between.
    EXPECT_EQ(s.background_angle, 180 * r.range(0, 1));
    // Column and row are rolled in pairs, entry by entry, not all columns first. Entries start at
    // 1; slot 0 takes no roll.
    auto decoys = [&](const auto& cols, const auto& rows, int n) {
      for (int i = 1; i <= n; ++i) {
        EXPECT_EQ(cols[i], r.range(1, 20)) << i;
        EXPECT_EQ(rows[i], r.range(1, 11)) << i;
      }
    };
    // The groups roll in the order 10, 2, 5, not by size.
    decoys(s.rand10_col, s.rand10_row, 10);
    decoys(s.rand2_col, s.rand2_row, 2);
    decoys(s.rand5_col, s.rand5_row, 5);
    // The three values of one star are rolled together before the next star's, so filling a whole
    // table at a time would break the sequence.
    auto stars = [&](const auto& x, const auto& y, const auto& bright, int n) {
      for (int i = 1; i <= n; ++i) {
        EXPECT_EQ(x[i], r.range(1, 1100)) << i;
        EXPECT_EQ(y[i], r.range(1, 750)) << i;
        EXPECT_EQ(bright[i], r.range(185, 255)) << i;
      }
    };
    stars(s.star1_x, s.star1_y, s.star1_bright, 10);
    stars(s.star2_x, s.star2_y, s.star2_bright, 20);
    stars(s.star3_x, s.star3_y, s.star3_bright, 120);
    EXPECT_EQ(s.star_count_1, 10);
    EXPECT_EQ(s.star_count_2, 20);
    EXPECT_EQ(s.star_count_3, 120);
    EXPECT_EQ(s.star_speed_1, 3);
    EXPECT_EQ(s.star_speed_2, 2);
    EXPECT_EQ(s.star_speed_3, 1);
    // Nothing else draws a random number before the first frame: the next reset goes on from here.
    new_game_reset(scene.game());
    // By here r has made 487 range calls: 1 for the field number, 2 for the backdrop, 34 for 17
    // decoys and 450 for 150 stars. The second reset continues with the backdrop choice; it does
    // not roll a field number again.
    EXPECT_EQ(s.background_choice, r.range(1, 3));
  }
}

TEST(NewGameReset, ClearsThePlayAndKeepsTheSettings) {
  auto o = scene_test::options();
  o.field = 40;
  Scene scene(o);
  GameState& s = scene.state();
  // A copy of the loaded field, kept to compare with the reload at the end.
  const Board board = s.board;
  s.interaction_state = 2;
  s.selected_kind = 3;
  s.selection_marker_on = 1;
  s.zapper_hit_item[5] = 1;
  s.found_fx_on = s.fade_fx_on = s.zapper_fx_on[5] = 1;
  s.flash_fx_step = s.zapper_fx_step[0] = 4;
  s.fade_fx_tick = s.zapper_fx_tick[3] = 9;
  s.collect_fx_tick = 6;  // the collect, wall and blast ticks are left alone
  s.collect_fx_alpha = 3;
  s.wall_fade_clock = 500;
  s.field_won = 1;
  s.screen_mode = 1;
  s.backdrop_state = 2;
  s.play_frames = 70;
  s.item_found[300] = s.found_fx_placed[1] = 1;
  s.item_fade[150] = 77;
  // Slot 0 lies outside the range the reset clears, so this 5 must survive while the 77 in slot
  // 150 goes.
  s.item_fade[0] = 5;
  s.speed = 42;
  s.music_on = 0;
  // A marker that a load would overwrite: it shows whether the reset touched the board.
  s.board[1][1] = 999;
  // An out-of-range field resets everything but loads nothing, so the board stays as it was.
  s.field_number = 0;
  new_game_reset(scene.game());
  EXPECT_EQ(s.interaction_state, 0);
  EXPECT_EQ(s.selected_kind, 0);
  EXPECT_EQ(s.selection_marker_on, 0);
  EXPECT_EQ(s.zapper_hit_item[5], 0);
  // The flags were each set to 1, so one left uncleared makes the sum non-zero.
  EXPECT_EQ(s.found_fx_on + s.fade_fx_on + s.zapper_fx_on[5], 0);
  EXPECT_EQ(s.flash_fx_step + s.zapper_fx_step[0], 0);
  EXPECT_EQ(s.fade_fx_tick + s.zapper_fx_tick[3], 0);
  EXPECT_EQ(s.collect_fx_tick, 6);
  EXPECT_EQ(s.collect_fx_alpha, 255);
  EXPECT_EQ(s.wall_fade_clock, 0);
  EXPECT_EQ(s.field_won, 0);
  EXPECT_EQ(s.screen_mode, 0);
  EXPECT_EQ(s.backdrop_state, 0);
  EXPECT_EQ(s.play_frames, 0);
  EXPECT_EQ(s.item_found[300] + s.found_fx_placed[1] + s.item_fade[150], 0);
  EXPECT_EQ(s.item_fade[0], 5);
  EXPECT_EQ(s.speed, 42);
  EXPECT_EQ(s.music_on, 0);
  EXPECT_EQ(s.board[1][1], 999);
  // The read position is expected at 50 whole records even though field_number is 0.
  EXPECT_EQ(s.level_read_ptr, 50u * field_record_size);
  // Back in range, the field is loaded again.
  s.field_number = 40;
  new_game_reset(scene.game());
  // Equality over the whole board also proves that the 999 marker was replaced.
  EXPECT_EQ(s.board, board);
}

TEST(Backdrop, IsDrawnAtItsIntensityAndTurnsFromTheNextFrame) {
  const int intensity[] = {35, 35, 27};
  for (int choice = 1; choice <= 3; ++choice) {
    SCOPED_TRACE(choice);
    // Each choice needs a new scene: the angle of 0 on the first draw holds only before any frame
    // has applied background_angle.
    Scene scene;
    GameState& s = scene.state();
    s.background_choice = static_cast<i8>(choice);
    s.background_angle = 180;
    scene.step();
    ASSERT_FALSE(scene.draws().empty());
    const auto& first = scene.draws()[0];
    EXPECT_EQ(first.id, 230 + choice);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 0);
    EXPECT_EQ(first.intensity, intensity[choice - 1]);
    EXPECT_EQ(first.angle, 0.0f);  // the new angle is set after the draw
    scene.step();
    EXPECT_EQ(scene.draws()[0].angle, 180.0f);
    // Exactly one of the three backdrop sprites is drawn, so the choices exclude each other.
    EXPECT_EQ(scene.draws_of(231, 233).size(), 1u);
  }
  Scene none;
  none.state().background_choice = 0;
  none.step();
  EXPECT_TRUE(none.draws_of(231, 233).empty());
}

// Every star placed on screen, so that each one drawn is in the draw record.
void place_stars_at(GameState& s, i64 x) {
  // Filling starts at entry 1 because the star tables are used from 1.
  std::fill(s.star1_x.begin() + 1, s.star1_x.end(), x);
  std::fill(s.star2_x.begin() + 1, s.star2_x.end(), x);
  std::fill(s.star3_x.begin() + 1, s.star3_x.end(), x);
}

TEST(Stars, AreDenseOnTheMenusAndSparseElsewhere) {
  struct Case {
    i8 mode;
    std::size_t n1, n2, n3;
  };
  const Case cases[] = {{0, 10, 20, 120}, {12, 10, 20, 120}, {14, 10, 20, 120}, {1, 1, 2, 40},
                        {10, 1, 2, 40},   {11, 1, 2, 40},    {15, 1, 2, 40},    {17, 1, 2, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    Scene scene;
    GameState& s = scene.state();
    s.screen_mode = c.mode;
    // One move shifts a star by at most 3, so from 500 they are all still on screen for the second
    // draw.
    place_stars_at(s, 500);
    scene.step();  // the counts change after this frame's present
    scene.step();
    EXPECT_EQ(scene.draws_of(sprite::star_dot_1).size(), c.n1);
    EXPECT_EQ(scene.draws_of(sprite::star_dot_2).size(), c.n2);
    EXPECT_EQ(scene.draws_of(sprite::star_dot_3).size(), c.n3);
  }
}

TEST(Stars, DriftLeftLayerByLayerAndOnlyThoseCounted) {
  Scene scene;
  GameState& s = scene.state();
  s.screen_mode = 1;
  place_stars_at(s, 500);
  scene.step();
  // Drawn layer after layer, before the rest of the HUD, each at its own brightness.
  const auto& d = scene.draws();
  std::vector<int> ids;
  // Draw 0 is the backdrop, so the 10 + 20 + 120 stars take draws 1 to 150. The size test keeps a
  // short record from being read past its end; the comparison then fails instead.
  for (std::size_t i = 1; i < 151 && i < d.size(); ++i) ids.push_back(d[i].id);
  std::vector<int> expected(10, 506);
  expected.insert(expected.end(), 20, 507);
  expected.insert(expected.end(), 120, 508);
  EXPECT_EQ(ids, expected);
  // Brightness is read after the step, which works because a star is given a new one only when it
  // is rolled anew, not when it merely moves.
  EXPECT_EQ(d[1].intensity, s.star1_bright[1]);
  EXPECT_EQ(d[150].intensity, s.star3_bright[120]);
  EXPECT_EQ(d[151].id, sprite::slot_frame_upper);
  // The move after the present used the sparse counts: 1 + 2 + 40 stars moved, the rest stood.
  EXPECT_EQ(s.star1_x[1], 497);
  EXPECT_EQ(s.star1_x[2], 500);
  EXPECT_EQ(s.star2_x[2], 498);
  EXPECT_EQ(s.star2_x[3], 500);
  EXPECT_EQ(s.star3_x[40], 499);
  EXPECT_EQ(s.star3_x[41], 500);
}

TEST(Stars, ReEnterFromTheRightAfterPassingTheLeftEdge) {
  Scene scene;
  GameState& s = scene.state();
  s.star1_x[1] = 0;
  s.star2_x[1] = 1;
  s.star3_x[1] = 0;
  scene.step();
  // A star at 0 still moves; below 0 it is rolled anew on the next move.
  EXPECT_EQ(s.star1_x[1], -3);
  EXPECT_EQ(s.star2_x[1], -1);
  EXPECT_EQ(s.star3_x[1], -1);
  scene.step();
  EXPECT_GE(s.star1_x[1], 1200);
  EXPECT_GE(s.star2_x[1], 1200);
  EXPECT_GE(s.star3_x[1], 1200);

  // Each layer waits off screen within its own range.
  struct Layer {
    // The spans view the tables in the state, so layers built once see the new values after each
    // step.
    std::span<i64> x, y, bright;
    i64 limit;
    // The extremes start outside the possible range, so the first star seen replaces both.
    i64 low = 1e9, high = 0;
  };
  Layer layers[] = {{s.star1_x, s.star1_y, s.star1_bright, 2500},
                    {s.star2_x, s.star2_y, s.star2_bright, 1800},
                    {s.star3_x, s.star3_y, s.star3_bright, 1400}};
  for (int round = 0; round < 30; ++round) {
    // At -1 each star is already past the edge, so the next step rolls it anew instead of moving
    // it. That yields 300, 600 and 3600 samples for the three layers over 30 rounds.
    place_stars_at(s, -1);
    scene.step();
    for (Layer& l : layers)
      for (std::size_t i = 1; i < l.x.size(); ++i) {
        l.low = std::min(l.low, l.x[i]);
        l.high = std::max(l.high, l.x[i]);
        ASSERT_GE(l.y[i], 1);
        ASSERT_LE(l.y[i], 750);
        ASSERT_GE(l.bright[i], 185);
        ASSERT_LE(l.bright[i], 255);
      }
  }
  for (const Layer& l : layers) {
    SCOPED_TRACE(l.limit);
    // This also fails if a star was not counted in a round, since it would still stand at -1.
    EXPECT_GE(l.low, 1200);
    EXPECT_LE(l.high, l.limit);
    // The highest roll must fall in the top tenth of the range, above 2370, 1740 and 1380, which
    // shows that each layer really uses its own limit and not a smaller one.
    EXPECT_GT(l.high, l.limit - (l.limit - 1200) / 10);
  }
}

TEST(Scene, StagesDrawInTheFrameOrder) {
  auto o = scene_test::options();
  o.tutorial = 1;
  Scene scene(o);
  scene.step();
  const auto& d = scene.draws();
  // With no match, first gives d.size() and last gives -1.
  auto first = [&](auto pred) { return std::find_if(d.begin(), d.end(), pred) - d.begin(); };
  auto last = [&](auto pred) { return d.rend() - std::find_if(d.rbegin(), d.rend(), pred) - 1; };
  auto backdrop = [](const platform::DrawRecord& r) { return r.id >= 231 && r.id <= 233; };
  auto star = [](const platform::DrawRecord& r) { return r.id >= 506 && r.id <= 508; };
  auto hud = [](const platform::DrawRecord& r) { return r.id == 504 || (r.id >= 3010 && r.id <= 3019); };
  // The two slot rows share sprite ids 304 to 503, so only y tells them apart.
  auto upper = [](const platform::DrawRecord& r) { return r.id >= 304 && r.id <= 503 && r.y == 594; };
  auto lower = [](const platform::DrawRecord& r) { return r.id >= 304 && r.id <= 503 && r.y == 678; };
  auto board = [](const platform::DrawRecord& r) {
    // Eleven rows of 51 pixels end at 561; the limit keeps the same sprites drawn lower down from
    // counting as board.
    return r.id == sprite::wall || (r.id >= 220 && r.id <= 226 && r.y < 561);
  };
  ASSERT_EQ(first(backdrop), 0);
  // Comparing the last draw of one stage with the first of the next rules out interleaving, not
  // just a late start.
  EXPECT_LT(last(backdrop), first(star));
  EXPECT_LT(last(star), first(hud));
  EXPECT_LT(last(hud), first(upper));
  EXPECT_LT(last(upper), first(lower));
  EXPECT_LT(last(lower), first(board));
  // Fails when no board sprite was drawn, which the comparison above would let pass.
  EXPECT_LT(first(board), static_cast<std::ptrdiff_t>(d.size()));
}

}  // namespace
}  // namespace quendrabel
