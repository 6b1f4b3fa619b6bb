// The software renderer's own loops, against the blend they stand for and against each other.
#include "platform/canvas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/canvas_kernels.hpp"

namespace platform {
namespace {

// A frame with a guard band right of each row, so that a write past the frame shows.
struct Frame {
  static constexpr int w = 64, h = 48, pitch_pixels = 72;
  static constexpr std::uint32_t guard = 0x12345678;
  std::vector<std::uint32_t> words =
      std::vector<std::uint32_t>(static_cast<std::size_t>(pitch_pixels) * h, guard);
  Canvas canvas;
  Frame() { canvas.attach(words.data(), w, h, pitch_pixels * 4); }
  std::uint32_t at(int x, int y) const { return words[static_cast<std::size_t>(y) * pitch_pixels + x]; }
  int channel(int x, int y, int shift) const { return static_cast<int>((at(x, y) >> shift) & 0xFF); }
  bool guards_intact() const {
    for (int y = 0; y < h; ++y)
      for (int x = w; x < pitch_pixels; ++x)
        if (at(x, y) != guard) return false;
    return true;
  }
};

Image straight(int w, int h, auto colour_of) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::array<int, 4> c = colour_of(x, y);
      for (int k = 0; k < 4; ++k) img.at(x, y)[k] = static_cast<std::uint8_t>(c[static_cast<std::size_t>(k)]);
    }
  return img;
}

// Rows of every length from 1 to 9 (whole groups of four and the pixels left over), with alphas
// from clear to opaque, dimmed or not, over a lit frame and over black: each pixel must be the
// straight-alpha blend c a k / 255^2 + d (1 - a k / 255^2).
TEST(Canvas, OneForOneDrawsBlendAsStraightAlphaWouldAtEveryIntensity) {
  const int alphas[] = {0, 1, 64, 128, 200, 254, 255, 90, 30};
  for (const bool black : {false, true})
    for (const int k : {255, 128, 1})
      for (int n = 1; n <= 9; ++n) {
        Frame f;
        const Rgb ground = black ? rgb(0, 0, 0) : rgb(40, 160, 250);
        f.canvas.clear(ground);
        const Image img = straight(n, 1, [&](int x, int) {
          return std::array<int, 4>{200, 17 * x, 255 - 20 * x, alphas[x]};
        });
        f.canvas.draw(premultiply(img), 3, 5, Paint{k, std::nullopt});
        for (int x = 0; x < n; ++x) {
          const double a = alphas[x] * k / (255.0 * 255.0);
          const double want_r = 200 * a + ground.r * (1 - a);
          const double want_g = 17 * x * a + ground.g * (1 - a);
          const double want_b = (255 - 20 * x) * a + ground.b * (1 - a);
          EXPECT_NEAR(f.channel(3 + x, 5, 16), want_r, 1.5)
              << "n " << n << " x " << x << " k " << k << " black " << black;
          EXPECT_NEAR(f.channel(3 + x, 5, 8), want_g, 1.5) << "n " << n << " x " << x << " k " << k;
          EXPECT_NEAR(f.channel(3 + x, 5, 0), want_b, 1.5) << "n " << n << " x " << x << " k " << k;
        }
        EXPECT_EQ(f.at(3 + n, 5), f.at(0, 0)) << "the pixel after the row is untouched";
      }
}

