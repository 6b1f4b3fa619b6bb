// The 200 item icons: a glowing symbol on a dark coloured square, no two alike at 50x50.
//
// The symbols are glyphs of the sans face, taken in a preferred order (the picture symbols
// first, then dingbats, arrows, shapes and letters) and kept only when their shape, fitted to
// the same box, differs enough from every symbol already kept: colour alone must never be what
// tells two items apart.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "images.hpp"

namespace art {

namespace {

constexpr int mask_size = 40;

// The glyph's outline on a canvas, scaled to fit a box of side `box` centred at cx, cy.
void glyph_fitted(cairo_t* cr, std::uint32_t cp, double cx, double cy, double box) {
  const std::string s = utf8(cp);
  use_face(cr, Face::symbols, 100);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  const double k = box / std::max(e.width, e.height);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, k, k);
  cairo_move_to(cr, -e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2);
  cairo_text_path(cr, s.c_str());
  cairo_restore(cr);
}

std::vector<float> glyph_mask(std::uint32_t cp) {
  Canvas c(mask_size, mask_size);
  glyph_fitted(c.cr, cp, mask_size / 2.0, mask_size / 2.0, mask_size * 0.8);
  cairo_set_source_rgb(c.cr, 1, 1, 1);
  cairo_fill(c.cr);
  const Light l = c.to_light();
  std::vector<float> m(static_cast<std::size_t>(mask_size) * mask_size);
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = l.px[i * 4 + 3];
  return m;
}

double distance(const std::vector<float>& a, const std::vector<float>& b) {
  double d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
  return d / static_cast<double>(a.size());
}

// Emblems of politics or of fighting have no place among a gentle puzzle's collectibles.
bool unfit_for_an_item(std::uint32_t cp) {
  return cp == 0x262D /* hammer and sickle */ || cp == 0x2694 /* crossed swords */ ||
         cp == 0x2692 /* hammer and pick */;
}

std::vector<std::uint32_t> choose_symbols() {
  std::vector<std::uint32_t> candidates;
  const std::uint32_t ranges[][2] = {{0x2600, 0x26FF}, {0x2700, 0x27BF}, {0x2190, 0x21FF}, {0x25A0, 0x25FF},
                                     {0x2200, 0x22FF}, {0x0391, 0x03A9}, {0x2300, 0x23FF}, {0x0410, 0x042F},
                                     {0x0021, 0x007E}, {0x2100, 0x214F}};
  for (auto& r : ranges)
    for (std::uint32_t cp = r[0]; cp <= r[1]; ++cp)
      if (has_glyph(Face::symbols, cp) && !unfit_for_an_item(cp)) candidates.push_back(cp);
  std::vector<std::uint32_t> chosen;
  std::vector<std::vector<float>> masks;
  for (std::uint32_t cp : candidates) {
    if (chosen.size() == 200) break;
    std::vector<float> m = glyph_mask(cp);
    double ink = 0;
    for (float v : m) ink += v;
    // Too thin or too empty to glow legibly at 50x50.
    if (ink < mask_size * mask_size * 0.07) continue;
    bool distinct = true;
    for (const auto& other : masks)
      if (distance(m, other) < 0.16) {
        distinct = false;
        break;
      }
    if (!distinct) continue;
    chosen.push_back(cp);
    masks.push_back(std::move(m));
  }
  return chosen;
}

const std::vector<std::uint32_t>& symbols() {
  static std::once_flag once;
  static std::vector<std::uint32_t> s;
  std::call_once(once, [] { s = choose_symbols(); });
  return s;
}

}  // namespace

Pixels item_icon(int index) {
  const auto& syms = symbols();
  if (index >= static_cast<int>(syms.size())) {
    std::fprintf(stderr, "art: only %zu distinct symbols for the item icons\n", syms.size());
    std::exit(1);
  }
  Canvas c(256, 256);
  cairo_t* cr = c.cr;
  // Hues spread by the golden angle, so neighbouring items differ in colour too.
  const double hue = std::fmod(index * 0.618033988749895 + 0.05, 1.0);
  const Colour base = hsv(hue, 0.75, 0.32), edge = hsv(hue, 0.5, 0.85), glow = hsv(hue + 0.04, 0.55, 1.0);
  rounded_rect(cr, 6, 6, 244, 244, 30);
  cairo_pattern_t* g = cairo_pattern_create_radial(128, 100, 10, 128, 128, 180);
  cairo_pattern_add_color_stop_rgb(g, 0, base.r * 1.5, base.g * 1.5, base.b * 1.5);
  cairo_pattern_add_color_stop_rgb(g, 1, base.r * 0.35, base.g * 0.35, base.b * 0.35);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 7);
  set(cr, edge, 0.85);
  cairo_stroke(cr);
  // The symbol: a wide halo of its colour, then a near-white core.
  Canvas halo(256, 256);
  glyph_fitted(halo.cr, syms[static_cast<std::size_t>(index)], 128, 128, 168);
  set(halo.cr, glow);
  cairo_set_line_width(halo.cr, 10);
  cairo_set_line_join(halo.cr, CAIRO_LINE_JOIN_ROUND);
  cairo_fill_preserve(halo.cr);
  cairo_stroke(halo.cr);
  Light l = halo.to_light();
  blur(l, 12);
  c.draw_light(l, 1.3);
  glyph_fitted(cr, syms[static_cast<std::size_t>(index)], 128, 128, 168);
  set(cr, mix(glow, {1, 1, 1}, 0.7));
  cairo_fill(cr);
  return pixels_of(c);
}

}  // namespace art
