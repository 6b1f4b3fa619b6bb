// The board: the wall cycle for every INVISIBLE value, each cell code's sprite and animation,
// the decoy cells behind the menus, and the moving arrow.
#include <cmath>

#include "board/cells.hpp"
#include "scene_fixture.hpp"
#include "shell/sprites.hpp"

namespace quendrabel {
namespace {

using scene_test::FieldSpec;
using scene_test::Scene;

Scene scene_with(const FieldSpec& f) {
  auto o = scene_test::options();
  o.field_record = scene_test::make_record(f);
  return Scene(o);
}

// The cycle's timings as clock values k, for each INVISIBLE value.
struct CycleRow {
  int v, flash, out_first, out_last, dark_first, dark_last, in_first, in_last, cycle, second_flash;
};
constexpr CycleRow cycle_table[] = {
    {1, 599, 600, 784, 785, 848, 849, 1034, 1035, 0},
    {2, 589, 590, 774, 775, 931, 932, 1117, 1118, 0},
    {3, 579, 580, 764, 765, 1013, 1014, 1199, 1200, 0},
    {4, 569, 570, 754, 755, 1095, 1096, 1281, 1282, 0},
    {5, 559, 560, 744, 745, 1177, 1178, 1363, 1364, 0},
    {6, 549, 550, 734, 735, 1259, 1260, 1445, 1446, 1090},
    {7, 539, 540, 724, 725, 1341, 1342, 1527, 1528, 1126},
    {8, 529, 530, 714, 715, 1423, 1424, 1609, 1610, 1162},
    {9, 519, 520, 704, 705, 1506, 1507, 1692, 1693, 1198},
    {10, 509, 510, 694, 695, 1588, 1589, 1774, 1775, 1234},
    {11, 499, 500, 684, 685, 1670, 1671, 1856, 1857, 1270},
    {12, 489, 490, 674, 675, 1752, 1753, 1938, 1939, 1306},
    {13, 479, 480, 664, 665, 1834, 1835, 2020, 2021, 1342},
    {14, 469, 470, 654, 655, 1916, 1917, 2102, 2103, 1378},
    {15, 459, 460, 644, 645, 1998, 1999, 2184, 2185, 1414},
};

TEST(WallCycle, FollowsTheTableForEveryInvisibleValue) {
  for (const CycleRow& row : cycle_table) {
    SCOPED_TRACE(row.v);
    // The bounds come from load_field, so this checks them and the cycle together.
    Scene scene = scene_with({.cells = {{1, 1, cell::wall}}, .invisible = static_cast<u8>(row.v)});
    GameState& s = scene.state();
    s.screen_mode = 1;
    s.wall_alpha = 185;  // as the menu frames before play leave it
    std::vector<int> flashes;
    // Two whole cycles: the wrap must start the second one from the beginning.
    for (int pass = 0; pass < 2; ++pass)
      for (int k = 1; k <= row.cycle; ++k) {
        s.fade_fx_on = 0;
        scene.run_stage(draw_board);
        if (s.fade_fx_on) flashes.push_back(k);
        int expected = 185;
        if (k >= row.out_first && k <= row.out_last) expected = 185 - (k - row.out_first);
        if (k >= row.dark_first && k <= row.dark_last) expected = 1;
        if (k >= row.in_first && k <= row.in_last) expected = k - row.in_first;
        ASSERT_EQ(s.wall_alpha, expected) << "k " << k;
        ASSERT_EQ(s.wall_fade_clock, k == row.cycle ? 0 : k);
        if (k == row.out_last + 1) {
          // The walls are drawn at the cycle's intensity, not the menu's 185.
          const auto walls = scene.draws_of(sprite::wall);
          ASSERT_EQ(walls.size(), 1u);
          EXPECT_EQ(walls[0].intensity, 1);
        }
      }
    std::vector<int> expected_flashes = {row.flash};
    if (row.second_flash) expected_flashes.push_back(row.second_flash);
    const std::vector<int> one_cycle = expected_flashes;
    expected_flashes.insert(expected_flashes.end(), one_cycle.begin(), one_cycle.end());
    EXPECT_EQ(flashes, expected_flashes);
  }
}

TEST(WallCycle, StandsStillOutsidePlayAndShowsFullWallsThere) {
  // One item to find and a full gauge: a field with nothing to find is won at once, and an empty
  // gauge is a time-up, and either would end play.
  Scene scene = scene_with({.cells = {{3, 4, cell::wall}, {10, 10, 150}}, .slots = {150}, .invisible = 1});
  GameState& s = scene.state();
  s.screen_mode = 1;
  s.speed = 100.0f;
  scene.step(800);  // into the dark interval
  ASSERT_EQ(s.wall_alpha, 1);
  EXPECT_EQ(scene.draws_of(sprite::wall)[0].intensity, 1);
  const i64 clock = s.wall_fade_clock;
  s.screen_mode = 12;  // paused on the game menu
  scene.step(30);
  EXPECT_EQ(s.wall_fade_clock, clock);
  EXPECT_EQ(scene.draws_of(sprite::wall)[0].intensity, 185);
  // Resumed in the dark: the walls stay at the pause's 185 until the fade-in begins at 849.
  s.screen_mode = 1;
  scene.step(848 - static_cast<int>(clock));
  EXPECT_EQ(s.wall_fade_clock, 848);
  EXPECT_EQ(scene.draws_of(sprite::wall)[0].intensity, 185);
  scene.step();
  EXPECT_EQ(scene.draws_of(sprite::wall)[0].intensity, 0);
  // With the eye toggle off the walls are at 185 and the clock does not move.
  s.invisible_level = 0;
  scene.step(5);
  EXPECT_EQ(s.wall_fade_clock, 849);
  EXPECT_EQ(scene.draws_of(sprite::wall)[0].intensity, 185);
}

TEST(BoardCells, EachCodeDrawsItsSpriteWhereAndHowBright) {
  struct Case {
    u16 code;
    int sprite, dx, intensity;  // dx: 25 for pieces shown about the cell's centre
    bool spins;
  };
  const Case cases[] = {
      {1, 101, 0, 185, false},   {2, 220, 0, 255, false},   {8, 226, 0, 255, false},
      {9, 102, 0, 255, false},   {10, 103, 0, 255, false},  {11, 105, 25, 185, true},
      {14, 111, 25, 185, true},  {15, 139, 0, 200, false},  {16, 113, 25, 185, true},
      {19, 119, 25, 185, true},  {20, 146, 25, 200, true},  {21, 140, 0, 200, false},
      {26, 145, 0, 200, false},  {93, 304, 0, 255, false},  {292, 503, 0, 255, false},
      {500, 104, 0, 135, false}, {503, 110, 0, 135, false}, {504, 112, 0, 135, false},
      {507, 118, 0, 135, false},
  };
  FieldSpec f;
  // One code per cell, column by column, so the draw order is the order of the cases.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    f.cells.push_back({static_cast<int>(i / 11) + 2, static_cast<int>(i % 11) + 1, cases[i].code});
  // Codes with no picture, and the grid's far corner.
  f.cells.push_back({19, 1, 27});
  f.cells.push_back({19, 2, 300});
  f.cells.push_back({19, 3, 508});
  f.cells.push_back({20, 11, 1});
  Scene scene = scene_with(f);
  scene.state().screen_mode = 1;  // no decoys
  scene.step();
  std::vector<platform::DrawRecord> board;
  auto board_sprite = [](int id) {
    return (id >= 101 && id <= 146) || (id >= 220 && id <= 226) || (id >= 304 && id <= 503);
  };
  // Above the slot rows, which show the same item sprites.
  for (const auto& d : scene.draws())
    if (board_sprite(d.id) && d.y < 561) board.push_back(d);
  ASSERT_EQ(board.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.code);
    const int col = static_cast<int>(i / 11) + 2, row = static_cast<int>(i % 11) + 1;
    EXPECT_EQ(board[i].id, c.sprite);
    EXPECT_EQ(board[i].x, 51 * col - 51 + c.dx);
    EXPECT_EQ(board[i].y, 51 * row - 51 + c.dx);
    EXPECT_EQ(board[i].intensity, c.intensity);
    EXPECT_EQ(board[i].corners.has_value(), c.spins);
  }
  EXPECT_EQ(board.back().x, 969);
  EXPECT_EQ(board.back().y, 510);
}

TEST(BoardCells, SpinningPiecesSwingInStepWithTheClock) {
  Scene scene =
      scene_with({.cells = {{1, 1, cell::ball_green}, {2, 1, cell::block_orange}, {3, 1, cell::lightning}}});
  scene.state().screen_mode = 1;
  scene.step(40);
  const double t = static_cast<double>(scene.session().platform().elapsed_ms());
  const float swing = static_cast<float>(std::sin(t / 1200.0));
  ASSERT_GT(swing, 0.5f);  // far enough into the swing that the axes are told apart
  const auto ball = scene.draws_of(105), block = scene.draws_of(115), bolt = scene.draws_of(146);
  ASSERT_EQ(ball.size(), 1u);
  ASSERT_EQ(block.size(), 1u);
  ASSERT_EQ(bolt.size(), 1u);
  // The ball tilts about the horizontal axis at distance 100: its top edge is nearer, so wider.
  const auto& bc = *ball[0].corners;
  EXPECT_FLOAT_EQ(bc[0].y, bc[1].y);
  EXPECT_LT(bc[0].z, 100.0f);
  EXPECT_GT(bc[1].x - bc[0].x, bc[2].x - bc[3].x);
  // Blocks and lightning swing about the vertical axis, 60 degrees at full swing; the block at
  // distance 300 shows less perspective than the lightning at 100.
  const auto& kc = *block[0].corners;
  const auto& lc = *bolt[0].corners;
  EXPECT_FLOAT_EQ(kc[0].x, kc[3].x);
  EXPECT_NEAR(kc[0].z, 300.0f + 25.0f * std::sin(platform::radians(60.0f * swing)), 0.01);
  EXPECT_NEAR(lc[0].z, 100.0f + 25.0f * std::sin(platform::radians(60.0f * swing)), 0.01);
  const float block_ratio = (kc[3].y - kc[0].y) / (kc[2].y - kc[1].y);
  const float bolt_ratio = (lc[3].y - lc[0].y) / (lc[2].y - lc[1].y);
  EXPECT_LT(block_ratio, 1.0f);
  EXPECT_LT(bolt_ratio, block_ratio);
}

TEST(BoardCells, EveryRadiationPieceTurnsTheSharedSprite) {
  Scene scene = scene_with({.cells = {{1, 1, cell::nuke}, {5, 5, cell::nuke}, {9, 9, cell::nuke}}});
  scene.state().screen_mode = 1;
  scene.step(10);
  EXPECT_NEAR(scene.state().nuke_angle, -10 * 0.315f, 1e-4);
  // Each is drawn with the angle the one before it left.
  const auto nukes = scene.draws_of(sprite::nuke);
  ASSERT_EQ(nukes.size(), 3u);
  EXPECT_NEAR(nukes[1].angle - nukes[0].angle, -0.105f, 1e-4);
  EXPECT_NEAR(nukes[2].angle - nukes[1].angle, -0.105f, 1e-4);
}

struct DecoyCase {
  i8 tutorial_mode, screen_mode, backdrop_state;
  bool shown;
};

TEST(Decoys, AreShownOnTheScreensTheyBelongTo) {
  const DecoyCase cases[] = {
      {0, 0, 0, true},   {0, 11, 0, true},  {0, 12, 0, true},  {0, 14, 0, true},
      {0, 17, 0, true},  {0, 1, 0, false},  {0, 10, 0, false}, {0, 13, 0, false},
      {0, 15, 0, false}, {0, 1, 2, true},   {0, 1, 1, false},  {1, 15, 0, true},
      {1, 0, 0, false},  {1, 12, 0, false}, {1, 17, 0, false}, {1, 1, 2, false},
  };
  for (const DecoyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tutorial " << int(c.tutorial_mode) << " mode " << int(c.screen_mode)
                                      << " backdrop_state " << int(c.backdrop_state));
    Scene scene = scene_with({});
    GameState& s = scene.state();
    s.tutorial_mode = c.tutorial_mode;
    s.screen_mode = c.screen_mode;
    s.backdrop_state = c.backdrop_state;
    for (int i = 1; i <= 10; ++i) s.rand10_col[i] = static_cast<u8>(i), s.rand10_row[i] = 1;
    for (int i = 1; i <= 2; ++i) s.rand2_col[i] = static_cast<u8>(i), s.rand2_row[i] = 2;
    for (int i = 1; i <= 5; ++i) s.rand5_col[i] = static_cast<u8>(i), s.rand5_row[i] = 3;
    scene.run_stage(draw_board);
    const std::size_t expected = c.shown ? 1 : 0;
    EXPECT_EQ(scene.draws_of(sprite::wall).size(), 10 * expected);
    EXPECT_EQ(scene.draws_of(sprite::arrow_first).size(), 2 * expected);
    EXPECT_EQ(scene.draws_of(sprite::decoy_black).size(), 5 * expected);
  }
}

