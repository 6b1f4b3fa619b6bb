// The flip-book animations: sparks, lightning, smoke, clouds, sparkles, fire and dust, drawn from
// our own noise and particles. Every frame is a pure function of its number, so frames can be made
// on any thread in any order, and neighbouring frames differ only by a small step in time.
#include <algorithm>
#include <cmath>

#include "images.hpp"

namespace art {

namespace {

// Fire from white through yellow and orange to a dark red, by heat 0 to 1.
Colour fire(double heat) {
  heat = clamp01(heat);
  if (heat > 0.75) return mix({1.0, 0.85, 0.35}, {1.0, 1.0, 0.9}, (heat - 0.75) / 0.25);
  if (heat > 0.45) return mix({1.0, 0.45, 0.05}, {1.0, 0.85, 0.35}, (heat - 0.45) / 0.3);
  return mix({0.45, 0.04, 0.02}, {1.0, 0.45, 0.05}, heat / 0.45);
}

// A glowing polyline: soft splats spaced a pixel apart.
void line_light(Light& l, double x0, double y0, double x1, double y1, double radius, Colour c, double a) {
  const double len = std::hypot(x1 - x0, y1 - y0);
  const int n = std::max(1, static_cast<int>(len / std::max(0.6, radius * 0.5)));
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    l.splat(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, radius, c, a);
  }
}

// Smoke density at a point: a ball of radius r about the centre, its edge eaten by noise.
double puff(double dx, double dy, double r, double z, double freq, std::uint32_t seed, double erode) {
  const double d = std::sqrt(dx * dx + dy * dy) / r;
  if (d > 1.6) return 0;
  const double n = fbm3(dx * freq, dy * freq, z, 4, seed);
  const double shape = 1.0 - smoothstep(0.2, 1.0, d - n * 0.45);
  return clamp01(shape * (0.65 + 0.9 * n) - erode);
}

}  // namespace

Pixels spark(int f) {
  // Shown at about a third of its size beside the lightning piece, so the arcs are drawn bold: a
  // white-yellow core a few pixels wide in an orange sheath and a wide red glow, jagged straight
  // strokes that fork, around a hot flash. Builds up over the first frames, peaks, dies away.
  const double env = std::sin(pi * (f + 1) / 10.0);
  Light l(170, 170);
  Rng rng(1200 + static_cast<std::uint64_t>(f));
  auto stroke = [&](double x0, double y0, double x1, double y1, double strength) {
    line_light(l, x0, y0, x1, y1, 8.0, {1.0, 0.12, 0.04}, 0.045 * strength);
    line_light(l, x0, y0, x1, y1, 3.6, {1.0, 0.45, 0.08}, 0.22 * strength);
    line_light(l, x0, y0, x1, y1, 1.7, {1.0, 0.95, 0.6}, 0.9 * strength);
  };
  // One jagged arc from (x, y) heading along `dir`; forks once in a while.
  auto arc = [&](double x, double y, double dir, double reach, int segments, double strength, int depth,
                 auto& self) -> void {
    const double step = reach / segments;
    for (int s = 0; s < segments; ++s) {
      const double ang = dir + rng.range(-0.75, 0.75);
      const double nx = x + std::cos(ang) * step, ny = y + std::sin(ang) * step;
      const double k = strength * (1.0 - 0.45 * s / segments);
      stroke(x, y, nx, ny, k);
      if (depth == 0 && s >= 1 && s + 2 < segments && rng.uniform() < 0.45)
        self(nx, ny, dir + (rng.uniform() < 0.5 ? -0.7 : 0.7), step * 2.2, 3, k * 0.7, 1, self);
      x = nx;
      y = ny;
    }
  };
  const int arcs = 5 + static_cast<int>(env * 4);
  for (int a = 0; a < arcs; ++a) {
    const double dir = 2 * pi * (a + rng.range(-0.3, 0.3)) / arcs;
    // Kept short of the image's edge, so that the glow dies out inside it.
    const double reach = (24 + 34 * env) * rng.range(0.75, 1.0);
    arc(85 + std::cos(dir) * 4, 85 + std::sin(dir) * 4, dir, reach, 5, env, 0, arc);
  }
  l.splat(85, 85, 13 * env + 4, {1.0, 0.4, 0.1}, 0.7 * env);
  l.splat(85, 85, 6 * env + 2, {1.0, 1.0, 0.8}, env);
  return pixels_of(l);
}

