// The backdrop and the three drifting star layers.
#include "shell/stages.hpp"

namespace quendrabel {

void roll_backdrop(Game& g) {
  g.s.background_choice = static_cast<i8>(g.p.random(3, 1));
  g.s.background_angle = static_cast<u8>(180 * g.p.random(1, 0));
}
void roll_stars(Game&) {}

void draw_backdrop(Game&) {}

void draw_stars(Game&) {}

void update_star_density(Game&) {}

void move_stars(Game&) {}

}  // namespace quendrabel
