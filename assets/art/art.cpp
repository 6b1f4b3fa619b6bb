// The generator's shared means: noise, light buffers, blur, canvases, PNG output and text.
#include "art.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tool_support.hpp"

namespace art {

// ---- Noise ----

namespace {

// Mixes a lattice cell and a seed into 32 well-scattered bits. Each coordinate has its own odd
// multiplier, so (1, 2, 3) and (2, 1, 3) differ, and the shifts and multiplications then spread a
// change in one input bit over the whole word. Unsigned arithmetic wraps, so negative cells work
// and the result is the same on every platform.
std::uint32_t hash3(int x, int y, int z, std::uint32_t seed) {
  std::uint32_t h = seed * 0x27d4eb2dU;
  h ^= static_cast<std::uint32_t>(x) * 0x8da6b343U;
  h ^= static_cast<std::uint32_t>(y) * 0xd8163841U;
  h ^= static_cast<std::uint32_t>(z) * 0xcb1ab31fU;
  h ^= h >> 15;
  h *= 0x2c1b3c6dU;
  h ^= h >> 12;
  h *= 0x297a2d39U;
  h ^= h >> 15;
  return h;
}

// The dot product of the offset (x, y, z) with the direction the hash picks. One component of each
// direction is 0 and the others are 1 or -1, so a single sum or difference replaces the
// multiplications.
double grad(std::uint32_t h, double x, double y, double z) {
  // Twelve edge directions of a cube, as in improved gradient noise.
  switch (h % 12) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x + z;
    case 5: return -x + z;
    case 6: return x - z;
    case 7: return -x - z;
    case 8: return y + z;
    case 9: return -y + z;
    case 10: return y - z;
    default: return -y - z;
  }
}

// Eases t so that the slope and curvature are 0 at both 0 and 1. Neighbouring cells therefore join
// without visible creases, which plain linear weights would leave.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

// Blends the gradients of the cell's eight corners, along x first, then y, then z. The value is 0
// wherever all three coordinates are whole, since the only corner with any weight there has a zero
// offset.
double noise3(double x, double y, double z, std::uint32_t seed) {
  // Floor, not a cast, finds the cell: -0.25 belongs to cell -1 with offset 0.75. A cast would
  // give cell 0 and a negative offset, and break the noise at the axes.
  const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
  const double dx = x - fx, dy = y - fy, dz = z - fz;
  const double u = fade(dx), v = fade(dy), w = fade(dz);
  auto g = [&](int a, int b, int c) { return grad(hash3(ix + a, iy + b, iz + c, seed), dx - a, dy - b, dz - c); };
  const double x00 = lerp(g(0, 0, 0), g(1, 0, 0), u), x10 = lerp(g(0, 1, 0), g(1, 1, 0), u);
  const double x01 = lerp(g(0, 0, 1), g(1, 0, 1), u), x11 = lerp(g(0, 1, 1), g(1, 1, 1), u);
  return lerp(lerp(x00, x10, v), lerp(x01, x11, v), w);
}

// Adds octaves of halving strength and divides by the total, so the range doesn't depend on their
// number: three octaves weigh 0.5, 0.25 and 0.125, and norm is 0.875. At least one octave is
// needed, or the division is 0 by 0.
double fbm3(double x, double y, double z, int octaves, std::uint32_t seed) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise3(x, y, z, seed + static_cast<std::uint32_t>(o) * 101U);
    norm += amp;
    // The uneven factor and the shifts keep the octaves' lattices from lining up, which would make
    // their zeros coincide. The third axis grows more slowly, so fine detail doesn't flicker too
    // fast when z is time.
    x = x * 2.03 + 17.1;
    y = y * 2.03 + 3.7;
    z = z * 1.7;
    amp *= 0.5;
  }
  return sum / norm;
}

