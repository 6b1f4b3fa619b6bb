// Shared means of the image generator: canvases, colours, noise, glows, text and PNG output.
#pragma once

#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace art {

constexpr double pi = 3.14159265358979323846;

// ---- Deterministic random numbers and noise ----

// SplitMix64: every image seeds its own stream from its identifier, so images never depend on
// the order in which the threads make them.
struct Rng {
  std::uint64_t s;
  explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
  std::uint64_t next() {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  double gauss() {
    double u = uniform(), v = uniform();
    if (u < 1e-12) u = 1e-12;
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2 * pi * v);
  }
};

// Gradient noise in 3D (the third axis is time for animations), about -1 to 1.
double noise3(double x, double y, double z, std::uint32_t seed);
// Fractal sum of octaves, about -1 to 1.
double fbm3(double x, double y, double z, int octaves, std::uint32_t seed);

// ---- Colours ----

struct Colour {
  double r = 0, g = 0, b = 0;
};
Colour hsv(double h, double s, double v);  // h in turns
inline Colour mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Colour scale(Colour c, double k) { return {c.r * k, c.g * k, c.b * k}; }
inline double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
inline double smoothstep(double a, double b, double x) {
  const double t = clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}

// ---- Light buffers: premultiplied floats, for glows and particles added up ----

struct Light {
  int w = 0, h = 0;
  std::vector<float> px;  // r, g, b, a premultiplied, 0 to 1 (may exceed 1 before output)
  Light(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height * 4, 0.0f) {}
  float* at(int x, int y) { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
  // A soft round spot of light: colour times intensity, alpha intensity, gaussian falloff.
  void splat(double cx, double cy, double radius, Colour c, double intensity);
  // Adds over: colour and alpha add, which is how light from many particles builds up.
  void add(int x, int y, Colour c, double a);
};

// Box blur, three passes: close to a gaussian of the given radius. Works on any RGBA float buffer.
void blur(Light& l, double radius);

// ---- Canvases: cairo image surfaces (premultiplied ARGB32) ----

struct Canvas {
  int w, h;
  cairo_surface_t* surface;
  cairo_t* cr;
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // Light of the canvas as premultiplied floats, and back (clamped, composited over what is there).
  Light to_light() const;
  void draw_light(const Light& l, double gain = 1.0);
  // Adds a blurred copy of the canvas beneath itself: the luminous halo of the whole style.
  void bloom(double radius, double gain);
};

// Straight RGBA bytes of a finished image.
struct Pixels {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
};
Pixels pixels_of(const Canvas& c);
Pixels pixels_of(const Light& l);
// PNG bytes: RGBA, or RGB for the black-keyed images (their alpha is ignored anyway).
std::vector<std::uint8_t> encode(const Pixels& p, bool rgb_only);

// ---- Paths and fills ----

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// A filled disc of one colour.
void disc(cairo_t* cr, double x, double y, double r, Colour c);
// A closed path through the points in turn, each scaled by k.
void polygon(cairo_t* cr, std::initializer_list<std::array<double, 2>> points, double k = 1.0);
void set(cairo_t* cr, Colour c, double a = 1.0);
// A vertical gradient fill between two colours over y0..y1.
void fill_vertical(cairo_t* cr, double y0, double y1, Colour top, Colour bottom, double a = 1.0);

// ---- Text (fonts loaded by file path, hinting off, so the output never depends on settings) ----

enum class Face { sans_bold, sans, script, symbols };
void set_fonts(const std::string& sans_bold, const std::string& sans, const std::string& script);
void use_face(cairo_t* cr, Face f, double size);
// Text centred on cx, cy (cy is the middle of the capitals), shrunk to fit max_w.
void text_centred(cairo_t* cr, Face f, double size, const std::string& s, double cx, double cy, double max_w);
// Adds the outline of the text to the current path, scaled to fill the box exactly.
void text_fill_box(cairo_t* cr, Face f, const std::string& s, double x, double y, double w, double h);
// Whether the face has a glyph for the code point.
bool has_glyph(Face f, std::uint32_t code_point);
std::string utf8(std::uint32_t code_point);

}  // namespace art
