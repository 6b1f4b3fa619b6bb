// The heads-up display: its order of drawing, the speed run-down and its gates, the dial and the
// needle, the speed number, the meters, labels and field number.
#include <cmath>

#include "scene_fixture.hpp"
#include "shell/sprites.hpp"

namespace quendrabel {
namespace {

using scene_test::Scene;

// Draws one full frame with known state and compares the HUD's slice of the draw record, as
// sprite, x, y and intensity, with a fixed list. Order matters as much as place, because a later
// draw covers an earlier one.
TEST(Hud, DrawsItsPartsInOrderAtTheirPlaces) {
  Scene scene;
  GameState& s = scene.state();
  s.screen_mode = 1;
  s.speed = 57.0f;
  s.difficulty_level = 3;
  s.invisible_level = 0;
  s.tutorial_mode = 0;
  s.field_number = 42;
  scene.step();
  // Everything from the first frame line up to the field number, stars left out.
  std::vector<std::array<int, 4>> hud;
  // Nothing counts until the first frame line turns up, which skips what the frame drew before the
  // HUD.
  bool started = false;
  for (const auto& d : scene.draws()) {
    if (d.id == sprite::slot_frame_upper) started = true;
    if (!started) continue;
    if (d.id >= 304 && d.id <= 503) break;  // the slot rows follow
    hud.push_back({d.id, d.x, d.y, d.intensity});
  }
  std::vector<std::array<int, 4>> expected = {
      {504, 25, 575, 181},   {505, 25, 659, 181},   {535, 865, 729, 181}, {513, 906, 617, 180},
      {2017, 940, 681, 220}, {2015, 928, 681, 220},  // "57", the last digit first
      {750, 895, 689, 254},  {751, 969, 689, 254},  {234, 820, 717, 185}, {216, 820, 617, 225},
      {218, 822, 671, 225},  {512, 860, 579, 255},  {754, 0, 0, 171},
  };
  // Segment n is 5000 + n in both meters, 6 pixels apart. With difficulty 3, segments 1 to 3 are
  // lit at 252 and the rest stay at 181; with invisible 0 the second row has none lit.
  for (int n = 1; n <= 15; ++n) expected.push_back({5000 + n, 177 + 6 * n, 571, n <= 3 ? 252 : 181});
  for (int n = 1; n <= 15; ++n) expected.push_back({5000 + n, 374 + 6 * n, 571, 181});
  // Three labels, then field number 42 with its last digit first: 3012 at 100 and 3014 at 92, 8
  // pixels to the left.
  for (auto label : std::initializer_list<std::array<int, 4>>{{227, 50, 572, 153},
                                                              {228, 153, 572, 153},
                                                              {229, 310, 572, 153},
                                                              {3012, 100, 572, 153},
                                                              {3014, 92, 572, 153}})
    expected.push_back(label);
  // The sizes must match before the loop below, which uses one index for both lists.
  ASSERT_EQ(hud.size(), expected.size());
  for (std::size_t i = 0; i < hud.size(); ++i) {
    if (expected[i][0] == sprite::needle) {  // its place follows the speed, checked below
      EXPECT_EQ(hud[i][0], sprite::needle);
      EXPECT_EQ(hud[i][3], 171);
      continue;
    }
    EXPECT_EQ(hud[i], expected[i]) << "draw " << i;
  }
  // No "TUT" label outside the tutorial; the labels, greyed meter and field number are grey.
  EXPECT_TRUE(scene.draws_of(sprite::label_tut).empty());
  const platform::Rgb grey = platform::rgb(128, 128, 128);
  // 5004 and 5015 are unlit in both meters here, so grey is expected on both draws of each.
  for (int id : {227, 228, 229, 3012, 3014, 5004, 5015}) {
    for (const auto& d : scene.draws_of(id)) EXPECT_EQ(d.tint, grey) << id;
  }
  // Both meters draw 5003, and index 0 picks the difficulty meter's, which comes first. It is lit
  // at level 3 and so carries no tint.
  EXPECT_FALSE(scene.draws_of(5003)[0].tint.has_value());
}

// An off icon on its own proves little if the on icon is drawn as well, so the note, eye and
// footprints are checked for both.
TEST(Hud, ToggleIconsFollowTheirSwitches) {
  Scene scene;
  GameState& s = scene.state();
  s.music_on = 0;
  s.invisible_on = 0;
  s.clock_on = 0;
  scene.step();
  EXPECT_EQ(scene.draws_of(sprite::note_off).size(), 1u);
  ASSERT_EQ(scene.draws_of(sprite::eye_off).size(), 1u);
  EXPECT_EQ(scene.draws_of(sprite::eye_off)[0].intensity, 215);
  EXPECT_EQ(scene.draws_of(sprite::clock_off).size(), 1u);
  EXPECT_EQ(scene.draws_of(sprite::footprints_off).size(), 1u);
  EXPECT_TRUE(scene.draws_of(sprite::note_on).empty());
  EXPECT_TRUE(scene.draws_of(sprite::eye_on).empty());
  EXPECT_TRUE(scene.draws_of(sprite::footprints_on).empty());
}

TEST(Hud, TutorialShowsTutAndTheTutorialFieldNumber) {
  Scene scene;
  GameState& s = scene.state();
  s.tutorial_mode = 1;
  s.tutorial_field = 7;
  // Differs from the tutorial field in value and length: if this number were shown there would be
  // two digits, 3019 twice, instead of the single 3017.
  s.field_number = 99;
  scene.step();
  const auto tut = scene.draws_of(sprite::label_tut);
  ASSERT_EQ(tut.size(), 1u);
  EXPECT_EQ(tut[0].x, 112);
  EXPECT_EQ(tut[0].y, 572);
  EXPECT_EQ(tut[0].tint, platform::rgb(255, 255, 0));
  const auto digits = scene.draws_of(3010, 3019);
  ASSERT_EQ(digits.size(), 1u);
  EXPECT_EQ(digits[0].id, 3017);
  // The same x as the first digit of 42 in the first test, so the field number keeps its left edge
  // whatever its length.
  EXPECT_EQ(digits[0].x, 92);
}

// Runs the meters at their two extremes, one full and the other empty, then swapped, so a meter
// reading the other's level would fail. A lit segment has intensity 252 and no tint; an unlit one
// has 181 and a tint.
TEST(Hud, MetersLightTheirLevels) {
  struct Case {
    u8 difficulty, invisible;
  };
  for (const Case c : {Case{0, 15}, Case{15, 0}}) {
    Scene scene;
    GameState& s = scene.state();
    s.screen_mode = 1;
    s.difficulty_level = c.difficulty;
    s.invisible_level = c.invisible;
    scene.step();
    const auto segments = scene.draws_of(5001, 5015);
    ASSERT_EQ(segments.size(), 30u);
    for (int n = 1; n <= 15; ++n) {
      // The meters share sprite ids, so draw order tells them apart: indices 0 to 14 are
      // difficulty and 15 to 29 are invisible.
      const auto& dif = segments[static_cast<std::size_t>(n - 1)];
      const auto& inv = segments[static_cast<std::size_t>(n + 14)];
      EXPECT_EQ(dif.x, 177 + 6 * n);
      EXPECT_EQ(inv.x, 374 + 6 * n);
      EXPECT_EQ(dif.intensity, c.difficulty == 15 ? 252 : 181);
      EXPECT_EQ(inv.intensity, c.invisible == 15 ? 252 : 181);
      EXPECT_EQ(dif.tint.has_value(), c.difficulty == 0);
      EXPECT_EQ(inv.tint.has_value(), c.invisible == 0);
    }
    EXPECT_EQ(segments[0].x, 183);
    EXPECT_EQ(segments[29].x, 464);
  }
}

// One state of the game and whether a single HUD draw should take speed_drain off the speed.
struct GateCase {
  i8 screen_mode;
  i8 field_won;
  i64 play_frames;
  bool drains;
};

TEST(Speed, RunsDownOnlyWhereItShould) {
  // The play_frames values bracket a hold: 0 drains, 1, 50 and 99 do not, and 100 drains again.
  // Mode 1 is held at 99 just as mode 10 is.
  const GateCase cases[] = {
      {1, 0, 0, true},    {1, 1, 0, false},   {10, 0, 0, true},  {10, 0, 1, false}, {10, 0, 50, false},
      {10, 0, 99, false}, {10, 0, 100, true}, {1, 0, 99, false}, {11, 0, 0, false}, {12, 0, 0, false},
      {14, 0, 0, false},  {15, 0, 0, false},  {13, 0, 0, true},  {17, 0, 0, true},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << int(c.screen_mode) << " won " << int(c.field_won)
                                      << " play_frames " << c.play_frames);
    // A new scene for each case keeps the speed and needle of one from leaking into the next.
    Scene scene;
    GameState& s = scene.state();
    s.screen_mode = c.screen_mode;
    s.field_won = c.field_won;
    s.play_frames = c.play_frames;
    s.speed = 50.0f;
    s.speed_drain = 0.25f;
    // A marker the formula cannot give near speed 50, where it yields about -99.3, so finding 7
    // afterwards means the needle was left alone.
    s.needle_angle = 7.0f;
    // Runs the HUD stage alone and once, so no other stage can touch the speed and exactly one
    // drain is due.
    scene.run_stage(draw_hud);
    EXPECT_EQ(s.speed, c.drains ? 49.75f : 50.0f);
    // The needle is recomputed wherever the gate is open, even while the countdown holds the speed.
    const bool gate_open = c.field_won == 0 && c.screen_mode != 11 && c.screen_mode != 12 &&
                           c.screen_mode != 14 && c.screen_mode != 15;
    // The formula uses the speed after the drain: 49.75 where it ran down, 50 where the countdown
    // held it.
    EXPECT_EQ(s.needle_angle, gate_open ? 2.69f * s.speed - 233.83333f : 7.0f);
  }
}

// The scene starts in screen mode 0, the main menu. One draw takes 20 to 15, sets the needle from
// 15, about -193.5, and then sets the speed to 100; swapping the last two steps would put the
// needle at about 35.2.
TEST(Speed, StaysFullOnTheMainMenu) {
  Scene scene;
  GameState& s = scene.state();
  s.speed = 20.0f;
  s.speed_drain = 5.0f;
  scene.run_stage(draw_hud);
  EXPECT_EQ(s.speed, 100.0f);
  // The needle followed the drained value before the menu refilled the gauge.
  EXPECT_EQ(s.needle_angle, 2.69f * 15.0f - 233.83333f);
}

// A drain larger than what is left, 0.5 less 2, must end at 0 and not at -1.5, which would push
// the needle past its stop.
TEST(Speed, StopsAtZeroWithARedZeroAndTheNeedleAtItsStop) {
  Scene scene;
  GameState& s = scene.state();
  s.screen_mode = 1;
  s.speed = 0.5f;
  s.speed_drain = 2.0f;
  scene.step();
  EXPECT_EQ(s.speed, 0.0f);
  EXPECT_NEAR(s.needle_angle, -233.8f, 0.05f);
  EXPECT_EQ(s.needle_angle, -233.83333f);
  scene.step(2);  // the needle is drawn with the angle set one draw earlier
  const auto zero = scene.draws_of(2010, 2019);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].id, 2010);
  EXPECT_EQ(zero[0].x, 934);
  EXPECT_EQ(zero[0].tint, platform::rgb(255, 0, 0));
  const auto needle = scene.draws_of(sprite::needle);
  ASSERT_EQ(needle.size(), 1u);
  EXPECT_FLOAT_EQ(needle[0].angle, -233.83333f);
  EXPECT_EQ(needle[0].x, 874);
  EXPECT_EQ(needle[0].y, 637);
}

