// Drawing the effects: which sprite each shows at its step, where, how bright, in which order,
// and the collect burst's rotation, which shows from the frame after it is set.
#include <algorithm>

#include "board/cells.hpp"
#include "rules_fixture.hpp"

namespace quendrabel {
namespace {

using testing::Play;

bool effect_sprite(int id) {
  return (id >= 120 && id <= 137) || (id >= 147 && id <= 210) || (id >= 236 && id <= 293) ||
         (id >= 536 && id <= 743);
}

struct Drawn {
  int id, x, y, intensity;
  bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d) {
  return out << "{" << d.id << " at " << d.x << "," << d.y << " i " << d.intensity << "}";
}

std::vector<Drawn> effects_drawn(Play& play) {
  std::vector<Drawn> out;
  for (const auto& d : play.session().platform().draws())
    if (effect_sprite(d.id)) out.push_back({d.id, d.x, d.y, d.intensity});
  return out;
}

TEST(Effects, EveryRunningEffectIsDrawnInTableOrderWithTheSpriteOfItsStep) {
  Play play("rules_arrows.txt");
  play.run_to(1);
  GameState& s = play.s();
  s.screen_mode = 12;  // no rules act in the game menu, but the effects are drawn over it
  auto start = [](i8& on, i8& step, int k) {
    on = 1;
    step = static_cast<i8>(k);
  };
  start(s.collect_fx_on, s.collect_fx_step, 5);
  s.collect_fx_x = 10, s.collect_fx_y = 20, s.collect_fx_alpha = 200;
  start(s.blast_fx_on, s.blast_fx_step, 3);
  s.blast_fx_x = 30, s.blast_fx_y = 40;
  start(s.nuke_fx_on, s.nuke_fx_step, 7);
  s.nuke_fx_x = 50, s.nuke_fx_y = 60;
  start(s.swap_fx_on, s.swap_fx_step, 2);
  s.swap_fx_x = 70, s.swap_fx_y = 80, s.swap_fx_pad_x = 90, s.swap_fx_pad_y = 100;
  start(s.ring_fx_on, s.ring_fx_step, 4);
  s.ring_fx_x = 110, s.ring_fx_y = 120;
  start(s.zapper_fx_on[5], s.zapper_fx_step[5], 16);  // code 26, drawn after code 21
  s.zapper_fx_x[5] = 130, s.zapper_fx_y[5] = 140;
  start(s.zapper_fx_on[0], s.zapper_fx_step[0], 1);
  s.zapper_fx_x[0] = 150, s.zapper_fx_y[0] = 160;
  s.zapper_fx_on[2] = 1;  // switched on but not yet at step 1: not drawn
  start(s.lightning_fx_on, s.lightning_fx_step, 9);
  s.lightning_fx_x = 100, s.lightning_fx_y = 100, s.lightning_fx_x2 = 170, s.lightning_fx_y2 = 180;
  start(s.flash_fx_on, s.flash_fx_step, 32);
  start(s.fade_fx_on, s.fade_fx_step, 25);
  start(s.vanish_fx_on, s.vanish_fx_step, 20);
  s.vanish_fx_x = 190, s.vanish_fx_y = 200, s.vanish_fx_pad_x = 210, s.vanish_fx_pad_y = 220;
  start(s.found_fx_on, s.found_fx_step, 1);
  s.found_fx_x = 230;
  start(s.wall_fx_on, s.wall_fx_step, 32);
  s.wall_fx_x = 240, s.wall_fx_y = 250;
  play.run_to(2);
  const std::vector<Drawn> expected = {
      {540, 10, 20, 200},   {602, 30, 40, 255},   {654, 50, 60, 255},   {237, 70, 80, 255},
      {286, 90, 100, 255},  {248, 110, 120, 255}, {245, 150, 160, 255}, {260, 130, 140, 255},
      {128, 149, 180, 255}, {128, 249, 180, 255}, {137, 197, 137, 255}, {137, 197, 237, 255},
      {210, 170, 180, 255}, {171, 0, 0, 240},     {280, 190, 200, 200}, {280, 210, 220, 200},
      {712, 230, 495, 255}, {743, 240, 250, 255},
  };
  EXPECT_EQ(effects_drawn(play), expected);
}

TEST(Effects, FlashAndVanishIntensitiesFollowTheirTables) {
  const int flash[32] = {120, 140, 160, 180, 200, 220, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249,
                         250, 251, 252, 253, 254, 254, 252, 250, 240, 220, 200, 180, 160, 140, 120, 100};
  const int vanish[24] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                          255, 255, 250, 240, 230, 220, 210, 200, 180, 160, 140, 120};
  Play play("rules_arrows.txt");
  play.run_to(1);
  GameState& s = play.s();
  s.screen_mode = 12;
  for (int k = 1; k <= 32; ++k) {
    s.fade_fx_on = 1, s.fade_fx_step = static_cast<i8>(k), s.fade_fx_tick = 0;
    s.vanish_fx_on = k <= 24 ? 1 : 0, s.vanish_fx_step = static_cast<i8>(k), s.vanish_fx_tick = 0;
    s.vanish_fx_x = s.vanish_fx_pad_x = 300, s.vanish_fx_y = s.vanish_fx_pad_y = 300;
    play.run_to(1 + k);
    std::vector<Drawn> expected = {{146 + k, 0, 0, flash[k - 1]}};
    if (k <= 24)
      for (int i = 0; i < 2; ++i) expected.push_back({260 + k, 300, 300, vanish[k - 1]});
    EXPECT_EQ(effects_drawn(play), expected) << "step " << k;
  }
}

TEST(Effects, TheCollectBurstTurnsFromTheFrameAfterItsAngleIsSet) {
  Play play("rules_arrows.txt");
  play.fire(1, 15, 3, "Left");  // no item taken on this slide, but its burst is placed at 180
  play.run_to(1);
  GameState& s = play.s();
  ASSERT_EQ(s.collect_fx_angle, 180);
  s.collect_fx_on = 1;
  s.collect_fx_step = 1;
  s.collect_fx_x = s.collect_fx_y = 100;
  auto burst_angle = [&] {
    for (const auto& d : play.session().platform().draws())
      if (d.id >= 536 && d.id <= 599) return d.angle;
    return -1.0f;
  };
  play.run_to(2);
  EXPECT_EQ(burst_angle(), 0.0f);  // the first frame shows the angle the run started with
  play.run_to(3);
  EXPECT_EQ(burst_angle(), 180.0f);
}

}  // namespace
}  // namespace quendrabel

