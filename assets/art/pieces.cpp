// The board pieces: walls, tools, balls, blocks, zappers and arrow tiles, drawn to read at 50x50.
#include <cmath>

#include "images.hpp"

namespace art {

namespace {

const Colour ball_colours[4] = {{0.2, 0.95, 0.3}, {1.0, 0.55, 0.1}, {0.25, 0.5, 1.0}, {1.0, 0.25, 0.9}};
const Colour block_colours[4] = {{0.2, 0.85, 0.25}, {0.8, 0.45, 0.15}, {0.1, 0.75, 0.75}, {0.6, 0.25, 0.9}};

// A framed tile: a dark body with a soft light from the top and a glowing edge line.
void tile(cairo_t* cr, double s, double inset, Colour body_top, Colour body_bottom, Colour frame,
          double frame_w) {
  rounded_rect(cr, inset, inset, s - 2 * inset, s - 2 * inset, s * 0.1);
  fill_vertical(cr, inset, s - inset, body_top, body_bottom);
  cairo_set_line_width(cr, frame_w);
  set(cr, frame);
  cairo_stroke(cr);
  // An inner highlight line, thinner, gives the frame its glass edge.
  rounded_rect(cr, inset + frame_w, inset + frame_w, s - 2 * (inset + frame_w), s - 2 * (inset + frame_w),
               s * 0.07);
  cairo_set_line_width(cr, frame_w * 0.35);
  set(cr, mix(frame, {1, 1, 1}, 0.6), 0.7);
  cairo_stroke(cr);
}

// A glossy sphere: radial body, darker rim, a white specular spot.
void sphere(cairo_t* cr, double cx, double cy, double r, Colour c) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
  const Colour hi = mix(c, {1, 1, 1}, 0.55), lo = scale(c, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_arc(cr, cx, cy, r, 0, 2 * pi);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_pattern_t* highlight =
      cairo_pattern_create_radial(cx - r * 0.38, cy - r * 0.42, 0, cx - r * 0.38, cy - r * 0.42, r * 0.38);
  cairo_pattern_add_color_stop_rgba(highlight, 0, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(highlight, 1, 1, 1, 1, 0);
  cairo_arc(cr, cx, cy, r, 0, 2 * pi);
  cairo_set_source(cr, highlight);
  cairo_fill(cr);
  cairo_pattern_destroy(highlight);
}

void square_block(cairo_t* cr, double x, double y, double s, Colour c) {
  rounded_rect(cr, x, y, s, s, s * 0.15);
  fill_vertical(cr, y, y + s, mix(c, {1, 1, 1}, 0.35), scale(c, 0.7));
  cairo_set_line_width(cr, s * 0.08);
  set(cr, mix(c, {1, 1, 1}, 0.7));
  cairo_stroke(cr);
}

// An arrow from the centre towards angle a (0 right, pi/2 down), shaft and head.
void arrow_path(cairo_t* cr, double cx, double cy, double a, double len, double shaft_w, double head_w,
                double head_l) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, a);
  polygon(cr, {{-len * 0.02, -shaft_w / 2},
               {len - head_l, -shaft_w / 2},
               {len - head_l, -head_w / 2},
               {len, 0},
               {len - head_l, head_w / 2},
               {len - head_l, shaft_w / 2},
               {-len * 0.02, shaft_w / 2}});
  cairo_restore(cr);
}

// The outline of several arrows from the centre joined into one: the arms in turn, right, down,
// left, up, with each head and the shaft edges between them, so that the stroke runs round the
// whole shape once and never across a shaft or through the middle.
void arrows_outline(cairo_t* cr, double cx, double cy, const bool arms[4], double len, double shaft_w,
                    double head_w, double head_l) {
  static const int turn_order[4] = {0, 2, 1, 3};  // right, down, left, up, as indices of `arms`
  bool present[4];
  for (int q = 0; q < 4; ++q) present[q] = arms[turn_order[q]];
  const double s = shaft_w / 2, h = head_w / 2, base = len - head_l;
  bool first = true;
  for (int q = 0; q < 4; ++q) {
    if (!present[q]) continue;
    const double c = std::cos(q * pi / 2), sn = std::sin(q * pi / 2);
    auto point = [&](double along, double across) {
      const double x = cx + along * c - across * sn, y = cy + along * sn + across * c;
      if (first)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
      first = false;
    };
    // The corner where this arm's shaft meets the previous arm's, when they stand at a right angle.
    if (present[(q + 3) % 4]) point(s, -s);
    point(base, -s);
    point(base, -h);
    point(len, 0);
    point(base, h);
    point(base, s);
  }
  cairo_close_path(cr);
}

void bolt_path(cairo_t* cr, double s) {
  // A lightning bolt in a unit box scaled to s.
  polygon(cr,
          {{0.58, 0.08}, {0.28, 0.52}, {0.47, 0.52}, {0.36, 0.92}, {0.74, 0.42}, {0.54, 0.42}, {0.68, 0.08}},
          s);
}

}  // namespace

