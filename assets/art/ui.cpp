// Menus, panels, labels, the intro images and the display's icons, dial, needle and pointers.
#include <algorithm>
#include <cmath>

#include "images.hpp"

namespace art {

namespace {

const Colour white{1, 1, 1};

// A glowing line drawn along the current path: a wide soft halo, then a bright core.
void glow_stroke(Canvas& c, Colour col, double width, double halo, double halo_gain) {
  cairo_path_t* path = cairo_copy_path(c.cr);
  cairo_new_path(c.cr);
  Canvas g(c.w, c.h);
  cairo_append_path(g.cr, path);
  cairo_set_line_width(g.cr, width * 2);
  set(g.cr, col);
  cairo_stroke(g.cr);
  Light l = g.to_light();
  blur(l, halo);
  c.draw_light(l, halo_gain);
  cairo_append_path(c.cr, path);
  cairo_set_line_width(c.cr, width);
  set(c.cr, mix(col, white, 0.45));
  cairo_stroke(c.cr);
  cairo_path_destroy(path);
}

// Words centred on cx, cy within max_w. Words too wide are first set narrower, down to `narrowest`
// of their width, and only then smaller, so that a long line keeps the height of the short ones.
void words_path(cairo_t* cr, Face f, double size, const char* words, double cx, double cy, double max_w,
                double narrowest) {
  use_face(cr, f, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, words, &e);
  const double k = std::clamp(max_w / e.width, narrowest, 1.0);
  if (k >= 1.0) {
    text_centred(cr, f, size, words, cx, cy, max_w);
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, k, 1.0);
  text_centred(cr, f, size, words, 0, 0, max_w / k);
  cairo_restore(cr);
}

// White words with a coloured halo, the way every word of the menus is set.
void glow_text(Canvas& c, Face f, double size, const char* words, double cx, double cy, double max_w,
               Colour halo, double halo_gain, Colour fill = white, double narrowest = 1.0,
               double halo_radius = 0) {
  Canvas g(c.w, c.h);
  words_path(g.cr, f, size, words, cx, cy, max_w, narrowest);
  set(g.cr, halo);
  cairo_fill(g.cr);
  Light l = g.to_light();
  blur(l, halo_radius > 0 ? halo_radius : size * 0.22);
  c.draw_light(l, halo_gain);
  words_path(c.cr, f, size, words, cx, cy, max_w, narrowest);
  set(c.cr, fill);
  cairo_fill_preserve(c.cr);
  cairo_set_line_width(c.cr, 1.0);
  set(c.cr, scale(halo, 0.3), 0.6);
  cairo_stroke(c.cr);
}

struct Box {
  double x, y, w, h;
};

// The button look: a glowing frame around a smaller bar that carries the words. Where the bar has
// too little room around it for the frame and its halo (the end screens' bars, 15 pixels from the
// image's left edge), the bar's own rim glows instead, and the halo dies out 4 pixels short of the
// edge: a sprite is drawn whole, so light that reached the edge would show as a straight cut.
void framed_bar(Canvas& c, Box bar, Colour col, double bright, const char* words, bool lit_text) {
  const double room = std::min({bar.x, bar.y, c.w - bar.x - bar.w, c.h - bar.y - bar.h});
  const bool rim_only = room < 30;
  if (rim_only) {
    // The bar's silhouette, blurred: three box passes of 3 pixels reach 9 pixels out, no further.
    Canvas g(c.w, c.h);
    rounded_rect(g.cr, bar.x, bar.y, bar.w, bar.h, 9);
    set(g.cr, scale(col, bright));
    cairo_fill(g.cr);
    Light l = g.to_light();
    blur(l, 5);
    c.draw_light(l, 1.6 * bright);
  } else {
    const double m = 9;
    rounded_rect(c.cr, bar.x - m, bar.y - m, bar.w + 2 * m, bar.h + 2 * m, 16);
    glow_stroke(c, scale(col, bright), 3, 9, 0.9 * bright);
  }
  rounded_rect(c.cr, bar.x, bar.y, bar.w, bar.h, 9);
  fill_vertical(c.cr, bar.y, bar.y + bar.h, scale(mix(col, white, 0.25), 0.75 * bright),
                scale(col, 0.22 * bright));
  cairo_set_line_width(c.cr, rim_only ? 3 : 2);
  set(c.cr, mix(col, white, 0.5), std::min(1.0, (rim_only ? 0.8 : 0.6) * bright));
  cairo_stroke(c.cr);
  // A sheen across the top half of the bar.
  rounded_rect(c.cr, bar.x + 4, bar.y + 3, bar.w - 8, bar.h * 0.42, 9);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, bar.y, 0, bar.y + bar.h * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.28 * bright);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
  cairo_set_source(c.cr, g);
  cairo_fill(c.cr);
  cairo_pattern_destroy(g);
  if (words) {
    const Colour fill = lit_text ? white : Colour{0.9, 0.92, 0.96};
    // The words keep a tenth of the bar free at each end, and more: pressed against the ends they
    // read as cut off.
    glow_text(c, Face::sans_bold, bar.h * 0.44, words, bar.x + bar.w / 2, bar.y + bar.h / 2, bar.w * 0.76,
              col, lit_text ? 1.4 : 0.8, fill, 0.86);
  }
}

const Colour styles[4] = {{0.3, 0.45, 1.0}, {1.0, 0.2, 0.25}, {1.0, 0.6, 0.1}, {0.2, 0.95, 0.4}};

}  // namespace