Pixels strike(int f) {
  // One bolt for the whole run: it grows down the screen in the first frames, holds with a
  // flicker, then its branches die and the trunk fades.
  const int w = 1024, h = 749;
  Rng rng(1470);
  struct Branch {
    std::vector<std::pair<double, double>> pts;
    double width;
    double start;  // share of the trunk's growth at which it appears
    double dies;   // when it starts to fade, in frames
  };
  std::vector<Branch> bolts;
  Branch trunk{{{540, -10}}, 5.0, 0, 16};
  {
    double x = 540, y = -10;
    while (y < h + 10) {
      const double ny = y + rng.range(18, 46), nx = x + rng.gauss() * 26;
      trunk.pts.push_back({std::clamp(nx, 450.0, 620.0), ny});
      x = trunk.pts.back().first;
      y = ny;
    }
  }
  bolts.push_back(trunk);
  for (int b = 0; b < 7; ++b) {
    const std::size_t at = 2 + rng.next() % (trunk.pts.size() - 6);
    Branch br{{trunk.pts[at]}, 2.2, static_cast<double>(at) / trunk.pts.size(), 9.0 + rng.range(0, 5)};
    double x = trunk.pts[at].first, y = trunk.pts[at].second, dir = rng.uniform() < 0.5 ? -1 : 1;
    const int n = 4 + static_cast<int>(rng.next() % 6);
    for (int s = 0; s < n; ++s) {
      x += dir * rng.range(10, 28);
      y += rng.range(12, 34);
      br.pts.push_back({std::clamp(x, 360.0, 710.0), y});
    }
    bolts.push_back(br);
  }
  const double growth = std::min(1.0, (f + 1) / 7.0);
  const double flicker = f >= 7 && f < 16 ? (f % 3 == 1 ? 0.75 : 1.0) : 1.0;
  Canvas core(w, h);
  cairo_set_line_join(core.cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(core.cr, CAIRO_LINE_CAP_ROUND);
  double overall = 0;
  for (const Branch& b : bolts) {
    if (growth <= b.start) continue;
    double life = f < b.dies ? 1.0 : std::max(0.0, 1.0 - (f - b.dies) / (31.0 - b.dies));
    life = std::pow(life, 1.6) * flicker;
    if (life <= 0) continue;
    overall = std::max(overall, life);
    const double visible_y = growth >= 1 ? 1e9 : growth * (h + 20);
    cairo_move_to(core.cr, b.pts[0].first, b.pts[0].second);
    for (std::size_t i = 1; i < b.pts.size(); ++i) {
      if (b.pts[i].second > visible_y) break;
      cairo_line_to(core.cr, b.pts[i].first, b.pts[i].second);
    }
    cairo_set_line_width(core.cr, b.width * (0.6 + 0.4 * life));
    cairo_set_source_rgba(core.cr, 1, 1, 1, life);
    cairo_stroke(core.cr);
  }
  // The pale glow: the bolt blurred wide and tinted blue-violet, under the white core.
  Light glow = core.to_light();
  blur(glow, 26);
  for (std::size_t i = 0; i < glow.px.size(); i += 4) {
    glow.px[i] *= 0.75f;
    glow.px[i + 1] *= 0.8f;
  }
  Canvas out(w, h);
  out.draw_light(glow, 5.0);
  Light sharp = core.to_light();
  Light halo = sharp;
  blur(halo, 4);
  out.draw_light(halo, 2.0);
  out.draw_light(sharp);
  Pixels p = pixels_of(out);
  // The faintest glow is cut to nothing, so the frames crop to the bolt's neighbourhood.
  for (std::size_t i = 0; i < p.rgba.size(); i += 4)
    if (p.rgba[i + 3] < 4) p.rgba[i] = p.rgba[i + 1] = p.rgba[i + 2] = p.rgba[i + 3] = 0;
  return p;
}

Pixels grey_smoke(int f) {
  // The smoke a lightning leaves: a light grey puff with billows that roll outwards and up, dense
  // enough to stand out against the board, lit from above, thinning out over its run.
  const double t = f / 31.0;
  const double grow = std::sqrt(t);
  const double fade = std::min(1.0, (f + 2) / 4.0) * (0.12 + 0.88 * (1 - t));
  struct Billow {
    double dx, dy, r;
  };
  Billow billows[6] = {{0, 0, 46 + 50 * grow}};
  for (int k = 1; k < 6; ++k) {
    const double a = 2 * pi * k / 5 + 0.6;
    billows[k] = {std::cos(a) * (22 + 54 * grow), std::sin(a) * (16 + 42 * grow) - 16 * t, 28 + 30 * grow};
  }
  Light l(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      double d = 0, top = 0;
      for (int k = 0; k < 6; ++k) {
        const Billow& b = billows[k];
        const double dx = x - 128 - b.dx, dy = y - 128 - b.dy;
        const double v = puff(dx, dy, b.r, t * 1.5 + k * 0.7, 0.03, 179 + k, 0.2 * t);
        if (v > d) {
          d = v;
          top = clamp01(0.5 - dy / (2 * b.r));
        }
      }
      if (d <= 0) continue;
      const double shade = 0.6 + 0.3 * top;
      // The widest billows of the last frames thin out just inside the image's edge.
      const double room = std::min({x, y, 255 - x, 255 - y});
      l.add(x, y, {shade, shade, shade * 1.04}, std::min(1.0, d * 1.3) * fade * smoothstep(4, 28, room));
    }
  return pixels_of(l);
}

Pixels wisps(int f) {
  // A white puff that tears apart: at first a soft ball, then its middle clears as the smoke
  // spreads and the rest is drawn out into curling strands, long around the puff and thin across
  // it, that drift outwards with gaps opening between them until a few wisps are left to vanish.
  const double t = f / 8.0;
  const double r = 30 + 46 * std::sqrt(t);
  const double fade = 0.35 + 0.65 * std::pow(1 - t, 1.2);
  Light l(170, 170);
  for (int y = 0; y < 170; ++y)
    for (int x = 0; x < 170; ++x) {
      const double dx = x - 85, dy = y - 85 + 8 * t;
      const double a = std::atan2(dy, dx), d = std::hypot(dx, dy);
      // A lobed outline rather than a disc, its lobes flowing as it spreads.
      const double lobes = 1.0 + 0.3 * fbm3(std::cos(a) * 1.3, std::sin(a) * 1.3, t * 0.8, 2, 238);
      const double outline = 1.0 - smoothstep(0.6, 1.0, d / (r * lobes));
      if (outline <= 0) continue;
      // The strands: noise that varies slowly around the puff and quickly across it, in a frame
      // that curls more the further out it is, moving outwards with time.
      const double curl = a + (0.5 + 1.5 * t) * d / 60.0;
      const double n = fbm3(std::cos(curl) * 0.9, std::sin(curl) * 0.9, d * 0.045 - t * 1.2, 4, 237);
      const double strands =
          smoothstep(-0.05 + 0.1 * t, 0.35, n + 0.1 * (1 - t)) * smoothstep(0.1, 0.45, d / r);
      const double body = 0.75 + 0.5 * fbm3(dx * 0.04, dy * 0.04, t, 3, 240);
      const double mixed = body * (1 - smoothstep(0.05, 0.6, t)) +
                           (0.15 + 0.85 * strands) * strands * smoothstep(0.0, 0.45, t);
      // The middle clears, and whole stretches of the ring go, leaving separate wisps.
      const double hollow = 1.0 - (1.0 - smoothstep(0.15, 0.8, d / r)) * smoothstep(0.2, 0.8, t);
      const double sectors = fbm3(std::cos(a) * 1.1, std::sin(a) * 1.1, 5.0 + t * 0.6, 2, 239);
      const double gaps =
          1.0 - smoothstep(0.35, 1.0, t) * (1.0 - smoothstep(-0.1, 0.12, sectors + 0.3 - 0.35 * t));
      const double dens = clamp01(outline * mixed * hollow * gaps);
      if (dens > 0) l.add(x, y, {0.97, 0.98, 1.0}, dens * fade * 0.95);
    }
  return pixels_of(l);
}

Pixels cloud(int f) {
  const double z = f * 0.18;
  Light l(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const double dx = x - 64, dy = y - 64;
      const double d = std::hypot(dx, dy * 1.1) / 52;
      const double n = fbm3(dx * 0.04, dy * 0.04, z, 4, 245);
      const double dens = clamp01((1.0 - smoothstep(0.35, 1.0, d - n * 0.35)) * (0.55 + 0.8 * n));
      if (dens > 0) l.add(x, y, {1, 1, 1}, dens * 0.8);
    }
  return pixels_of(l);
}

Pixels sparkles(int f) {
  const double t = (f + 1) / 24.0;
  Light l(256, 256);
  Rng rng(261);
  for (int i = 0; i < 150; ++i) {
    const double a = rng.range(0, 2 * pi), v = std::pow(rng.uniform(), 0.6) * 115;
    const double life = rng.range(0.55, 1.0), phase = rng.range(0, 2 * pi);
    const double dist = v * (1 - std::exp(-3.2 * t)) / (1 - std::exp(-3.2));
    const double x = 128 + std::cos(a) * dist, y = 128 + std::sin(a) * dist + 12 * t * t;
    const double fade = clamp01(1 - t / (life + 0.1));
    if (fade <= 0) continue;
    const double tw = 0.65 + 0.35 * std::sin(phase + f * 1.3);
    const double b = fade * tw;
    l.splat(x, y, 1.6, {1, 1, 1}, b);
    l.splat(x, y, 4.0, {0.8, 0.85, 1.0}, b * 0.25);
    if (i % 4 == 0) {
      line_light(l, x - 6 * b, y, x + 6 * b, y, 0.7, {1, 1, 1}, b * 0.5);
      line_light(l, x, y - 6 * b, x, y + 6 * b, 0.7, {1, 1, 1}, b * 0.5);
    }
  }
  return pixels_of(l);
}

Pixels explosion(int f) {
  // A fireball left of centre that flares, rolls and dims, throwing sparks to the right.
  const double t = f / 63.0;
  const double cx = 200, cy = 256;
  const double r = 60 + 120 * (1 - std::exp(-6 * t));
  const double heat = std::pow(1 - t, 1.5);
  Light l(512, 512);
  if (heat > 0.01) {
    const int x0 = std::max(0, static_cast<int>(cx - r * 1.7)), x1 = std::min(511, static_cast<int>(cx + r * 1.7));
    const int y0 = std::max(0, static_cast<int>(cy - r * 1.7)), y1 = std::min(511, static_cast<int>(cy + r * 1.7));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double dx = x - cx, dy = y - cy;
        const double d = std::hypot(dx, dy) / r;
        const double n = fbm3(dx * 0.025, dy * 0.025 + t * 2, t * 2.5, 4, 536);
        const double dens = clamp01(1.0 - smoothstep(0.3, 1.0, d - n * 0.4));
        if (dens <= 0) continue;
        const double h = clamp01(dens * (0.6 + 0.6 * n) * (0.35 + 0.85 * heat));
        // At its widest the ball would touch the left edge: its rim thins out just inside it.
        const double room = std::min({x, y, 511 - x, 511 - y});
        l.add(x, y, fire(h + 0.25 * heat), dens * std::min(1.0, heat * 2.2) * smoothstep(4, 30, room));
      }
  }
  Rng rng(537);
  for (int i = 0; i < 70; ++i) {
    const double a = rng.gauss() * 0.35, v = rng.range(120, 330), born = rng.range(0, 0.25), life = rng.range(0.35, 0.75);
    const double age = t - born;
    if (age < 0 || age > life) continue;
    const double k = age / life;
    const double dist = v * (1 - std::exp(-2.5 * age)) / 2.5 * 2.2;
    const double x = cx + 30 + std::cos(a) * dist, y = cy + std::sin(a) * dist + 80 * age * age;
    // A spark fades out as it nears the image's edge, so that its glow ends inside the frame.
    const double room = std::min({x, y, 511 - x, 511 - y});
    const double b = std::pow(1 - k, 1.3) * smoothstep(24, 56, room);
    if (b <= 0) continue;
    const double tx = std::cos(a) * 14 * b, ty = std::sin(a) * 14 * b;
    line_light(l, x - tx * 2, y - ty * 2, x, y, 3.2, fire(0.55 + 0.45 * b), 0.8 * b);
    l.splat(x, y, 8, fire(0.6), 0.2 * b);
  }
  return pixels_of(l);
}

