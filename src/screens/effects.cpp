// Drawing the one-shot effects from their steps and positions, one sprite of each run per position.
#include "shell/sprites.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

namespace {

// Indexed by the step itself, so entry 0 only fills the place before step 1. The values climb from
// 120 to 254 at step 21, hold for one step and fall to 100 at step 32. The full-screen strike uses
// them, not the smoke of flash_fx.
constexpr int flash_intensity[33] = {0,   120, 140, 160, 180, 200, 220, 240, 241, 242, 243,
                                     244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254,
                                     254, 252, 250, 240, 220, 200, 180, 160, 140, 120, 100};

// Full strength through step 14, then the tail: step 15 takes entry 0 (250) and step 24 entry 9
// (120). A step above 24 would read past the table, so call this only after showing has passed
// with a last step of 24.
int vanish_intensity(int step) {
  constexpr int tail[10] = {250, 240, 230, 220, 210, 200, 180, 160, 140, 120};
  return step <= 14 ? 255 : tail[step - 15];
}

// Steps count from 1 and `last` is the length of the sprite run, so first + step - 1 stays inside
// the run. An effect that is on but still at step 0 draws nothing.
bool showing(i8 on, i8 step, int last) {
  return on == 1 && step >= 1 && step <= last;
}

int px(i64 v) {
  return static_cast<int>(v);
}

}  // namespace

// Only reads the effect state; the steps are advanced elsewhere, so calling this twice in a frame
// would not speed an effect up.
void draw_effects(Game& g) {
  GameState& s = g.s;
  platform::Platform& p = g.p;

  if (showing(s.collect_fx_on, s.collect_fx_step, 64))
    p.display_sprite(sprite::explosion_first + s.collect_fx_step - 1, px(s.collect_fx_x), px(s.collect_fx_y),
                     s.collect_fx_alpha);
  if (showing(s.blast_fx_on, s.blast_fx_step, 48))
    p.display_sprite(sprite::orb_first + s.blast_fx_step - 1, px(s.blast_fx_x), px(s.blast_fx_y), 255);
  if (showing(s.nuke_fx_on, s.nuke_fx_step, 64))
    p.display_sprite(sprite::star_blast_first + s.nuke_fx_step - 1, px(s.nuke_fx_x), px(s.nuke_fx_y), 255);
  // Both ends of the swap share one step but use separate sprite runs: step 9 shows the ninth
  // image of each.
  if (showing(s.swap_fx_on, s.swap_fx_step, 9)) {
    p.display_sprite(sprite::wisps_first + s.swap_fx_step - 1, px(s.swap_fx_x), px(s.swap_fx_y), 255);
    p.display_sprite(sprite::wisps_copy_first + s.swap_fx_step - 1, px(s.swap_fx_pad_x), px(s.swap_fx_pad_y),
                     255);
  }
  if (showing(s.ring_fx_on, s.ring_fx_step, 16))
    p.display_sprite(sprite::cloud_first + s.ring_fx_step - 1, px(s.ring_fx_x), px(s.ring_fx_y), 255);
  // The six zappers draw from the same cloud run as the ring, each with its own step and position.
  for (std::size_t z = 0; z < 6; ++z)
    if (showing(s.zapper_fx_on[z], s.zapper_fx_step[z], 16))
      p.display_sprite(sprite::cloud_first + s.zapper_fx_step[z] - 1, px(s.zapper_fx_x[z]),
                       px(s.zapper_fx_y[z]), 255);
  // One step drives four sparks around the piece: a pair 100 pixels apart across and a turned pair
  // 100 pixels apart down, about two cells of 51, which puts them on opposite sides of it.
  if (showing(s.lightning_fx_on, s.lightning_fx_step, 9)) {
    const int x = px(s.lightning_fx_x), y = px(s.lightning_fx_y), k = s.lightning_fx_step - 1;
    p.display_sprite(sprite::spark_first + k, x + 49, y + 80, 255);
    p.display_sprite(sprite::spark_first + k, x + 149, y + 80, 255);
    p.display_sprite(sprite::spark_turned_first + k, x + 97, y + 37, 255);
    p.display_sprite(sprite::spark_turned_first + k, x + 97, y + 137, 255);
  }
  // Has its own switch and step, so it can go on after the sparks have ended.
  if (showing(s.flash_fx_on, s.flash_fx_step, 32))
    p.display_sprite(sprite::grey_smoke_first + s.flash_fx_step - 1, px(s.lightning_fx_x2),
                     px(s.lightning_fx_y2), 255);
  // Covers the screen from its corner, so it needs no stored position.
  if (showing(s.fade_fx_on, s.fade_fx_step, 32))
    p.display_sprite(sprite::strike_first + s.fade_fx_step - 1, 0, 0, flash_intensity[s.fade_fx_step]);
  // The piece and its pad show the same image at the same intensity, so they fade together.
  if (showing(s.vanish_fx_on, s.vanish_fx_step, 24)) {
    const int id = sprite::sparkles_first + s.vanish_fx_step - 1;
    const int intensity = vanish_intensity(s.vanish_fx_step);
    p.display_sprite(id, px(s.vanish_fx_x), px(s.vanish_fx_y), intensity);
    p.display_sprite(id, px(s.vanish_fx_pad_x), px(s.vanish_fx_pad_y), intensity);
  }
  // Turned after the burst is drawn, so a burst's first frame shows the previous burst's angle.
  if (s.collect_fx_on == 1)
    for (int i = 0; i < sprite::explosion_frames; ++i)
      p.rotate_sprite(sprite::explosion_first + i, static_cast<float>(s.collect_fx_angle),
                      platform::RotateMode::absolute);
  // Only x comes from the state; the height is fixed at 495.
  if (showing(s.found_fx_on, s.found_fx_step, 32))
    p.display_sprite(sprite::dust_first + s.found_fx_step - 1, px(s.found_fx_x), 495, 255);
  if (showing(s.wall_fx_on, s.wall_fx_step, 32))
    p.display_sprite(sprite::dust_first + s.wall_fx_step - 1, px(s.wall_fx_x), px(s.wall_fx_y), 255);
}

}  // namespace quendrabel
