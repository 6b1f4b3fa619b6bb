// The 200 item pictures: things and well-known signs, each drawn on a 100 by 100 grid.
//
// Every picture is its own silhouette: no pointing arrows, framed tiles, plain balls, lightning
// bolts or trefoils that a player could take for a board piece, no emblem of a state, party or
// faith, and no weapon. The few glyphs of the sans face used are pictures too (a skull, an anchor,
// a chess knight). Which pictures made the 200 was settled by the item-icon test: a candidate too
// close to one already in, at a glance, was left out.
#include <cmath>

#include "icon_pen.hpp"

namespace art {

namespace {

// Hues are fractions of a full turn of the colour circle, the unit of Picture's hue fields: green
// at 0.33 is about 119 degrees.
constexpr double red = 0.0, orange = 0.07, gold = 0.12, yellow = 0.15, lime = 0.25, green = 0.33, teal = 0.47,
                 cyan = 0.52, sky = 0.57, blue = 0.63, violet = 0.75, purple = 0.8, pink = 0.9, rose = 0.95;

// Takes degrees so that loops can place spokes as k * 30 or k * 45, in the same unit and sense as
// the angles of Pen::arc and Pen::sector.
double cosd(double d) {
  return std::cos(d * pi / 180);
}
double sind(double d) {
  return std::sin(d * pi / 180);
}

// ---- Sky and weather ----
void sun(Pen& p) {
  p.ink();
  p.circle(50, 50, 21);
  // Twelve rays, 30 degrees apart, from radius 29 to 44. The round caps add 4 at each end, so a
  // ray really covers 25 to 48: a gap of 4 to the disc and 2 to the edge of the grid.
  for (int k = 0; k < 12; ++k)
    p.line(50 + 29 * cosd(k * 30), 50 + 29 * sind(k * 30), 50 + 44 * cosd(k * 30), 50 + 44 * sind(k * 30), 8);
}
void crescent(Pen& p) {
  p.ink();
  p.circle(46, 50, 40);
  p.cut();
  // The bite's centre lies about 20.6 from the disc's. 20.6 + 34 is more than 40, so it breaks
  // through the upper right edge and leaves a sickle some 26.6 thick at the lower left.
  p.circle(64, 40, 34);
}
void cloud(Pen& p) {
  p.ink();
  p.glyph(0x2601, 50, 52, 94);
}
void raindrop(Pen& p) {
  p.ink();
  // The tip is 58 above the centre, so the straight flanks touch the circle about 61 degrees
  // either side of straight up.
  p.drop(50, 64, 28, 6);
  p.cut();
  // A highlight at the lower left: with width 6 it covers radii 14 to 20, well inside the drop's
  // 28.
  p.arc(50, 64, 17, 100, 170, 6);
}
void snowflake(Pen& p) {
  p.ink();
  p.glyph(0x2744, 50, 50, 94);
}
void rainbow(Pen& p) {
  // The three half rings share a centre and their radii differ by 12, while each is 9 wide, so a
  // bare gap of 3 stays between the bands. Angles 180 to 360 give the upper half.
  p.accent();
  p.arc(50, 76, 42, 180, 360, 9);
  p.ink();
  p.arc(50, 76, 30, 180, 360, 9);
  p.accent();
  p.arc(50, 76, 18, 180, 360, 9);
}
void tornado(Pen& p) {
  p.ink();
  // Each bar is shorter than the one above it, from 80 units down to 2; the round caps add half
  // the line width at each end.
  p.line(10, 16, 90, 16, 10);
  p.line(20, 32, 80, 32, 10);
  p.line(32, 48, 72, 48, 10);
  p.line(40, 64, 64, 64, 10);
  p.line(46, 80, 56, 80, 10);
  p.line(50, 94, 52, 94, 8);
}
void thermometer(Pen& p) {
  p.ink();
  p.rect(38, 6, 24, 70, 12);
  p.circle(50, 78, 18);
  p.accent();
  p.circle(50, 78, 11);
  // The column runs down to y 78, the centre of the bulb, so that it merges with the accent disc
  // there. The disc's radius of 11 leaves an ink wall of 7 around it.
  p.rect(45, 30, 10, 48, 5);
  p.ink();
  // The tube ends at x 62 and the caps of the tick marks begin at 63.5, so the marks stay clear of
  // it.
  for (int k = 0; k < 3; ++k) p.line(66, 18 + 12 * k, 76, 18 + 12 * k, 5);
}
void star(Pen& p) {
  p.ink();
  p.glyph(0x2605, 50, 52, 96);
}
void planet(Pen& p) {
  p.ink();
  p.circle(50, 50, 24);
  p.accent();
  cairo_save(p.cr);
  cairo_translate(p.cr, 50, 50);
  cairo_rotate(p.cr, -0.35);
  cairo_scale(p.cr, 1, 0.28);
  // The circle is drawn and stroked in the flattened frame, so the line is squeezed too: 24 wide
  // at the sides but only about 6.7 at the front and back. Stroking after the restore would give
  // an even band.
  p.arc(0, 0, 46, 0, 360, 24);
  cairo_restore(p.cr);
  p.ink();
  // Repaints the upper part of the body over the ring, so that the ring passes behind it there and
  // in front of it below. This has to come after the ring.
  p.sector(50, 50, 24, 190, 350);
}
void volcano(Pen& p) {
  p.ink();
  p.poly({{6, 92}, {34, 44}, {46, 50}, {56, 44}, {66, 50}, {94, 92}});
  p.accent();
  p.circle(50, 20, 10);
  p.circle(32, 30, 7);
  p.circle(68, 28, 7);
  // The accent wedge goes on top of the mountain and must follow it, or the ink would cover it.
  p.poly({{42, 50}, {50, 64}, {58, 50}});
}
void flame(Pen& p) {
  p.accent();
  cairo_move_to(p.cr, 50, 4);
  cairo_curve_to(p.cr, 86, 36, 86, 62, 76, 80);
  cairo_curve_to(p.cr, 66, 98, 34, 98, 24, 80);
  cairo_curve_to(p.cr, 14, 62, 24, 40, 36, 30);
  cairo_curve_to(p.cr, 38, 44, 44, 48, 48, 48);
  cairo_close_path(p.cr);
  // Pen::fill is private, so a freehand outline is filled through cairo itself. It takes the
  // colour and operator that the last ink(), accent() or cut() set.
  cairo_fill(p.cr);
  p.ink();
  p.drop(50, 74, 14, 40);
}
void umbrella(Pen& p) {
  p.ink();
  p.sector(50, 50, 44, 180, 360);
  p.line(50, 46, 50, 82, 8);
  // The hook's lower half circle passes through (50, 82), the foot of the pole, so that the two
  // strokes join.
  p.arc(40, 82, 10, 0, 180, 8);
  p.cut();
  p.arc(28, 50, 8, 180, 360, 1);
  // These two circles bite scallops out of the hem at y 50, reaching up to y 44. They are cut
  // last, because later ink would fill them again.
  p.circle(28, 52, 8);
  p.circle(72, 52, 8);
}

// ---- Plants ----
void leaf(Pen& p) {
  p.ink();
  cairo_move_to(p.cr, 12, 88);
  cairo_curve_to(p.cr, 8, 36, 44, 10, 92, 8);
  cairo_curve_to(p.cr, 92, 56, 64, 92, 12, 88);
  cairo_close_path(p.cr);
  cairo_fill(p.cr);
  p.cut();
  p.line(20, 80, 72, 28, 5);
  // Both side veins start at (46, 54), a point on the midrib, which runs at 45 degrees: 26 to the
  // right of (20, 80) and 26 above it.
  p.line(46, 54, 46, 34, 4);
  p.line(46, 54, 66, 54, 4);
}
void tree(Pen& p) {
  p.ink();
  p.rect(42, 56, 16, 40, 3);
  p.line(50, 70, 34, 58, 7);
  p.accent();
  // The crown's main disc reaches down to y 62 and covers the top of the trunk, which starts at
  // 56, so no gap shows between them.
  p.circle(50, 34, 28);
  p.circle(26, 50, 18);
  p.circle(74, 50, 18);
}
void palm(Pen& p) {
  p.ink();
  p.curve(46, 96, 46, 70, 56, 54, 52, 34, 10);
  p.accent();
  // Positive tilts turn clockwise. The 20 degree tilt lowers this leaf's right end to about (54,
  // 34), and the mirrored leaf's left end falls to about (50, 34), so both meet at the top of the
  // trunk.
  p.ellipse(32, 26, 24, 8, 20);
  p.ellipse(72, 26, 24, 8, -20);
  p.ellipse(26, 44, 20, 7, 50);
  p.ellipse(78, 44, 20, 7, -50);
  p.ellipse(52, 16, 8, 16, 0);
}
void cactus(Pen& p) {
  p.ink();
  p.rect(38, 8, 24, 84, 12);
  p.rect(12, 30, 14, 32, 7);
  // The elbows reach 6 units into the trunk, here to x 44 where the trunk begins at 38, so arm and
  // trunk merge without a seam.
  p.rect(12, 50, 32, 12, 6);
  p.rect(74, 20, 14, 30, 7);
  p.rect(56, 40, 32, 12, 6);
  p.accent();
  p.rect(26, 88, 48, 10, 3);
}
void mushroom(Pen& p) {
  p.accent();
  cairo_save(p.cr);
  cairo_translate(p.cr, 50, 54);
  // Unequal scales turn the unit half circle into a cap from x 4 to 96 and y 10 to 54.
  // Pen::ellipse draws whole ellipses, hence the path by hand; its flat side lies at y 54, where
  // the stem begins.
  cairo_scale(p.cr, 46, 44);
  cairo_new_sub_path(p.cr);
  cairo_arc(p.cr, 0, 0, 1, pi, 2 * pi);
  cairo_close_path(p.cr);
  cairo_restore(p.cr);
  cairo_fill(p.cr);
  p.ink();
  p.rect(36, 54, 28, 40, 8);
  p.circle(30, 36, 7);
  p.circle(56, 24, 8);
  p.circle(74, 42, 6);
}
void tulip(Pen& p) {
  p.ink();
  p.line(50, 56, 50, 96, 7);
  p.ellipse(34, 78, 14, 6, 40);
  p.accent();
  p.poly({{24, 10}, {38, 24}, {50, 6}, {62, 24}, {76, 10}, {76, 40}});
  p.sector(50, 36, 26, 0, 180);
  p.rect(24, 10, 52, 28);
}
void cherries(Pen& p) {
  p.ink();
  // Both stalks end at (62, 8), and their lower ends lie inside the fruits, which are drawn later
  // and hide them.
  p.curve(30, 66, 34, 40, 46, 20, 62, 8, 5);
  p.curve(70, 70, 66, 44, 62, 24, 62, 8, 5);
  p.ellipse(76, 14, 14, 6, -20);
  p.accent();
  p.circle(28, 74, 17);
  p.circle(70, 76, 17);
}

// ---- Food ----
void apple(Pen& p) {
  p.accent();
  // The two upper discs cross at x 50 near y 34, which makes the dip that the stalk grows from.
  p.circle(36, 58, 28);
  p.circle(64, 58, 28);
  p.circle(50, 72, 22);
  p.ink();
  p.line(50, 34, 54, 12, 7);
  p.ellipse(68, 18, 14, 7, -25);
}
void banana(Pen& p) {
  p.accent();
  // The arc is centred above the grid's middle and runs 40 degrees either side of straight down,
  // so its ends come to about y 56 and its lowest outer edge to y 80.
  p.arc(50, 10, 60, 50, 130, 20);
  p.ink();
  p.line(86, 54, 94, 44, 8);
}
void grapes(Pen& p) {
  p.accent();
  const double r = 10;
  // Rows hold 4, 3, 2 and 1 grapes, each row centred on x 50: row 0 has x 20, 40, 60, 80 and row 1
  // has 30, 50, 70. Neighbours in a row touch; rows are 17 apart, less than the diameter of 20, so
  // they nest in the hollows.
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k <= 3 - row; ++k) p.circle(50 + (k - (3 - row) / 2.0) * 2 * r, 30 + row * 17, r);
  p.ink();
  p.line(50, 18, 50, 4, 7);
  p.ellipse(66, 10, 14, 6, -15);
}
void strawberry(Pen& p) {
  p.accent();
  cairo_move_to(p.cr, 50, 96);
  cairo_curve_to(p.cr, 14, 70, 6, 40, 20, 28);
  cairo_curve_to(p.cr, 34, 18, 66, 18, 80, 28);
  cairo_curve_to(p.cr, 94, 40, 86, 70, 50, 96);
  cairo_fill(p.cr);
  p.cut();
  // The first element has to name its type: a bare {50, 46} has none from which the type of the
  // whole list could be deduced.
  for (auto [x, y] : {std::array<double, 2>{34, 42}, {50, 46}, {66, 42}, {40, 60}, {60, 60}, {50, 76}})
    p.ellipse(x, y, 2.5, 4);
  p.ink();
  p.poly({{26, 24}, {40, 18}, {50, 6}, {60, 18}, {74, 24}, {60, 30}, {50, 26}, {40, 30}});
}
void lemon(Pen& p) {
  p.accent();
  p.ellipse(50, 52, 38, 27, -25);
  // The body's long axis, tilted by -25 degrees, ends at about (84, 36) and (16, 68), so the two
  // small ellipses sit on its ends.
  p.ellipse(84, 34, 8, 6, -25);
  p.ellipse(16, 70, 8, 6, -25);
  p.cut();
  p.arc(50, 52, 18, 200, 250, 5);
}
void carrot(Pen& p) {
  p.accent();
  p.poly({{12, 92}, {56, 28}, {76, 48}});
  // The centre is the midpoint of the wedge's short side, (56, 28) to (76, 48), and the radius is
  // about half that side's length, so the disc rounds it off.
  p.circle(66, 38, 14);
  p.ink();
  p.ellipse(80, 14, 14, 6, -40);
  p.ellipse(90, 26, 12, 5, 10);
  p.ellipse(70, 10, 10, 5, -80);
  p.cut();
  p.line(40, 56, 50, 62, 3.5);
  p.line(52, 42, 62, 48, 3.5);
  p.line(30, 72, 38, 76, 3.5);
}
void melon_slice(Pen& p) {
  p.ink();
  p.sector(50, 30, 46, 0, 180);
  p.accent();
  // Same centre, radius 37 against 46: a rind 9 wide is left along the curve and none along the
  // flat top.
  p.sector(50, 30, 37, 0, 180);
  p.cut();
  for (auto [x, y] : {std::array<double, 2>{34, 44}, {50, 52}, {66, 44}, {42, 60}, {58, 60}})
    p.ellipse(x, y, 3, 4.5);
}
void cheese(Pen& p) {
  p.accent();
  p.poly({{6, 70}, {86, 30}, {94, 36}, {94, 84}, {6, 84}});
  p.cut();
  p.circle(30, 74, 7);
  p.circle(62, 62, 9);
  p.circle(82, 48, 5);
  p.circle(78, 76, 5);
}
void fried_egg(Pen& p) {
  p.ink();
  // The overlapping discs merge into one uneven blot, so moving one changes the outline and not
  // the inside.
  p.circle(42, 46, 32);
  p.circle(64, 62, 26);
  p.circle(34, 70, 18);
  p.circle(70, 32, 16);
  p.accent();
  p.circle(46, 50, 15);
}
void cupcake(Pen& p) {
  p.accent();
  p.poly({{18, 56}, {82, 56}, {72, 94}, {28, 94}});
  p.ink();
  // The three layers of icing overlap as they narrow, with half widths of 36, 26 and 14, so that
  // they merge into one heap.
  p.ellipse(50, 50, 36, 14);
  p.ellipse(50, 36, 26, 12);
  p.ellipse(50, 24, 14, 9);
  p.accent();
  p.circle(50, 10, 7);
  p.cut();
  // The outer pleats lean inwards by 2 units, following the case, which narrows downwards.
  p.line(38, 64, 40, 88, 3.5);
  p.line(50, 64, 50, 88, 3.5);
  p.line(62, 64, 60, 88, 3.5);
}
void candy(Pen& p) {
  p.accent();
  p.ellipse(50, 50, 24, 17);
  p.ink();
  // The inner corners at x 28 and 72 lie 2 units inside the sweet, which spans 26 to 74, so the
  // wrapper ends stay attached.
  p.poly({{28, 50}, {6, 30}, {10, 50}, {6, 70}});
  p.poly({{72, 50}, {94, 30}, {90, 50}, {94, 70}});
  p.cut();
  p.line(42, 36, 36, 64, 4);
  p.line(58, 36, 52, 64, 4);
}
void pepper(Pen& p) {
  p.accent();
  cairo_move_to(p.cr, 24, 30);
  cairo_curve_to(p.cr, 40, 22, 60, 30, 66, 50);
  cairo_curve_to(p.cr, 72, 72, 64, 90, 92, 96);
  cairo_curve_to(p.cr, 50, 100, 26, 80, 18, 54);
  cairo_close_path(p.cr);
  cairo_fill(p.cr);
  p.ink();
  p.ellipse(24, 32, 12, 8, -20);
  p.curve(22, 26, 20, 14, 28, 8, 36, 6, 6);
}
void wine_glass(Pen& p) {
  p.ink();
  p.sector(50, 20, 30, 0, 180);
  p.rect(20, 8, 60, 13);
  p.line(50, 48, 50, 86, 8);
  p.ellipse(50, 90, 22, 6);
  p.cut();
  // The cleared strip is as wide as the wine under it, x 26 to 74, and leaves a wall of 6 on each
  // side of the glass. The wine is drawn after it, or the strip would have to stop short of y 22.
  p.rect(26, 14, 48, 8);
  p.accent();
  p.sector(50, 22, 24, 0, 180);
}
void teapot(Pen& p) {
  p.ink();
  p.ellipse(48, 60, 32, 26);
  p.poly({{74, 58}, {94, 32}, {98, 36}, {82, 72}});
  // 90 to 270 passes through 180, so this is the left half of the circle.
  p.arc(18, 58, 14, 90, 270, 8);
  p.accent();
  p.ellipse(48, 34, 22, 6);
  p.circle(48, 26, 7);
}
void fork(Pen& p) {
  p.ink();
  p.line(50, 50, 50, 96, 10);
  p.rect(28, 36, 44, 16, 8);
  // The prongs stand at x 32, 44, 56 and 68, evenly about x 50, and end at y 40 inside the bar,
  // which begins at 36.
  for (int k = 0; k < 4; ++k) p.line(32 + k * 12, 8, 32 + k * 12, 40, 6);
}
void cooking_pot(Pen& p) {
  p.ink();
  p.rect(16, 40, 68, 50, 10);
  p.line(4, 50, 16, 50, 8);
  p.line(84, 50, 96, 50, 8);
  p.accent();
  p.rect(12, 30, 76, 8, 4);
  p.rect(42, 22, 16, 8, 3);
  p.ink();
  // The second wisp is the first one moved 28 to the right; change both together.
  p.curve(34, 18, 28, 10, 40, 6, 34, 0, 4);
  p.curve(62, 18, 56, 10, 68, 6, 62, 0, 4);
}

// ---- Tools ----
void hammer(Pen& p) {
  p.ink();
  p.line(26, 92, 60, 44, 12);
  p.accent();
  p.poly({{38, 22}, {60, 6}, {94, 40}, {86, 48}, {64, 36}, {54, 46}});
}
void wrench(Pen& p) {
  p.ink();
  p.line(24, 78, 62, 40, 14);
  p.circle(70, 30, 20);
  p.circle(22, 80, 15);
  p.cut();
  // The wedge starts at the head's centre and its outer corners lie about 27 away, beyond the
  // head's radius of 20, so it opens the jaw right through the rim.
  p.poly({{70, 30}, {78, 4}, {96, 22}});
  p.circle(70, 30, 7);
  p.circle(22, 80, 6);
}
void saw(Pen& p) {
  p.ink();
  cairo_move_to(p.cr, 30, 24);
  cairo_line_to(p.cr, 96, 58);
  // Each step draws one tooth, down to its tip at y 70 and back up 4 units further left. The roots
  // rise from y 64 to 61 as k goes from 0 to 6; the handle drawn later covers the left end of the
  // blade.
  for (int k = 0; k < 7; ++k) {
    cairo_line_to(p.cr, 92 - k * 10, 70);
    cairo_line_to(p.cr, 88 - k * 10, 64 - k * 0.5);
  }
  cairo_line_to(p.cr, 26, 62);
  cairo_close_path(p.cr);
  cairo_fill(p.cr);
  p.accent();
  p.rect(4, 20, 28, 50, 10);
  p.cut();
  p.rect(11, 30, 12, 30, 5);
}
void rake(Pen& p) {
  p.ink();
  p.line(50, 98, 50, 36, 9);
  p.accent();
  p.line(12, 34, 88, 34, 10);
  for (int k = 0; k < 5; ++k) p.line(14 + 18 * k, 34, 14 + 18 * k, 8, 6);
}
void key(Pen& p) {
  p.accent();
  p.circle(26, 50, 20);
  p.line(40, 50, 94, 50, 11);
  // Both bits start at y 50, in the middle of the shaft, so that they grow out of it without a
  // seam; their lengths differ.
  p.rect(70, 50, 9, 20);
  p.rect(84, 50, 9, 14);
  p.cut();
  p.circle(22, 50, 8);
}
void magnet(Pen& p) {
  p.accent();
  p.arc(50, 52, 30, 180, 360, 20);
  p.line(20, 52, 20, 70, 20);
  p.line(80, 52, 80, 70, 20);
  p.ink();
  // The end pieces are as wide as the strokes, 20 units, and cover the round caps, which reach
  // down to y 80, so the legs end square.
  p.rect(10, 70, 20, 20, 2);
  p.rect(70, 70, 20, 20, 2);
}
void paint_roller(Pen& p) {
  p.accent();
  p.rect(10, 10, 66, 24, 8);
  p.ink();
  p.lines({{76, 22}, {90, 22}, {90, 48}, {50, 48}, {50, 62}}, 7);
  p.rect(42, 60, 16, 36, 6);
}
void broom(Pen& p) {
  p.ink();
  p.line(70, 4, 52, 56, 8);
  p.accent();
  p.poly({{36, 50}, {66, 60}, {72, 98}, {14, 80}});
  p.cut();
  p.line(34, 68, 26, 84, 3.5);
  p.line(48, 72, 44, 90, 3.5);
  p.line(60, 74, 60, 94, 3.5);
}
void ladder(Pen& p) {
  p.ink();
  p.line(28, 4, 22, 96, 9);
  p.line(72, 4, 78, 96, 9);
  // The rungs are equally long although the rails spread downwards. Their caps reach 3.5 further
  // on each side, to x 22.5, which still meets the rail at the lowest rung, y 86.
  for (int k = 0; k < 5; ++k) p.line(26, 14 + k * 18, 74, 14 + k * 18, 7);
}
void ruler(Pen& p) {
  p.accent();
  cairo_save(p.cr);
  cairo_translate(p.cr, 50, 50);
  cairo_rotate(p.cr, -pi / 4);
  p.rect(-48, -13, 96, 26, 3);
  p.cut();
  // Marks are cut in the tilted frame, so they stay square to the edge. Even k gives a long mark
  // of 14, odd k a short one of 8.
  for (int k = 0; k < 9; ++k) p.rect(-40 + k * 10, -13, 3, k % 2 ? 8 : 14);
  cairo_restore(p.cr);
}
void bolt_and_nut(Pen& p) {
  p.ink();
  p.poly({{30, 4}, {70, 4}, {78, 18}, {70, 30}, {30, 30}, {22, 18}});
  p.accent();
  p.rect(38, 30, 24, 64, 3);
  p.cut();
  // Each thread rises by 6 from left to right and spans the whole shank, x 38 to 62, so the cuts
  // divide it into separate pieces.
  for (int k = 0; k < 6; ++k) p.line(38, 40 + k * 10, 62, 34 + k * 10, 3);
}
void watering_can(Pen& p) {
  p.accent();
  p.rect(28, 40, 46, 50, 8);
  p.poly({{30, 70}, {6, 30}, {12, 26}, {34, 52}});
  p.ink();
  p.arc(52, 42, 20, 180, 360, 7);
  p.line(74, 50, 90, 62, 7);
  p.ellipse(8, 26, 9, 5, -50);
}
void candle(Pen& p) {
  p.ink();
  p.rect(34, 40, 32, 56, 4);
  p.accent();
  p.drop(50, 24, 9, 2);
  p.cut();
  p.line(36, 56, 46, 48, 3);
}
void plug(Pen& p) {
  p.ink();
  p.rect(24, 28, 52, 40, 10);
  p.line(38, 28, 38, 6, 8);
  p.line(62, 28, 62, 6, 8);
  p.accent();
  p.curve(50, 68, 50, 84, 30, 84, 30, 98, 9);
}
void comb(Pen& p) {
  p.ink();
  p.rect(8, 24, 84, 18, 6);
  // Teeth start at y 40, inside the spine, and end in turn at y 76 and y 66.
  for (int k = 0; k < 9; ++k) p.line(14 + k * 9, 40, 14 + k * 9, k % 2 ? 66 : 76, 5);
}

// ---- Music ----
void guitar(Pen& p) {
  p.accent();
  p.circle(40, 66, 26);
  p.circle(56, 46, 19);
  p.ink();
  p.line(60, 40, 86, 12, 9);
  p.rect(80, 2, 16, 16, 4);
  p.cut();
  p.circle(46, 58, 8);
  // Ink has to be chosen again after the sound hole, or this stroke would erase instead of draw.
  p.ink();
  p.line(26, 80, 40, 66, 5);
}
void drum(Pen& p) {
  p.accent();
  p.rect(14, 40, 72, 46, 6);
  p.ink();
  // The drumhead is drawn over the shell and hides its straight upper edge.
  p.ellipse(50, 40, 36, 12);
  p.line(24, 4, 52, 30, 6);
  p.line(80, 6, 60, 30, 6);
  p.cut();
  p.lines({{18, 52}, {30, 80}, {42, 52}, {54, 80}, {66, 52}, {78, 80}}, 3.5);
}
void trumpet(Pen& p) {
  p.ink();
  p.rect(4, 44, 60, 10, 3);
  p.poly({{60, 46}, {96, 24}, {96, 76}, {60, 52}});
  p.rect(2, 40, 8, 18, 3);
  p.accent();
  p.rect(22, 26, 7, 18);
  p.rect(34, 26, 7, 18);
  p.rect(46, 26, 7, 18);
  p.arc(38, 62, 14, 0, 180, 6);
}
void bell(Pen& p) {
  p.accent();
  cairo_move_to(p.cr, 10, 80);
  cairo_curve_to(p.cr, 24, 70, 22, 46, 26, 34);
  cairo_curve_to(p.cr, 32, 12, 68, 12, 74, 34);
  cairo_curve_to(p.cr, 78, 46, 76, 70, 90, 80);
  cairo_close_path(p.cr);
  cairo_fill(p.cr);
  p.ink();
  p.circle(50, 88, 9);
  p.circle(50, 10, 6);
  p.rect(8, 76, 84, 6, 3);
}
void harp(Pen& p) {
  p.accent();
  p.lines({{16, 96}, {16, 6}, {36, 18}, {80, 62}, {86, 96}, {16, 96}}, 9, true);
  p.ink();
  // The tops of the strings drop 12 for every 13 to the right, close to the neck's slope of 1, and
  // the feet end at y 92, on the upper edge of the base bar.
  for (int k = 0; k < 4; ++k) p.line(28 + 13 * k, 24 + 12 * k, 28 + 13 * k, 92, 3.5);
}
void maracas(Pen& p) {
  p.accent();
  p.ellipse(30, 30, 18, 22, -25);
  p.ellipse(70, 30, 18, 22, 25);
  p.ink();
  p.line(38, 50, 48, 94, 8);
  p.line(62, 50, 52, 94, 8);
}
void microphone(Pen& p) {
  p.ink();
  p.rect(34, 4, 32, 52, 16);
  // The cradle's lowest point is (50, 66), where the stand begins. Its inner radius of 22.5 leaves
  // 6.5 free on each side of the microphone.
  p.arc(50, 40, 26, 0, 180, 7);
  p.line(50, 66, 50, 88, 7);
  p.line(32, 92, 68, 92, 8);
  p.cut();
  for (int k = 0; k < 3; ++k) p.line(40, 18 + 10 * k, 60, 18 + 10 * k, 3);
}
void metronome(Pen& p) {
  p.accent();
  p.poly({{36, 6}, {64, 6}, {86, 94}, {14, 94}});
  p.cut();
  // The window is cut before the pendulum is drawn, so that the pendulum shows up against the dark
  // opening.
  p.poly({{40, 16}, {60, 16}, {70, 70}, {30, 70}});
  p.ink();
  p.line(50, 80, 68, 16, 6);
  p.rect(56, 36, 14, 9, 2);
}
void xylophone(Pen& p) {
  p.accent();
  // Each bar is 12 shorter than the last and begins 6 lower, so all of them stay centred on y 51:
  // the first covers 14 to 88, the last 38 to 64.
  for (int k = 0; k < 5; ++k) p.rect(10 + k * 17, 14 + k * 6, 12, 74 - k * 12, 3);
  p.ink();
  p.line(40, 96, 74, 70, 5);
  p.circle(78, 66, 7);
}
void music_notes(Pen& p) {
  p.ink();
  p.glyph(0x266B, 50, 50, 92);
}

// ---- Vehicles ----
void bus(Pen& p) {
  p.accent();
  p.rect(6, 16, 88, 62, 10);
  p.cut();
  for (int k = 0; k < 4; ++k) p.rect(12 + k * 20, 24, 16, 20, 3);
  p.rect(6, 52, 88, 4);
  // Clears a circle of radius 12 for a wheel of radius 8, which leaves a dark ring of 4 between
  // wheel and body. The wheels must come after the cut.
  p.circle(26, 80, 12);
  p.circle(74, 80, 12);
  p.ink();
  p.circle(26, 80, 8);
  p.circle(74, 80, 8);
}
void truck(Pen& p) {
  p.ink();
  p.rect(4, 20, 56, 52, 4);
  p.accent();
  p.poly({{62, 34}, {84, 34}, {96, 52}, {96, 72}, {62, 72}});
  p.cut();
  p.poly({{68, 40}, {82, 40}, {90, 52}, {68, 52}});
  // As on the bus, the wheel arches are cut 4 wider than the wheels drawn into them.
  p.circle(22, 76, 12);
  p.circle(78, 76, 12);
  p.ink();
  p.circle(22, 76, 8);
  p.circle(78, 76, 8);
}
void locomotive(Pen& p) {
  p.accent();
  p.rect(6, 44, 64, 30, 6);
  p.rect(60, 22, 34, 52, 4);
  p.rect(16, 18, 14, 28, 2);
  p.rect(10, 12, 26, 8, 3);
  p.cut();
  p.rect(68, 30, 18, 14, 2);
  p.ink();
  p.circle(22, 82, 12);
  p.circle(50, 82, 12);
  p.circle(80, 82, 10);
  p.line(0, 62, 8, 74, 6);
}
void bicycle(Pen& p) {
  p.ink();
  p.ring(22, 66, 18, 6);
  p.ring(78, 66, 18, 6);
  p.accent();
  // The frame starts and ends at (22, 66), the rear wheel's centre, and the next stroke ends at
  // (78, 66), the front one's. Moving a wheel means moving these points too.
  p.lines({{22, 66}, {40, 36}, {68, 36}, {50, 66}, {22, 66}}, 6);
  p.lines({{68, 36}, {78, 66}}, 6);
  p.lines({{64, 24}, {68, 36}}, 6);
  p.ink();
  p.line(58, 22, 72, 22, 7);
  p.line(32, 30, 46, 30, 7);
}
void sailboat(Pen& p) {
  p.ink();
  p.poly({{52, 4}, {52, 68}, {90, 68}});
  p.poly({{46, 16}, {46, 68}, {16, 68}});
  p.accent();
  p.poly({{4, 74}, {96, 74}, {82, 94}, {18, 94}});
}
void steamship(Pen& p) {
  p.accent();
  p.poly({{2, 56}, {98, 56}, {84, 86}, {14, 86}});
  p.ink();
  p.rect(20, 40, 60, 16, 2);
  p.rect(30, 12, 14, 30, 2);
  p.rect(56, 12, 14, 30, 2);
  p.cut();
  // The bands are as wide as the funnels, so they cut them right through and leave a separate
  // piece on top.
  p.rect(30, 20, 14, 6);
  p.rect(56, 20, 14, 6);
  p.circle(30, 70, 5);
  p.circle(50, 70, 5);
  p.circle(70, 70, 5);
}
void rocket(Pen& p) {
  p.ink();
  cairo_move_to(p.cr, 50, 2);
  cairo_curve_to(p.cr, 72, 20, 72, 50, 64, 74);
  cairo_line_to(p.cr, 36, 74);
  cairo_curve_to(p.cr, 28, 50, 28, 20, 50, 2);
  cairo_fill(p.cr);
  p.poly({{34, 50}, {16, 74}, {18, 86}, {36, 72}});
  p.poly({{66, 50}, {84, 74}, {82, 86}, {64, 72}});
  p.accent();
  // The tip lies below the centre here, so Pen::drop turns its point downwards, and the arc is
  // built around 90 degrees instead of -90.
  p.drop(50, 80, 10, 99);
  p.cut();
  p.circle(50, 36, 9);
}
void helicopter(Pen& p) {
  p.accent();
  p.ellipse(40, 50, 28, 20);
  p.line(60, 46, 94, 40, 8);
  p.rect(88, 28, 8, 20, 3);
  p.ink();
  p.line(6, 14, 80, 14, 7);
  p.line(42, 14, 42, 30, 7);
  p.line(16, 84, 64, 84, 7);
  p.line(28, 68, 24, 84, 5);
  p.line(52, 68, 56, 84, 5);
  p.cut();
  p.sector(30, 48, 14, 180, 360);
}
void hot_air_balloon(Pen& p) {
  p.accent();
  p.circle(50, 36, 34);
  p.poly({{20, 52}, {80, 52}, {58, 74}, {42, 74}});
  p.cut();
  // A wide ellipse is cut and a narrower one put back in its middle, which leaves two curved dark
  // seams, 6 wide at y 40.
  p.ellipse(50, 40, 11, 34);
  p.accent();
  p.ellipse(50, 40, 5, 32);
  p.ink();
  p.rect(38, 80, 24, 16, 3);
  p.line(42, 74, 42, 82, 4);
  p.line(58, 74, 58, 82, 4);
}
void submarine(Pen& p) {
  p.accent();
  p.rect(4, 46, 84, 34, 17);
  p.rect(36, 30, 26, 20, 4);
  p.poly({{86, 56}, {98, 46}, {98, 80}, {86, 70}});
  p.ink();
  p.lines({{48, 30}, {48, 12}, {60, 12}}, 6);
  p.cut();
  p.circle(24, 63, 6);
  p.circle(44, 63, 6);
  p.circle(64, 63, 6);
}
void tractor(Pen& p) {
  p.accent();
  p.rect(20, 44, 66, 24, 4);
  p.rect(18, 16, 32, 32, 4);
  p.rect(70, 28, 6, 16);
  p.cut();
  p.rect(24, 22, 20, 18, 2);
  p.ink();
  p.circle(30, 72, 22);
  p.circle(78, 80, 13);
  // The hubs are cut after the tyres, and so go through the tyres and any bodywork behind them.
  p.cut();
  p.circle(30, 72, 8);
  p.circle(78, 80, 5);
}
void flying_saucer(Pen& p) {
  p.ink();
  // The flat side of the dome, at y 48, is covered by the hull drawn next, whose upper edge lies
  // near y 44 at the dome's corners.
  p.sector(50, 48, 22, 180, 360);
  p.accent();
  p.ellipse(50, 56, 46, 14);
  p.cut();
  for (int k = -2; k <= 2; ++k) p.circle(50 + k * 16, 56, 4);
  p.ink();
  p.line(30, 70, 22, 90, 6);
  p.line(70, 70, 78, 90, 6);
}
void skateboard(Pen& p) {
  p.accent();
  p.rect(4, 42, 92, 16, 8);
  p.ink();
  p.circle(24, 70, 9);
  p.circle(76, 70, 9);
  p.rect(18, 56, 12, 6);
  p.rect(70, 56, 12, 6);
}
void parachute(Pen& p) {
  p.accent();
  p.sector(50, 40, 44, 180, 360);
  p.cut();
  // The three circles are 22 apart with a radius of 11, so they just touch and turn the hem at y
  // 40 into scallops. The cords are drawn later so that they are not cut.
  p.circle(28, 42, 11);
  p.circle(50, 42, 11);
  p.circle(72, 42, 11);
  p.ink();
  p.lines({{8, 40}, {46, 78}}, 4);
  p.lines({{92, 40}, {54, 78}}, 4);
  p.lines({{50, 40}, {50, 76}}, 4);
  p.rect(40, 76, 20, 20, 4);
}
void cable_car(Pen& p) {
  p.ink();
  p.line(2, 12, 98, 28, 6);
  // The cable's midpoint is (50, 20), so the hanger starts exactly on it. Changing the cable's
  // slope about another point would part them.
  p.line(50, 20, 50, 36, 6);
  p.accent();
  p.rect(20, 34, 60, 56, 10);
  p.cut();
  p.rect(26, 42, 22, 22, 3);
  p.rect(52, 42, 22, 22, 3);
}
void airplane(Pen& p) {
  p.ink();
  p.glyph(0x2708, 50, 50, 96);
}

// ---- Buildings ----
void house(Pen& p) {
  p.ink();
  p.poly({{50, 6}, {96, 46}, {4, 46}});
  p.rect(14, 44, 72, 50);
  p.rect(66, 12, 12, 26);
  p.cut();
  p.rect(40, 62, 20, 32, 2);
  p.accent();
  p.rect(20, 54, 14, 14, 2);
  p.rect(66, 54, 14, 14, 2);
}
void castle(Pen& p) {
  p.ink();
  p.rect(10, 30, 80, 66);
  // The battlements fill the wall's width, from x 10 to 90, and reach 2 units into it, since the
  // wall starts at y 30.
  for (int k = 0; k < 5; ++k) p.rect(10 + k * 17, 16, 12, 16);
  p.rect(36, 4, 28, 30);
  p.cut();
  // The half disc's flat side lies at y 78, where the rectangle of the same width begins, so
  // together they make one arched gate.
  p.sector(50, 78, 12, 180, 360);
  p.rect(38, 78, 24, 18);
  p.accent();
  p.rect(46, 12, 8, 12, 2);
}
void lighthouse(Pen& p) {
  p.ink();
  p.poly({{38, 30}, {62, 30}, {70, 96}, {30, 96}});
  p.rect(34, 20, 32, 10, 2);
  p.sector(50, 20, 14, 180, 360);
  p.cut();
  p.poly({{36, 50}, {64, 50}, {65, 60}, {35, 60}});
  p.poly({{33, 74}, {67, 74}, {68, 84}, {32, 84}});
  p.accent();
  p.poly({{64, 16}, {98, 4}, {98, 28}});
  p.poly({{36, 16}, {2, 4}, {2, 28}});
}
void tent(Pen& p) {
  p.accent();
  p.poly({{50, 8}, {96, 90}, {4, 90}});
  p.cut();
  p.poly({{50, 44}, {68, 90}, {32, 90}});
  p.ink();
  p.line(50, 8, 50, 2, 5);
  p.line(2, 94, 98, 94, 6);
}
void windmill(Pen& p) {
  p.ink();
  p.poly({{40, 40}, {60, 40}, {70, 96}, {30, 96}});
  p.accent();
  for (int k = 0; k < 4; ++k) {
    cairo_save(p.cr);
    cairo_translate(p.cr, 50, 38);
    // The sails stand on the diagonals, a quarter turn apart. Each one has its own save and
    // restore; otherwise the moves and turns would add up from sail to sail.
    cairo_rotate(p.cr, pi / 4 + k * pi / 2);
    p.rect(4, -7, 40, 14, 2);
    cairo_restore(p.cr);
  }
  p.ink();
  // The hub covers the inner ends of the sails, which begin 4 units from the centre.
  p.circle(50, 38, 7);
  p.cut();
  p.rect(44, 76, 12, 20, 5);
}
void igloo(Pen& p) {
  p.ink();
  p.sector(50, 84, 46, 180, 360);
  p.cut();
  // Clearing where nothing is drawn changes nothing, so the joints may run past the dome and need
  // not follow its curve.
  p.line(4, 62, 96, 62, 3.5);
  p.line(12, 44, 88, 44, 3.5);
  p.line(30, 84, 30, 62, 3.5);
  p.line(70, 84, 70, 62, 3.5);
  p.line(50, 62, 50, 44, 3.5);
  p.sector(50, 86, 14, 180, 360);
  p.ink();
  // The ground is drawn last and hides the lower ends of the doorway and the joints.
  p.rect(2, 84, 96, 8, 3);
}
void factory(Pen& p) {
  p.ink();
  p.poly({{4, 96}, {4, 50}, {28, 36}, {28, 50}, {52, 36}, {52, 50}, {76, 36}, {76, 96}});
  p.rect(78, 12, 14, 84);
  p.accent();
  p.circle(86, 6, 5);
  p.cut();
  p.rect(14, 64, 12, 12);
  p.rect(38, 64, 12, 12);
  p.rect(58, 64, 12, 12);
}
void skyscraper(Pen& p) {
  p.ink();
  p.rect(26, 16, 48, 82);
  p.rect(38, 6, 24, 12);
  p.line(50, 6, 50, 0, 4);
  p.cut();
  // Windows stand 13 apart across and 12 apart down, each 8 by 7, which leaves bars of 5 between
  // them both ways.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 3; ++c) p.rect(32 + c * 13, 24 + r * 12, 8, 7);
}
void bridge(Pen& p) {
  p.ink();
  p.rect(2, 40, 96, 10);
  p.arc(50, 100, 46, 200, 340, 8);
  p.accent();
  p.rect(14, 50, 8, 40);
  p.rect(78, 50, 8, 40);
  p.ink();
  // The struts hang from the deck's lower edge at y 50 and end at y 60. The arch passes at about y
  // 54 to 57 at these places, so they meet it.
  for (int k = 0; k < 3; ++k) p.line(34 + k * 16, 50, 34 + k * 16, 60, 4);
}
void rook(Pen& p) {
  p.ink();
  p.glyph(0x2656, 50, 50, 94);
}
void knight(Pen& p) {
  p.ink();
  p.glyph(0x265E, 50, 50, 94);
}
void king(Pen& p) {
  p.ink();
  p.glyph(0x2654, 50, 50, 94);
}
void pawn(Pen& p) {
  p.ink();
  p.glyph(0x2659, 50, 50, 90);
}

// ---- Everyday things ----
void alarm_clock(Pen& p) {
  p.ink();
  p.circle(50, 54, 36);
  p.accent();
  // The half discs bulge up and away from the clock, this one about 225 degrees and the other
  // about 315. The second ends at 405, that is 45 degrees past a full turn, to keep the end above
  // the start.
  p.sector(20, 22, 16, 135, 315);
  p.sector(80, 22, 16, 225, 405);
  p.ink();
  p.line(24, 84, 16, 96, 7);
  p.line(76, 84, 84, 96, 7);
  p.cut();
  // Cutting radius 28 out of 36 leaves a rim of 8. The hands have to follow, or they would be
  // erased.
  p.circle(50, 54, 28);
  p.ink();
  p.lines({{50, 32}, {50, 54}, {66, 62}}, 7);
}
void glasses(Pen& p) {
  p.ink();
  p.ring(26, 54, 18, 8);
  p.ring(74, 54, 18, 8);
  p.arc(50, 54, 8, 200, 340, 7);
  p.line(8, 48, 2, 30, 6);
  p.line(92, 48, 98, 30, 6);
  p.accent();
  // The lenses have radius 12 and the frames begin at 14, so a thin dark ring separates the two
  // colours.
  p.circle(26, 54, 12);
  p.circle(74, 54, 12);
}
void top_hat(Pen& p) {
  p.ink();
  p.ellipse(50, 84, 46, 10);
  p.rect(24, 8, 52, 76, 4);
  p.accent();
  p.rect(24, 58, 52, 14);
}
void crown(Pen& p) {
  p.accent();
  p.poly({{8, 82}, {4, 24}, {28, 50}, {50, 14}, {72, 50}, {96, 24}, {92, 82}});
  p.ink();
  p.rect(8, 80, 84, 12, 3);
  p.circle(4, 22, 6);
  p.circle(50, 12, 6);
  p.circle(96, 22, 6);
  p.cut();
  p.circle(50, 62, 7);
}
void sock(Pen& p) {
  p.accent();
  p.poly({{32, 4}, {64, 4}, {64, 60}, {40, 90}, {16, 94}, {8, 80}, {32, 56}});
  p.circle(22, 84, 13);
  p.ink();
  p.rect(30, 2, 36, 14, 3);
  // Uses the centre and radius of the accent disc at the toe, so the patch follows the outline
  // exactly.
  p.sector(22, 84, 13, 90, 230);
}
void tshirt(Pen& p) {
  p.accent();
  p.poly({{32, 10}, {4, 28}, {16, 50}, {26, 44}, {26, 94}, {74, 94}, {74, 44}, {84, 50}, {96, 28}, {68, 10}});
  p.cut();
  p.sector(50, 10, 12, 0, 180);
  p.ink();
  p.rect(42, 54, 16, 14, 3);
}
void dress(Pen& p) {
  p.accent();
  p.poly({{36, 4}, {44, 4}, {50, 16}, {56, 4}, {64, 4}, {66, 36}, {92, 96}, {8, 96}, {34, 36}});
  p.ink();
  p.rect(32, 34, 36, 8, 3);
}
void chair(Pen& p) {
  p.ink();
  p.rect(22, 4, 12, 92, 3);
  p.rect(22, 50, 58, 12, 3);
  p.rect(68, 50, 12, 46, 3);
  p.accent();
  p.rect(22, 8, 12, 34, 3);
}
void bed(Pen& p) {
  p.ink();
  p.rect(4, 24, 10, 70, 3);
  p.rect(86, 46, 10, 48, 3);
  p.rect(4, 58, 92, 18);
  p.accent();
  p.rect(18, 44, 22, 14, 6);
  p.rect(42, 48, 44, 12, 4);
}
void door(Pen& p) {
  p.accent();
  p.rect(22, 6, 56, 90, 4);
  p.cut();
  p.rect(30, 14, 40, 30, 3);
  p.rect(30, 52, 40, 36, 3);
  p.ink();
  p.circle(64, 56, 6);
  p.line(8, 96, 92, 96, 5);
}
void gift(Pen& p) {
  p.accent();
  p.rect(10, 40, 80, 56, 3);
  p.ink();
  p.rect(6, 30, 88, 16, 3);
  p.rect(42, 30, 16, 66);
  p.ellipse(36, 22, 14, 9, 20);
  p.ellipse(64, 22, 14, 9, -20);
}
void television(Pen& p) {
  p.ink();
  p.rect(4, 28, 92, 62, 8);
  p.line(50, 28, 30, 4, 5);
  p.line(50, 28, 70, 4, 5);
  p.cut();
  p.rect(12, 36, 60, 46, 6);
  p.accent();
  p.circle(84, 46, 5);
  p.circle(84, 64, 5);
}
void radio(Pen& p) {
  p.accent();
  p.rect(4, 34, 92, 60, 10);
  p.ink();
  p.line(20, 34, 80, 8, 5);
  p.cut();
  // The hole of radius 18 takes a cone of radius 9, which leaves a dark ring as wide as the cone's
  // radius.
  p.circle(32, 64, 18);
  p.rect(60, 46, 28, 10, 2);
  p.ink();
  p.circle(32, 64, 9);
  p.circle(66, 76, 6);
  p.circle(84, 76, 6);
}
void trophy(Pen& p) {
  p.accent();
  p.rect(22, 6, 56, 10);
  p.sector(50, 14, 28, 0, 180);
  p.arc(22, 30, 13, 90, 270, 6);
  // The start is given as -90 so that the arc runs through 0, the right-hand side; the left handle
  // runs through 180.
  p.arc(78, 30, 13, -90, 90, 6);
  p.rect(44, 40, 12, 30);
  p.ink();
  p.rect(28, 68, 44, 10, 2);
  p.rect(20, 78, 60, 16, 3);
}
void medal(Pen& p) {
  p.ink();
  p.poly({{22, 2}, {40, 2}, {58, 46}, {44, 52}});
  p.poly({{78, 2}, {60, 2}, {42, 46}, {56, 52}});
  p.accent();
  p.circle(50, 70, 26);
  p.cut();
  // Leaves a rim 9 wide, and the disc put back in the middle keeps a dark ring of 7 around it.
  p.circle(50, 70, 17);
  p.accent();
  p.circle(50, 70, 10);
}
void handbag(Pen& p) {
  p.ink();
  p.arc(50, 40, 22, 180, 360, 8);
  p.accent();
  p.poly({{14, 40}, {86, 40}, {96, 94}, {4, 94}});
  p.ink();
  p.rect(40, 50, 20, 10, 3);
}
void suitcase(Pen& p) {
  p.ink();
  p.rect(36, 10, 28, 16, 6);
  p.accent();
  p.rect(6, 24, 88, 66, 8);
  p.cut();
  p.rect(40, 18, 20, 8, 2);
  // The straps are cut over the full height of the case, so it falls into three separate panels.
  p.rect(24, 24, 7, 66);
  p.rect(69, 24, 7, 66);
}
void puzzle_piece(Pen& p) {
  p.accent();
  p.rect(14, 26, 60, 60, 4);
  p.circle(44, 18, 12);
  p.circle(82, 56, 12);
  p.cut();
  // The sockets are centred on the piece's edges, so half of each circle cuts into it. The tabs on
  // the other two sides have their centres 8 units outside.
  p.circle(14, 56, 11);
  p.circle(44, 86, 11);
}
void pinwheel(Pen& p) {
  p.ink();
  p.line(50, 50, 50, 98, 6);
  p.accent();
  for (int k = 0; k < 4; ++k) {
    cairo_save(p.cr);
    cairo_translate(p.cr, 50, 42);
    cairo_rotate(p.cr, k * pi / 2);
    // All blades share the corner (0, 0), the axle, and lean to the same side, which gives the
    // sense of turning. The hub drawn afterwards covers the point where they meet.
    p.poly({{0, 0}, {0, -38}, {26, -18}});
    cairo_restore(p.cr);
  }
  p.ink();
  p.circle(50, 42, 6);
}
void coat_hanger(Pen& p) {
  p.ink();
  p.lines({{50, 36}, {94, 78}, {6, 78}, {50, 36}}, 8, true);
  p.line(50, 36, 50, 26, 7);
  // The hook sweeps 300 degrees, from just beside the neck's upper end over the left and the top,
  // and leaves its opening at the lower right.
  p.arc(50, 16, 10, 100, 400, 7);
}
void mailbox(Pen& p) {
  p.ink();
  p.rect(42, 56, 14, 42);
  p.accent();
  p.rect(8, 20, 68, 40, 18);
  p.cut();
  p.rect(14, 40, 26, 6, 2);
  p.ink();
  p.rect(80, 6, 6, 40);
  p.rect(80, 6, 16, 12);
}
void scroll(Pen& p) {
  p.ink();
  p.rect(16, 14, 68, 72);
  p.accent();
  p.rect(6, 6, 88, 14, 7);
  p.rect(6, 80, 88, 14, 7);
  p.cut();
  // Lines end in turn at x 74 and x 62, like the uneven ends of written text.
  for (int k = 0; k < 4; ++k) p.line(26, 32 + k * 12, 74 - (k % 2) * 12, 32 + k * 12, 4);
}
void bone(Pen& p) {
  p.ink();
  p.line(26, 74, 74, 26, 16);
  p.circle(14, 76, 11);
  p.circle(24, 88, 11);
  p.circle(76, 12, 11);
  p.circle(88, 24, 11);
}
void paw_print(Pen& p) {
  p.ink();
  p.ellipse(50, 68, 24, 20);
  // The toes are mirrored about x 50: x becomes 100 - x and the tilt changes its sign. The other
  // symmetrical pictures follow the same rule.
  p.ellipse(16, 40, 9, 12, -20);
  p.ellipse(36, 20, 9, 12, -8);
  p.ellipse(64, 20, 9, 12, 8);
  p.ellipse(84, 40, 9, 12, 20);
}
void feather(Pen& p) {
  p.ink();
  cairo_move_to(p.cr, 90, 4);
  cairo_curve_to(p.cr, 40, 10, 20, 50, 24, 80);
  cairo_curve_to(p.cr, 56, 78, 90, 50, 90, 4);
  cairo_fill(p.cr);
  p.cut();
  p.line(82, 14, 20, 92, 4);
  p.line(44, 46, 32, 42, 4);
  p.line(64, 40, 74, 48, 4);
  p.ink();
  // The quill comes after the cut shaft, which runs on below the vane and would otherwise erase
  // part of it.
  p.line(24, 80, 10, 96, 5);
}
void scallop_shell(Pen& p) {
  p.accent();
  p.sector(50, 74, 46, 190, 350);
  p.poly({{6, 66}, {50, 74}, {94, 66}, {60, 80}, {40, 80}});
  p.rect(36, 76, 28, 18, 4);
  p.cut();
  // The ribs fan out from 3 units apart at the hinge to 18 apart at the top. The middle one stops
  // at y 36, inside the shell, while the outer two reach y 28 and break through the rim.
  for (int k = -2; k <= 2; ++k) p.line(50 + k * 3, 70, 50 + k * 18, 36 - std::abs(k) * 4, 4);
}
void kite(Pen& p) {
  p.accent();
  p.poly({{56, 4}, {88, 30}, {56, 72}, {24, 30}});
  p.cut();
  // The two cuts cross the kite from corner to corner and divide it into four panels.
  p.line(56, 4, 56, 72, 3.5);
  p.line(24, 30, 88, 30, 3.5);
  p.ink();
  p.curve(56, 72, 40, 84, 40, 90, 20, 96, 4);
  p.poly({{38, 80}, {46, 88}, {34, 92}});
}

// ---- Animals ----
void fish(Pen& p) {
  p.accent();
  p.ellipse(44, 50, 34, 22);
  p.poly({{70, 50}, {98, 26}, {92, 50}, {98, 74}});
  p.poly({{36, 30}, {56, 14}, {60, 32}});
  p.cut();
  p.circle(26, 44, 5);
  p.arc(40, 50, 16, -40, 40, 3.5);
}
void cat(Pen& p) {
  p.ink();
  p.ellipse(50, 60, 40, 32);
  p.poly({{12, 50}, {16, 6}, {44, 32}});
  p.poly({{88, 50}, {84, 6}, {56, 32}});
  p.cut();
  p.ellipse(34, 56, 6, 9);
  p.ellipse(66, 56, 6, 9);
  p.poly({{44, 70}, {56, 70}, {50, 76}});
  // Cut strokes show only on the head, which begins near x 13 at this height, so the outer part of
  // each whisker has no effect.
  p.line(4, 72, 26, 72, 3);
  p.line(74, 72, 96, 72, 3);
}
void bird(Pen& p) {
  p.accent();
  p.ellipse(44, 58, 30, 22, -10);
  p.circle(70, 32, 16);
  p.poly({{84, 28}, {98, 34}, {84, 38}});
  p.poly({{18, 58}, {2, 44}, {6, 74}});
  p.ink();
  p.ellipse(40, 56, 16, 9, -25);
  p.line(40, 80, 38, 96, 4);
  p.line(52, 80, 54, 96, 4);
  p.cut();
  p.circle(74, 28, 4);
}
void rabbit(Pen& p) {
  p.ink();
  p.circle(50, 66, 28);
  p.ellipse(36, 26, 9, 24, -10);
  p.ellipse(64, 26, 9, 24, 10);
  p.accent();
  p.ellipse(36, 28, 4, 16, -10);
  p.ellipse(64, 28, 4, 16, 10);
  p.cut();
  p.circle(40, 62, 4);
  p.circle(60, 62, 4);
  p.ellipse(50, 74, 5, 3);
}
void mouse(Pen& p) {
  p.ink();
  p.ellipse(46, 62, 32, 22);
  p.poly({{14, 62}, {2, 74}, {22, 72}});
  p.circle(62, 38, 14);
  p.curve(78, 68, 92, 72, 96, 54, 86, 44, 5);
  p.accent();
  p.circle(62, 38, 7);
  p.cut();
  p.circle(26, 58, 3.5);
}
void snail(Pen& p) {
  p.ink();
  p.poly({{4, 88}, {96, 88}, {96, 80}, {30, 76}, {20, 58}, {6, 64}});
  p.line(14, 60, 8, 40, 4);
  p.line(20, 58, 22, 38, 4);
  p.accent();
  p.circle(60, 52, 32);
  p.cut();
  cairo_new_sub_path(p.cr);
  // A spiral of two turns: 80 steps of 9 degrees, with the radius growing from 2 to 27.6, inside
  // the shell's 32. One turn adds 12.8, so about 7.8 of shell stays between the lines, which are 5
  // wide.
  for (int k = 0; k <= 80; ++k) {
    const double a = k * 9.0, r = 2 + k * 0.32;
    if (k == 0)
      cairo_move_to(p.cr, 60 + r * cosd(a), 52 + r * sind(a));
    else
      cairo_line_to(p.cr, 60 + r * cosd(a), 52 + r * sind(a));
  }
  // Pen::stroke is private, so the width is set here; the round caps and joins are still in force
  // from the feelers' strokes.
  cairo_set_line_width(p.cr, 5);
  cairo_stroke(p.cr);
}
void butterfly(Pen& p) {
  p.accent();
  p.ellipse(28, 34, 24, 20, -30);
  p.ellipse(72, 34, 24, 20, 30);
  p.ellipse(32, 72, 16, 14, 30);
  p.ellipse(68, 72, 16, 14, -30);
  p.ink();
  p.rect(45, 24, 10, 64, 5);
  p.line(48, 26, 38, 6, 3);
  p.line(52, 26, 62, 6, 3);
  p.cut();
  p.circle(28, 34, 7);
  p.circle(72, 34, 7);
}
void bee(Pen& p) {
  p.ink();
  p.ellipse(34, 30, 16, 22, -30);
  p.ellipse(62, 26, 16, 22, 30);
  p.accent();
  p.ellipse(50, 62, 36, 24);
  p.poly({{84, 62}, {98, 58}, {86, 70}});
  p.cut();
  // The stripes are as tall as the body, y 38 to 86, so they cut right through it.
  p.rect(32, 38, 9, 48);
  p.rect(52, 38, 9, 48);
  p.circle(22, 56, 4);
}
void ladybug(Pen& p) {
  p.ink();
  p.circle(50, 20, 14);
  for (int k = 0; k < 3; ++k) {
    // The legs fan out: the feet are 22 apart and the upper ends 18, so the front pair slants up
    // and the hind pair down. The body, drawn later, covers the inner caps.
    p.line(20, 44 + k * 18, 6, 38 + k * 22, 5);
    p.line(80, 44 + k * 18, 94, 38 + k * 22, 5);
  }
  p.accent();
  p.circle(50, 60, 34);
  p.cut();
  p.line(50, 26, 50, 96, 4);
  p.circle(34, 50, 7);
  p.circle(66, 50, 7);
  p.circle(36, 74, 6);
  p.circle(64, 74, 6);
}
void turtle(Pen& p) {
  p.ink();
  p.line(76, 64, 88, 40, 9);
  p.ellipse(90, 34, 9, 7);
  p.ellipse(22, 80, 8, 12, 20);
  p.ellipse(70, 80, 8, 12, -20);
  p.poly({{8, 64}, {0, 76}, {14, 70}});
  p.accent();
  p.sector(46, 70, 38, 180, 360);
  p.cut();
  p.poly({{36, 42}, {56, 42}, {62, 56}, {30, 56}});
  // This cut runs along the flat side of the shell at y 70 and parts it from the legs.
  p.line(8, 70, 84, 70, 4);
}
void whale(Pen& p) {
  p.accent();
  cairo_move_to(p.cr, 4, 60);
  cairo_curve_to(p.cr, 4, 34, 40, 30, 60, 44);
  cairo_curve_to(p.cr, 70, 52, 74, 58, 80, 50);
  cairo_line_to(p.cr, 98, 34);
  cairo_line_to(p.cr, 92, 56);
  cairo_line_to(p.cr, 98, 74);
  cairo_line_to(p.cr, 80, 64);
  cairo_curve_to(p.cr, 64, 90, 4, 92, 4, 60);
  cairo_fill(p.cr);
  p.ink();
  p.curve(30, 34, 26, 20, 16, 16, 12, 6, 5);
  p.curve(30, 34, 32, 20, 42, 14, 46, 6, 5);
  p.cut();
  p.circle(20, 58, 4);
  p.line(8, 70, 40, 72, 3);
}
void duck(Pen& p) {
  p.accent();
  p.ellipse(46, 70, 38, 22);
  p.circle(64, 32, 18);
  p.poly({{8, 60}, {2, 40}, {24, 56}});
  p.ink();
  p.poly({{78, 30}, {98, 36}, {78, 42}});
  p.ellipse(42, 66, 20, 9, -10);
  p.cut();
  p.circle(68, 26, 4);
}
void bear(Pen& p) {
  p.ink();
  p.circle(18, 22, 14);
  p.circle(82, 22, 14);
  p.circle(50, 54, 40);
  p.accent();
  p.ellipse(50, 70, 20, 15);
  p.circle(18, 22, 7);
  p.circle(82, 22, 7);
  p.cut();
  p.circle(34, 46, 6);
  p.circle(66, 46, 6);
  p.ellipse(50, 64, 8, 5);
}
void snake(Pen& p) {
  p.accent();
  p.curve(12, 90, 90, 90, 90, 58, 50, 54, 12);
  // Continues the first curve without a kink: both have the same direction at (50, 54), since the
  // control points on either side of it are offset by (-40, -4).
  p.curve(50, 54, 10, 50, 10, 20, 60, 18, 12);
  p.ellipse(70, 18, 14, 10);
  p.ink();
  p.lines({{84, 18}, {96, 18}, {100, 12}}, 3);
  p.lines({{96, 18}, {100, 24}}, 3);
  p.cut();
  p.circle(72, 14, 3);
}
void spider(Pen& p) {
  p.ink();
  // `s` is the side, -1 for left and 1 for right, so one formula draws both halves.
  for (int s : {-1, 1})
    for (int k = 0; k < 4; ++k) {
      const double y = 40 + k * 12;
      // The 50.0 matters: with 50 these would be int values, and narrowing them to double inside
      // braces does not compile. For k 0 the leg goes from y 40 over a knee at 22 to a foot at 46.
      p.lines({{50.0 + s * 10, y}, {50.0 + s * 32, y - 18 + k * 4}, {50.0 + s * 44, y + 6 + k * 6}}, 5);
    }
  p.accent();
  p.circle(50, 38, 13);
  p.ellipse(50, 66, 18, 22);
}
void octopus(Pen& p) {
  p.accent();
  p.ellipse(50, 32, 30, 28);
  for (int k = 0; k < 6; ++k) {
    const double a = 110 - k * 8 - (k < 3 ? 0 : 0), dx = (k - 2.5) * 16;
    // The arms spread from the head: for k 0, dx is -40, so the root is at x 34 and the tip at 14.
    // The last 8 units point inwards on both sides, which curls the tips towards the middle.
    p.curve(50 + dx * 0.4, 50, 50 + dx * 0.8, 70, 50 + dx * 1.3, 78, 50 + dx * 1.1 + (k < 3 ? 8 : -8), 94, 7);
    (void)a;
  }
  p.cut();
  p.circle(40, 32, 6);
  p.circle(60, 32, 6);
}
void crab(Pen& p) {
  p.accent();
  p.ellipse(50, 62, 32, 20);
  p.circle(14, 26, 12);
  p.circle(86, 26, 12);
  p.line(22, 36, 34, 50, 7);
  p.line(78, 36, 66, 50, 7);
  p.cut();
  // As with the wrench, the wedge starts at the claw's centre and its corners lie beyond the
  // radius of 12, so the claw stands open.
  p.poly({{14, 26}, {4, 12}, {18, 10}});
  p.poly({{86, 26}, {96, 12}, {82, 10}});
  p.ink();
  for (int k = 0; k < 3; ++k) {
    p.line(22, 64 + k * 8, 4, 70 + k * 10, 4);
    p.line(78, 64 + k * 8, 96, 70 + k * 10, 4);
  }
  p.circle(40, 44, 5);
  p.circle(60, 44, 5);
}
void penguin(Pen& p) {
  p.ink();
  p.ellipse(50, 56, 30, 40);
  p.accent();
  p.poly({{44, 26}, {56, 26}, {50, 36}});
  p.ellipse(36, 96, 10, 4);
  p.ellipse(64, 96, 10, 4);
  p.cut();
  // The belly's cut begins at y 36, just where the beak ends, so the beak stays whole.
  p.ellipse(50, 64, 18, 28);
  p.circle(40, 22, 4);
  p.circle(60, 22, 4);
  p.ink();
  p.ellipse(20, 58, 7, 20, 20);
  p.ellipse(80, 58, 7, 20, -20);
}
void fox(Pen& p) {
  p.accent();
  p.poly({{6, 30}, {94, 30}, {50, 92}});
  p.poly({{6, 30}, {14, 2}, {38, 30}});
  p.poly({{94, 30}, {86, 2}, {62, 30}});
  p.ink();
  p.poly({{30, 56}, {70, 56}, {50, 92}});
  p.cut();
  p.circle(34, 44, 5);
  p.circle(66, 44, 5);
  p.accent();
  p.circle(50, 86, 5);
}
void jellyfish(Pen& p) {
  p.accent();
  p.sector(50, 46, 38, 180, 360);
  p.rect(12, 42, 76, 8, 4);
  p.ink();
  for (int k = 0; k < 4; ++k) {
    const double x = 24 + k * 17;
    // The two inner control points lie 8 to the right and 8 to the left of x, which bends each
    // tentacle into an S.
    p.curve(x, 50, x + 8, 64, x - 8, 78, x + 2, 96, 5);
  }
}
void dragonfly(Pen& p) {
  p.ink();
  p.line(50, 24, 50, 96, 7);
  p.circle(50, 16, 9);
  p.accent();
  p.ellipse(28, 32, 24, 8, -12);
  p.ellipse(72, 32, 24, 8, 12);
  p.ellipse(30, 50, 20, 7, 14);
  p.ellipse(70, 50, 20, 7, -14);
}
void elephant(Pen& p) {
  p.accent();
  p.ellipse(46, 52, 36, 28);
  p.rect(18, 64, 14, 30, 4);
  p.rect(56, 64, 14, 30, 4);
  p.circle(76, 40, 20);
  p.curve(88, 48, 96, 64, 92, 80, 84, 90, 11);
  p.ink();
  p.ellipse(66, 42, 12, 17);
  p.cut();
  p.circle(82, 34, 3.5);
}

// ---- More things ----
void ferris_wheel(Pen& p) {
  p.ink();
  p.ring(50, 42, 34, 6);
  // Each stroke is a full diameter, so four of them give eight spokes.
  for (int k = 0; k < 4; ++k)
    p.line(50 + 34 * cosd(k * 45), 42 + 34 * sind(k * 45), 50 - 34 * cosd(k * 45), 42 - 34 * sind(k * 45), 4);
  p.lines({{30, 96}, {50, 42}, {70, 96}}, 7);
  p.accent();
  // Cabins are centred on the rim across, but sit 1 unit low: their 10 units of height start 4
  // above the spoke's end.
  for (int k = 0; k < 8; ++k) p.rect(50 + 34 * cosd(k * 45) - 6, 42 + 34 * sind(k * 45) - 4, 12, 10, 3);
}
void spider_web(Pen& p) {
  p.ink();
  for (int k = 0; k < 8; ++k) p.line(50, 50, 50 + 48 * cosd(k * 45), 50 + 48 * sind(k * 45), 4);
  for (double r : {14.0, 28.0, 42.0}) {
    cairo_new_sub_path(p.cr);
    // Nine points for eight corners: the last repeats the first and closes the ring. After
    // cairo_new_sub_path there is no current point, so the first cairo_line_to acts as a move.
    for (int k = 0; k <= 8; ++k) cairo_line_to(p.cr, 50 + r * cosd(k * 45), 50 + r * sind(k * 45));
    cairo_set_line_width(p.cr, 4);
    cairo_stroke(p.cr);
  }
}
void burger(Pen& p) {
  p.accent();
  p.sector(50, 42, 40, 180, 360);
  p.rect(8, 74, 84, 16, 8);
  p.ink();
  p.rect(6, 48, 88, 10, 5);
  p.lines({{8, 64}, {20, 70}, {32, 62}, {44, 70}, {56, 62}, {68, 70}, {80, 62}, {92, 68}}, 6);
  p.cut();
  p.ellipse(36, 24, 3, 2);
  p.ellipse(56, 18, 3, 2);
  p.ellipse(68, 30, 3, 2);
}
void pineapple(Pen& p) {
  p.accent();
  p.ellipse(50, 64, 26, 32);
  p.ink();
  p.poly({{50, 34}, {38, 2}, {50, 18}, {62, 2}});
  p.poly({{48, 34}, {24, 12}, {44, 24}});
  p.poly({{52, 34}, {76, 12}, {56, 24}});
  p.cut();
  // Two sets of slanting cuts cross into diamonds. They begin at y 44, below the leaves, which end
  // at 34, and may run past the fruit without effect.
  for (int k = -2; k <= 2; ++k) {
    p.line(30 + k * 12, 44, 54 + k * 12, 94, 3);
    p.line(70 + k * 12, 44, 46 + k * 12, 94, 3);
  }
}
void pumpkin(Pen& p) {
  p.accent();
  p.ellipse(30, 60, 20, 30);
  p.ellipse(70, 60, 20, 30);
  p.ellipse(50, 60, 22, 32);
  p.cut();
  // The grooves lie where the middle ellipse overlaps its neighbours, since the overlap itself
  // leaves no visible edge.
  p.line(38, 36, 38, 84, 3);
  p.line(62, 36, 62, 84, 3);
  p.ink();
  p.curve(50, 30, 50, 18, 56, 12, 64, 8, 8);
}
void shopping_cart(Pen& p) {
  p.ink();
  p.lines({{2, 14}, {16, 14}, {28, 70}, {84, 70}}, 7);
  p.accent();
  p.poly({{18, 24}, {96, 24}, {86, 58}, {26, 58}});
  p.cut();
  // The bars follow the basket's taper: they are 19 apart at the top and 16 at the bottom.
  for (int k = 1; k < 4; ++k) p.line(18 + k * 19, 24, 22 + k * 16, 58, 3);
  p.line(22, 41, 92, 41, 3);
  p.ink();
  p.circle(34, 86, 8);
  p.circle(78, 86, 8);
}
void wheelbarrow(Pen& p) {
  p.accent();
  p.poly({{10, 34}, {70, 34}, {60, 62}, {22, 62}});
  p.ink();
  p.lines({{70, 40}, {98, 22}}, 7);
  p.lines({{22, 62}, {18, 86}}, 7);
  p.circle(64, 78, 14);
  p.cut();
  p.circle(64, 78, 5);
}
void snowman(Pen& p) {
  p.ink();
  p.circle(50, 72, 26);
  p.circle(50, 34, 18);
  p.accent();
  p.rect(34, 8, 32, 8, 2);
  p.rect(40, 0, 20, 10, 2);
  p.poly({{50, 36}, {66, 40}, {50, 42}});
  p.cut();
  p.circle(44, 30, 3.5);
  p.circle(56, 30, 3.5);
  p.circle(50, 64, 4);
  p.circle(50, 78, 4);
}
void globe(Pen& p) {
  p.ink();
  p.circle(50, 46, 36);
  p.cut();
  // Cutting a wide ellipse and refilling a narrower one leaves two curved gaps, 6 wide at the
  // equator, as the meridians.
  p.ellipse(50, 46, 14, 36);
  p.ink();
  p.ellipse(50, 46, 8, 34);
  p.cut();
  p.line(14, 46, 86, 46, 4);
  p.line(20, 28, 80, 28, 3);
  p.line(20, 64, 80, 64, 3);
  p.accent();
  p.rect(30, 86, 40, 10, 4);
  p.line(50, 82, 50, 90, 6);
}
void satellite(Pen& p) {
  p.ink();
  cairo_save(p.cr);
  cairo_translate(p.cr, 50, 50);
  cairo_rotate(p.cr, -pi / 4);
  p.rect(-12, -14, 24, 28, 3);
  p.accent();
  p.rect(-48, -10, 32, 20, 2);
  p.rect(16, -10, 32, 20, 2);
  p.cut();
  // The frame is still tilted here, so the cell lines stay square to the panels. The panels
  // themselves begin 4 units away from the body.
  for (int k : {-40, -32, -24, 24, 32, 40}) p.line(k, -10, k, 10, 2.5);
  cairo_restore(p.cr);
  p.ink();
  p.line(60, 40, 74, 26, 5);
  p.circle(76, 24, 6);
}
void telescope(Pen& p) {
  p.accent();
  cairo_save(p.cr);
  cairo_translate(p.cr, 48, 40);
  cairo_rotate(p.cr, -0.45);
  // The tube and the wider front part overlap by 2 units, x 14 to 16, so that no seam shows once
  // they are tilted.
  p.rect(-44, -9, 60, 18, 4);
  p.rect(14, -13, 30, 26, 4);
  cairo_restore(p.cr);
  p.ink();
  p.lines({{24, 96}, {48, 52}, {72, 96}}, 6);
  p.line(48, 52, 48, 96, 6);
}
void robot(Pen& p) {
  p.ink();
  p.rect(16, 24, 68, 56, 10);
  p.line(50, 24, 50, 8, 5);
  p.accent();
  p.circle(50, 8, 6);
  p.rect(4, 40, 12, 24, 4);
  p.rect(84, 40, 12, 24, 4);
  p.cut();
  p.circle(34, 46, 8);
  p.circle(66, 46, 8);
  p.rect(30, 64, 40, 8, 2);
  p.ink();
  p.rect(30, 80, 12, 14, 2);
  p.rect(58, 80, 12, 14, 2);
}
void whistle(Pen& p) {
  p.ink();
  p.circle(36, 60, 26);
  // The mouthpiece's upper edge is at y 34, level with the top of the round body, so the two run
  // into each other smoothly.
  p.rect(36, 34, 60, 20, 4);
  p.cut();
  p.circle(36, 60, 10);
  p.rect(56, 34, 10, 8);
  p.accent();
  p.ring(20, 24, 10, 5);
}
void shuttlecock(Pen& p) {
  p.ink();
  p.lines({{30, 8}, {42, 66}}, 5);
  p.lines({{50, 4}, {50, 66}}, 5);
  p.lines({{70, 8}, {58, 66}}, 5);
  p.lines({{16, 16}, {70, 8}}, 4);
  p.lines({{84, 16}, {30, 8}}, 4);
  p.lines({{22, 36}, {78, 36}}, 4);
  p.accent();
  p.sector(50, 72, 16, 0, 180);
  p.rect(34, 64, 32, 10, 3);
}
void fishing_rod(Pen& p) {
  p.ink();
  p.curve(8, 96, 30, 60, 60, 20, 92, 6, 6);
  p.line(92, 6, 92, 70, 2.5);
  p.accent();
  p.circle(24, 78, 9);
  // The line ends at y 70 and the drop's tip is at 66, so they overlap and the float hangs on the
  // line.
  p.drop(92, 80, 7, 66);
}
void bird_cage(Pen& p) {
  p.ink();
  p.arc(50, 40, 34, 180, 360, 6);
  // The outer bars stand at x 16 and 84, the ends of the dome, whose radius is 34 about x 50.
  for (int k = 0; k < 5; ++k) p.line(16 + k * 17, 40, 16 + k * 17, 86, 4);
  p.rect(10, 84, 80, 10, 3);
  p.ring(50, 4, 4, 4);
  p.accent();
  p.circle(50, 62, 10);
  p.poly({{58, 60}, {68, 64}, {58, 66}});
}
void lamp_post(Pen& p) {
  p.ink();
  p.rect(46, 30, 8, 62);
  p.rect(34, 90, 32, 8, 3);
  p.poly({{30, 12}, {70, 12}, {62, 32}, {38, 32}});
  p.accent();
  p.poly({{38, 14}, {62, 14}, {58, 28}, {42, 28}});
  p.ink();
  p.poly({{40, 12}, {60, 12}, {50, 2}});
}
void bench(Pen& p) {
  p.accent();
  p.rect(6, 26, 88, 10, 3);
  p.rect(6, 42, 88, 10, 3);
  p.rect(4, 58, 92, 10, 3);
  p.ink();
  p.rect(14, 66, 8, 28);
  p.rect(78, 66, 8, 28);
}
void fire_hydrant(Pen& p) {
  p.accent();
  p.rect(28, 30, 44, 60, 6);
  p.sector(50, 30, 22, 180, 360);
  p.rect(14, 46, 72, 16, 6);
  p.ink();
  p.rect(20, 88, 60, 10, 3);
  p.rect(44, 2, 12, 10, 3);
  p.cut();
  p.circle(50, 54, 7);
}
void clapperboard(Pen& p) {
  p.ink();
  p.rect(8, 40, 84, 54, 4);
  p.accent();
  cairo_save(p.cr);
  cairo_translate(p.cr, 8, 34);
  // The turn is about (8, 34), the left end of the bar, so the bar opens upwards to the right by
  // about 17 degrees.
  cairo_rotate(p.cr, -0.3);
  p.rect(0, -12, 86, 14, 2);
  p.cut();
  // Each stripe is 10 wide, repeats every 20 and leans 6 to the left on its way down. The .0 keeps
  // the values double, as braces reject int variables there.
  for (int k = 0; k < 4; ++k)
    p.poly({{10.0 + k * 20, -12}, {20.0 + k * 20, -12}, {14.0 + k * 20, 2}, {4.0 + k * 20, 2}});
  cairo_restore(p.cr);
  // cairo_restore also brings back the operator and colour from before the save, here the accent,
  // so the cut has to be asked for again.
  p.cut();
  p.rect(16, 58, 68, 5);
}
void ticket(Pen& p) {
  p.accent();
  p.rect(4, 24, 92, 52, 4);
  p.cut();
  // The circles are centred on the ticket's edges, so each takes a half-round notch out of it.
  p.circle(4, 50, 10);
  p.circle(96, 50, 10);
  for (int k = 0; k < 5; ++k) p.rect(68, 28 + k * 10, 4, 5);
  p.ink();
  p.glyph(0x2605, 38, 50, 30);
}
void kettle(Pen& p) {
  p.ink();
  p.poly({{22, 40}, {78, 40}, {88, 92}, {12, 92}});
  p.arc(50, 40, 26, 180, 360, 7);
  p.poly({{80, 60}, {98, 40}, {96, 50}, {86, 74}});
  p.accent();
  p.rect(20, 36, 60, 8, 3);
  p.cut();
  p.line(20, 74, 80, 74, 4);
}
void hot_dog(Pen& p) {
  p.ink();
  p.rect(4, 36, 92, 30, 15);
  p.accent();
  p.rect(10, 46, 80, 16, 8);
  p.ink();
  p.lines({{18, 52}, {28, 46}, {38, 54}, {48, 46}, {58, 54}, {68, 46}, {78, 54}}, 4);
  // The front half of the bun is drawn last and covers the sausage from y 58 down.
  p.rect(10, 58, 80, 22, 11);
}
void bathtub(Pen& p) {
  p.ink();
  p.rect(4, 48, 92, 30, 14);
  p.rect(4, 44, 92, 10, 3);
  p.line(20, 78, 14, 94, 6);
  p.line(80, 78, 86, 94, 6);
  p.lines({{12, 44}, {12, 14}, {26, 14}, {26, 22}}, 5);
  p.accent();
  p.circle(30, 34, 6);
  p.circle(44, 24, 5);
  p.circle(58, 36, 6);
}
void faucet(Pen& p) {
  p.ink();
  p.rect(4, 44, 20, 30, 4);
  p.lines({{24, 52}, {60, 52}, {70, 60}, {70, 72}}, 12);
  p.rect(36, 32, 12, 14);
  p.rect(26, 26, 32, 8, 4);
  p.accent();
  p.drop(70, 90, 6, 76);
}
void stroller(Pen& p) {
  p.accent();
  // Three quarters of a disc, closed by the straight line from (44, 78) to (78, 44); the sector
  // does not go back to its centre.
  p.sector(44, 44, 34, 90, 360);
  p.ink();
  p.lines({{10, 44}, {78, 44}, {72, 62}, {22, 62}}, 6, true);
  p.lines({{78, 44}, {92, 20}, {98, 20}}, 6);
  p.ring(26, 84, 9, 5);
  p.ring(70, 84, 9, 5);
  p.line(30, 62, 26, 76, 5);
  p.line(66, 62, 70, 76, 5);
}
void abacus(Pen& p) {
  p.ink();
  p.lines({{6, 6}, {94, 6}, {94, 94}, {6, 94}}, 7, true);
  for (int k = 0; k < 4; ++k) p.line(6, 24 + k * 18, 94, 24 + k * 18, 3);
  p.accent();
  // Three beads to a rod, 13 apart. Even rods have theirs from x 56 on and odd rods from x 26, so
  // the rows look moved by hand.
  for (int k = 0; k < 4; ++k)
    for (int b = 0; b < 3; ++b) p.ellipse((k % 2 ? 26 : 56) + b * 13, 24 + k * 18, 6, 7);
}
void rolling_pin(Pen& p) {
  // Saving before the colours are chosen means the restore undoes them as well as the tilt;
  // anything added after it must choose its own colour.
  cairo_save(p.cr);
  cairo_translate(p.cr, 50, 50);
  cairo_rotate(p.cr, -pi / 6);
  p.accent();
  p.rect(-28, -14, 56, 28, 8);
  p.ink();
  p.rect(-50, -5, 24, 10, 5);
  p.rect(26, -5, 24, 10, 5);
  cairo_restore(p.cr);
}
void kick_scooter(Pen& p) {
  p.ink();
  p.lines({{70, 6}, {80, 76}}, 7);
  p.line(60, 8, 80, 4, 7);
  p.line(18, 76, 80, 76, 8);
  p.accent();
  p.circle(16, 84, 10);
  p.circle(84, 84, 10);
}
void caterpillar(Pen& p) {
  p.accent();
  // Neighbouring segments are about 18 apart, less than the diameter of 22, so the body stays
  // joined although every second one is raised by 10.
  for (int k = 0; k < 5; ++k) p.circle(14 + k * 15, 66 - (k % 2) * 10, 11);
  p.ink();
  p.circle(84, 40, 14);
  p.line(80, 26, 74, 8, 4);
  p.line(90, 26, 96, 8, 4);
  p.cut();
  p.circle(88, 38, 3);
}
void hedgehog(Pen& p) {
  p.accent();
  cairo_move_to(p.cr, 6, 76);
  // Each step adds a spine tip at radius 40 and then a notch at radius 30, 9 degrees further on.
  // The steps of 18 degrees carry the row over the back from left to right.
  for (int k = 0; k <= 10; ++k) {
    const double a = 180 + k * 18;
    cairo_line_to(p.cr, 44 + 40 * cosd(a - 9), 76 + 40 * sind(a - 9));
    cairo_line_to(p.cr, 44 + 30 * cosd(a), 76 + 30 * sind(a));
  }
  cairo_close_path(p.cr);
  cairo_fill(p.cr);
  p.ink();
  p.poly({{70, 76}, {72, 52}, {98, 72}});
  p.line(20, 76, 22, 88, 6);
  p.line(60, 76, 58, 88, 6);
  p.cut();
  p.circle(80, 64, 3);
}
void giraffe(Pen& p) {
  p.accent();
  p.ellipse(40, 66, 28, 14);
  p.poly({{50, 62}, {64, 14}, {74, 18}, {64, 64}});
  p.ellipse(74, 14, 14, 8, 20);
  p.rect(16, 70, 8, 28);
  p.rect(54, 70, 8, 28);
  p.cut();
  p.circle(34, 64, 5);
  p.circle(48, 62, 4);
  p.circle(62, 38, 4);
  p.ink();
  p.line(66, 6, 64, 0, 4);
}
void deer(Pen& p) {
  p.accent();
  p.ellipse(50, 66, 18, 28);
  p.ellipse(26, 48, 12, 6, 30);
  p.ellipse(74, 48, 12, 6, -30);
  p.ink();
  p.lines({{42, 40}, {30, 20}, {18, 16}}, 5);
  p.lines({{30, 20}, {28, 4}}, 5);
  p.lines({{58, 40}, {70, 20}, {82, 16}}, 5);
  p.lines({{70, 20}, {72, 4}}, 5);
  p.cut();
  p.circle(42, 60, 4);
  p.circle(58, 60, 4);
  p.ink();
  p.circle(50, 88, 6);
}
void corn(Pen& p) {
  p.accent();
  p.ellipse(54, 42, 18, 38, 20);
  p.cut();
  cairo_save(p.cr);
  cairo_translate(p.cr, 54, 42);
  // The same 20 degrees as the cob's own tilt, so the rows of kernels run square to it; keep the
  // two in step.
  cairo_rotate(p.cr, 20 * pi / 180);
  for (int k = -3; k <= 3; ++k) p.line(-18, k * 10, 18, k * 10, 2.5);
  p.line(-6, -36, -6, 36, 2.5);
  p.line(6, -36, 6, 36, 2.5);
  cairo_restore(p.cr);
  p.ink();
  p.poly({{30, 96}, {20, 50}, {44, 82}});
  p.poly({{36, 96}, {64, 70}, {58, 96}});
}
void birthday_cake(Pen& p) {
  p.accent();
  p.rect(10, 60, 80, 34, 4);
  p.ink();
  p.rect(20, 36, 60, 26, 4);
  p.lines({{10, 66}, {22, 72}, {34, 66}, {46, 72}, {58, 66}, {70, 72}, {82, 66}, {90, 70}}, 5);
  for (int k = 0; k < 3; ++k) p.rect(30 + k * 18, 18, 6, 18, 2);
  p.accent();
  // The candles are 6 wide from x 30, so their middles are at 33, 51 and 69, where the flames
  // stand. A flame's round end stops at y 16, 2 above the candle.
  for (int k = 0; k < 3; ++k) p.drop(33 + k * 18, 12, 4, 2);
}

void swan(Pen& p) {
  p.ink();
  cairo_move_to(p.cr, 6, 60);
  cairo_curve_to(p.cr, 30, 56, 60, 64, 92, 48);
  cairo_curve_to(p.cr, 90, 80, 60, 90, 30, 86);
  cairo_curve_to(p.cr, 14, 84, 6, 72, 6, 60);
  cairo_fill(p.cr);
  p.curve(24, 62, 8, 40, 14, 10, 30, 14, 8);
  p.accent();
  p.poly({{30, 10}, {44, 18}, {30, 20}});
  p.cut();
  p.curve(44, 70, 56, 72, 68, 70, 78, 62, 3);
}
void wristwatch(Pen& p) {
  p.accent();
  p.rect(36, 2, 28, 96, 8);
  p.ink();
  p.circle(50, 50, 26);
  p.cut();
  // The cut goes through the strap as well as the case, so the whole dial is dark and the hands,
  // drawn later, stand out.
  p.circle(50, 50, 19);
  p.ink();
  p.lines({{50, 36}, {50, 50}, {60, 56}}, 5);
  p.rect(76, 46, 6, 8, 2);
}
void seesaw(Pen& p) {
  p.ink();
  p.poly({{50, 60}, {70, 94}, {30, 94}});
  cairo_save(p.cr);
  cairo_translate(p.cr, 50, 58);
  cairo_rotate(p.cr, -0.35);
  p.rect(-48, -5, 96, 10, 4);
  cairo_restore(p.cr);
  p.accent();
  // The riders are placed in plain grid units after the restore, so they do not follow the plank:
  // a change of its tilt means moving them by hand.
  p.circle(12, 58, 10);
  p.circle(86, 26, 10);
}

// ---- Glyph pictures and signs ----
void skull(Pen& p) {
  p.ink();
  p.glyph(0x2620, 50, 50, 94);
}
void anchor(Pen& p) {
  p.ink();
  p.glyph(0x2693, 50, 50, 94);
}
void telephone(Pen& p) {
  p.ink();
  p.glyph(0x260E, 50, 52, 96);
}
void hot_drink(Pen& p) {
  p.ink();
  p.glyph(0x2615, 50, 50, 94);
}
void smiling_face(Pen& p) {
  p.accent();
  p.circle(50, 50, 44);
  p.cut();
  p.ellipse(34, 38, 6, 9);
  p.ellipse(66, 38, 6, 9);
  // 20 to 160 degrees passes through 90, straight down, so the mouth curves upwards at its ends.
  p.arc(50, 52, 26, 20, 160, 8);
}
void spade(Pen& p) {
  p.ink();
  p.glyph(0x2660, 50, 50, 92);
}
void heart(Pen& p) {
  p.accent();
  p.glyph(0x2665, 50, 52, 92);
}
void hot_springs(Pen& p) {
  p.ink();
  // The last argument strokes the outline 3 wide after filling, half of it outside the glyph. The
  // larger side thus grows from 92 to 95 and still fits the grid.
  p.glyph(0x2668, 50, 50, 92, 3);
}
void recycling(Pen& p) {
  p.ink();
  p.glyph(0x267B, 50, 50, 94);
}
void wheelchair(Pen& p) {
  p.ink();
  p.glyph(0x267F, 50, 50, 94);
}
void die(Pen& p) {
  p.ink();
  p.rect(10, 10, 80, 80, 16);
  p.cut();
  for (auto [x, y] : {std::array<double, 2>{30, 30}, {70, 30}, {50, 50}, {30, 70}, {70, 70}})
    p.circle(x, y, 8);
}
void scales(Pen& p) {
  p.ink();
  // With the outline's 1.5 on each side the larger extent comes to 97, so 94 is close to the
  // greatest side that fits with this width.
  p.glyph(0x2696, 50, 50, 94, 3);
}
void flower(Pen& p) {
  p.ink();
  p.glyph(0x2698, 50, 50, 94, 3);
}
void gear(Pen& p) {
  p.ink();
  p.glyph(0x2699, 50, 50, 94);
}
void atom(Pen& p) {
  p.ink();
  p.glyph(0x269B, 50, 50, 94, 3);
}
void scissors(Pen& p) {
  p.ink();
  p.glyph(0x2702, 50, 50, 94);
}
void envelope(Pen& p) {
  p.ink();
  p.glyph(0x2709, 50, 50, 94);
}
void writing_hand(Pen& p) {
  p.ink();
  p.glyph(0x270D, 50, 50, 94);
}
void pencil(Pen& p) {
  p.ink();
  p.glyph(0x270E, 50, 50, 94);
}
void nib(Pen& p) {
  p.ink();
  p.glyph(0x2712, 50, 50, 94);
}
void medical_staff(Pen& p) {
  p.ink();
  p.glyph(0x2695, 50, 50, 94, 3);
}
void check_mark(Pen& p) {
  p.accent();
  p.glyph(0x2714, 50, 50, 90);
}
void blossom(Pen& p) {
  p.accent();
  p.glyph(0x2740, 50, 50, 94);
}

// Builds a Picture from one word: #name gives the text and the bare name decays to the function's
// address, so the two cannot differ. The function must be declared above the table.
#define PICTURE(name, hue, accent) \
  { #name, hue, accent, name }

}  // namespace

const std::vector<Picture>& item_pictures() {
  // Built once, on the first call, and shared by all callers, so the returned reference stays
  // valid. The position in the list is the item order: inserting or moving an entry shifts the
  // pictures after it, while a new one at the end leaves the others in place.
  static const std::vector<Picture> all = {
      PICTURE(sun, gold, yellow),
      PICTURE(umbrella, violet, pink),
      PICTURE(star, yellow, gold),
      PICTURE(skull, lime, green),
      PICTURE(anchor, sky, blue),
      PICTURE(telephone, rose, red),
      PICTURE(hot_drink, orange, gold),
      PICTURE(apple, green, red),
      PICTURE(fish, cyan, orange),
      PICTURE(house, orange, yellow),
      PICTURE(key, gold, yellow),
      PICTURE(crescent, blue, yellow),
      PICTURE(cloud, sky, blue),
      PICTURE(heart, rose, red),
      PICTURE(cat, purple, pink),
      PICTURE(tree, lime, green),
      PICTURE(bell, gold, yellow),
      PICTURE(spade, teal, blue),
      PICTURE(guitar, orange, orange),
      PICTURE(butterfly, pink, purple),
      PICTURE(mushroom, red, red),
      PICTURE(sailboat, sky, red),
      PICTURE(raindrop, cyan, blue),
      PICTURE(crown, yellow, gold),
      PICTURE(cactus, green, red),
      PICTURE(rocket, violet, orange),
      PICTURE(alarm_clock, red, red),
      PICTURE(hammer, gold, orange),
      PICTURE(snowflake, cyan, blue),
      PICTURE(bird, sky, blue),
      PICTURE(gift, rose, red),
      PICTURE(die, red, red),
      PICTURE(glasses, violet, blue),
      PICTURE(grapes, purple, violet),
      PICTURE(castle, violet, red),
      PICTURE(rainbow, blue, red),
      PICTURE(scissors, pink, pink),
      PICTURE(snail, lime, orange),
      PICTURE(envelope, sky, sky),
      PICTURE(bus, gold, orange),
      PICTURE(top_hat, violet, red),
      PICTURE(bee, gold, yellow),
      PICTURE(airplane, blue, blue),
      PICTURE(strawberry, rose, red),
      PICTURE(wrench, teal, teal),
      PICTURE(lighthouse, red, yellow),
      PICTURE(drum, orange, red),
      PICTURE(rabbit, pink, rose),
      PICTURE(planet, violet, orange),
      PICTURE(candle, orange, gold),
      PICTURE(bicycle, teal, cyan),
      PICTURE(tulip, green, rose),
      PICTURE(ladybug, red, red),
      PICTURE(trumpet, gold, gold),
      PICTURE(teapot, teal, pink),
      PICTURE(recycling, green, green),
      PICTURE(tent, orange, orange),
      PICTURE(cherries, green, red),
      PICTURE(turtle, lime, green),
      PICTURE(flame, red, orange),
      PICTURE(microphone, purple, purple),
      PICTURE(whale, blue, blue),
      PICTURE(windmill, gold, red),
      PICTURE(banana, yellow, yellow),
      PICTURE(magnet, violet, red),
      PICTURE(duck, gold, yellow),
      PICTURE(truck, sky, orange),
      PICTURE(smiling_face, yellow, yellow),
      PICTURE(leaf, green, green),
      PICTURE(ladder, lime, lime),
      PICTURE(volcano, red, orange),
      PICTURE(tshirt, teal, teal),
      PICTURE(knight, pink, pink),
      PICTURE(carrot, orange, orange),
      PICTURE(locomotive, red, red),
      PICTURE(gear, sky, sky),
      PICTURE(cupcake, pink, rose),
      PICTURE(igloo, cyan, cyan),
      PICTURE(spider, violet, purple),
      PICTURE(trophy, gold, gold),
      PICTURE(lemon, yellow, yellow),
      PICTURE(helicopter, teal, teal),
      PICTURE(tornado, sky, sky),
      PICTURE(bear, orange, orange),
      PICTURE(atom, cyan, cyan),
      PICTURE(chair, gold, gold),
      PICTURE(hot_air_balloon, rose, red),
      PICTURE(octopus, purple, pink),
      PICTURE(scales, gold, gold),
      PICTURE(cheese, gold, yellow),
      PICTURE(bridge, orange, red),
      PICTURE(harp, gold, gold),
      PICTURE(crab, red, red),
      PICTURE(paw_print, orange, orange),
      PICTURE(television, teal, orange),
      PICTURE(palm, green, green),
      PICTURE(king, gold, gold),
      PICTURE(submarine, gold, yellow),
      PICTURE(medal, red, gold),
      PICTURE(fried_egg, yellow, yellow),
      PICTURE(penguin, sky, orange),
      PICTURE(thermometer, sky, red),
      PICTURE(wheelchair, blue, blue),
      PICTURE(radio, orange, orange),
      PICTURE(mouse, violet, pink),
      PICTURE(skyscraper, sky, sky),
      PICTURE(bolt_and_nut, teal, teal),
      PICTURE(wine_glass, rose, red),
      PICTURE(fox, orange, orange),
      PICTURE(corn, gold, yellow),
      PICTURE(birthday_cake, pink, rose),
      PICTURE(abacus, red, yellow),
      PICTURE(rolling_pin, orange, orange),
      PICTURE(kick_scooter, cyan, red),
      PICTURE(caterpillar, lime, green),
      PICTURE(hedgehog, gold, orange),
      PICTURE(giraffe, gold, orange),
      PICTURE(deer, orange, orange),
      PICTURE(ferris_wheel, pink, rose),
      PICTURE(spider_web, sky, sky),
      PICTURE(burger, orange, orange),
      PICTURE(pineapple, gold, yellow),
      PICTURE(pumpkin, orange, orange),
      PICTURE(shopping_cart, blue, sky),
      PICTURE(wheelbarrow, orange, red),
      PICTURE(snowman, cyan, orange),
      PICTURE(globe, teal, green),
      PICTURE(satellite, violet, blue),
      PICTURE(telescope, purple, purple),
      PICTURE(robot, sky, red),
      PICTURE(whistle, gold, red),
      PICTURE(shuttlecock, lime, red),
      PICTURE(fishing_rod, teal, red),
      PICTURE(bird_cage, gold, orange),
      PICTURE(lamp_post, teal, yellow),
      PICTURE(bench, orange, orange),
      PICTURE(fire_hydrant, red, red),
      PICTURE(clapperboard, violet, yellow),
      PICTURE(ticket, rose, pink),
      PICTURE(kettle, red, red),
      PICTURE(hot_dog, red, red),
      PICTURE(bathtub, cyan, pink),
      PICTURE(faucet, sky, sky),
      PICTURE(stroller, pink, rose),
      PICTURE(bed, blue, sky),
      PICTURE(blossom, pink, pink),
      PICTURE(bone, gold, gold),
      PICTURE(broom, gold, orange),
      PICTURE(cable_car, red, red),
      PICTURE(candy, violet, pink),
      PICTURE(check_mark, green, green),
      PICTURE(coat_hanger, pink, pink),
      PICTURE(comb, rose, rose),
      PICTURE(cooking_pot, teal, red),
      PICTURE(door, orange, orange),
      PICTURE(dragonfly, cyan, teal),
      PICTURE(dress, pink, rose),
      PICTURE(elephant, sky, sky),
      PICTURE(factory, violet, red),
      PICTURE(feather, cyan, cyan),
      PICTURE(flower, rose, rose),
      PICTURE(flying_saucer, lime, green),
      PICTURE(fork, sky, sky),
      PICTURE(handbag, pink, red),
      PICTURE(hot_springs, red, red),
      PICTURE(jellyfish, cyan, pink),
      PICTURE(kite, red, yellow),
      PICTURE(mailbox, blue, red),
      PICTURE(maracas, orange, red),
      PICTURE(medical_staff, green, green),
      PICTURE(melon_slice, green, red),
      PICTURE(metronome, gold, orange),
      PICTURE(music_notes, violet, violet),
      PICTURE(nib, blue, blue),
      PICTURE(paint_roller, teal, pink),
      PICTURE(parachute, orange, red),
      PICTURE(pawn, gold, gold),
      PICTURE(pencil, gold, gold),
      PICTURE(pepper, red, red),
      PICTURE(pinwheel, cyan, pink),
      PICTURE(plug, lime, green),
      PICTURE(puzzle_piece, teal, green),
      PICTURE(rake, lime, orange),
      PICTURE(rook, violet, violet),
      PICTURE(ruler, gold, yellow),
      PICTURE(saw, gold, orange),
      PICTURE(scallop_shell, rose, pink),
      PICTURE(scroll, gold, orange),
      PICTURE(skateboard, purple, pink),
      PICTURE(snake, lime, green),
      PICTURE(sock, teal, red),
      PICTURE(steamship, blue, red),
      PICTURE(suitcase, orange, orange),
      PICTURE(tractor, green, green),
      PICTURE(watering_can, green, teal),
      PICTURE(writing_hand, orange, orange),
      PICTURE(xylophone, pink, violet),
      PICTURE(swan, rose, orange),
      PICTURE(wristwatch, teal, orange),
      PICTURE(seesaw, lime, orange),
  };
  return all;
}

}  // namespace art