Pixels menu_button(const char* words, int w, int h, int style, bool hover) {
  Canvas c(w, h);
  // The bar lies exactly over the area that takes the clicks.
  const bool end_screen = style != 0;
  const Box bar = end_screen ? Box{15, 21, 336, 85} : Box{30, 37, 326, 77};
  framed_bar(c, bar, styles[style], hover ? 1.6 : 1.0, words, hover);
  return pixels_of(c);
}

Pixels grey_button(const char* words) {
  Canvas c(398, 150);
  const Box bar{30, 37, 326, 77};
  rounded_rect(c.cr, bar.x - 9, bar.y - 9, bar.w + 18, bar.h + 18, 16);
  cairo_set_line_width(c.cr, 2);
  set(c.cr, {0.4, 0.4, 0.42});
  cairo_stroke(c.cr);
  rounded_rect(c.cr, bar.x, bar.y, bar.w, bar.h, 11);
  fill_vertical(c.cr, bar.y, bar.y + bar.h, {0.3, 0.3, 0.31}, {0.16, 0.16, 0.17});
  cairo_set_line_width(c.cr, 1.5);
  set(c.cr, {0.45, 0.45, 0.47});
  cairo_stroke(c.cr);
  text_centred(c.cr, Face::sans_bold, bar.h * 0.44, words, bar.x + bar.w / 2, bar.y + bar.h / 2, bar.w - 24);
  set(c.cr, {0.52, 0.52, 0.54});
  cairo_fill(c.cr);
  return pixels_of(c);
}

Pixels plain_panel(int w, int h, Colour col, Colour second, const char* words) {
  Canvas c(w, h);
  rounded_rect(c.cr, 3, 3, w - 6, h - 6, 12);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
  const Colour a = scale(col, 0.5), b = scale(second, 0.5);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  cairo_set_source(c.cr, g);
  cairo_fill_preserve(c.cr);
  cairo_pattern_destroy(g);
  cairo_path_t* p = cairo_copy_path(c.cr);
  // A sheen at the top and a shade at the bottom, so the white digits drawn on it stand out.
  cairo_new_path(c.cr);
  cairo_append_path(c.cr, p);
  g = cairo_pattern_create_linear(0, 3, 0, h - 3);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.35);
  cairo_set_source(c.cr, g);
  cairo_fill(c.cr);
  cairo_pattern_destroy(g);
  cairo_append_path(c.cr, p);
  cairo_path_destroy(p);
  cairo_set_line_width(c.cr, 3);
  g = cairo_pattern_create_linear(0, 0, w, 0);
  const Colour ea = mix(col, white, 0.5), eb = mix(second, white, 0.5);
  cairo_pattern_add_color_stop_rgb(g, 0, ea.r, ea.g, ea.b);
  cairo_pattern_add_color_stop_rgb(g, 1, eb.r, eb.g, eb.b);
  cairo_set_source(c.cr, g);
  cairo_stroke(c.cr);
  cairo_pattern_destroy(g);
  if (words) glow_text(c, Face::sans_bold, 20, words, 68, h / 2.0, 116, col, 1.2);
  return pixels_of(c);
}