TEST(Decoys, SitOnlyOnEmptyFloorInTheirOrder) {
  Scene scene = scene_with({.cells = {{4, 4, cell::bomb}, {6, 2, 150}}});
  GameState& s = scene.state();
  // Walls at (4, 4) on the bomb, (7, 7) twice; an arrow on the item at (6, 2); black at (1, 11).
  s.rand10_col = {0, 4, 7, 7, 1, 1, 1, 1, 1, 1, 1};
  s.rand10_row = {0, 4, 7, 7, 1, 1, 1, 1, 1, 1, 1};
  s.rand2_col = {0, 6, 20};
  s.rand2_row = {0, 2, 11};
  s.rand5_col = {0, 1, 1, 1, 1, 1};
  s.rand5_row = {0, 11, 11, 11, 11, 11};
  scene.step();
  std::vector<std::array<int, 3>> decoys;
  for (const auto& d : scene.draws())
    if (d.id == sprite::wall || d.id == sprite::arrow_first || d.id == sprite::decoy_black)
      decoys.push_back({d.id, d.x, d.y});
  std::vector<std::array<int, 3>> expected = {{101, 306, 306}, {101, 306, 306}};
  for (int i = 0; i < 7; ++i) expected.push_back({101, 0, 0});
  expected.push_back({220, 969, 510});
  for (int i = 0; i < 5; ++i) expected.push_back({138, 0, 510});
  EXPECT_EQ(decoys, expected);
  for (const auto& d : scene.draws_of(sprite::wall)) EXPECT_EQ(d.intensity, 185);
}

TEST(MovingArrow, IsDrawnAtItsPixelPositionOnlyWhileMoving) {
  Scene scene = scene_with({});
  GameState& s = scene.state();
  s.screen_mode = 1;
  s.piece_x = 123;
  s.piece_y = -7;
  struct Case {
    u8 state;
    i8 kind;
    int sprite;  // 0: nothing drawn
  };
  const Case cases[] = {{2, 1, 220}, {2, 7, 226}, {2, 0, 0}, {2, 8, 0}, {1, 3, 0}, {3, 3, 0}};
  for (const Case& c : cases) {
    s.interaction_state = c.state;
    s.selected_kind = c.kind;
    scene.run_stage(draw_board);
    const auto arrows = scene.draws_of(220, 226);
    ASSERT_EQ(arrows.size(), c.sprite ? 1u : 0u) << int(c.state) << " " << int(c.kind);
    if (c.sprite) {
      EXPECT_EQ(arrows[0].id, c.sprite);
      EXPECT_EQ(arrows[0].x, 123);
      EXPECT_EQ(arrows[0].y, -7);
      EXPECT_EQ(arrows[0].intensity, 255);
    }
  }
}

}  // namespace
}  // namespace quendrabel
