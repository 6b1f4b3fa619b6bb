// The title sequence: four images fade in one after another, then fade out together over 200 frames.
#include "shell/sprites.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

void run_intro_frame(Game& g) {
  GameState& s = g.s;
  ++s.intro_frame;
  if (s.intro_frame > 650) ++s.intro_fade_frame;
  const double t = static_cast<double>(s.intro_frame);
  if (s.intro_frame <= 650) {
    s.intro_alpha_1 = platform::round_even(0.63 * t - 0.63);
    s.intro_alpha_2 = platform::round_even(0.98076923 * t - 137.30769);
    s.intro_alpha_3 = platform::round_even(1.10869565 * t - 299.34782);
    s.intro_alpha_4 = platform::round_even(1.02 * t - 408);
    for (i64* a : {&s.intro_alpha_1, &s.intro_alpha_2, &s.intro_alpha_3, &s.intro_alpha_4})
      if (*a > 254) *a = 255;
    // The emblem's line starts at 0, so only the later three can fall below 1.
    for (i64* a : {&s.intro_alpha_2, &s.intro_alpha_3, &s.intro_alpha_4})
      if (*a < 1) *a = 0;
  } else {
    const double f = static_cast<double>(s.intro_fade_frame);
    const i64 a = platform::round_even(256.281407 - 1.281407 * f);
    s.intro_alpha_1 = s.intro_alpha_2 = s.intro_alpha_3 = s.intro_alpha_4 = a;
  }
  if (s.intro_frame >= 850) s.intro_done = 1;
  g.p.display_sprite(sprite::intro_emblem, 450, 123, static_cast<int>(s.intro_alpha_1));
  g.p.display_sprite(sprite::intro_tagline, 395, 278, static_cast<int>(s.intro_alpha_2));
  g.p.display_sprite(sprite::intro_credit_1, 369, 383, static_cast<int>(s.intro_alpha_3));
  g.p.display_sprite(sprite::intro_credit_2, 358, 493, static_cast<int>(s.intro_alpha_4));
  g.p.flip_buffers();
}

}  // namespace quendrabel
