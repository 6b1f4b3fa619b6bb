// The software renderer's loops: clipping, the maps from the frame back into a sprite's pixels,
// and the rows drawn through the per-pixel arithmetic of canvas_kernels.hpp.
#include "platform/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/canvas_kernels.hpp"

#include "platform/portable_math.hpp"

namespace platform {

namespace {

using pixel::opaque_black;
using pixel::Shade;

Shade shade_of(const Paint& paint) {
  const auto k = static_cast<std::uint32_t>(std::clamp(paint.intensity, 0, 255));
  if (!paint.tint) return Shade{k, false, 0};
  const Rgb t = *paint.tint;
  return Shade{k, true,
               (static_cast<std::uint32_t>(t.r) << 16) | (static_cast<std::uint32_t>(t.g) << 8) | t.b};
}

// Where a point falls among the pixels for a bilinear sample: the top-left pixel of the four,
// the steps to its right and lower neighbours, and the weights of those (0 to 255). The pixels'
// rectangle is transparent outside, and its edge pixels reach to its edges, as a texture clamped
// to its edges does. u, v in pixel units.
struct Taps {
  const std::uint32_t* r;
  int dx, dy;
  std::uint32_t wx, wy;
};
// The pixels as the sampler reads them, copied out of the Pixels: the frame's words could alias
// the sizes there, which would have them read again after every pixel written.
struct Texels {
  const std::uint32_t* argb;
  int w, h;
  float fw, fh;
  explicit Texels(const Pixels& p)
      : argb(p.argb.data()),
        w(p.width),
        h(p.height),
        fw(static_cast<float>(p.width)),
        fh(static_cast<float>(p.height)) {}
};
[[gnu::always_inline]] inline bool taps_at(const Texels& p, float u, float v, Taps& t) {
  // In 256ths of a pixel. Anything outside (not a number included) converts to a value the
  // unsigned comparison refuses; a point less than a 256th before an edge counts as on it.
  const int us = static_cast<int>(u * 256.0f), vs = static_cast<int>(v * 256.0f);
  if (static_cast<unsigned>(us) >= static_cast<unsigned>(p.w) * 256u ||
      static_cast<unsigned>(vs) >= static_cast<unsigned>(p.h) * 256u)
    return false;
  // From the first pixel's centre.
  const int ui = std::max(us - 128, 0), vi = std::max(vs - 128, 0);
  const int x = ui >> 8, y = vi >> 8;
  t.wx = static_cast<std::uint32_t>(ui & 255);
  t.wy = static_cast<std::uint32_t>(vi & 255);
  t.dx = x + 1 < p.w ? 1 : 0;
  t.dy = y + 1 < p.h ? p.w : 0;
  t.r = p.argb + static_cast<std::ptrdiff_t>(y) * p.w + x;
  return true;
}

// A bilinear sample of the pixels, shaded, over the frame's pixel d.
[[gnu::always_inline]] inline void sample_over(const Texels& p, float u, float v, const Shade& shade,
                                               std::uint32_t& d) {
  Taps t;
  if (!taps_at(p, u, v, t)) return;
  pixel::fast::sample_over(pixel::Quad4{t.r, t.dx, t.dy, t.wx, t.wy}, shade, d);
}

// A box edge in whole pixels, held near the frame before it is converted: a corner far off (or
// not a number, from a degenerate transform) must not overflow an int.
inline int pixel_edge(float v, int frame_size, bool up) {
  if (!(v == v)) return up ? -1 : frame_size + 1;  // NaN: an empty box
  v = std::clamp(v, -2.0f, static_cast<float>(frame_size) + 2.0f);
  return static_cast<int>(up ? std::ceil(v) : std::floor(v));
}

// Narrows the pixel-centre range [lo, hi] of a row to where a + b X >= 0.
inline void keep_non_negative(double a, double b, double& lo, double& hi) {
  if (b == 0) {
    if (a < 0) hi = lo - 1;
  } else if (b > 0) {
    lo = std::max(lo, -a / b);
  } else {
    hi = std::min(hi, -a / b);
  }
}

// The pixels of a row whose centres lie in [lo, hi], widened by one each side against rounding.
inline void span_of(double lo, double hi, int& x0, int& x1) {
  if (hi < lo) {
    x1 = x0;
    return;
  }
  x0 = std::max(x0, static_cast<int>(std::floor(lo - 0.5)) - 1);
  x1 = std::min(x1, static_cast<int>(std::ceil(hi - 0.5)) + 2);
}

}  // namespace

Pixels premultiply(const Image& img) {
  Pixels p;
  p.width = img.width;
  p.height = img.height;
  p.argb.resize(static_cast<std::size_t>(img.width) * img.height);
  std::uint32_t all = 0xFF;
  for (std::size_t i = 0; i < p.argb.size(); ++i) {
    const std::uint8_t* c = &img.rgba[i * 4];
    const std::uint32_t straight =
        (static_cast<std::uint32_t>(c[0]) << 16) | (static_cast<std::uint32_t>(c[1]) << 8) | c[2];
    p.argb[i] = (static_cast<std::uint32_t>(c[3]) << 24) | (pixel::scale(straight, c[3]) & 0x00FFFFFF);
    all &= c[3];
  }
  p.opaque = all == 0xFF && !p.argb.empty();
  return p;
}

Pixels pack(Pixels dense) {
  if (dense.packed() || dense.opaque || dense.width <= 0 || dense.height <= 0) return dense;
  const auto w = static_cast<std::size_t>(dense.width);
  std::vector<Pixels::Run> runs(static_cast<std::size_t>(dense.height));
  std::size_t kept = 0;
  for (std::size_t y = 0; y < runs.size(); ++y) {
    const std::uint32_t* r = dense.argb.data() + y * w;
    std::size_t b = 0, e = w;
    while (b < w && r[b] == 0) ++b;
    while (e > b && r[e - 1] == 0) --e;
    runs[y].begin = static_cast<std::int32_t>(b);
    runs[y].end = static_cast<std::int32_t>(e);
    kept += e - b;
  }
  const std::size_t packed_bytes = kept * 4 + runs.size() * sizeof(Pixels::Run);
  if (packed_bytes * 4 > dense.argb.size() * 4 * 3) return dense;
  Pixels out;
  out.width = dense.width;
  out.height = dense.height;
  out.argb.reserve(kept);
  for (std::size_t y = 0; y < runs.size(); ++y) {
    runs[y].offset = static_cast<std::uint32_t>(out.argb.size());
    const auto* r = dense.argb.data() + y * w;
    out.argb.insert(out.argb.end(), r + runs[y].begin, r + runs[y].end);
  }
  out.runs = std::move(runs);
  return out;
}

namespace {
void unpack_into(const Pixels& src, Pixels& out) {
  out.width = src.width;
  out.height = src.height;
  out.opaque = src.opaque;
  out.runs.clear();
  if (!src.packed()) {
    out.argb = src.argb;
    return;
  }
  out.argb.assign(static_cast<std::size_t>(src.width) * src.height, 0);
  for (int y = 0; y < src.height; ++y) {
    const Pixels::Run& run = src.runs[static_cast<std::size_t>(y)];
    std::copy(src.argb.begin() + run.offset, src.argb.begin() + run.offset + (run.end - run.begin),
              out.argb.begin() + static_cast<std::ptrdiff_t>(y) * src.width + run.begin);
  }
}
}  // namespace

Pixels unpack(const Pixels& pixels) {
  Pixels out;
  unpack_into(pixels, out);
  return out;
}

Image frame_to_rgba(const std::uint32_t* frame, int width, int height, int pitch_bytes) {
  Image out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const auto* r = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(frame) +
                                                           static_cast<std::ptrdiff_t>(y) * pitch_bytes);
    std::uint8_t* o = out.at(0, y);
    for (int x = 0; x < width; ++x, o += 4) {
      o[0] = static_cast<std::uint8_t>(r[x] >> 16);
      o[1] = static_cast<std::uint8_t>(r[x] >> 8);
      o[2] = static_cast<std::uint8_t>(r[x]);
      o[3] = 255;
    }
  }
  return out;
}

