// The backdrop and the three drifting star layers.
#include <array>
#include <span>

#include "shell/sprites.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

namespace {

constexpr int backdrop_intensity[4] = {0, 35, 35, 27};

// One star layer as the tables hold it; the three layers differ only in these values.
struct StarLayer {
  std::span<i64> x, y, bright;
  u8& count;
  i8& speed;
  int sprite;
  int reentry_max;  // re-entering stars wait off screen to the right for up to this far
};

std::array<StarLayer, 3> layers(GameState& s) {
  return {{
      {s.star1_x, s.star1_y, s.star1_bright, s.star_count_1, s.star_speed_1, sprite::star_dot_1, 2500},
      {s.star2_x, s.star2_y, s.star2_bright, s.star_count_2, s.star_speed_2, sprite::star_dot_2, 1800},
      {s.star3_x, s.star3_y, s.star3_bright, s.star_count_3, s.star_speed_3, sprite::star_dot_3, 1400},
  }};
}

}  // namespace

void roll_backdrop(Game& g) {
  g.s.background_choice = static_cast<i8>(g.p.random(3, 1));
  g.s.background_angle = static_cast<u8>(180 * g.p.random(1, 0));
}

void roll_stars(Game& g) {
  GameState& s = g.s;
  s.star_count_1 = 10;
  s.star_count_2 = 20;
  s.star_count_3 = 120;
  // Layer by layer, and x, y, bright for each star: seeds replay only if this order holds.
  for (StarLayer& layer : layers(s))
    for (int i = 1; i <= layer.count; ++i) {
      layer.x[i] = g.p.random(1100, 1);
      layer.y[i] = g.p.random(750, 1);
      layer.bright[i] = g.p.random(255, 185);
    }
  s.star_speed_3 = 1;
  s.star_speed_2 = 2;
  s.star_speed_1 = 3;
}

void draw_backdrop(Game& g) {
  const GameState& s = g.s;
  if (s.background_choice < 1 || s.background_choice > 3) return;
  const int id = sprite::backdrop_first + s.background_choice - 1;
  g.p.display_sprite(id, 0, 0, backdrop_intensity[s.background_choice]);
  // Set after the draw, so a freshly rolled angle shows from the next frame on.
  g.p.rotate_sprite(id, static_cast<float>(s.background_angle), platform::RotateMode::absolute);
}

void draw_stars(Game& g) {
  for (const StarLayer& layer : layers(g.s))
    for (int i = 1; i <= layer.count; ++i)
      g.p.display_sprite(layer.sprite, static_cast<int>(layer.x[i]), static_cast<int>(layer.y[i]),
                         static_cast<int>(layer.bright[i]));
}

void update_star_density(Game& g) {
  GameState& s = g.s;
  const bool menu = s.screen_mode == 0 || s.screen_mode == 12 || s.screen_mode == 14;
  s.star_count_1 = menu ? 10 : 1;
  s.star_count_2 = menu ? 20 : 2;
  s.star_count_3 = menu ? 120 : 40;
}

void move_stars(Game& g) {
  // Stars above the current count keep their places until the count grows again.
  for (StarLayer& layer : layers(g.s))
    for (int i = 1; i <= layer.count; ++i) {
      if (layer.x[i] < 0) {
        layer.x[i] = g.p.random(layer.reentry_max, 1200);
        layer.y[i] = g.p.random(750, 1);
        layer.bright[i] = g.p.random(255, 185);
      } else {
        layer.x[i] -= layer.speed;
      }
    }
}

}  // namespace quendrabel
