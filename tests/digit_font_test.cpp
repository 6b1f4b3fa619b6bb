// The painted digit font and the number strip that places every number on screen.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.hpp"
#include "shell/digit_font.hpp"
#include "shell/stages.hpp"

namespace quendrabel {
namespace {

// Builds the digit font on a headless platform that really paints, then checks the pixels of the
// ten digits, the sizes of their copies and the places where a number strip draws them. The font
// is built before its copies, and the test framework makes a new fixture for each test, so no
// drawing carries over. A digit's sprite is a base plus its value: 2010 for the painted font, 3010
// for the small copies and 4010 for the large ones. The game data is left empty, so the shapes
// cannot come from the bundle.
struct FontFixture : ::testing::Test {
  platform::HeadlessPlatform p{platform::HeadlessOptions{.seed = 1, .rasterise = true}};
  Game g{p, GameData{}};
  FontFixture() {
    build_digit_font(g);
    make_digit_copies(g);
  }
};

// The shapes, row by row, as a designer would check them against the font sheet.
const char* const expected_rows[10] = {
    "###### #....# #....# #....# #....# #....# #....# #....# #....# #....# ######",
    "####.. ...#.. ...#.. ...#.. ...#.. ...#.. ...#.. ...#.. ...#.. ...#.. ######",
    "###### .....# .....# .....# .....# ###### #..... #..... #..... #..... ######",
    "###### .....# .....# .....# .....# #####. .....# .....# .....# .....# ######",
    "#..... #....# #....# #....# #....# #....# ###### .....# .....# .....# .....#",
    ".##### .#.... .#.... .#.... .#.... .##### .....# .....# .....# #....# .#####",
    "###### #..... #..... #..... #..... #..... ###### #....# #....# #....# ######",
    "###### .....# .....# .....# .....# ....#. ..##.. ..#... ..#... ..#... ..#...",
    ".####. .#..#. .#..#. .#..#. .#..#. ###### #....# #....# #....# #....# ######",
    "###### #....# #....# #....# ###### .....# .....# .....# .....# .....# ######",
};

TEST_F(FontFixture, PaintsEachDigitPixelForPixel) {
  for (int d = 0; d <= 9; ++d) {
    const platform::Image* img = p.sprite_pixels(2010 + d);
    // The pointer is read just below, so a digit that was not painted must end the test here.
    ASSERT_NE(img, nullptr) << d;
    ASSERT_EQ(img->width, 6);
    ASSERT_EQ(img->height, 11);
    std::string painted;
    for (int y = 0; y < 11; ++y) {
      // The space goes between rows and not before the first, which gives the 76 characters of an
      // expected string: 66 pixels and 10 gaps.
      if (y) painted += ' ';
      for (int x = 0; x < 6; ++x) {
        const std::uint8_t* px = img->at(x, y);
        // White strokes are opaque; everything else is keyed-out black.
        const bool white = px[0] == 255 && px[1] == 255 && px[2] == 255 && px[3] == 255;
        // Without this check a visible pixel of another colour would count as '.' and could pass
        // the comparison of shapes.
        EXPECT_TRUE(white || px[3] == 0) << d << " at " << x << "," << y;
        painted += white ? '#' : '.';
      }
    }
    EXPECT_EQ(painted, expected_rows[d]) << "digit " << d;
  }
}

TEST_F(FontFixture, CopiesAreShownSmallAndLarge) {
  for (int d = 0; d <= 9; ++d) {
    int w = 0, h = 0;
    ASSERT_TRUE(p.sprite_size(3010 + d, w, h));
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 9);
    ASSERT_TRUE(p.sprite_size(4010 + d, w, h));
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 25);
    // Asked again after the copies, to show that making them left the painted digit at its own
    // height.
    ASSERT_TRUE(p.sprite_size(2010 + d, w, h));
    EXPECT_EQ(h, 11);
  }
}

TEST_F(FontFixture, NumberStripPlacesDigitsFromOnePitchRightOfTheOrigin) {
  struct Case {
    std::int64_t value;
    int base, pitch, origin;
    std::vector<std::pair<int, int>> draws;  // sprite and x, in drawing order (last digit first)
  };
  // The x of a character is origin + pitch * place, with places counted from 1 at the left. For
  // 407 the last digit is at 445 + 3 * 23 = 514, then 491 and 468. In -5 the sign takes place 1,
  // so the 5 is at 84 + 2 * 8 = 100.
  const Case cases[] = {
      {0, 2010, 12, 922, {{2010, 934}}},
      {407, 4010, 23, 445, {{4017, 514}, {4010, 491}, {4014, 468}}},
      {-5, 3010, 8, 84, {{3015, 100}}},  // the minus sign leaves a gap of one pitch
      {10, 3010, 8, 84, {{3010, 100}, {3011, 92}}},
  };
  for (const Case& c : cases) {
    p.begin_frame();
    draw_number_strip(g, c.value, c.base, c.pitch, c.origin, 263, 251, platform::rgb(255, 0, 0));
    const auto& draws = p.draws();
    // The count must match before the loop indexes both lists; for -5 it also proves that no
    // sprite is drawn for the sign.
    ASSERT_EQ(draws.size(), c.draws.size()) << c.value;
    for (std::size_t i = 0; i < draws.size(); ++i) {
      EXPECT_EQ(draws[i].id, c.draws[i].first) << c.value;
      EXPECT_EQ(draws[i].x, c.draws[i].second) << c.value;
      EXPECT_EQ(draws[i].y, 263);
      EXPECT_EQ(draws[i].intensity, 251);
      ASSERT_TRUE(draws[i].tint.has_value());
      EXPECT_EQ(*draws[i].tint, platform::rgb(255, 0, 0));
    }
  }
  // The last digit of a three-digit large number ends at 445 + 69 + 20 = 534.
  int w = 0, h = 0;
  ASSERT_TRUE(p.sprite_size(4017, w, h));
  EXPECT_EQ(445 + 3 * 23 + w, 534);
}

}  // namespace
}  // namespace quendrabel
