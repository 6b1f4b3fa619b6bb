// The small drawing vocabulary of the item pictures: shapes on a 100 by 100 grid, filled in the
// picture's light ink, in its accent colour, or cut out so that the dark square shows through.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "art.hpp"

namespace art {

struct Pen {
  cairo_t* cr;
  Colour ink_colour, accent_colour;

  // What the next shapes are filled with.
  void ink();
  void accent();
  void cut();

  void circle(double x, double y, double r);
  void ellipse(double x, double y, double rx, double ry, double degrees = 0);
  void rect(double x, double y, double w, double h, double radius = 0);
  void poly(std::initializer_list<std::array<double, 2>> points);
  // Strokes with round ends and joins, w wide.
  void line(double x0, double y0, double x1, double y1, double w = 9);
  void lines(std::initializer_list<std::array<double, 2>> points, double w = 9, bool closed = false);
  void arc(double x, double y, double r, double from_degrees, double to_degrees, double w = 9);
  void ring(double x, double y, double r, double w = 9);
  // A cubic curve from (x0, y0) to (x3, y3), stroked.
  void curve(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
             double w = 9);
  // The part of a disc on one side: from_degrees to to_degrees, closed by its chord.
  void sector(double x, double y, double r, double from_degrees, double to_degrees);
  // A drop with its point at (x, tip_y) and its round end centred at (x, y), radius r.
  void drop(double x, double y, double r, double tip_y);
  // A glyph of the sans face fitted into a square of the given side centred at x, y; a glyph of
  // thin lines is outlined `bold` wide as well, so that it does not fade out at 50x50.
  void glyph(std::uint32_t code_point, double x = 50, double y = 50, double side = 96, double bold = 0);

 private:
  void fill();
  void stroke(double w);
};

struct Picture {
  const char* name;
  double hue;         // in turns: the square and the ink take their colour from it
  double accent_hue;  // the accent colour
  void (*draw)(Pen&);
};

// The 200 pictures in item order.
const std::vector<Picture>& item_pictures();

}  // namespace art