void Canvas::attach(std::uint32_t* frame, int width, int height, int pitch_bytes) {
  frame_ = frame;
  width_ = frame ? width : 0;
  height_ = frame ? height : 0;
  pitch_ = pitch_bytes;
  black_ = clear_pending_ = false;
}

void Canvas::clear(Rgb c) {
  const std::uint32_t word =
      opaque_black | (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
  black_ = word == opaque_black;
  // Black is filled in only when something needs it: the backdrop covers the whole frame.
  clear_pending_ = black_;
  if (!black_) fill(word);
}

void Canvas::finish() {
  if (clear_pending_) fill(opaque_black);
  clear_pending_ = false;
}

void Canvas::fill(std::uint32_t word) {
  for (int y = 0; y < height_; ++y) std::fill_n(row(y), width_, word);
}

void Canvas::draw(const Pixels& src, int x, int y, const Paint& paint, bool half_turned) {
  const Shade shade = shade_of(paint);
  if (shade.k == 0 || !frame_) return;
  const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
  const int sx1 = std::min(src.width, width_ - x), sy1 = std::min(src.height, height_ - y);
  if (sx0 >= sx1 || sy0 >= sy1) return;
  const bool over_black = black_;
  black_ = false;
  // Over black, an untinted draw writes every pixel of its rectangle, clear ones as black.
  const bool covers_frame = x + sx0 == 0 && y + sy0 == 0 && sx1 - sx0 == width_ && sy1 - sy0 == height_;
  if (!(over_black && !shade.tinted && covers_frame)) finish();
  clear_pending_ = false;
  const int w = src.width, h = src.height;
  if (half_turned && static_cast<int>(row_scratch_.size()) < w)
    row_scratch_.resize(static_cast<std::size_t>(w));
  for (int sy = sy0; sy < sy1; ++sy) {
    // The row's pixels a..b (b excluded) at s; the rest of sx0..sx1 is clear. A turned row is
    // its mirror row read backwards.
    const int ry = half_turned ? h - 1 - sy : sy;
    int begin = 0, end = w;
    const std::uint32_t* r = nullptr;  // the stored pixel at begin
    if (src.packed()) {
      const Pixels::Run& run = src.runs[static_cast<std::size_t>(ry)];
      begin = run.begin;
      end = run.end;
      r = src.argb.data() + run.offset;
    } else {
      r = src.argb.data() + static_cast<std::size_t>(ry) * w;
    }
    int a, b;
    const std::uint32_t* s;
    if (half_turned) {
      a = std::max(sx0, w - end);
      b = std::min(sx1, w - begin);
      if (over_black && !shade.tinted) {
        // The turned backdrop over the cleared frame: each pixel is its own result, written
        // straight from the stored row, backwards.
        std::uint32_t* const d = row(y + sy) + x;
        std::fill(d + sx0, d + std::max(sx0, std::min(a, sx1)), opaque_black);
        std::fill(d + std::min(sx1, std::max(b, sx0)), d + sx1, opaque_black);
        pixel::fast::reversed_over_black(d, r, w - 1 - begin, a, b, shade.k);
        continue;
      }
      // Pixel sx of the turned row is the stored pixel w - 1 - sx.
      pixel::fast::reversed(row_scratch_.data(), r, w - 1 - begin, a, b, 0);
      s = row_scratch_.data() + a;
    } else {
      a = std::max(sx0, begin);
      b = std::min(sx1, end);
      s = r + (a - begin);
    }
    std::uint32_t* const frame_row = row(y + sy) + x;
    if (over_black && !shade.tinted) {
      std::fill(frame_row + sx0, frame_row + std::max(sx0, std::min(a, sx1)), opaque_black);
      std::fill(frame_row + std::min(sx1, std::max(b, sx0)), frame_row + sx1, opaque_black);
    }
    const int n = b - a;
    if (n <= 0) continue;
    std::uint32_t* d = frame_row + a;
    if (shade.tinted) {
      for (int i = 0; i < n; ++i)
        if (s[i] != 0) d[i] = over_black ? shade(s[i]) | opaque_black : pixel::over(shade(s[i]), d[i]);
    } else if (over_black) {
      // Over black a premultiplied pixel is its own result: the frame need not be read.
      pixel::fast::row_over_black(d, s, n, shade.k);
    } else if (shade.k == 255 && src.opaque) {
      std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
    } else {
      pixel::fast::row_over(d, s, n, shade.k);
    }
  }
}

const Pixels& Canvas::dense(const Pixels& src) {
  if (!src.packed()) return src;
  unpack_into(src, dense_scratch_);
  return dense_scratch_;
}

template <class Map>
void Canvas::draw_sampled(const Pixels& stored, int x0, int y0, int x1, int y1, const Map& map,
                          const Paint& paint) {
  const Shade shade = shade_of(paint);
  if (shade.k == 0 || !frame_ || stored.argb.empty()) return;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_);
  y1 = std::min(y1, height_);
  if (x0 >= x1 || y0 >= y1) return;
  finish();
  black_ = false;
  const Texels texels(dense(stored));
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* d = row(y);
    map.row(
        x0, y, x1, [&](int x, float u, float v) __attribute__((always_inline)) {
          sample_over(texels, u, v, shade, d[x]);
        });
  }
}