Colour hsv(double h, double s, double v) {
  // Any hue wraps into one turn: -0.25 becomes 0.75.
  h = h - std::floor(h);
  const double i = std::floor(h * 6), f = h * 6 - i;
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  // Each sixth of the turn holds one channel at v and one at p while the third ramps along q or t.
  // For h 0.5, s 0.8, v 1: i is 3, f is 0, and the result is {0.2, 1, 1}, cyan. The remainder
  // catches a hue that rounds up to exactly 1 and returns it to red.
  switch (static_cast<int>(i) % 6) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

// ---- Light buffers ----

void Light::add(int x, int y, Colour c, double a) {
  // Points off the buffer are dropped, so callers may draw across the edges.
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  float* p = at(x, y);
  p[0] += static_cast<float>(c.r * a);
  p[1] += static_cast<float>(c.g * a);
  p[2] += static_cast<float>(c.b * a);
  p[3] += static_cast<float>(a);
}

void Light::splat(double cx, double cy, double radius, Colour c, double intensity) {
  // A smaller spot could fall between pixel centres and almost vanish, so thin strokes would break
  // up.
  if (radius < 0.35) radius = 0.35;
  const double reach = radius * 2.6;
  // The box is clipped to the buffer. For a spot wholly outside it, the start lies past the end
  // and the loops do nothing.
  const int x0 = std::max(0, static_cast<int>(cx - reach)), x1 = std::min(w - 1, static_cast<int>(cx + reach) + 1);
  const int y0 = std::max(0, static_cast<int>(cy - reach)), y1 = std::min(h - 1, static_cast<int>(cy + reach) + 1);
  // The falloff is exp(-d² / (0.9 radius²)): about 0.33 of the intensity at one radius and about
  // 0.0005 at the reach of 2.6 radii, so the cut at the box's edge doesn't show.
  const double k = -1.0 / (2 * radius * radius * 0.45);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double ddx = x + 0.5 - cx, ddy = y + 0.5 - cy;
      const double a = intensity * std::exp((ddx * ddx + ddy * ddy) * k);
      if (a > 1e-4) add(x, y, c, a);
    }
}

namespace {

// One box pass along rows (horizontal) or columns, with clamped edges treated as empty.
void box_pass(std::vector<float>& src, std::vector<float>& dst, int w, int h, int r, bool horizontal) {
  // The sum slides along the line, so the cost per pixel doesn't grow with r. The divisor stays 2r
  // + 1 even where the window hangs over the edge, so light fades there. The source and
  // destination must be different buffers, because values already passed are read again when they
  // leave the window.
  const int n = horizontal ? w : h, lines = horizontal ? h : w;
  const float inv = 1.0f / static_cast<float>(2 * r + 1);
  std::vector<double> acc(4);
  for (int line = 0; line < lines; ++line) {
    auto idx = [&](int i) {
      return horizontal ? (static_cast<std::size_t>(line) * w + i) * 4 : (static_cast<std::size_t>(i) * w + line) * 4;
    };
    std::fill(acc.begin(), acc.end(), 0.0);
    // Loads entries 0 to r - 1; the main loop then adds entry i + r before writing and removes
    // entry i - r after. With r = 2, the first output sums entries 0 to 2 and the third sums 0 to
    // 4.
    for (int i = 0; i < std::min(r, n); ++i)
      for (int c = 0; c < 4; ++c) acc[c] += src[idx(i) + c];
    for (int i = 0; i < n; ++i) {
      if (i + r < n)
        for (int c = 0; c < 4; ++c) acc[c] += src[idx(i + r) + c];
      for (int c = 0; c < 4; ++c) dst[idx(i) + c] = static_cast<float>(acc[c]) * inv;
      if (i - r >= 0)
        for (int c = 0; c < 4; ++c) acc[c] -= src[idx(i - r) + c];
    }
  }
}

}  // namespace

void blur(Light& l, double radius) {
  // Half the window, rounded to whole pixels and at least 1: a radius of 26 gives 15, a window of
  // 31 pixels. Three passes spread light by up to 3r, here 45 pixels, so a shape needs that much
  // room for its halo to end inside the buffer.
  const int r = std::max(1, static_cast<int>(radius * 0.58 + 0.5));
  std::vector<float> tmp(l.px.size());
  for (int pass = 0; pass < 3; ++pass) {
    // Rows go into tmp and columns come back, so after every round the result is in the light
    // buffer again.
    box_pass(l.px, tmp, l.w, l.h, r, true);
    box_pass(tmp, l.px, l.w, l.h, r, false);
  }
}

// ---- Canvases ----

Canvas::Canvas(int width, int height)
    : w(width), h(height), surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr(cairo_create(surface)) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
}