// The clear to black is written only when needed; whichever way, the frame ends up as if it had
// been: a draw over the whole frame leaves its clear pixels black, and so does a smaller one.
TEST(Canvas, AClearToBlackHoldsWhetherOrNotADrawCoversTheFrame) {
  const Pixels whole = premultiply(straight(Frame::w, Frame::h, [](int x, int y) {
    return std::array<int, 4>{255, 255, 255, (x + y) % 2 ? 255 : 0};
  }));
  const Pixels small = premultiply(straight(4, 4, [](int, int) {
    return std::array<int, 4>{255, 0, 0, 255};
  }));
  for (int way = 0; way < 3; ++way) {
    Frame f;
    f.canvas.clear(rgb(0, 200, 0));  // something to be cleared away
    f.canvas.clear(rgb(0, 0, 0));
    if (way == 0) f.canvas.draw(whole, 0, 0, Paint{128, std::nullopt});
    if (way == 1) f.canvas.draw(small, 5, 5, Paint{});
    f.canvas.finish();
    EXPECT_EQ(f.at(0, 0) & 0xFFFFFF, 0u) << way;
    EXPECT_EQ(f.at(Frame::w - 1, Frame::h - 1) & 0xFFFFFF, 0u) << way;
    if (way == 0) {
      EXPECT_EQ(f.at(1, 0) & 0xFFFFFF, 0x808080u);
    }
    if (way == 1) {
      EXPECT_EQ(f.at(5, 5) & 0xFFFFFF, 0xFF0000u);
    }
    EXPECT_TRUE(f.guards_intact());
  }
}

TEST(Canvas, ATintKeepsOnlyTheAlpha) {
  Frame f;
  f.canvas.clear(rgb(0, 0, 100));
  const Image img = straight(2, 1, [](int x, int) {
    return std::array<int, 4>{255, 0, 0, x == 0 ? 255 : 102};
  });
  f.canvas.draw(premultiply(img), 0, 0, Paint{255, rgb(0, 200, 0)});
  EXPECT_EQ(f.channel(0, 0, 16), 0);
  EXPECT_EQ(f.channel(0, 0, 8), 200);
  EXPECT_EQ(f.channel(0, 0, 0), 0);
  EXPECT_NEAR(f.channel(1, 0, 8), 200 * 0.4, 1);
  EXPECT_NEAR(f.channel(1, 0, 0), 100 * 0.6, 1);
}

// Turned by 90 degrees about its centre, every pixel of a 4x2 sprite lands on one frame pixel.
TEST(Canvas, AQuarterTurnMovesEachPixelWhereAClockwiseTurnPutsIt) {
  Frame f;
  f.canvas.clear(rgb(0, 0, 0));
  const Image img = straight(4, 2, [](int x, int y) { return std::array<int, 4>{60 * x, 200 * y, 50, 255}; });
  f.canvas.draw(premultiply(img), Placement{10, 10, 4, 2, 90, 2, 1}, Paint{});
  // The top row, left to right, now runs down the right-hand column; the bottom row to its left.
  for (int x = 0; x < 4; ++x) {
    EXPECT_NEAR(f.channel(12, 9 + x, 16), 60 * x, 2) << x;
    EXPECT_NEAR(f.channel(12, 9 + x, 8), 0, 2) << x;
    EXPECT_NEAR(f.channel(11, 9 + x, 16), 60 * x, 2) << x;
    EXPECT_NEAR(f.channel(11, 9 + x, 8), 200, 2) << x;
  }
  EXPECT_EQ(f.at(13, 10) & 0xFFFFFF, 0u);  // nothing beyond the turned rectangle
  EXPECT_EQ(f.at(10, 10) & 0xFFFFFF, 0u);
}

