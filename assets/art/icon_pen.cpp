// The item pictures' drawing vocabulary (see icon_pen.hpp).
#include "icon_pen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

namespace {
// Cairo's y axis grows downwards, so positive angles turn clockwise: 90 degrees points down and
// 270 points up.
double rad(double degrees) {
  return degrees * pi / 180.0;
}
}  // namespace

void Pen::ink() {
  // cut() leaves the CLEAR operator in the context, so OVER must be put back before a colour can
  // show again.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  set(cr, ink_colour);
}
void Pen::accent() {
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  set(cr, accent_colour);
}
void Pen::cut() {
  // CLEAR ignores the colour and erases what lies under the shape; it stays in force until ink()
  // or accent().
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
}

void Pen::fill() {
  cairo_fill(cr);
}
void Pen::stroke(double w) {
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Pen::circle(double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * pi);
  fill();
}

void Pen::ellipse(double x, double y, double rx, double ry, double degrees) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, rad(degrees));
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
  // The path keeps its points when the matrix is restored, so the shape stays an ellipse.
  cairo_restore(cr);
  fill();
}

void Pen::rect(double x, double y, double w, double h, double radius) {
  if (radius > 0)
    rounded_rect(cr, x, y, w, h, radius);
  else
    cairo_rectangle(cr, x, y, w, h);
  fill();
}

void Pen::poly(std::initializer_list<std::array<double, 2>> points) {
  polygon(cr, points);
  fill();
}

void Pen::line(double x0, double y0, double x1, double y1, double w) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  stroke(w);
}

void Pen::lines(std::initializer_list<std::array<double, 2>> points, double w, bool closed) {
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    first = false;
  }
  if (closed) cairo_close_path(cr);
  stroke(w);
}

void Pen::arc(double x, double y, double r, double from_degrees, double to_degrees, double w) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, rad(from_degrees), rad(to_degrees));
  stroke(w);
}

void Pen::ring(double x, double y, double r, double w) {
  arc(x, y, r, 0, 360, w);
}

void Pen::curve(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                double w) {
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
  stroke(w);
}

void Pen::sector(double x, double y, double r, double from_degrees, double to_degrees) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, rad(from_degrees), rad(to_degrees));
  cairo_close_path(cr);
  fill();
}

void Pen::drop(double x, double y, double r, double tip_y) {
  const double d = std::abs(y - tip_y);
  // The arc starts and ends where lines from the tip touch the circle, `half` degrees either side
  // of the tip's direction. With y 80, tip_y 66 and r 7, d is 14 and half is 60, so the arc runs
  // from -30 to 210. A tip inside the circle is clamped to half 0, a full circle.
  const double half = std::acos(std::min(1.0, r / d)) * 180.0 / pi;
  const double towards_tip = tip_y < y ? -90.0 : 90.0;
  cairo_move_to(cr, x, tip_y);
  cairo_arc(cr, x, y, r, rad(towards_tip + half), rad(towards_tip - half + 360));
  cairo_close_path(cr);
  fill();
}

void Pen::glyph(std::uint32_t code_point, double x, double y, double side, double bold) {
  const std::string s = utf8(code_point);
  cairo_save(cr);
  use_face(cr, Face::symbols, 100);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // The larger ink extent becomes `side`, so the glyph keeps its proportions.
  const double k = side / std::max(e.width, e.height);
  cairo_translate(cr, x, y);
  cairo_scale(cr, k, k);
  // Puts the centre of the ink box, not the text origin, on (x, y).
  cairo_move_to(cr, -e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2);
  cairo_text_path(cr, s.c_str());
  // Back in grid units, `bold` is not scaled by k.
  cairo_restore(cr);
  if (bold > 0) {
    cairo_fill_preserve(cr);
    stroke(bold);
  } else {
    fill();
  }
}

}  // namespace art