Pixels plain_panel(int w, int h, Colour col, const char* words) {
  return plain_panel(w, h, col, col, words);
}

Pixels bar_button(const char* words, bool hover) {
  Canvas c(310, 58);
  const Colour col{0.25, 0.5, 1.0};
  const double k = hover ? 1.6 : 1.0;
  rounded_rect(c.cr, 3, 3, 304, 52, 12);
  fill_vertical(c.cr, 3, 55, scale(mix(col, white, 0.2), 0.7 * k), scale(col, 0.2 * k));
  cairo_set_line_width(c.cr, 3);
  set(c.cr, scale(mix(col, white, 0.5), std::min(1.2, 0.8 * k)));
  cairo_stroke(c.cr);
  const bool up = words[0] == 'U';
  for (double x : {40.0, 270.0}) {
    const double y = 29, s = 11;
    cairo_move_to(c.cr, x - s, up ? y + s * 0.6 : y - s * 0.6);
    cairo_line_to(c.cr, x + s, up ? y + s * 0.6 : y - s * 0.6);
    cairo_line_to(c.cr, x, up ? y - s * 0.8 : y + s * 0.8);
    cairo_close_path(c.cr);
    set(c.cr, scale(mix(col, white, 0.6), hover ? 1.0 : 0.75));
    cairo_fill(c.cr);
  }
  glow_text(c, Face::sans_bold, 26, words, 155, 29, 180, col, hover ? 1.5 : 0.8,
            hover ? white : Colour{0.85, 0.88, 0.95});
  return pixels_of(c);
}

Pixels label(const char* words, int w, int h, bool keyed) {
  Canvas c(w, h);
  if (keyed) {
    cairo_set_source_rgb(c.cr, 0, 0, 0);
    cairo_paint(c.cr);
  }
  // The letters fill the image: the display squeezes it to nine pixels high.
  const double mx = w * 0.03, my = h * 0.08;
  text_fill_box(c.cr, Face::sans_bold, words, mx, my, w - 2 * mx, h - 2 * my);
  cairo_set_source_rgb(c.cr, 1, 1, 1);
  cairo_fill(c.cr);
  Pixels p = pixels_of(c);
  if (keyed) {
    // Only pure white or pure black: the key would make any grey edge pixel opaque.
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
      const std::uint8_t v = p.rgba[i] >= 128 ? 255 : 0;
      p.rgba[i] = p.rgba[i + 1] = p.rgba[i + 2] = v;
      p.rgba[i + 3] = 255;
    }
  }
  return p;
}

void draw_emblem(Canvas& c);

Pixels intro_emblem() {
  Canvas c(512, 512);
  draw_emblem(c);
  // The intro's three lines stand from 155 pixels below the image's top, so the emblem keeps to
  // the band above them, centred on the screen (62 pixels right of the image's left edge).
  Canvas small(512, 512);
  // At this scale the heart's halo ends 4 pixels short of the image's left edge.
  constexpr double s = 0.24;
  cairo_translate(small.cr, 62 - 256 * s, 76 - 245 * s);
  cairo_scale(small.cr, s, s);
  cairo_set_source_surface(small.cr, c.surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(small.cr), CAIRO_FILTER_BEST);
  cairo_paint(small.cr);
  return pixels_of(small);
}