namespace {

// The frame's pixel centres mapped back into the sprite's pixels by an affine map.
struct AffineMap {
  float ux, uy, u0, vx, vy, v0;  // u = ux X + uy Y + u0, v likewise
  float w, h;                    // the pixels' size
  template <class F>
  void row(int x0, int y, int x1, F f) const {
    const float fy = static_cast<float>(y) + 0.5f;
    const float ua = uy * fy + u0, va = vy * fy + v0;
    // Only where 0 <= u <= w and 0 <= v <= h: a turned sprite leaves much of its box empty.
    double lo = x0, hi = x1;
    keep_non_negative(ua, ux, lo, hi);
    keep_non_negative(w - ua, -ux, lo, hi);
    keep_non_negative(va, vx, lo, hi);
    keep_non_negative(h - va, -vx, lo, hi);
    span_of(lo, hi, x0, x1);
    for (int x = x0; x < x1; ++x) {
      const float fx = static_cast<float>(x) + 0.5f;
      f(x, ua + ux * fx, va + vx * fx);
    }
  }
};

// A projective map: (s, t, 1) is proportional to m (X, Y, 1); s, t over the unit square.
struct ProjectiveMap {
  double m[3][3];
  double sign;  // of the third coordinate over the quad
  float full_w, full_h, crop_x, crop_y;
  template <class F>
  void row(int x0, int y, int x1, F f) const {
    const double fy = y + 0.5;
    // Along the row each of s w, t w and w is a + b X; with w's sign taken out, 0 <= s, t <= 1
    // are four half-lines.
    const double sa = (m[0][1] * fy + m[0][2]) * sign, sb = m[0][0] * sign;
    const double ta = (m[1][1] * fy + m[1][2]) * sign, tb = m[1][0] * sign;
    const double wa = (m[2][1] * fy + m[2][2]) * sign, wb = m[2][0] * sign;
    double lo = x0, hi = x1;
    keep_non_negative(wa, wb, lo, hi);
    keep_non_negative(sa, sb, lo, hi);
    keep_non_negative(wa - sa, wb - sb, lo, hi);
    keep_non_negative(ta, tb, lo, hi);
    keep_non_negative(wa - ta, wb - tb, lo, hi);
    span_of(lo, hi, x0, x1);
    // Within a row single precision is ample: the terms are taken about the span's first pixel,
    // so nothing large cancels. The exact map is taken every 8 pixels and followed linearly in
    // between, less than a hundredth of a pixel off for any tile seen at the depths the game
    // uses. Outside the unit square the sample falls outside the pixels, which are then clear.
    const double first = x0 + 0.5;
    const auto s0 = static_cast<float>(sa + sb * first), t0 = static_cast<float>(ta + tb * first);
    const auto w0 = static_cast<float>(wa + wb * first);
    const auto ds = static_cast<float>(sb), dt = static_cast<float>(tb), dw = static_cast<float>(wb);
    const float fw = full_w, fh = full_h;
    auto exact = [&](int x, float& u, float& v) {
      const auto i = static_cast<float>(x - x0);
      const float w = w0 + dw * i;
      if (w <= 0) return false;
      const float inv = 1.0f / w;
      u = (s0 + ds * i) * inv * fw - crop_x;
      v = (t0 + dt * i) * inv * fh - crop_y;
      return true;
    };
    constexpr int step = 8;
    float ua = 0, va = 0;
    bool has_a = x0 < x1 && exact(x0, ua, va);
    for (int x = x0; x < x1; x += step) {
      const int n = std::min(step, x1 - x);
      float ub = 0, vb = 0;
      const bool has_b = exact(x + n, ub, vb);
      if (has_a && has_b) {
        const float du = (ub - ua) / static_cast<float>(n), dv = (vb - va) / static_cast<float>(n);
        for (int k = 0; k < n; ++k)
          f(x + k, ua + du * static_cast<float>(k), va + dv * static_cast<float>(k));
      } else {
        float u, v;
        for (int k = 0; k < n; ++k)
          if (exact(x + k, u, v)) f(x + k, u, v);
      }
      ua = ub;
      va = vb;
      has_a = has_b;
    }
  }
};

// The general four-corner map, whose inverse at each pixel is a quadratic: the corners' weighted
// positions need not be those of a flat rectangle seen in perspective.
struct BilinearMap {
  // Per axis, with q_i = z_i * coordinate_i: F = A + B s + C t + D s t, each term linear in X.
  double q[2][4];  // the terms of A, B, C, D from the corners
  double z[4];     // and their factors of the pixel's coordinate
  float full_w, full_h, crop_x, crop_y;
  template <class F>
  void row(int x0, int y, int x1, F f) const {
    const double fy = y + 0.5;
    const double ag = q[1][0] - z[0] * fy, bg = q[1][1] - z[1] * fy, cg = q[1][2] - z[2] * fy,
                 dg = q[1][3] - z[3] * fy;
    for (int x = x0; x < x1; ++x) {
      const double fx = x + 0.5;
      const double af = q[0][0] - z[0] * fx, bf = q[0][1] - z[1] * fx, cf = q[0][2] - z[2] * fx,
                   df = q[0][3] - z[3] * fx;
      // Eliminating s from F = 0 and G = 0 leaves k2 t^2 + k1 t + k0 = 0.
      const double k2 = cf * dg - cg * df;
      const double k1 = af * dg + cf * bg - ag * df - cg * bf;
      const double k0 = af * bg - ag * bf;
      double roots[2];
      int count = 0;
      if (k2 == 0) {
        if (k1 == 0) continue;
        roots[count++] = -k0 / k1;
      } else {
        const double disc = k1 * k1 - 4 * k2 * k0;
        if (disc < 0) continue;
        const double qq = -0.5 * (k1 + std::copysign(std::sqrt(disc), k1));
        roots[count++] = qq / k2;
        if (qq != 0) roots[count++] = k0 / qq;
      }
      for (int r = 0; r < count; ++r) {
        const double t = roots[r];
        if (t < 0 || t > 1) continue;
        const double den_f = bf + df * t, den_g = bg + dg * t;
        const double s = std::abs(den_f) >= std::abs(den_g) ? -(af + cf * t) / den_f : -(ag + cg * t) / den_g;
        if (!(s >= 0 && s <= 1)) continue;
        f(x, static_cast<float>(s * full_w - crop_x), static_cast<float>(t * full_h - crop_y));
        break;
      }
    }
  }
};

}  // namespace