// A flat rectangle in perspective is inverted as a homography; the general four-corner map
// solves a quadratic at each pixel instead. Depths off by half a percent send the same rectangle
// down the general path: the two must draw the same picture.
TEST(Canvas, BothInversionsOfAFourCornerMapAgree) {
  const Image img = straight(16, 16, [](int x, int y) {
    return std::array<int, 4>{x * 16, y * 16, 100, 255};
  });
  const Pixels px = premultiply(img);
  // A 40x24 tile turned 50 degrees about its vertical axis, 60 units away, centred at 32, 24.
  auto quad = [](float nudge) {
    Quad q;
    const float b = 50 * 3.14159265f / 180, d = 60;
    const float us[4] = {-20, 20, 20, -20}, vs[4] = {-12, -12, 12, 12};
    for (std::size_t i = 0; i < 4; ++i) {
      const float z = -us[i] * std::sin(b) + d;
      q.corners[i] =
          Corner{32 + us[i] * std::cos(b) * d / z, 24 + vs[i] * d / z, i == 2 ? z * (1 + nudge) : z};
    }
    q.full_w = q.full_h = 16;
    return q;
  };
  Frame flat, general;
  flat.canvas.clear(rgb(0, 0, 0));
  general.canvas.clear(rgb(0, 0, 0));
  flat.canvas.draw(px, quad(0), Paint{});
  general.canvas.draw(px, quad(5e-3f), Paint{});
  int drawn = 0, differing = 0;
  for (int y = 0; y < Frame::h; ++y)
    for (int x = 0; x < Frame::w; ++x) {
      if ((flat.at(x, y) & 0xFFFFFF) != 0) ++drawn;
      for (int shift : {0, 8, 16})
        if (std::abs(flat.channel(x, y, shift) - general.channel(x, y, shift)) > 12) {
          ++differing;
          break;
        }
    }
  EXPECT_GT(drawn, 500);  // the tile is there: about 27 by 24 to 32 pixels of it
  EXPECT_LT(differing, drawn / 50) << "only edge pixels may fall either way";
  // The right half, turned towards the eye, is the wider: about 17 pixels against 10.
  int left = 0, right = 0;
  for (int x = 0; x < Frame::w; ++x)
    if ((flat.at(x, 24) & 0xFFFFFF) != 0) (flat.channel(x, 24, 16) < 128 ? left : right)++;
  EXPECT_GT(right, left + 4);
}

// Sprites hanging off every edge, one for one, turned and in four corners: only the frame is
// written.
TEST(Canvas, DrawsAreClippedToTheFrame) {
  Frame f;
  f.canvas.clear(rgb(0, 0, 0));
  const Pixels big = premultiply(straight(40, 40, [](int, int) {
    return std::array<int, 4>{255, 255, 255, 255};
  }));
  for (const auto& [x, y] : {std::pair{-20, -20}, {50, -20}, {50, 30}, {-20, 30}, {-100, 0}, {0, 100}}) {
    f.canvas.draw(big, x, y, Paint{});
    f.canvas.draw(big, x, y, Paint{128, std::nullopt});
    f.canvas.draw(big, Placement{static_cast<float>(x), static_cast<float>(y), 40, 40, 33, 20, 20}, Paint{});
    Quad q;
    q.corners = Corners{Corner{x - 10.0f, y - 5.0f, 90}, Corner{x + 50.0f, y + 0.0f, 100},
                        Corner{x + 45.0f, y + 45.0f, 110}, Corner{x + 0.0f, y + 40.0f, 100}};
    q.full_w = q.full_h = 40;
    f.canvas.draw(big, q, Paint{});
  }
  // Degenerate transforms draw nothing and touch nothing.
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  f.canvas.draw(big, Placement{0, 0, 40, 40, inf, 20, 20}, Paint{});
  f.canvas.draw(big, Placement{1e30f, -1e30f, 40, 40, 0, 20, 20}, Paint{});
  Quad wild;
  wild.corners = Corners{Corner{nan, 0, 1}, Corner{1e30f, 0, 1}, Corner{0, -1e30f, 0}, Corner{0, 5, -3}};
  wild.full_w = wild.full_h = 40;
  f.canvas.draw(big, wild, Paint{});
  EXPECT_TRUE(f.guards_intact());
  EXPECT_EQ(f.at(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(f.at(Frame::w - 1, Frame::h - 1) & 0xFFFFFF, 0xFFFFFFu);
}

#if defined(__SSE2__)
// A build without SSE2 (the web release) draws with the plain loops, and its screenshots must be
// the native ones pixel for pixel: every kernel's two forms give the same words, over random
// premultiplied pixels and the ones at the ends of the range, rows of every length around a group
// of four, every intensity class and every pair of sample weights.
class CanvasKernels : public ::testing::Test {
 protected:
  std::uint32_t next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 32);
  }
  // A premultiplied pixel: no channel above its alpha.
  std::uint32_t pixel() {
    const std::uint32_t r = next();
    switch (r % 8) {
      case 0:
        return 0;
      case 1:
        return 0xFF000000u | (next() & 0xFFFFFF);
      case 2:
        return 0xFFFFFFFFu;
      default:
        break;
    }
    const std::uint32_t a = r % 7 == 0 ? 1 : (r >> 8) & 0xFF;
    auto channel = [&] { return a == 0 ? 0u : next() % (a + 1); };
    return (a << 24) | (channel() << 16) | (channel() << 8) | channel();
  }
  std::vector<std::uint32_t> row(int n) {
    std::vector<std::uint32_t> v(static_cast<std::size_t>(n));
    for (auto& p : v) p = pixel();
    return v;
  }
  static constexpr std::uint32_t intensities[] = {255, 254, 200, 128, 1};

 private:
  std::uint64_t state_ = 7;
};