// The heart and the controller drawn over the whole canvas.
void draw_emblem(Canvas& c) {
  cairo_t* cr = c.cr;
  // The heart outline.
  cairo_move_to(cr, 256, 440);
  cairo_curve_to(cr, 120, 350, 40, 260, 60, 170);
  cairo_curve_to(cr, 80, 80, 200, 50, 256, 145);
  cairo_curve_to(cr, 312, 50, 432, 80, 452, 170);
  cairo_curve_to(cr, 472, 260, 392, 350, 256, 440);
  cairo_close_path(cr);
  glow_stroke(c, {1.0, 0.12, 0.2}, 12, 16, 1.3);
  // The controller: a rounded body with two grips, a cross pad and four buttons.
  cairo_save(cr);
  cairo_translate(cr, 256, 262);
  cairo_new_path(cr);
  rounded_rect(cr, -110, -46, 220, 84, 40);
  cairo_new_sub_path(cr);
  cairo_arc(cr, -78, 34, 38, 0, 2 * pi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 78, 34, 38, 0, 2 * pi);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Outline first and body over it, so that only the outer edge of the joined shapes shows.
  cairo_set_line_width(cr, 6);
  cairo_set_source_rgb(cr, 0.88, 0.9, 0.95);
  cairo_stroke_preserve(cr);
  fill_vertical(cr, -46, 72, {0.72, 0.73, 0.78}, {0.32, 0.33, 0.38});
  cairo_new_path(cr);
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.18);
  rounded_rect(cr, -88, -12, 44, 14, 3);
  rounded_rect(cr, -73, -27, 14, 44, 3);
  cairo_fill(cr);
  const double bx[4] = {66, 84, 66, 48}, by[4] = {-24, -6, 12, -6};
  const Colour bc[4] = {{0.3, 0.9, 0.4}, {1.0, 0.3, 0.3}, {0.3, 0.6, 1.0}, {1.0, 0.85, 0.2}};
  for (int i = 0; i < 4; ++i) {
    disc(cr, bx[i], by[i], 8, bc[i]);
  }
  rounded_rect(cr, -22, -20, 16, 7, 3);
  rounded_rect(cr, 6, -20, 16, 7, 3);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.24);
  cairo_fill(cr);
  cairo_restore(cr);
}

Pixels intro_line(const char* words, int w, int h) {
  Canvas c(w, h);
  // The letters, from their ascenders to their descenders, take at most the height less 14 pixels:
  // the halo (blur 2.5, 3 pixels at most) and 4 clear pixels above and below.
  glow_text(c, Face::script, std::min(h * 0.62, h - 14.0), words, w / 2.0, h * 0.44, w - 16, {0.7, 0.75, 1.0},
            1.0, white, 1.0, 2.5);
  return pixels_of(c);
}

Pixels credit_line() {
  Canvas c(153, 18);
  text_centred(c.cr, Face::sans, 11, "Quendrabel 1.0 - a puzzle game", 76.5, 9, 149);
  cairo_set_source_rgb(c.cr, 0.7, 0.8, 1.0);
  cairo_fill(c.cr);
  return pixels_of(c);
}

Pixels eye_icon(bool on) {
  Canvas c(24, 24);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 1.5, 12);
  cairo_curve_to(cr, 6, 4, 18, 4, 22.5, 12);
  cairo_curve_to(cr, 18, 20, 6, 20, 1.5, 12);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.98);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgb(cr, 0.4, 0.45, 0.55);
  cairo_stroke(cr);
  const Colour iris = on ? Colour{0.15, 0.45, 1.0} : Colour{0.95, 0.15, 0.1};
  disc(cr, 12, 12, 4.6, iris);
  disc(cr, 12, 12, 2, {0.02, 0.02, 0.05});
  disc(cr, 10.5, 10.5, 0.9, {1, 1, 1});
  return pixels_of(c);
}

Pixels clock_icon(bool on) {
  Canvas c(20, 20);
  cairo_t* cr = c.cr;
  const Colour col = on ? Colour{0.25, 0.55, 1.0} : Colour{1.0, 0.35, 0.1};
  cairo_arc(cr, 10, 10, 8.6, 0, 2 * pi);
  set(cr, scale(col, 0.35));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  set(cr, col);
  cairo_stroke(cr);
  cairo_move_to(cr, 10, 10);
  cairo_line_to(cr, 10, 4.5);
  cairo_move_to(cr, 10, 10);
  cairo_line_to(cr, 14, 12);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_stroke(cr);
  return pixels_of(c);
}