void Canvas::draw(const Pixels& src, const Placement& pl, const Paint& paint) {
  if (pl.w <= 0 || pl.h <= 0) return;
  const float rad = radians(pl.angle);
  const float c = static_cast<float>(portable_cos(rad)), s = static_cast<float>(portable_sin(rad));
  const float ox = pl.x + pl.cx, oy = pl.y + pl.cy;  // the turning point on the frame
  // Clockwise on a screen whose y runs down: (dx, dy) goes to (c dx - s dy, s dx + c dy).
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const auto& [lx, ly] : {std::pair{0.0f, 0.0f}, {pl.w, 0.0f}, {pl.w, pl.h}, {0.0f, pl.h}}) {
    const float dx = lx - pl.cx, dy = ly - pl.cy;
    const float px = ox + c * dx - s * dy, py = oy + s * dx + c * dy;
    x0 = std::min(x0, px);
    x1 = std::max(x1, px);
    y0 = std::min(y0, py);
    y1 = std::max(y1, py);
  }
  // Back from the frame: local = centre + R(-angle)(P - turning point), then into pixel units.
  const float kx = static_cast<float>(src.width) / pl.w, ky = static_cast<float>(src.height) / pl.h;
  AffineMap map{};
  map.ux = c * kx;
  map.uy = s * kx;
  map.u0 = (pl.cx - c * ox - s * oy) * kx;
  map.vx = -s * ky;
  map.vy = c * ky;
  map.v0 = (pl.cy + s * ox - c * oy) * ky;
  map.w = static_cast<float>(src.width);
  map.h = static_cast<float>(src.height);
  draw_sampled(src, pixel_edge(x0, width_, false), pixel_edge(y0, height_, false),
               pixel_edge(x1, width_, true), pixel_edge(y1, height_, true), map, paint);
}

