// The generated images themselves: readable buttons and their click areas (the item icons have
// their own test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art_fixture.hpp"
#include "platform/image.hpp"
#include "shell/bundle.hpp"
#include "shell/game.hpp"

namespace {

using quendrabel::testing::decoded;

// Luminance as the player sees the image on the black screen, 0 to 255 per pixel.
std::vector<float> luminance_on_black(const platform::Image& img) {
  std::vector<float> y(static_cast<std::size_t>(img.width) * img.height);
  for (std::size_t i = 0; i < y.size(); ++i) {
    const std::uint8_t* p = &img.rgba[i * 4];
    y[i] = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) * p[3] / 255.0f;
  }
  return y;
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
  int left, top;                       // where the menu draws it
  int hit_x0, hit_y0, hit_x1, hit_y1;  // its inclusive click rectangle on screen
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