Pixels note_icon(bool on) {
  Canvas c(24, 24);
  cairo_t* cr = c.cr;
  const Colour col = on ? Colour{0.25, 1.0, 0.35} : Colour{1.0, 0.2, 0.15};
  cairo_save(cr);
  cairo_translate(cr, 8, 18);
  cairo_rotate(cr, -0.4);
  cairo_scale(cr, 1.0, 0.72);
  cairo_arc(cr, 0, 0, 4.5, 0, 2 * pi);
  cairo_restore(cr);
  set(cr, col);
  cairo_fill(cr);
  cairo_rectangle(cr, 11.2, 3, 2, 15);
  cairo_fill(cr);
  cairo_move_to(cr, 13, 3);
  cairo_curve_to(cr, 16, 6, 20, 6, 19, 12);
  cairo_curve_to(cr, 18, 9, 15, 8, 13, 8);
  cairo_close_path(cr);
  cairo_fill(cr);
  return pixels_of(c);
}

Pixels footprints(bool on) {
  Canvas c(256, 256);
  cairo_t* cr = c.cr;
  const Colour col = on ? Colour{0.25, 1.0, 0.4} : Colour{1.0, 0.22, 0.18};
  // Drawn a tenth smaller about the middle, so that the bloom fades out inside the image.
  cairo_translate(cr, 128, 128);
  cairo_scale(cr, 0.9, 0.9);
  cairo_translate(cr, -128, -128);
  for (int foot = 0; foot < 2; ++foot) {
    cairo_save(cr);
    cairo_translate(cr, foot ? 168 : 88, foot ? 100 : 156);
    cairo_rotate(cr, foot ? 0.2 : -0.2);
    // Sole and heel.
    cairo_save(cr);
    cairo_scale(cr, 1.0, 1.5);
    cairo_arc(cr, 0, -6, 30, 0, 2 * pi);
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 62, 22, 0, 2 * pi);
    const double tx[5] = {-26, -12, 3, 17, 28}, ty[5] = {-58, -70, -74, -70, -60}, tr[5] = {11, 9, 8, 7, 6};
    for (int t = 0; t < 5; ++t) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, foot ? -tx[t] : tx[t], ty[t] - 8, tr[t], 0, 2 * pi);
    }
    cairo_restore(cr);
  }
  set(cr, col);
  cairo_fill(cr);
  c.bloom(8, 1.0);
  return pixels_of(c);
}

Pixels dial() {
  Canvas c(327, 304);
  cairo_t* cr = c.cr;
  const double cx = 163.5, cy = 152, r = 138;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 304.0 / 327.0);
  cairo_arc(cr, 0, 0, r, 0, 2 * pi);
  cairo_restore(cr);
  // A halo of blur 7 ends 4 pixels short of the image's sides.
  glow_stroke(c, {0.2, 0.45, 1.0}, 7, 7, 1.1);
  for (int t = 0; t < 60; ++t) {
    const double a = t * 2 * pi / 60, major = t % 5 == 0;
    const double r0 = major ? r - 34 : r - 22, r1 = r - 10;
    cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0 * 304 / 327);
    cairo_line_to(cr, cx + std::cos(a) * r1, cy + std::sin(a) * r1 * 304 / 327);
    cairo_set_line_width(cr, major ? 6 : 3);
    cairo_set_source_rgb(cr, major ? 0.7 : 0.35, major ? 0.85 : 0.55, 1.0);
    cairo_stroke(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 304.0 / 327.0);
  cairo_arc(cr, 0, 0, r - 46, 0, 2 * pi);
  cairo_restore(cr);
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgba(cr, 0.3, 0.5, 1.0, 0.6);
  cairo_stroke(cr);
  return pixels_of(c);
}

Pixels needle() {
  Canvas c(146, 22);
  cairo_t* cr = c.cr;
  // Pivot in the middle; the tip points right, a short counterweight left.
  // Its bloom reaches 3 pixels out: the needle keeps 7 pixels from the top and bottom and 9 from
  // the tip's end, so that none of its light is cut as it turns.
  polygon(cr, {{137, 11}, {73, 7}, {50, 8.5}, {50, 13.5}, {73, 15}});
  fill_vertical(cr, 7, 15, {1, 1, 1}, {0.75, 0.8, 0.9});
  disc(cr, 73, 11, 4, {0.9, 0.92, 1.0});
  c.bloom(2.5, 0.6);
  return pixels_of(c);
}