Canvas::~Canvas() {
  // The context goes first, then the surface it draws on; each call gives up the reference taken
  // in the constructor.
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

Light Canvas::to_light() const {
  // Cairo may hold drawing back, so it must be flushed before the pixels are read directly.
  cairo_surface_flush(surface);
  Light l(w, h);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    // The stride is in bytes and may exceed 4w, so rows are found by it and not by the width. Each
    // pixel is one native-endian 32-bit word with alpha in the top byte, which makes the shifts
    // below right on either byte order.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = row[x];
      float* p = l.at(x, y);
      p[0] = static_cast<float>((v >> 16) & 255) / 255.0f;
      p[1] = static_cast<float>((v >> 8) & 255) / 255.0f;
      p[2] = static_cast<float>(v & 255) / 255.0f;
      p[3] = static_cast<float>(v >> 24) / 255.0f;
    }
  }
  return l;
}

// Works on the pixels directly, so the context's transform, clip and operator have no effect. The
// light must be at least as wide and as high as the canvas, since the loops run over the canvas's
// size.
void Canvas::draw_light(const Light& l, double gain) {
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const float* p = &l.px[(static_cast<std::size_t>(y) * l.w + x) * 4];
      // The gain strengthens the cover as well as the colour: alpha 0.1 at gain 5 hides half of
      // what is beneath.
      const double sa = clamp01(p[3] * gain);
      const std::uint32_t v = row[x];
      double d[4] = {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, (v >> 24) / 255.0};
      // Source over destination, both premultiplied; light may exceed 1 and is clipped.
      for (int c = 0; c < 3; ++c) d[c] = clamp01(p[c] * gain + d[c] * (1 - sa));
      d[3] = clamp01(sa + d[3] * (1 - sa));
      // Premultiplied colour may not exceed its alpha; cairo relies on this in later drawing.
      for (int c = 0; c < 3; ++c) d[c] = std::min(d[c], d[3]);
      row[x] = static_cast<std::uint32_t>(d[3] * 255 + 0.5) << 24 | static_cast<std::uint32_t>(d[0] * 255 + 0.5) << 16 |
               static_cast<std::uint32_t>(d[1] * 255 + 0.5) << 8 | static_cast<std::uint32_t>(d[2] * 255 + 0.5);
    }
  }
  // Tells cairo that its pixels changed behind its back, so that it drops anything it cached of
  // them.
  cairo_surface_mark_dirty(surface);
}

void Canvas::bloom(double radius, double gain) {
  Light sharp = to_light();
  Light halo = sharp;
  blur(halo, radius);
  // The halo goes beneath: sharp over (halo times gain).
  for (std::size_t i = 0; i < sharp.px.size(); i += 4) {
    // Read before the loop, because the loop's last turn overwrites the alpha.
    const float sa = sharp.px[i + 3];
    for (int c = 0; c < 4; ++c)
      sharp.px[i + c] = sharp.px[i + c] + static_cast<float>(std::min(1.0, halo.px[i + c] * gain)) * (1 - sa);
  }
  // The combined image already contains the original, so the canvas is emptied first; otherwise
  // the drawing would be laid over itself and its soft edges would thicken. The save and restore
  // keep the caller's operator. The clearing obeys the clip while draw_light doesn't, so no clip
  // should be set here.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  draw_light(sharp);
}

// ---- Output ----

Pixels pixels_of(const Canvas& c) {
  cairo_surface_flush(c.surface);
  Pixels p;
  p.w = c.w;
  p.h = c.h;
  p.rgba.resize(static_cast<std::size_t>(c.w) * c.h * 4);
  const unsigned char* data = cairo_image_surface_get_data(c.surface);
  const int stride = cairo_image_surface_get_stride(c.surface);
  for (int y = 0; y < c.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < c.w; ++x) {
      const std::uint32_t v = row[x];
      const unsigned a = v >> 24;
      std::uint8_t* q = &p.rgba[(static_cast<std::size_t>(y) * c.w + x) * 4];
      // Nothing can be divided by an alpha of 0, so such pixels become transparent black.
      if (a == 0) {
        q[0] = q[1] = q[2] = q[3] = 0;
        continue;
      }
      // Undoes the premultiplication, with a / 2 added to round to nearest: red 64 at alpha 128
      // gives (16320 + 64) / 128 = 128.
      q[0] = static_cast<std::uint8_t>(std::min(255u, (((v >> 16) & 255) * 255 + a / 2) / a));
      q[1] = static_cast<std::uint8_t>(std::min(255u, (((v >> 8) & 255) * 255 + a / 2) / a));
      q[2] = static_cast<std::uint8_t>(std::min(255u, ((v & 255) * 255 + a / 2) / a));
      q[3] = static_cast<std::uint8_t>(a);
    }
  }
  return p;
}

