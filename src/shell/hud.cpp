// The heads-up display: dial, needle, speed number, meters, labels, field number, toggles; and the
// run-down of the speed, which lives here because the dial and needle follow it frame by frame.
#include <string>

#include "shell/sprites.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

namespace {

constexpr platform::Rgb white = platform::rgb(255, 255, 255);
constexpr platform::Rgb grey = platform::rgb(128, 128, 128);
constexpr platform::Rgb red = platform::rgb(255, 0, 0);
constexpr platform::Rgb yellow = platform::rgb(255, 255, 0);

void draw_speed_number(Game& g) {
  GameState& s = g.s;
  const i64 value = platform::round_even(s.speed);
  const std::size_t n = std::to_string(value).size();
  s.speed_digits_x = n == 3 ? 910 : n == 2 ? 916 : 922;
  // Only the "0" of a spent gauge is red; 0.4 rounds to "0" too but is still running, so white.
  const platform::Rgb tint = s.speed > 0.0f || value != 0 ? white : red;
  draw_number_strip(g, value, sprite::digits, 12, s.speed_digits_x, s.speed_digits_y, 220, tint);
}

void draw_dial_and_needle(Game& g) {
  GameState& s = g.s;
  // Drawn with last frame's angle; the angle set here shows from the next draw on.
  g.p.display_sprite(sprite::dial, 860, 579, 255);
  if (s.speed > 1.7f || s.speed <= 0.0f)
    g.p.rotate_sprite(sprite::dial, s.dial_angle, platform::RotateMode::absolute);
  else  // nearly spent: the angle compounds, so the dial spins faster every frame
    g.p.rotate_sprite(sprite::dial, s.dial_angle, platform::RotateMode::add);
  if (s.speed > 0.0f && s.field_won == 0)
    s.dial_angle += 2.5247369f - 0.0249473f * s.speed;
  else
    s.dial_angle -= 0.01f;

  g.p.display_sprite(sprite::needle, static_cast<int>(platform::round_even(s.needle_x)),
                     static_cast<int>(platform::round_even(s.needle_y)), 171);
  g.p.rotate_sprite(sprite::needle, s.needle_angle, platform::RotateMode::absolute);
}

void update_speed(Game& g) {
  GameState& s = g.s;
  // The controls card holds the gauge with the rest of the game.
  const bool held = s.screen_mode == 11 || s.screen_mode == 12 || s.screen_mode == 14 ||
                    s.screen_mode == 15 || s.controls_card != 0;
  if (s.field_won == 0 && !held) {
    const bool counting_down = s.play_frames >= 1 && s.play_frames <= 99;
    if (!counting_down) s.speed -= s.speed_drain;
    if (s.speed < 0.0f) s.speed = 0.0f;
    const float v = s.speed;
    s.needle_angle = 2.69f * v - 233.83333f;
    // The needle's path is a fitted cubic; its powers need double precision to land on the dial.
    const double d = v;
    s.needle_x =
        static_cast<f32>(0.000081773 * (d * d * d) - 0.0141322 * (d * d) + 0.54193932 * d + 873.97406);
    s.needle_y =
        static_cast<f32>(-0.00001452 * (d * d * d) - 0.0002809 * (d * d) + 0.22773390 * d + 636.74103);
  }
  if (s.screen_mode == 0) s.speed = 100.0f;
}

// A meter of 15 segments at a pitch of 6, the first `level` lit and the rest greyed.
void draw_meter(Game& g, int level, int offset) {
  const GameState& s = g.s;
  for (int n = 1; n <= 15; ++n) {
    const int x = s.meter_x + 6 * n + offset;
    if (n <= level)
      g.p.display_sprite(sprite::meter_first - 1 + n, x, s.meter_y, 252);
    else
      g.p.display_sprite(sprite::meter_first - 1 + n, x, s.meter_y, 181, grey);
  }
}

}  // namespace

void draw_hud(Game& g) {
  GameState& s = g.s;
  draw_stars(g);
  g.p.display_sprite(sprite::slot_frame_upper, 25, 575, 181);
  g.p.display_sprite(sprite::slot_frame_lower, 25, 659, 181);
  g.p.display_sprite(sprite::credit_line, 865, 729, 181);
  g.p.display_sprite(s.clock_on != 0 ? sprite::footprints_on : sprite::footprints_off, 906, 617, 180);
  draw_speed_number(g);
  g.p.display_sprite(sprite::bar_red, 895, 689, 254);
  g.p.display_sprite(sprite::bar_teal, 969, 689, 254);
  g.p.display_sprite(s.music_on == 1 ? sprite::note_on : sprite::note_off, 820, 717, 185);
  if (s.invisible_on == 1)
    g.p.display_sprite(sprite::eye_on, 820, 617, 225);
  else
    g.p.display_sprite(sprite::eye_off, 820, 617, 215);
  g.p.display_sprite(s.clock_on == 1 ? sprite::clock_on : sprite::clock_off, 822, 671, 225);
  draw_dial_and_needle(g);
  update_speed(g);
  draw_meter(g, s.difficulty_level, -73);
  draw_meter(g, s.invisible_level, 124);
  g.p.display_sprite(sprite::label_field, 50, s.label_y, 153, grey);
  g.p.display_sprite(sprite::label_dif, 153, s.label_y, 153, grey);
  g.p.display_sprite(sprite::label_invisible, 310, s.label_y, 153, grey);
  if (s.tutorial_mode == 1) g.p.display_sprite(sprite::label_tut, 112, s.label_y, 153, yellow);
  const int field = s.tutorial_mode != 0 ? s.tutorial_field : s.field_number;
  draw_number_strip(g, field, sprite::digits_small, 8, s.field_digits_x, s.label_y, 153, grey);
}

}  // namespace quendrabel