Pixels orb(int f) {
  const double t = f / 47.0;
  const double r = 22 + 78 * smoothstep(0, 0.7, t);
  const double bright = t < 0.35 ? 0.5 + 0.5 * t / 0.35 : std::pow(std::max(0.0, 1 - (t - 0.35) / 0.65), 1.4);
  Light l(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const double dx = x - 128, dy = y - 128;
      const double d = std::hypot(dx, dy) / r;
      if (d > 2.2) continue;
      const double n = fbm3(dx * 0.03, dy * 0.03, t * 3, 3, 600);
      const double body = 1.0 - smoothstep(0.6, 1.0, d + n * 0.15);
      // The corona of the largest orbs is brought to nothing short of the image's edge.
      const double corona =
          std::exp(-std::max(0.0, d - 0.8) * 3.2) * 0.6 * (1 - smoothstep(100, 123, std::hypot(dx, dy)));
      const double a = clamp01(std::max(body, corona * (1 - body * 0.5))) * bright;
      if (a < 0.002) continue;
      const double h = clamp01((1.05 - d * 0.6 + n * 0.3) * (0.4 + 0.6 * bright)) * (body > 0.5 ? 1.0 : 0.7);
      l.add(x, y, fire(h), a);
    }
  return pixels_of(l);
}

