// The application icon: an arrow piece about to take a gem, drawn anew at every installed size.
//
//   quendrabel_app_icon OUT_DIR SIZE...
//
// writes OUT_DIR/SIZE.png for each size. Small sizes are drawn on the pixel grid with flat colours
// and no glow, so that the one mark stays sharp in a taskbar; larger ones gain the tile's glass
// frame, the arrow's glow, the gem's facets and a sparkle where the arrow meets it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "art.hpp"
#include "tool_support.hpp"

namespace {

using namespace art;

constexpr tool::Usage usage{
    "quendrabel_app_icon",
    "usage: quendrabel_app_icon OUT_DIR SIZE...\n"
    "Draws the application icon at each size (16 to 1024 pixels), as OUT_DIR/SIZE.png.\n"
    "  -h, --help  show this help and exit\n"};

const Colour tile_top{0.09, 0.16, 0.42}, tile_bottom{0.02, 0.04, 0.14}, frame{0.3, 0.6, 1.0};
const Colour arrow_light{0.82, 0.94, 1.0}, arrow_deep{0.25, 0.55, 1.0};
const Colour gem_light{1.0, 0.93, 0.45}, gem_deep{0.95, 0.55, 0.08};

// 16 and 24 pixels: every edge on the pixel grid or at 45 degrees, drawn without antialiasing,
// in pixel units of a 16-pixel design scaled by whole pixels where it can be.
Pixels small_icon(int s) {
  Canvas c(s, s);
  cairo_t* cr = c.cr;
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  const double u = s / 16.0;  // 1 at 16 px, 1.5 at 24 px
  rounded_rect(cr, 0, 0, s, s, 3 * u);
  set(cr, tile_bottom);
  cairo_fill(cr);
  // A one-pixel frame: the tile reads as a game piece, not as a dark blot.
  rounded_rect(cr, 0.5, 0.5, s - 1, s - 1, 3 * u - 0.5);
  cairo_set_line_width(cr, 1);
  set(cr, frame);
  cairo_stroke(cr);
  // The arrow: a shaft two (or three) pixels high, a 45-degree head.
  const double mid = s / 2.0;
  const double shaft = s == 16 ? 1 : 1.5, head = 4 * u;
  const double tail = 2 * u, neck = 6 * u, tip = neck + head;
  polygon(cr, {{tail, mid - shaft},
               {neck, mid - shaft},
               {neck, mid - head},
               {tip, mid},
               {neck, mid + head},
               {neck, mid + shaft},
               {tail, mid + shaft}});
  set(cr, arrow_light);
  cairo_fill(cr);
  // The gem, a diamond at the tip.
  const double gx = tip + 3 * u, gr = 2.2 * u;
  polygon(cr, {{gx, mid - gr}, {gx + gr, mid}, {gx, mid + gr}, {gx - gr, mid}});
  set(cr, gem_light);
  cairo_fill(cr);
  return pixels_of(c);
}

// 32 pixels and up, in units of the icon's side.
Pixels large_icon(int s) {
  Canvas c(s, s);
  cairo_t* cr = c.cr;
  const bool detailed = s >= 64;
  cairo_scale(cr, s, s);
  const double inset = detailed ? 0.03 : 0.0;
  rounded_rect(cr, inset, inset, 1 - 2 * inset, 1 - 2 * inset, 0.17);
  fill_vertical(cr, inset, 1 - inset, tile_top, tile_bottom);
  const double frame_w = std::max(1.5 / s, 0.035);
  rounded_rect(cr, inset + frame_w / 2, inset + frame_w / 2, 1 - 2 * inset - frame_w, 1 - 2 * inset - frame_w,
               0.17 - frame_w / 2);
  cairo_set_line_width(cr, frame_w);
  set(cr, frame);
  cairo_stroke(cr);
  if (detailed) {
    // The glass edge of the game's own tiles.
    const double in = inset + frame_w * 1.6;
    rounded_rect(cr, in, in, 1 - 2 * in, 1 - 2 * in, 0.13);
    cairo_set_line_width(cr, frame_w * 0.35);
    set(cr, mix(frame, {1, 1, 1}, 0.6), 0.6);
    cairo_stroke(cr);
  }

  const double mid = 0.5, tail = 0.13, neck = 0.42, tip = 0.63, shaft = 0.085, head = 0.23;
  auto arrow = [&](cairo_t* to) {
    polygon(to, {{tail, mid - shaft},
                 {neck, mid - shaft},
                 {neck, mid - head},
                 {tip, mid},
                 {neck, mid + head},
                 {neck, mid + shaft},
                 {tail, mid + shaft}});
  };
  const double gx = 0.79, gr = 0.14;
  auto gem = [&](cairo_t* to) {
    polygon(to, {{gx, mid - gr}, {gx + gr, mid}, {gx, mid + gr}, {gx - gr, mid}});
  };

  if (detailed) {
    // Light beneath the arrow and the gem, as the board lights a moving arrow.
    Canvas glow(s, s);
    cairo_scale(glow.cr, s, s);
    arrow(glow.cr);
    set(glow.cr, {0.3, 0.65, 1.0});
    cairo_fill(glow.cr);
    gem(glow.cr);
    set(glow.cr, {1.0, 0.7, 0.2});
    cairo_fill(glow.cr);
    Light halo = glow.to_light();
    blur(halo, s * 0.04);
    c.draw_light(halo, 1.3);
    // Speed lines beside the shaft: the arrow is on its way.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 0.025);
    for (double dy : {-0.13, 0.13}) {
      cairo_move_to(cr, 0.11, mid + dy);
      cairo_line_to(cr, 0.33, mid + dy);
    }
    set(cr, arrow_light, 0.5);
    cairo_stroke(cr);
  }

  arrow(cr);
  fill_vertical(cr, mid - head, mid + head, arrow_light, arrow_deep);
  arrow(cr);
  cairo_set_line_width(cr, std::max(1.0 / s, 0.012));
  set(cr, {0.92, 0.98, 1.0});
  cairo_stroke(cr);

  gem(cr);
  fill_vertical(cr, mid - gr, mid + gr, gem_light, gem_deep);
  if (detailed) {
    // Facets: a bright upper left face and a darker lower right one.
    polygon(cr, {{gx, mid - gr}, {gx - gr, mid}, {gx, mid}});
    set(cr, {1.0, 1.0, 0.8}, 0.55);
    cairo_fill(cr);
    polygon(cr, {{gx, mid + gr}, {gx + gr, mid}, {gx, mid}});
    set(cr, {0.6, 0.25, 0.0}, 0.35);
    cairo_fill(cr);
    gem(cr);
    cairo_set_line_width(cr, 0.012);
    set(cr, {1.0, 0.97, 0.8});
    cairo_stroke(cr);
    // A four-pointed sparkle where the tip meets the gem: the taking.
    const double sx = gx - gr * 0.55, sy = mid - gr * 0.75, a = 0.075, b = 0.014;
    polygon(cr, {{sx, sy - a},
                 {sx + b, sy - b},
                 {sx + a, sy},
                 {sx + b, sy + b},
                 {sx, sy + a},
                 {sx - b, sy + b},
                 {sx - a, sy},
                 {sx - b, sy - b}});
    set(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
  }
  return pixels_of(c);
}

int run(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (tool::Usage::asks_for_help(argv[i])) return usage.help();
  if (argc >= 2 && argv[1][0] == '-') return usage.error("unknown option " + tool::quoted(argv[1]));
  if (argc < 3) return usage.error("an output folder and at least one size are needed");
  const std::string dir = argv[1];
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) {
    long long s = 0;
    if (!tool::whole_number(argv[i], 16, 1024, s))
      return usage.error("size " + tool::quoted(argv[i]) + " is not a whole number from 16 to 1024");
    sizes.push_back(static_cast<int>(s));
  }
  for (const int s : sizes) {
    const auto png = encode(s < 32 ? small_icon(s) : large_icon(s), false);
    const std::string path = dir + "/" + std::to_string(s) + ".png";
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!f) {
      std::fprintf(stderr, "app icon: cannot write %s\n", tool::quoted(path, tool::Quote::name).c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return tool::guarded_main("quendrabel_app_icon", [&] { return run(argc, argv); });
}