namespace quendrabel {
namespace {

// Each effect's clock, switched on before frame 1: step 1 on frame P, the sound of step k's
// action on frame P (k + 1) (a start sound on frame P), and its end on frame P (last + 1).
TEST(EffectClocks, EachEffectRunsOnItsPeriodToItsLastStepWithItsSound) {
  struct Clock {
    const char* name;
    i8 GameState::*on;
    i8 GameState::*step;
    int period, last, sound, sound_step;  // sound_step 0: played at the start
  };
  const Clock clocks[] = {
      {"collect", &GameState::collect_fx_on, &GameState::collect_fx_step, 1, 64, 5, 0},
      {"found", &GameState::found_fx_on, &GameState::found_fx_step, 2, 32, 4, 4},
      {"ring", &GameState::ring_fx_on, &GameState::ring_fx_step, 3, 16, 11, 2},
      {"lightning", &GameState::lightning_fx_on, &GameState::lightning_fx_step, 3, 9, 14, 2},
      {"flash", &GameState::flash_fx_on, &GameState::flash_fx_step, 2, 32, 15, 6},
      {"fade", &GameState::fade_fx_on, &GameState::fade_fx_step, 3, 32, 16, 14},
      {"wall", &GameState::wall_fx_on, &GameState::wall_fx_step, 1, 32, 4, 4},
      {"blast", &GameState::blast_fx_on, &GameState::blast_fx_step, 2, 48, 6, 2},
      {"nuke", &GameState::nuke_fx_on, &GameState::nuke_fx_step, 2, 64, 9, 0},
      {"swap", &GameState::swap_fx_on, &GameState::swap_fx_step, 3, 9, 10, 0},
      {"vanish", &GameState::vanish_fx_on, &GameState::vanish_fx_step, 2, 24, 13, 0},
  };
  for (const Clock& c : clocks) {
    Play play("rules_arrows.txt");
    GameState& s = play.s();
    s.screen_mode = 12;
    s.selected_col = 10, s.selected_row = 6;  // where a lightning or zapper would stand
    s.*c.on = 1;
    const std::int64_t p = c.period;
    play.run_to(p - 1);
    EXPECT_EQ(s.*c.step, 0) << c.name;
    play.run_to(p);
    EXPECT_EQ(s.*c.step, 1) << c.name;
    play.run_to(p * c.last);
    EXPECT_EQ(s.*c.step, c.last) << c.name;
    EXPECT_EQ(s.*c.on, 1) << c.name;
    play.run_to(p * (c.last + 1));
    EXPECT_EQ(s.*c.on, 0) << c.name;
    EXPECT_EQ(s.*c.step, 0) << c.name;
    EXPECT_EQ(play.plays(c.sound), std::vector<std::int64_t>{p * (c.sound_step + 1)}) << c.name;
  }
}

TEST(EffectClocks, AHookZapperWritesOnlyItsOwnPattern) {
  Play play("rules_arrows.txt");
  GameState& s = play.s();
  s.screen_mode = 12;
  s.selected_col = 5, s.selected_row = 3;  // an empty stretch of the board
  s.zapper_fx_on[1] = 1;                   // hook_up_left: up-left, up, down
  play.run_to(51);
  EXPECT_EQ(s.zapper_fx_on[1], 0);
  for (int dc = -1; dc <= 1; ++dc)
    for (int dr = -1; dr <= 1; ++dr) {
      const bool in_pattern = (dc == -1 && dr == -1) || (dc == 0 && dr != 0);
      EXPECT_EQ(play.at(5 + dc, 3 + dr), in_pattern ? cell::hook_up_left : cell::empty) << dc << "," << dr;
    }
  EXPECT_EQ(play.plays(11), std::vector<std::int64_t>{9});
}

}  // namespace
}  // namespace quendrabel
