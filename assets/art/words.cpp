// The images that are mostly words: the lesson caption of each tutorial field and the controls card.
//
// Both are read while playing, at their own size, so they are set for reading rather than for
// show: plain white letters placed on whole pixels, on a dark plate that keeps them apart from
// the backdrop, and no glow that would soften their edges.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "images.hpp"

namespace art {

namespace {

const Colour white{1, 1, 1};
const Colour plate{0.02, 0.04, 0.09};
const Colour teal{0.1, 0.6, 0.62};  // the tutorial panel's colour

// The lesson each tutorial field teaches, in its number's order, one a line.
// clang-format off
constexpr const char* lessons[11] = {
    "CLICK AN ARROW, PRESS ITS KEY: IT TAKES THE ITEM",
    "A TWO-WAY ARROW GOES EITHER WAY, NEVER A WALL",
    "A ONE-WAY ARROW STOPPED BY A WALL BECOMES A WALL",
    "A BOMB STOPS AN ARROW SHORT: SET IT OFF FIRST",
    "A NUKE CLEARS THE WALLS AROUND IT; ITEMS BURN",
    "A BALL TRADES PLACES WITH ITS PAD",
    "A BLOCK VANISHES AND ITS PAD BECOMES A WALL",
    "A ZAPPER COPIES ITSELF INTO ITS PATTERN",
    "LIGHTNING SPLITS WALLS BESIDE IT, BUT NO ZAPPER",
    "LEARN THE LANES WHILE THE FADING WALLS SHOW",
    "EVERY PIECE AT ONCE: FIND THE ONE CLEAR WAY",
};
// clang-format on

// Words with their left end at x (or centred on x) and their baseline at y, both on whole pixels
// so that the upright strokes of the capitals fall on pixel columns; set narrower, and then
// smaller, when wider than max_w.
void crisp_words(cairo_t* cr, Face f, double size, const char* words, double x, double baseline, double max_w,
                 bool centred, Colour c) {
  use_face(cr, f, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, words, &e);
  double k = 1.0;
  if (e.x_advance > max_w) {
    k = std::max(0.86, max_w / e.x_advance);
    if (e.x_advance * k > max_w) {
      size *= max_w / (e.x_advance * k);
      use_face(cr, f, size);
      cairo_text_extents(cr, words, &e);
    }
  }
  const double width = e.x_advance * k;
  const double left = std::round(centred ? x - width / 2 : x);
  cairo_save(cr);
  cairo_translate(cr, left, std::round(baseline));
  cairo_scale(cr, k, 1.0);
  cairo_move_to(cr, 0, 0);
  cairo_text_path(cr, words);
  cairo_restore(cr);
  set(cr, c);
  cairo_fill(cr);
}

// The dark plate with a thin rim, leaving `margin` pixels of the image clear all round.
void draw_plate(Canvas& c, double margin, double radius, Colour rim, double alpha) {
  rounded_rect(c.cr, margin + 0.5, margin + 0.5, c.w - 2 * margin - 1, c.h - 2 * margin - 1, radius);
  set(c.cr, plate, alpha);
  cairo_fill_preserve(c.cr);
  cairo_set_line_width(c.cr, 1.0);
  set(c.cr, rim, 0.9);
  cairo_stroke(c.cr);
}

// An icon the generator draws for the display, placed at its own size.
void paint_icon(cairo_t* cr, const Pixels& p, double x, double y) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int j = 0; j < p.h; ++j)
    for (int i = 0; i < p.w; ++i) {
      const std::uint8_t* q = &p.rgba[(static_cast<std::size_t>(j) * p.w + i) * 4];
      const std::uint32_t a = q[3];
      auto pre = [a](std::uint8_t v) { return static_cast<std::uint32_t>((v * a + 127) / 255); };
      *reinterpret_cast<std::uint32_t*>(data + j * stride + i * 4) =
          a << 24 | pre(q[0]) << 16 | pre(q[1]) << 8 | pre(q[2]);
    }
  cairo_surface_mark_dirty(s);
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint(cr);
  cairo_surface_destroy(s);
}

}  // namespace

Pixels lesson_caption(int k) {
  Canvas c(544, 28);
  draw_plate(c, 4, 6, teal, 0.92);
  // Capitals ten pixels high, centred in the plate's twenty.
  crisp_words(c.cr, Face::sans_bold, 13.7, lessons[std::clamp(k, 0, 10)], c.w / 2.0, 19, 516, true, white);
  return pixels_of(c);
}

Pixels controls_card() {
  Canvas c(720, 530);
  draw_plate(c, 6, 14, {0.3, 0.45, 1.0}, 0.95);
  const Colour key{0.72, 0.84, 1.0}, dim{0.62, 0.66, 0.74};
  crisp_words(c.cr, Face::sans_bold, 26, "CONTROLS", c.w / 2.0, 50, 600, true, white);
  struct Row {
    const char* keys;
    const char* does;
  };
  constexpr Row rows[] = {
      {"LEFT BUTTON", "Press a button; pick the piece under the pointer"},
      {"RIGHT BUTTON", "Let the picked piece go"},
      {"ARROW KEYS", "Fire the picked arrow that way"},
      {"SPACE OR RETURN", "Use the picked tool piece"},
      {"ESCAPE, P OR PAUSE", "Pause: back to the game menu"},
      {"R", "Play the field again from its start"},
      {"F11 OR ALT+RETURN", "Full screen on and off"},
      {"F1", "This card"},
      {"UP, DOWN, WHEEL", "Choosing a field: one number on or back"},
      {"PAGE UP, PAGE DOWN", "Choosing a field: ten numbers on or back"},
      {"HOME, END, RETURN", "Choosing a field: the first, the last, take it"},
  };
  double y = 92;
  for (const Row& r : rows) {
    crisp_words(c.cr, Face::sans_bold, 15, r.keys, 34, y, 220, false, key);
    crisp_words(c.cr, Face::sans, 16, r.does, 266, y, 424, false, white);
    y += 28;
  }
  // The three switches beside the gauge, each with its icon as the display shows it when on.
  cairo_move_to(c.cr, 34, y - 12.5);
  cairo_line_to(c.cr, c.w - 34, y - 12.5);
  cairo_set_line_width(c.cr, 1);
  set(c.cr, {0.3, 0.45, 1.0}, 0.6);
  cairo_stroke(c.cr);
  y += 10;
  const Pixels icons[3] = {note_icon(true), eye_icon(true), clock_icon(true)};
  constexpr const char* switches[3] = {"Sound on and off", "Fading walls on and off", "Half the speed drain"};
  for (int i = 0; i < 3; ++i) {
    paint_icon(c.cr, icons[i], 34 + (24 - icons[i].w) / 2, y - 17 + (24 - icons[i].h) / 2);
    crisp_words(c.cr, Face::sans, 16, switches[i], 72, y, 618, false, white);
    y += 28;
  }
  crisp_words(c.cr, Face::sans, 14, "Any key or click closes this card", c.w / 2.0, c.h - 24, 600, true, dim);
  return pixels_of(c);
}

}  // namespace art