Pixels wall_tile() {
  Canvas c(128, 128);
  rounded_rect(c.cr, 2, 2, 124, 124, 10);
  fill_vertical(c.cr, 2, 126, {0.62, 0.64, 0.68}, {0.38, 0.4, 0.44});
  cairo_set_line_width(c.cr, 8);
  set(c.cr, {0.9, 0.92, 0.96});
  cairo_stroke(c.cr);
  // A faint stone grain so that a wall of many tiles is not a flat sheet.
  Light grain(128, 128);
  for (int y = 10; y < 118; ++y)
    for (int x = 10; x < 118; ++x) {
      const double n = fbm3(x / 14.0, y / 14.0, 0.5, 3, 101);
      grain.add(x, y, {1, 1, 1}, clamp01(n * 0.35 + 0.05) * 0.25);
    }
  c.draw_light(grain);
  rounded_rect(c.cr, 14, 14, 100, 100, 6);
  cairo_set_line_width(c.cr, 2.5);
  set(c.cr, {0.25, 0.26, 0.3}, 0.8);
  cairo_stroke(c.cr);
  return pixels_of(c);
}

Pixels bomb_piece() {
  Canvas c(100, 100);
  cairo_t* cr = c.cr;
  // Body.
  cairo_pattern_t* g = cairo_pattern_create_radial(38, 52, 4, 46, 60, 36);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.45, 0.52);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.1, 0.1, 0.13);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.02, 0.02, 0.03);
  cairo_arc(cr, 46, 60, 34, 0, 2 * pi);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 2);
  set(cr, {0.55, 0.6, 0.75});
  cairo_stroke(cr);
  // Neck and fuse.
  cairo_save(cr);
  cairo_translate(cr, 66, 32);
  cairo_rotate(cr, pi / 4);
  rounded_rect(cr, -8, -6, 16, 12, 2);
  cairo_restore(cr);
  set(cr, {0.35, 0.36, 0.42});
  cairo_fill(cr);
  cairo_move_to(cr, 70, 28);
  cairo_curve_to(cr, 74, 21, 79, 25, 80, 20);
  cairo_set_line_width(cr, 3);
  set(cr, {0.85, 0.7, 0.45});
  cairo_stroke(cr);
  // The lit spark at the fuse's end.
  Light l(100, 100);
  // Its light ends 4 pixels short of the image's top and right: the cell shows the image whole, so
  // light that reached the edge would end in a straight line there.
  l.splat(81, 19, 6, {1.0, 0.55, 0.1}, 0.8);
  l.splat(81, 19, 3.5, {1.0, 0.95, 0.6}, 1.0);
  Rng rng(102);
  for (int i = 0; i < 10; ++i) {
    const double a = rng.range(0, 2 * pi), d = rng.range(3, 10);
    l.splat(81 + std::cos(a) * d, 19 + std::sin(a) * d, 1.0, {1, 0.85, 0.3}, 0.9);
  }
  c.draw_light(l);
  return pixels_of(c);
}

