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
  // Builds up over the first frames, peaks in the middle, dies away.
  const double env = std::sin(pi * (f + 1) / 10.0);
  Light l(170, 170);
  Rng rng(1200 + static_cast<std::uint64_t>(f));
  const int arcs = 5 + static_cast<int>(env * 5);
  for (int a = 0; a < arcs; ++a) {
    double ang = rng.range(0, 2 * pi), x = 85, y = 85;
    const double reach = (30 + 45 * env) * rng.range(0.6, 1.0);
    const int steps = 9;
    for (int s = 0; s < steps; ++s) {
      ang += rng.gauss() * 0.6;
      const double step = reach / steps;
      const double nx = x + std::cos(ang) * step, ny = y + std::sin(ang) * step;
      const double fade = 1.0 - static_cast<double>(s) / steps * 0.6;
      line_light(l, x, y, nx, ny, 5.5, {1.0, 0.15, 0.05}, 0.09 * env * fade);
      line_light(l, x, y, nx, ny, 1.3, {1.0, 0.9, 0.35}, 0.55 * env * fade);
      x = nx;
      y = ny;
    }
  }
  l.splat(85, 85, 14 * env + 3, {1.0, 0.35, 0.1}, 0.6 * env);
  l.splat(85, 85, 5 * env + 1, {1.0, 1.0, 0.7}, 0.9 * env);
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
  const double t = f / 31.0;
  const double r = 40 + 80 * std::sqrt(t);
  const double fade = 0.12 + 0.88 * std::pow(1 - t, 1.1);
  Light l(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const double dx = x - 128, dy = y - 128 + 10 * t;
      const double d = puff(dx, dy, r, t * 1.5, 0.022, 179, 0.15 * t);
      if (d <= 0) continue;
      const double shade = 0.45 + 0.25 * clamp01(0.5 - dy / (2 * r));
      l.add(x, y, {shade, shade, shade * 1.04}, d * fade * 0.85);
    }
  return pixels_of(l);
}

Pixels wisps(int f) {
  const double t = f / 8.0;
  const double r = 32 + 38 * t;
  Light l(170, 170);
  for (int y = 0; y < 170; ++y)
    for (int x = 0; x < 170; ++x) {
      double dx = x - 85, dy = y - 85;
      // Swirl the puff as it grows, so that it tears into curling strands.
      const double a = std::atan2(dy, dx), d = std::hypot(dx, dy);
      const double twist = 0.9 * t * fbm3(dx * 0.02, dy * 0.02, 3.0, 2, 236);
      dx = std::cos(a + twist) * d;
      dy = std::sin(a + twist) * d;
      const double n = fbm3(dx * 0.045, dy * 0.045, t * 1.2, 4, 237);
      const double ridge = 1.0 - std::abs(n) * (1.5 + 3.5 * t);
      const double body = 1.0 - smoothstep(0.3, 1.05, d / r + n * 0.25);
      const double dens = clamp01(body * (ridge * t + (1 - t) * (0.8 + 0.5 * n)));
      if (dens > 0) l.add(x, y, {0.97, 0.98, 1.0}, dens * (0.15 + 0.85 * std::pow(1 - t, 1.2)) * 0.95);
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
        l.add(x, y, fire(h + 0.25 * heat), dens * std::min(1.0, heat * 2.2));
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
    const double b = std::pow(1 - k, 1.3);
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
      const double corona = std::exp(-std::max(0.0, d - 0.8) * 3.2) * 0.6;
      const double a = clamp01(std::max(body, corona * (1 - body * 0.5))) * bright;
      if (a < 0.002) continue;
      const double h = clamp01((1.05 - d * 0.6 + n * 0.3) * (0.4 + 0.6 * bright)) * (body > 0.5 ? 1.0 : 0.7);
      l.add(x, y, fire(h), a);
    }
  return pixels_of(l);
}

Pixels star_blast(int f) {
  const double t = f / 63.0;
  const double R = 16 + 112 * std::pow(t, 0.55);
  const double bright = (0.08 + 0.92 * std::pow(1 - t, 1.3)) * std::min(1.0, (f + 1) / 4.0);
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
      const double ring = 0.55 + 0.45 * smoothstep(0.2, 0.9, d / edge);  // hotter front
      l.add(x, y, fire(clamp01(v * ring * (0.55 + 0.6 * bright) + 0.25 * n + 0.15 * bright)), v * std::min(1.0, bright * 1.3));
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