Pixels pixels_of(const Light& l) {
  Pixels p;
  p.w = l.w;
  p.h = l.h;
  // The resize fills with zeros, so pixels skipped below stay transparent black.
  p.rgba.resize(static_cast<std::size_t>(l.w) * l.h * 4);
  for (std::size_t i = 0; i < l.px.size(); i += 4) {
    const double a = clamp01(l.px[i + 3]);
    // The faintest glow (under 3 of 255, unseen on the dark screen) is nothing at all: that keeps
    // the borders of effect frames transparent, and so cropped away when the game loads them.
    if (a < 3.0 / 255) continue;
    // Alpha is clipped to 1 before the division but colour isn't, so piled-up light shifts towards
    // white: {1, 0.45, 0.08} added twice at full strength gives {1, 0.9, 0.16}, orange turned
    // yellow.
    for (int c = 0; c < 3; ++c) p.rgba[i + c] = static_cast<std::uint8_t>(clamp01(l.px[i + c] / a) * 255 + 0.5);
    p.rgba[i + 3] = static_cast<std::uint8_t>(a * 255 + 0.5);
  }
  return p;
}

namespace {

void append_bytes(png_structp png, png_bytep data, png_size_t n) {
  // The pointer given to png_set_write_fn comes back here; it is the vector that encode returns.
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
void no_flush(png_structp) {}

}  // namespace

std::vector<std::uint8_t> encode(const Pixels& p, bool rgb_only) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handler given, libpng reports a failure by jumping back to this point, and the
  // whole program ends.
  if (setjmp(png_jmpbuf(png))) {
    std::fprintf(stderr, "art: PNG encoding failed\n");
    std::exit(1);
  }
  png_set_write_fn(png, &out, append_bytes, no_flush);
  // A fast zlib level: the bundle is embedded, so size matters less than generation time.
  png_set_compression_level(png, 2);
  png_set_IHDR(png, info, static_cast<png_uint_32>(p.w), static_cast<png_uint_32>(p.h), 8,
               rgb_only ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(p.w) * 4);
  for (int y = 0; y < p.h; ++y) {
    const std::uint8_t* src = &p.rgba[static_cast<std::size_t>(y) * p.w * 4];
    if (rgb_only) {
      // Drops the fourth byte of each pixel. The row buffer keeps room for four, but libpng reads
      // only the three per pixel that the header announced.
      for (int x = 0; x < p.w; ++x) std::memcpy(&row[static_cast<std::size_t>(x) * 3], src + x * 4, 3);
    } else {
      std::memcpy(row.data(), src, row.size());
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// ---- Paths ----

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius over half the shorter side would make the corner arcs overlap; at the limit the shape
  // becomes a pill or a circle.
  r = std::min(r, std::min(w, h) / 2);
  // Without a new sub-path, cairo would draw a line from the current point to the first arc.
  // Between the arcs that same joining is wanted: it draws the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void set(cairo_t* cr, Colour c, double a) { cairo_set_source_rgba(cr, clamp01(c.r), clamp01(c.g), clamp01(c.b), a); }

void disc(cairo_t* cr, double x, double y, double r, Colour c) {
  // The arc extends whatever path is current, so the path should be empty on entry.
  cairo_arc(cr, x, y, r, 0, 2 * pi);
  set(cr, c);
  cairo_fill(cr);
}

void polygon(cairo_t* cr, std::initializer_list<std::array<double, 2>> points, double k) {
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first)
      cairo_move_to(cr, x * k, y * k);
    else
      cairo_line_to(cr, x * k, y * k);
    first = false;
  }
  cairo_close_path(cr);
}

// Fills the current path and keeps it, so a caller can go on to stroke it; a shape added
// afterwards joins it unless the path is cleared. Beyond y0 and y1 the end colours continue.
void fill_vertical(cairo_t* cr, double y0, double y1, Colour top, Colour bottom, double a) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, clamp01(top.r), clamp01(top.g), clamp01(top.b), a);
  cairo_pattern_add_color_stop_rgba(g, 1, clamp01(bottom.r), clamp01(bottom.g), clamp01(bottom.b), a);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference, so the gradient remains its source after this.
  cairo_pattern_destroy(g);
}

