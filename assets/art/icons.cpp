// The 200 item icons: a glowing picture on a dark square of its own colour.
//
// The pictures themselves are in icon_pictures.cpp; this file gives them the common look. The ink
// is pale and the accent saturated, so that a picture's parts differ in brightness as well as in
// hue, and the halo is kept narrow so that the silhouette stays sharp at 50x50.
#include <cstdio>
#include <cstdlib>

#include "icon_pen.hpp"
#include "images.hpp"

namespace art {

Pixels item_icon(int index) {
  const auto& pictures = item_pictures();
  // One picture for each of the 200 items, no more: a spare one would never be seen.
  if (pictures.size() != 200 || index < 0 || index >= 200) {
    std::fprintf(stderr, "art: no item picture %d (there are %zu, not 200)\n", index, pictures.size());
    std::exit(1);
  }
  const Picture& picture = pictures[static_cast<std::size_t>(index)];
  Canvas c(256, 256);
  cairo_t* cr = c.cr;
  const Colour base = hsv(picture.hue, 0.7, 0.3), edge = hsv(picture.hue, 0.45, 0.62);
  rounded_rect(cr, 6, 6, 244, 244, 34);
  cairo_pattern_t* g = cairo_pattern_create_radial(128, 110, 10, 128, 128, 180);
  cairo_pattern_add_color_stop_rgb(g, 0, base.r * 1.4, base.g * 1.4, base.b * 1.4);
  cairo_pattern_add_color_stop_rgb(g, 1, base.r * 0.4, base.g * 0.4, base.b * 0.4);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 5);
  set(cr, edge, 0.8);
  cairo_stroke(cr);

  // The picture on a layer of its own, 100 grid units to 176 pixels, so that its cut-outs open
  // onto the square and its halo can be drawn beneath it.
  Canvas layer(256, 256);
  cairo_translate(layer.cr, 30, 30);
  cairo_scale(layer.cr, 1.96, 1.96);
  Pen pen{layer.cr, hsv(picture.hue, 0.2, 1.0), hsv(picture.accent_hue, 0.72, 1.0)};
  picture.draw(pen);

  Light halo = layer.to_light();
  const Colour glow = hsv(picture.hue, 0.6, 1.0);
  for (std::size_t i = 0; i < halo.px.size(); i += 4) {
    const float a = halo.px[i + 3];
    halo.px[i] = static_cast<float>(glow.r) * a;
    halo.px[i + 1] = static_cast<float>(glow.g) * a;
    halo.px[i + 2] = static_cast<float>(glow.b) * a;
  }
  blur(halo, 4);
  c.draw_light(halo, 0.7);
  cairo_set_source_surface(cr, layer.surface, 0, 0);
  cairo_paint(cr);
  return pixels_of(c);
}

}  // namespace art