Pixels star_blast(int f) {
  // The blast stays hot as it goes: rather than dimming as a whole (which over the dark board
  // reads as brown), it burns away from within, its remains glowing yellow and orange with white
  // at the burning edges, until only embers are left.
  const double t = f / 63.0;
  const double R = 16 + 112 * std::pow(t, 0.55);
  const double build = std::min(1.0, (f + 1) / 4.0);
  const double eaten = clamp01((t - 0.25) / 0.75);
  const double burn =
      0.1 + 0.68 * std::pow(eaten, 0.85) + 0.2 * std::pow(eaten, 6);  // how far it has eaten in
  const double last = 1.0 - 0.5 * smoothstep(0.9, 1.0, t);            // the last embers go out
  Light l(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const double dx = x - 128, dy = y - 128;
      const double d = std::hypot(dx, dy), a = std::atan2(dy, dx);
      // Eight points, sharper at first, rounding as the blast spreads.
      const double star = 0.45 + 0.55 * std::pow(std::abs(std::cos(4 * a)), 3.0 + 6 * (1 - t));
      const double edge = R * star;
      const double n = fbm3(dx * 0.03, dy * 0.03, t * 2, 3, 648);
      const double v = 1.0 - smoothstep(0.55, 1.0, d / edge + n * 0.18);
      if (v <= 0) continue;
      // What is left where the burning has passed: a noise field, burnt from the middle outwards.
      const double m = 0.5 + 0.75 * fbm3(dx * 0.045, dy * 0.045, t * 1.5, 4, 649) + 0.25 * (d / edge - 0.5);
      const double left = smoothstep(burn - 0.06, burn + 0.06, m);
      const double front = std::exp(-std::pow((m - burn) / 0.07, 2)) * smoothstep(0.25, 0.4, t);
      const double alpha = v * left * build * last;
      if (alpha < 0.002) continue;
      // White-hot in the middle at first, yellow and orange out to the points and in what is left,
      // and white again where it is burning.
      const double core = v * (1.0 - 0.6 * d / edge) * (1.0 - 0.55 * burn) + 0.8 * n;
      const double heat = 0.47 + 0.53 * clamp01(core + 0.8 * front);
      l.add(x, y, fire(heat), alpha);
    }
  return pixels_of(l);
}

