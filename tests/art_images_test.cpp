// The generated images themselves: distinct item icons, readable buttons and their click areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/image.hpp"
#include "shell/bundle.hpp"
#include "shell/game.hpp"

namespace {

platform::Image decoded(int id) {
  platform::Image img;
  const auto png = quendrabel::find_in_bundle(quendrabel::embedded_data().art_bundle, static_cast<std::uint32_t>(id));
  EXPECT_TRUE(platform::decode_png(png, img)) << id;
  return img;
}

// Luminance as the player sees the image on the black screen, 0 to 255 per pixel.
std::vector<float> luminance_on_black(const platform::Image& img) {
  std::vector<float> y(static_cast<std::size_t>(img.width) * img.height);
  for (std::size_t i = 0; i < y.size(); ++i) {
    const std::uint8_t* p = &img.rgba[i * 4];
    y[i] = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) * p[3] / 255.0f;
  }
  return y;
}

double mean_abs_difference(const std::vector<float>& a, const std::vector<float>& b) {
  double d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
  return d / static_cast<double>(a.size());
}

// The image moved by dx, dy with its edge pixels repeated.
std::vector<float> moved(const std::vector<float>& a, int w, int dx, int dy) {
  const int h = static_cast<int>(a.size()) / w;
  std::vector<float> s(a.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s[static_cast<std::size_t>(y * w + x)] =
          a[static_cast<std::size_t>(std::clamp(y - dy, 0, h - 1) * w + std::clamp(x - dx, 0, w - 1))];
  return s;
}

TEST(ArtImages, ItemIconsStayDistinctAtTheirShownSize) {
  // As the slot row and the board show them: resampled to 50x50, over black, compared by
  // brightness only, so that two icons told apart by the hue of their square alone would fail.
  // Each pair is compared at its best alignment within one pixel, so that a near-copy drawn a
  // pixel off is still caught. The bound, 5 grey levels averaged over the whole icon, is one
  // stroke of a symbol: about 3 by 25 pixels of glow (some 170 levels above its square) in
  // 2500 pixels. Two icons closer than that differ by less than one line of their drawing.
  constexpr double bound = 5.0;
  constexpr int w = 50;
  std::vector<std::vector<float>> icons;
  std::vector<std::vector<std::vector<float>>> moves;
  std::vector<double> wobble;  // how far an icon's own one-pixel moves reach
  for (int id = 304; id <= 503; ++id) {
    icons.push_back(luminance_on_black(platform::resample(decoded(id), w, w)));
    moves.emplace_back();
    double worst = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        moves.back().push_back(moved(icons.back(), w, dx, dy));
        worst = std::max(worst, mean_abs_difference(icons.back(), moves.back().back()));
      }
    wobble.push_back(worst);
  }
  double closest = 1e9;
  int closest_a = 0, closest_b = 0;
  for (std::size_t a = 0; a < icons.size(); ++a)
    for (std::size_t b = a + 1; b < icons.size(); ++b) {
      double d = mean_abs_difference(icons[a], icons[b]);
      // No move of b can bring it closer to a than this by the triangle inequality.
      if (d - wobble[b] < bound + 1)
        for (const auto& m : moves[b]) d = std::min(d, mean_abs_difference(icons[a], m));
      if (d < closest) {
        closest = d;
        closest_a = static_cast<int>(a) + 304;
        closest_b = static_cast<int>(b) + 304;
      }
    }
  EXPECT_GT(closest, bound) << "icons " << closest_a << " and " << closest_b << " are too alike";
  std::printf("closest pair of item icons: %d and %d, %.2f grey levels apart\n", closest_a, closest_b, closest);
}

// Mean brightness of what is drawn (alpha-weighted), and mean colour saturation of opaque pixels.
double brightness(const platform::Image& img) {
  const auto y = luminance_on_black(img);
  double sum = 0;
  for (float v : y) sum += v;
  return sum / static_cast<double>(y.size());
}
double saturation(const platform::Image& img) {
  double sum = 0, n = 0;
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
    if (img.rgba[i + 3] < 128) continue;
    const int hi = std::max({img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]});
    const int lo = std::min({img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]});
    sum += hi == 0 ? 0 : static_cast<double>(hi - lo) / hi;
    ++n;
  }
  return n == 0 ? 0 : sum / n;
}

struct Button {
  int normal, hover;
  int left, top;                            // where the menu draws it
  int hit_x0, hit_y0, hit_x1, hit_y1;       // its inclusive click rectangle on screen
};
// Every button with its place and click rectangle as the menus use them.
constexpr Button buttons[] = {
    {515, 516, 312, 96, 346, 137, 664, 206},  {517, 518, 312, 196, 346, 237, 664, 306},
    {519, 520, 312, 296, 346, 337, 664, 406}, {527, 528, 312, 46, 346, 88, 664, 154},
    {529, 530, 312, 146, 346, 188, 664, 254}, {531, 532, 312, 246, 346, 288, 664, 354},
    {533, 534, 312, 346, 346, 388, 664, 454}, {521, 522, 312, 246, 331, 271, 659, 348},
    {523, 524, 312, 246, 331, 271, 659, 348}, {525, 526, 312, 246, 331, 271, 659, 348},
};

TEST(ArtImages, ClickRectanglesLieOnTheButtonBars) {
  for (const Button& b : buttons)
    for (int id : {b.normal, b.hover}) {
      const platform::Image img = decoded(id);
      int clear = 0;
      for (int y = b.hit_y0; y <= b.hit_y1; ++y)
        for (int x = b.hit_x0; x <= b.hit_x1; ++x) {
          const int lx = x - b.left, ly = y - b.top;
          ASSERT_TRUE(lx >= 0 && ly >= 0 && lx < img.width && ly < img.height) << id;
          clear += img.at(lx, ly)[3] != 255;
        }
      EXPECT_EQ(clear, 0) << "button " << id << ": clickable pixels off its bar";
    }
}

TEST(ArtImages, HoverLooksBrighterAndTheGreyButtonsLookDisabled) {
  struct Pair {
    int normal, hover;
  };
  std::vector<Pair> pairs = {{295, 298}, {296, 299}, {294, 297}, {300, 301}};
  for (const Button& b : buttons) pairs.push_back({b.normal, b.hover});
  for (const Pair& p : pairs) {
    const double n = brightness(decoded(p.normal)), h = brightness(decoded(p.hover));
    EXPECT_GT(h, n * 1.25) << p.normal << " / " << p.hover;
  }
  // The grey pair: colourless and darker than the live buttons with the same words.
  for (auto [grey, live] : {std::pair{302, 529}, std::pair{303, 531}}) {
    const platform::Image g = decoded(grey), l = decoded(live);
    EXPECT_LT(saturation(g), 0.08) << grey;
    EXPECT_GT(saturation(l), 0.3) << live;
    EXPECT_LT(brightness(g), brightness(l) * 0.8) << grey;
  }
}

}  // namespace