Pixels gradient_bar(bool red) {
  Canvas c(17, 3);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 17, 0);
  if (red) {
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.9, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.05, 0.1);
  } else {
    cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 1.0, 0.5);
  }
  cairo_rectangle(c.cr, 0, 0, 17, 3);
  cairo_set_source(c.cr, g);
  cairo_fill(c.cr);
  cairo_pattern_destroy(g);
  return pixels_of(c);
}

Pixels slot_frame() {
  Canvas c(786, 87);
  // Around the 14 slots (local x 11 to 776, y 19 to 69), clear of the labels above.
  // The halo is short (blur 2, 3 pixels) so that it ends 4 pixels inside the image's ends.
  rounded_rect(c.cr, 8.5, 13, 769, 62, 10);
  glow_stroke(c, {0.2, 0.45, 1.0}, 1.5, 2, 1.0);
  return pixels_of(c);
}

Pixels meter_segment(int k) {
  Canvas c(39, 62);
  const double t = k / 14.0;
  const Colour col = mix({0.35, 0.75, 1.0}, {0.16, 0.2, 0.3}, t);
  cairo_t* cr = c.cr;
  // A chevron pointing right.
  polygon(cr, {{3, 3}, {20, 3}, {36, 31}, {20, 59}, {3, 59}, {19, 31}});
  fill_vertical(cr, 3, 59, mix(col, {1, 1, 1}, 0.35 * (1 - t)), scale(col, 0.8));
  cairo_set_line_width(cr, 2);
  set(cr, mix(col, {1, 1, 1}, 0.4 * (1 - t)));
  cairo_stroke(cr);
  return pixels_of(c);
}

Pixels selection_marker() {
  Canvas c(253, 253);
  cairo_t* cr = c.cr;
  // The ring and its halo end 5 pixels short of the edges (radius 102, the core 7 pixels either
  // side, the halo's source 10, its blur 9 more): the marker turns as it is drawn, so any light cut
  // by the image's square edge would show as a straight line sweeping round.
  constexpr double radius = 102;
  // Seventeen dashes that close the circle evenly, so that no short stub is left where it starts.
  const double period = 2 * pi * radius / 17;
  const double dash[] = {period * 0.65, period * 0.35};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_arc(cr, 126.5, 126.5, radius, 0, 2 * pi);
  Canvas g(253, 253);
  cairo_set_dash(g.cr, dash, 2, 0);
  cairo_arc(g.cr, 126.5, 126.5, radius, 0, 2 * pi);
  cairo_set_line_width(g.cr, 20);
  cairo_set_source_rgb(g.cr, 0.2, 0.5, 1.0);
  cairo_stroke(g.cr);
  Light l = g.to_light();
  blur(l, 5);
  c.draw_light(l, 1.4);
  cairo_set_line_width(cr, 14);
  cairo_set_source_rgb(cr, 0.55, 0.8, 1.0);
  cairo_stroke(cr);
  return pixels_of(c);
}

Pixels pointer_arrow() {
  Canvas c(64, 64);
  cairo_t* cr = c.cr;
  // The tip is the sprite's top-left corner: that is where the pointer points.
  polygon(cr, {{1, 1}, {1, 50}, {14, 38}, {24, 60}, {33, 56}, {23, 35}, {40, 34}});
  fill_vertical(cr, 0, 60, {1.0, 0.8, 0.3}, {1.0, 0.4, 0.05});
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 0.35, 0.1, 0.0);
  cairo_stroke(cr);
  return pixels_of(c);
}

Pixels pointer_glass() {
  Canvas c(32, 32);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 18, 18);
  cairo_line_to(cr, 29, 29);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgb(cr, 0.75, 0.5, 0.2);
  cairo_stroke(cr);
  cairo_arc(cr, 11.5, 11.5, 9, 0, 2 * pi);
  cairo_set_source_rgba(cr, 0.6, 0.85, 1.0, 0.45);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgb(cr, 0.9, 0.92, 1.0);
  cairo_stroke(cr);
  cairo_arc(cr, 8.5, 8.5, 2.5, 0, 2 * pi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
  return pixels_of(c);
}

}  // namespace art
