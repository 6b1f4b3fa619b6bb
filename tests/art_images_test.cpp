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

// ---- Words to read at their own size: the lesson captions and the controls card ----

// An sRGB value 0 to 255 as linear light.
double linear(double v) {
  v /= 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
// A pixel's relative luminance as seen over a ground of grey level `under` (0 black, 255 white).
double luminance_over(const std::uint8_t* p, double under) {
  const double a = p[3] / 255.0;
  auto seen = [&](int c) { return linear(p[c] * a + under * (1 - a)); };
  return 0.2126 * seen(0) + 0.7152 * seen(1) + 0.0722 * seen(2);
}

// The pixels of the plate inside its rim, sorted by how they look over black: letters, plate, and
// the edge pixels between the two; and the contrast between letters and plate over a black scene
// and over a white one (the flash of a lightning strike), as (lighter + 0.05) / (darker + 0.05).
struct Reading {
  int ink = 0, ground = 0, edge = 0;
  double contrast_on_black = 0, contrast_on_white = 0;
};
Reading reading_of(const platform::Image& img, int inset) {
  Reading r;
  double ink[2] = {0, 0}, ground[2] = {0, 0};
  for (int y = inset; y < img.height - inset; ++y)
    for (int x = inset; x < img.width - inset; ++x) {
      const std::uint8_t* p = img.at(x, y);
      const double v = (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) * p[3] / 255.0 / 255.0;
      if (v >= 0.8) {
        ++r.ink;
        ink[0] += luminance_over(p, 0);
        ink[1] += luminance_over(p, 255);
      } else if (v <= 0.2) {
        ++r.ground;
        ground[0] += luminance_over(p, 0);
        ground[1] += luminance_over(p, 255);
      } else {
        ++r.edge;
      }
    }
  if (r.ink == 0 || r.ground == 0) return r;
  auto ratio = [](double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); };
  r.contrast_on_black = ratio(ink[0] / r.ink, ground[0] / r.ground);
  r.contrast_on_white = ratio(ink[1] / r.ink, ground[1] / r.ground);
  return r;
}

// The image with every pixel the mean of its 3x3 neighbourhood: what a glow or a soft scale
// would make of it.
platform::Image blurred(const platform::Image& img) {
  platform::Image out = img;
  for (int y = 1; y + 1 < img.height; ++y)
    for (int x = 1; x + 1 < img.width; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) sum += img.at(x + dx, y + dy)[c];
        out.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + c] = static_cast<std::uint8_t>(sum / 9);
      }
  return out;
}

TEST(ArtImages, LessonCaptionsAndTheControlsCardReadClearlyOverAnyScene) {
  // The captions' plate lies 4 pixels in and its rim takes one more; the card's 6 and one.
  for (int id = 6001; id <= 6011; ++id) {
    const platform::Image img = decoded(id);
    ASSERT_EQ(img.width, 544) << id;
    const Reading r = reading_of(img, 6);
    // A line of words, not a speck: a sentence of capitals ten pixels high.
    EXPECT_GT(r.ink, 900) << id;
    EXPECT_GT(r.ground, 2 * r.ink) << id;
    EXPECT_GE(r.contrast_on_black, 12.0) << id;
    EXPECT_GE(r.contrast_on_white, 7.0) << id << ": the plate lets a bright scene through";
    // Clear edges: a stroke is mostly letter, its edge pixels well under its letter pixels (about
    // 0.55 of them as drawn). The same caption blurred by one pixel has more than twice as many.
    EXPECT_LT(r.edge, 0.8 * r.ink) << id << ": the letters' edges are soft";
    const Reading soft = reading_of(blurred(img), 6);
    EXPECT_GT(soft.edge, 2 * soft.ink) << "the measure could not tell a blurred caption " << id;
  }
  const Reading card = reading_of(decoded(6100), 8);
  EXPECT_GT(card.ink, 8000);
  EXPECT_GE(card.contrast_on_black, 12.0);
  EXPECT_GE(card.contrast_on_white, 7.0);
}

}  // namespace
