// The edges of the generated images: glows that fade out inside their image, and button words that
// leave their bar room at both ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "art_fixture.hpp"
#include "platform/image.hpp"
#include "shell/bundle.hpp"
#include "shell/game.hpp"

namespace {

using quendrabel::testing::decoded;

// A glow must have died out this many pixels short of every edge of its image: a sprite is drawn
// whole, so a glow that reaches the edge shows as a hard straight cut on screen.
constexpr int clear_border = 4;

// The images whose picture is meant to reach their edges, so their border says nothing of a glow.
struct Filling {
  int first, last;
  const char* why;
  int step = 1;
};
constexpr Filling filling[] = {
    {101, 101, "board tiles: the wall"},
    {103, 103, "board tiles: the radiation piece, a ball as wide as its cell"},
    {105, 111, "board tiles: the ball pieces (every second id; the pads between are checked)", 2},
    {113, 119, "board tiles: the block pieces (every second id; the pads between are checked)", 2},
    {138, 146, "board tiles: the decoy black cell and the zapper and lightning tiles"},
    {147, 178, "full-screen lightning flashes over the whole surface"},
    {211, 211, "field-start banner panel, a plain bar to its edges"},
    {216, 219, "HUD eye and clock icons: small sharp pictures at their own size, no glow"},
    {220, 226, "board tiles: the arrow pieces"},
    {227, 230, "HUD labels squeezed to nine pixels high, their letters fill the image"},
    {231, 233, "full-screen backdrops"},
    {234, 235, "HUD note icons: small sharp pictures at their own size, no glow"},
    {294, 301, "panels and bars of the number screens, plain bars to their edges"},
    {304, 503, "item icons, each on a square that fills its tile"},
    {535, 535, "credit line: small sharp letters at their own size, no glow"},
    {750, 751, "gradient bars of the gauge, a few pixels each"},
    {752, 753, "mouse pointers: the arrow's tip is its top-left pixel, the magnifier's handle its corner"},
    {5001, 5015, "chevron segments of the meters, squeezed to 7x11 and set edge to edge"},
};

bool fills_its_image(int id) {
  return std::any_of(std::begin(filling), std::end(filling), [id](const Filling& f) {
    return id >= f.first && id <= f.last && (id - f.first) % f.step == 0;
  });
}

// How far into the image the first visible pixel lies from its nearest edge, and the strongest
// alpha within the border that must stay clear.
struct Border {
  int reach = 1 << 30;
  int strongest = 0;
};
Border border_of(const platform::Image& img) {
  Border b;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const int a = img.at(x, y)[3];
      if (a == 0) continue;
      const int d = std::min({x, y, img.width - 1 - x, img.height - 1 - y});
      b.reach = std::min(b.reach, d);
      if (d < clear_border) b.strongest = std::max(b.strongest, a);
    }
  return b;
}

TEST(ArtBorder, GlowsDieOutBeforeTheEdgesOfTheirImages) {
  int checked = 0;
  std::string cut;
  for (int id = 1; id <= 9999; ++id) {
    if (fills_its_image(id)) continue;
    const platform::Image img = decoded(id, true);
    if (img.width == 0) continue;
    ++checked;
    const Border b = border_of(img);
    if (b.reach < clear_border) {
      cut += ' ';
      cut += std::to_string(id) + " (alpha " + std::to_string(b.strongest) + " at " +
             std::to_string(b.reach) + " px)";
    }
  }
  // Every sprite that is not meant to fill its image: the glows, effects, buttons and icons.
  EXPECT_GT(checked, 300);
  EXPECT_TRUE(cut.empty()) << "images whose glow reaches within " << clear_border << " px of an edge:" << cut;
}

// The columns of a bar that carry its words: near-white pixels, which the bar's own colours, its
// sheen and the words' coloured halo never are.
struct Ink {
  int left = 1 << 30, right = -1;
};
Ink ink_of(const platform::Image& img, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const std::uint8_t* p = img.at(x, y);
      if (p[3] >= 128 && std::min({p[0], p[1], p[2]}) >= 215) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
    }
  return ink;
}

TEST(ArtBorder, LongButtonWordsLeaveATenthOfTheBarFreeAtEachEnd) {
  struct Bar {
    int normal, hover;
    int x0, y0, x1, y1;  // the bar that carries the words, inclusive, in the image
  };
  // FIELD COMPLETED on the end screen's bar, RETURN TO MENU on the game menu's.
  constexpr Bar bars[] = {{525, 526, 15, 21, 350, 105}, {533, 534, 30, 37, 355, 113}};
  for (const Bar& b : bars)
    for (int id : {b.normal, b.hover}) {
      const platform::Image img = decoded(id, true);
      ASSERT_TRUE(img.width > b.x1 && img.height > b.y1) << id;
      // The bar is where these numbers say: opaque along its middle from end to end.
      for (int x = b.x0 + 6; x <= b.x1 - 6; ++x)
        ASSERT_EQ(img.at(x, (b.y0 + b.y1) / 2)[3], 255) << "button " << id << " has no bar at x " << x;
      const Ink ink = ink_of(img, b.x0, b.y0, b.x1, b.y1);
      ASSERT_GE(ink.right, ink.left) << "no words found on button " << id;
      const double width = b.x1 - b.x0 + 1, free = 0.1 * width;
      EXPECT_GE(ink.left - b.x0, free)
          << "button " << id << ": words start " << ink.left - b.x0 << " px into the bar";
      EXPECT_GE(b.x1 - ink.right, free)
          << "button " << id << ": words end " << b.x1 - ink.right << " px short of the bar's end";
      // And they are words, not a speck: most of the bar's middle is spanned.
      EXPECT_GT(ink.right - ink.left, 0.5 * width) << id;
    }
}

}  // namespace