Pixels dust(int f) {
  // Puffs up from the bottom, billows upwards and fades out.
  const double t = f / 31.0;
  Light l(143, 348);
  const double alpha = t < 0.15 ? 0.35 + 0.65 * t / 0.15 : 0.08 + 0.92 * std::pow(1 - (t - 0.15) / 0.85, 1.3);
  const Colour col{0.58, 0.65, 0.8};
  struct Blob {
    double y, r;
  };
  for (int y = 0; y < 348; ++y)
    for (int x = 0; x < 143; ++x) {
      double dens = 0;
      for (int b = 0; b < 4; ++b) {
        // Each billow rises from the base at its own time and swells as it climbs.
        const double start = b * 0.12;
        const double age = clamp01((t - start) / 0.7);
        if (t < start) continue;
        const double by = 290 - age * (160 + b * 25), br = 18 + age * (30 + b * 4);
        const double bx = 71.5 + std::sin(b * 2.1 + t * 3) * 10;
        dens = std::max(dens, puff(x - bx, (y - by) * 0.9, br, t * 1.7 + b, 0.05, 712 + b, 0.0) * (1 - age * 0.5));
      }
      if (dens > 0) l.add(x, y, mix(col, {0.9, 0.93, 1.0}, clamp01(0.6 - y / 600.0)), dens * alpha * 0.85);
    }
  return pixels_of(l);
}

}  // namespace art
