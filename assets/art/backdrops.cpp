// The three backdrops: coloured smoke on black, drawn full screen (the game shows them very dim).
#include <cmath>

#include "images.hpp"

namespace art {

Pixels backdrop(int k) {
  const int w = 1024, h = 749;
  Pixels p;
  p.w = w;
  p.h = h;
  p.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  const std::uint32_t seed = 2310 + static_cast<std::uint32_t>(k) * 17;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = x / 1024.0, v = y / 1024.0;
      // Domain warping makes the noise flow like smoke rather than sit as blotches.
      const double wx = fbm3(u * 3, v * 3, 0.3, 3, seed), wy = fbm3(u * 3 + 5.2, v * 3 + 1.3, 0.7, 3, seed + 1);
      const double n = fbm3(u * 4 + wx * 1.6, v * 4 + wy * 1.6, 1.1, 5, seed + 2);
      Colour c;
      double dens = 0;
      if (k == 0) {
        // A ribbon sweeping across, magenta through blue to green, crossed by green beams.
        const double centre = 0.62 - 0.32 * u + 0.09 * std::sin(u * 7 + wx * 2);
        const double d = (v - centre * 0.731) / 0.11;
        dens = std::exp(-d * d) * clamp01(0.55 + 0.9 * n);
        const double hue = 0.86 - 0.52 * clamp01(u + 0.15 * wy);
        c = hsv(hue, 0.8, 1.0);
        double beam = 0;
        const double angles[3] = {0.42, 0.55, 0.33}, offs[3] = {0.1, 0.45, 0.78};
        for (int b = 0; b < 3; ++b) {
          const double dist = (u - offs[b]) * std::cos(angles[b]) - v * std::sin(angles[b]);
          beam += std::exp(-dist * dist / 0.00012) * (0.6 + 0.4 * std::sin(v * 9 + b));
        }
        c = mix(c, {0.3, 1.0, 0.4}, clamp01(beam * 0.8));
        dens = clamp01(dens + beam * 0.55);
      } else if (k == 1) {
        // A golden plume rising from the lower middle.
        const double cxp = 0.5 + 0.12 * std::sin(v * 5 + wx);
        const double spread = 0.08 + 0.35 * (0.73 - v);
        const double d = (u - cxp) / spread;
        dens = std::exp(-d * d) * clamp01(0.5 + n) * smoothstep(0.0, 0.25, 0.73 - v);
        c = mix({0.75, 0.35, 0.02}, {1.0, 0.85, 0.35}, clamp01(n * 1.5 + 0.3));
      } else {
        // A pastel plume of many colours, rising from the lower right and bending over to the
        // upper left as it spreads, its edges billowing; its hue drifts along its length.
        const double s = clamp01((0.731 - v) / 0.731);  // 0 at the bottom, 1 at the top
        const double cxp = 0.66 - 0.3 * s + 0.07 * std::sin(s * 6.5 + wx * 1.5);
        const double spread = 0.05 + 0.3 * s;
        const double d = std::abs(u - cxp + 0.07 * wy) / spread;
        dens = (1.0 - smoothstep(0.25, 1.25, d - 0.7 * n)) * clamp01(0.45 + 1.1 * n);
        dens *= smoothstep(0.0, 0.18, s) * (1.0 - smoothstep(0.8, 1.05, s + 0.2 * wx));
        c = hsv(0.55 + 0.55 * s + wx * 0.9 + n * 0.5, 0.42, 1.0);
      }
      dens = clamp01(dens);
      std::uint8_t* q = &p.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      q[0] = static_cast<std::uint8_t>(clamp01(c.r * dens) * 255 + 0.5);
      q[1] = static_cast<std::uint8_t>(clamp01(c.g * dens) * 255 + 0.5);
      q[2] = static_cast<std::uint8_t>(clamp01(c.b * dens) * 255 + 0.5);
      q[3] = 255;
    }
  return p;
}

}  // namespace art