Pixels nuke_piece() {
  Canvas c(128, 128);
  cairo_t* cr = c.cr;
  sphere(cr, 64, 64, 58, {0.95, 0.8, 0.1});
  // The trefoil: three black blades and a black hub, a yellow ring between.
  for (int k = 0; k < 3; ++k) {
    const double a = -pi / 2 + k * 2 * pi / 3;
    cairo_move_to(cr, 64, 64);
    cairo_arc(cr, 64, 64, 46, a - pi / 6, a + pi / 6);
    cairo_close_path(cr);
  }
  cairo_set_source_rgb(cr, 0.05, 0.04, 0.02);
  cairo_fill(cr);
  disc(cr, 64, 64, 15, {0.95, 0.8, 0.1});
  disc(cr, 64, 64, 9, {0.05, 0.04, 0.02});
  // Gloss over the pattern.
  cairo_pattern_t* highlight = cairo_pattern_create_radial(44, 40, 0, 44, 40, 30);
  cairo_pattern_add_color_stop_rgba(highlight, 0, 1, 1, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(highlight, 1, 1, 1, 1, 0);
  cairo_arc(cr, 64, 64, 58, 0, 2 * pi);
  cairo_set_source(cr, highlight);
  cairo_fill(cr);
  cairo_pattern_destroy(highlight);
  cairo_arc(cr, 64, 64, 58, 0, 2 * pi);
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgb(cr, 0.35, 0.28, 0.02);
  cairo_stroke(cr);
  return pixels_of(c);
}

// A soft spot of coloured light on the canvas, under what is drawn next.
void glow_beneath(Canvas& c, double x, double y, double radius, Colour col, double gain) {
  Light l(c.w, c.h);
  l.splat(x, y, radius, col, gain);
  c.draw_light(l);
}

Pixels ball_pad(int k) {
  Canvas c(50, 50);
  glow_beneath(c, 25, 25, 9, ball_colours[k], 0.5);
  sphere(c.cr, 25, 25, 9, ball_colours[k]);
  return pixels_of(c);
}

Pixels ball_piece(int k) {
  Canvas c(128, 128);
  tile(c.cr, 128, 4, {0.78, 0.8, 0.84}, {0.5, 0.52, 0.57}, {0.95, 0.96, 1.0}, 6);
  glow_beneath(c, 64, 64, 30, ball_colours[k], 0.6);
  sphere(c.cr, 64, 64, 38, ball_colours[k]);
  return pixels_of(c);
}

Pixels block_pad(int k) {
  Canvas c(50, 50);
  glow_beneath(c, 25, 25, 9.5, block_colours[k], 0.5);
  square_block(c.cr, 16, 16, 18, block_colours[k]);
  return pixels_of(c);
}

Pixels block_piece(int k) {
  Canvas c(128, 128);
  const Colour col = block_colours[k];
  tile(c.cr, 128, 3, mix(col, {1, 1, 1}, 0.25), scale(col, 0.55), mix(col, {1, 1, 1}, 0.75), 8);
  rounded_rect(c.cr, 26, 26, 76, 76, 8);
  fill_vertical(c.cr, 26, 102, mix(col, {1, 1, 1}, 0.4), scale(col, 0.8));
  cairo_set_line_width(c.cr, 4);
  set(c.cr, scale(col, 0.4));
  cairo_stroke(c.cr);
  return pixels_of(c);
}

Pixels decoy_black() {
  Pixels p;
  p.w = p.h = 256;
  p.rgba.assign(256 * 256 * 4, 1);
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

namespace {

// A gold or yellow framed zapper tile showing its pattern on a 3x3 grid around a red centre.
Pixels zapper_tile(const int cells[9], Colour frame, Colour block, Colour body) {
  Canvas c(128, 128);
  tile(c.cr, 128, 4, scale(body, 0.35), scale(body, 0.12), frame, 8);
  const double cell = 30, gap = 3, x0 = 64 - 1.5 * cell - gap;
  for (int r = 0; r < 3; ++r)
    for (int q = 0; q < 3; ++q) {
      const int v = cells[r * 3 + q];
      const double x = x0 + q * (cell + gap), y = x0 + r * (cell + gap);
      if (v == 0) {
        rounded_rect(c.cr, x + 3, y + 3, cell - 6, cell - 6, 3);
        set(c.cr, scale(frame, 0.35), 0.5);
        cairo_fill(c.cr);
        continue;
      }
      square_block(c.cr, x, y, cell, v == 2 ? Colour{1.0, 0.15, 0.1} : block);
    }
  return pixels_of(c);
}

}  // namespace

Pixels ring_zapper() {
  const int cells[9] = {1, 1, 1, 1, 2, 1, 1, 1, 1};
  return zapper_tile(cells, {1.0, 0.92, 0.2}, {1.0, 0.88, 0.15}, {0.6, 0.5, 0.05});
}

Pixels pattern_piece(int k) {
  // Rows top to bottom; 2 is the piece itself, 1 a cell of its pattern.
  static const int cells[6][9] = {
      {0, 1, 1, 0, 2, 0, 0, 1, 0},  // hook up-right: up, up-right, down
      {1, 1, 0, 0, 2, 0, 0, 1, 0},  // hook up-left: up-left, up, down
      {0, 0, 0, 1, 2, 1, 1, 0, 0},  // hook down-left: left, right, down-left
      {0, 0, 0, 1, 2, 1, 0, 0, 1},  // hook down-right: left, right, down-right
      {0, 0, 0, 1, 2, 1, 0, 1, 0},  // tee down
      {0, 1, 0, 1, 2, 1, 0, 0, 0},  // tee up
  };
  const Colour block = k < 4 ? Colour{0.2, 0.45, 1.0} : Colour{0.65, 0.3, 1.0};
  return zapper_tile(cells[k], {0.95, 0.72, 0.2}, block, {0.55, 0.4, 0.1});
}

Pixels lightning_piece() {
  Canvas c(128, 128);
  tile(c.cr, 128, 4, {1, 1, 1}, {0.82, 0.86, 0.9}, {0.1, 0.8, 0.78}, 9);
  cairo_save(c.cr);
  cairo_translate(c.cr, 14, 14);
  bolt_path(c.cr, 100);
  cairo_restore(c.cr);
  fill_vertical(c.cr, 20, 110, {1.0, 0.95, 0.3}, {1.0, 0.7, 0.05});
  cairo_set_line_width(c.cr, 3);
  cairo_set_source_rgb(c.cr, 0.6, 0.4, 0.0);
  cairo_stroke(c.cr);
  return pixels_of(c);
}

Pixels arrow_piece(int k) {
  Canvas c(119, 119);
  tile(c.cr, 119, 3, {0.05, 0.1, 0.28}, {0.02, 0.03, 0.1}, {0.3, 0.6, 1.0}, 6);
  // Which directions each tile points: right, left, down, up.
  static const bool dirs[7][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1},
                                  {1, 1, 0, 0}, {0, 0, 1, 1}, {1, 1, 1, 1}};
  const double angles[4] = {0, pi, pi / 2, -pi / 2};
  int count = 0;
  for (bool d : dirs[k]) count += d;
  const double len = count == 1 ? 44 : 42, shaft = count == 4 ? 12 : 15;
  cairo_t* cr = c.cr;
  if (count == 1) {
    for (int d = 0; d < 4; ++d)
      if (dirs[k][d]) {
        // A single arrow is centred on the tile, so its tail starts left of the middle.
        const double back = 40;
        const double cx = 59.5 - std::cos(angles[d]) * back / 2, cy = 59.5 - std::sin(angles[d]) * back / 2;
        arrow_path(cr, cx, cy, angles[d], len + back / 2, shaft, 38, 24);
      }
  } else {
    arrows_outline(cr, 59.5, 59.5, dirs[k], len, shaft, count == 4 ? 32 : 38, count == 4 ? 20 : 24);
  }
  // Glow beneath the arrows, then the arrows themselves in bright blue-white.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  Canvas glow(119, 119);
  cairo_append_path(glow.cr, path);
  cairo_set_source_rgb(glow.cr, 0.3, 0.65, 1.0);
  cairo_fill(glow.cr);
  Light halo = glow.to_light();
  blur(halo, 6);
  c.draw_light(halo, 1.2);
  cairo_append_path(cr, path);
  fill_vertical(cr, 10, 110, {0.75, 0.9, 1.0}, {0.25, 0.55, 1.0});
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgb(cr, 0.9, 0.97, 1.0);
  cairo_stroke(cr);
  cairo_path_destroy(path);
  return pixels_of(c);
}

}  // namespace art