// ---- Text ----

namespace {

// Indexed as face_index says: bold sans, regular sans, script. Each thread reads the paths once,
// when it first uses a font, so set_fonts must run before that and before other threads start;
// later calls don't change faces already open.
std::string font_paths[3];

// Each thread opens its own FreeType library and faces: FreeType objects are not shared across
// threads. They live until the process ends, since cairo caches its scaled fonts of them.
struct ThreadFonts {
  FT_Library lib = nullptr;
  FT_Face ft[3] = {nullptr, nullptr, nullptr};
  cairo_font_face_t* face[3] = {nullptr, nullptr, nullptr};
  ThreadFonts() {
    if (FT_Init_FreeType(&lib) != 0) {
      std::fprintf(stderr, "art: cannot start FreeType\n");
      std::exit(1);
    }
    for (int i = 0; i < 3; ++i) {
      if (FT_New_Face(lib, font_paths[i].c_str(), 0, &ft[i]) != 0) {
        std::fprintf(stderr, "art: cannot open font %s\n",
                     tool::quoted(font_paths[i], tool::Quote::name).c_str());
        std::exit(1);
      }
      face[i] = cairo_ft_font_face_create_for_ft_face(ft[i], FT_LOAD_NO_HINTING);
    }
  }
};

ThreadFonts& fonts() {
  thread_local ThreadFonts* f = new ThreadFonts;  // kept to the end on purpose, see above
  return *f;
}

int face_index(Face f) {
  switch (f) {
    case Face::sans_bold: return 0;
    case Face::script: return 2;
    default: return 1;  // the symbols come from the regular sans, which covers most of them
  }
}

}  // namespace

void set_fonts(const std::string& sans_bold, const std::string& sans, const std::string& script) {
  font_paths[0] = sans_bold;
  font_paths[1] = sans;
  font_paths[2] = script;
}

void use_face(cairo_t* cr, Face f, double size) {
  cairo_set_font_face(cr, fonts().face[face_index(f)]);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// Only adds the outline to the path; the caller fills or strokes it. The font and the size,
// possibly reduced, stay set on the context.
void text_centred(cairo_t* cr, Face f, double size, const std::string& s, double cx, double cy, double max_w) {
  use_face(cr, f, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  if (e.width > max_w) {
    // Without hinting, width is proportional to size, so one correction is enough: 120 wide at
    // size 40 with a limit of 90 gives size 30.
    size *= max_w / e.width;
    use_face(cr, f, size);
    cairo_text_extents(cr, s.c_str(), &e);
  }
  cairo_text_extents_t caps;
  // The height of a capital, not of the text itself, sets the baseline, so labels with and without
  // descenders line up: with capitals 14 high and cy 50, the baseline is at 57.
  cairo_text_extents(cr, "H", &caps);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy + caps.height / 2);
  cairo_text_path(cr, s.c_str());
}

void text_fill_box(cairo_t* cr, Face f, const std::string& s, double x, double y, double w, double h) {
  // The size is only a measure, since the scale below cancels it: ink of 50 by 70 in a box of 100
  // by 35 is scaled by 2 and 0.5. The text must have visible ink, because its extents are the
  // divisors.
  use_face(cr, f, 100);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / e.width, h / e.height);
  // Moves the ink's top left corner, rather than the text's origin, to the corner of the box.
  cairo_move_to(cr, -e.x_bearing, -e.y_bearing);
  cairo_text_path(cr, s.c_str());
  // Path points are transformed as they are added and the path isn't part of the saved state, so
  // the outline keeps its place after this.
  cairo_restore(cr);
}

bool has_glyph(Face f, std::uint32_t code_point) {
  // FreeType returns index 0 for a character the font lacks.
  return FT_Get_Char_Index(fonts().ft[face_index(f)], code_point) != 0;
}

// The first byte's high bits tell the length, and each later byte carries six bits after the mark
// 0x80: U+2192 becomes E2 86 92. The input is expected to be a valid code point.
std::string utf8(std::uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace art