void Canvas::draw(const Pixels& src, const Quad& quad, const Paint& paint) {
  const Corners& k = quad.corners;
  float x0 = k[0].x, y0 = k[0].y, x1 = k[0].x, y1 = k[0].y;
  for (const Corner& c : k) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  const int bx0 = pixel_edge(x0, width_, false), by0 = pixel_edge(y0, height_, false);
  const int bx1 = pixel_edge(x1, width_, true), by1 = pixel_edge(y1, height_, true);
  // Homogeneous corners Q_i = z_i (x_i, y_i, 1); the map is Q0 + s(Q1-Q0) + t(Q3-Q0) + st D.
  double q[4][3];
  for (int i = 0; i < 4; ++i) {
    const double z = k[static_cast<std::size_t>(i)].z;
    q[i][0] = z * k[static_cast<std::size_t>(i)].x;
    q[i][1] = z * k[static_cast<std::size_t>(i)].y;
    q[i][2] = z;
  }
  double d[3], size = 0;
  for (int a = 0; a < 3; ++a) {
    d[a] = q[0][a] - q[1][a] + q[2][a] - q[3][a];
    for (auto& qi : q) size = std::max(size, std::abs(qi[a]));
  }
  const bool flat =
      std::abs(d[0]) <= 1e-5 * size && std::abs(d[1]) <= 1e-5 * size && std::abs(d[2]) <= 1e-5 * size;
  if (flat) {
    // A flat rectangle in perspective (every spinning tile): a homography, inverted once.
    const double e[3][3] = {{q[1][0] - q[0][0], q[3][0] - q[0][0], q[0][0]},
                            {q[1][1] - q[0][1], q[3][1] - q[0][1], q[0][1]},
                            {q[1][2] - q[0][2], q[3][2] - q[0][2], q[0][2]}};
    const double det = e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
                       e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
                       e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
    if (det == 0) return;  // seen edge on
    ProjectiveMap map{};
    map.m[0][0] = e[1][1] * e[2][2] - e[1][2] * e[2][1];
    map.m[0][1] = e[0][2] * e[2][1] - e[0][1] * e[2][2];
    map.m[0][2] = e[0][1] * e[1][2] - e[0][2] * e[1][1];
    map.m[1][0] = e[1][2] * e[2][0] - e[1][0] * e[2][2];
    map.m[1][1] = e[0][0] * e[2][2] - e[0][2] * e[2][0];
    map.m[1][2] = e[0][2] * e[1][0] - e[0][0] * e[1][2];
    map.m[2][0] = e[1][0] * e[2][1] - e[1][1] * e[2][0];
    map.m[2][1] = e[0][1] * e[2][0] - e[0][0] * e[2][1];
    map.m[2][2] = e[0][0] * e[1][1] - e[0][1] * e[1][0];
    // adj(e) e = det I: over the quad, where the depths are positive, w has the sign of det.
    map.sign = (det > 0) == (q[0][2] + q[1][2] + q[2][2] + q[3][2] > 0) ? 1.0 : -1.0;
    map.full_w = quad.full_w;
    map.full_h = quad.full_h;
    map.crop_x = quad.crop_x;
    map.crop_y = quad.crop_y;
    draw_sampled(src, bx0, by0, bx1, by1, map, paint);
    return;
  }
  BilinearMap map{};
  for (int a = 0; a < 2; ++a) {
    map.q[a][0] = q[0][a];
    map.q[a][1] = q[1][a] - q[0][a];
    map.q[a][2] = q[3][a] - q[0][a];
    map.q[a][3] = d[a];
  }
  map.z[0] = q[0][2];
  map.z[1] = q[1][2] - q[0][2];
  map.z[2] = q[3][2] - q[0][2];
  map.z[3] = d[2];
  map.full_w = quad.full_w;
  map.full_h = quad.full_h;
  map.crop_x = quad.crop_x;
  map.crop_y = quad.crop_y;
  draw_sampled(src, bx0, by0, bx1, by1, map, paint);
}

}  // namespace platform