// Digits sit 12 pixels apart and the last one starts at 934 plus 6 for each further digit, so the
// number stays centred: 946, 934, 922 for three digits and 940, 928 for two. Speed 0.4 rounds to a
// 0 that is still white, since red waits for a speed of zero.
TEST(Speed, NumberIsPlacedByItsLengthAndWhiteUntilSpent) {
  struct Case {
    float speed;
    std::vector<std::pair<int, int>> digits;  // sprite and x, in the order drawn
  };
  const Case cases[] = {
      {100.0f, {{2010, 946}, {2010, 934}, {2011, 922}}},
      {99.5f, {{2010, 946}, {2010, 934}, {2011, 922}}},  // ties to even
      {10.0f, {{2010, 940}, {2011, 928}}},
      {2.5f, {{2012, 934}}},
      {0.4f, {{2010, 934}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Scene scene;
    GameState& s = scene.state();
    s.screen_mode = 12;  // speed held
    s.speed = c.speed;
    scene.step();
    const auto digits = scene.draws_of(2010, 2019);
    ASSERT_EQ(digits.size(), c.digits.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
      EXPECT_EQ(digits[i].id, c.digits[i].first);
      EXPECT_EQ(digits[i].x, c.digits[i].second);
      EXPECT_EQ(digits[i].y, 681);
      EXPECT_EQ(digits[i].tint, platform::rgb(255, 255, 255));
    }
  }
}

TEST(Needle, FollowsTheSpeedOnItsCubic) {
  struct Case {
    float speed;
    float angle;
    int x, y;
  };
  const Case cases[] = {
      {100.0f, 35.166667f, 869, 642}, {50.0f, -99.33333f, 876, 646}, {0.0f, -233.83333f, 874, 637}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Scene scene;
    GameState& s = scene.state();
    s.screen_mode = 1;
    s.speed = c.speed;
    s.speed_drain = 0;
    // More than one frame is needed because a draw uses the angle left by the draw before; with no
    // drain the speed, and so the angle, has settled by the third.
    scene.step(3);
    EXPECT_NEAR(s.needle_angle, c.angle, 1e-4);
    const auto needle = scene.draws_of(sprite::needle);
    ASSERT_EQ(needle.size(), 1u);
    EXPECT_EQ(needle[0].x, c.x);
    EXPECT_EQ(needle[0].y, c.y);
  }
}

TEST(Dial, TurnsWithTheSpeedAndSpinsUpWhenNearlySpent) {
  Scene scene;
  GameState& s = scene.state();
  s.screen_mode = 1;
  s.speed = 100.0f;
  s.speed_drain = 0;
  s.dial_angle = 0;
  scene.step(2);
  // At full speed the turn is small, 2.5247369 - 2.49473, or about 0.03 a frame.
  EXPECT_FLOAT_EQ(s.dial_angle, 2 * (2.5247369f - 0.0249473f * 100.0f));
  // Above 1.7 the sprite is set to the angle: the draw shows the angle as it was a frame before.
  const float before = s.dial_angle;
  scene.step();
  // After two frames the angle is about 0.06, yet the third draw shows about 0.03, the value after
  // the first turn.
  EXPECT_FLOAT_EQ(scene.draws_of(sprite::dial)[0].angle, before - (2.5247369f - 0.0249473f * 100.0f));

  // Between 0 and 1.7 the angle is added to the sprite's own every frame: the turn per frame grows.
  s.speed = 1.0f;
  std::vector<float> shown;
  for (int i = 0; i < 6; ++i) {
    scene.step();
    shown.push_back(scene.draws_of(sprite::dial)[0].angle);
  }
  // Starts at 2 because comparing two successive turns takes three shown angles.
  for (std::size_t i = 2; i < shown.size(); ++i)
    EXPECT_GT(shown[i] - shown[i - 1], shown[i - 1] - shown[i - 2] + 1.0f);

  // A won field stands still and turns the dial slowly back.
  s.field_won = 1;
  const float won = s.dial_angle;
  scene.step();
  EXPECT_FLOAT_EQ(s.dial_angle, won - 0.01f);
  EXPECT_EQ(s.speed, 1.0f);
}

}  // namespace
}  // namespace quendrabel