TEST_F(CanvasKernels, RowsAgree) {
  for (int trial = 0; trial < 200; ++trial)
    for (int n = 0; n <= 11; ++n)
      for (const std::uint32_t k : intensities) {
        const std::vector<std::uint32_t> src = row(n), dst = row(n);
        auto plain = dst, sse2 = dst;
        pixel::plain::row_over(plain.data(), src.data(), n, k);
        pixel::sse2::row_over(sse2.data(), src.data(), n, k);
        ASSERT_EQ(plain, sse2) << "over, n " << n << " k " << k;
        pixel::plain::row_over_black(plain.data(), src.data(), n, k);
        pixel::sse2::row_over_black(sse2.data(), src.data(), n, k);
        ASSERT_EQ(plain, sse2) << "over black, n " << n << " k " << k;
        // Backwards over the part [a, b) of the row, as a half turn reads a clipped row.
        const int a = n > 2 ? static_cast<int>(next() % 3) : 0;
        pixel::plain::reversed_over_black(plain.data(), src.data(), n - 1, a, n, k);
        pixel::sse2::reversed_over_black(sse2.data(), src.data(), n - 1, a, n, k);
        ASSERT_EQ(plain, sse2) << "backwards over black, n " << n << " from " << a << " k " << k;
        pixel::plain::reversed(plain.data(), src.data(), n - 1, a, n, 0);
        pixel::sse2::reversed(sse2.data(), src.data(), n - 1, a, n, 0);
        ASSERT_EQ(plain, sse2) << "backwards, n " << n << " from " << a;
      }
}

TEST_F(CanvasKernels, BilinearSamplesAgreeAtEveryWeight) {
  for (int trial = 0; trial < 12; ++trial) {
    const std::vector<std::uint32_t> texels = row(4);  // 2 by 2
    const std::uint32_t under = pixel() | 0xFF000000u;
    for (const std::uint32_t k : intensities)
      // At a right or bottom edge the neighbour is the texel itself.
      for (const auto& [dx, dy] : {std::pair{1, 2}, {0, 2}, {1, 0}, {0, 0}}) {
        int differing = 0;
        std::string first;
        for (std::uint32_t wy = 0; wy < 256; ++wy)
          for (std::uint32_t wx = 0; wx < 256; ++wx) {
            const pixel::Quad4 q{texels.data(), dx, dy, wx, wy};
            const pixel::Shade shade{k, false, 0};
            std::uint32_t plain = under, sse2 = under;
            pixel::plain::sample_over(q, shade, plain);
            pixel::sse2::sample_over(q, shade, sse2);
            if (plain != sse2 && differing++ == 0) {
              char text[64];
              std::snprintf(text, sizeof text, "wx %u wy %u: %08x against %08x", wx, wy, plain, sse2);
              first = text;
            }
          }
        EXPECT_EQ(differing, 0) << "trial " << trial << " k " << k << " dx " << dx << " dy " << dy
                                << "; first at " << first;
      }
  }
}
#endif

}  // namespace
}  // namespace platform
