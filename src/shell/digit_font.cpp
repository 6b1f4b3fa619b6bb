// The game's own pixel font for the digits 0 to 9, its two scaled copies, and the number strip.
#include "shell/digit_font.hpp"

#include <string>

#include "shell/sprites.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

// Irregular on purpose: the 1's short top bar, the 5 shifted right. The 6 has its full top bar and
// the 9 its full bottom bar: with a short stub in their place they read as "b" and "q".
const std::array<std::array<const char*, digit_height>, 10> digit_patterns = {{
    {"######", "#....#", "#....#", "#....#", "#....#", "#....#", "#....#", "#....#", "#....#",
     "#....#", "######"},
    {"####..", "...#..", "...#..", "...#..", "...#..", "...#..", "...#..", "...#..", "...#..",
     "...#..", "######"},
    {"######", ".....#", ".....#", ".....#", ".....#", "######", "#.....", "#.....", "#.....",
     "#.....", "######"},
    {"######", ".....#", ".....#", ".....#", ".....#", "#####.", ".....#", ".....#", ".....#",
     ".....#", "######"},
    {"#.....", "#....#", "#....#", "#....#", "#....#", "#....#", "######", ".....#", ".....#",
     ".....#", ".....#"},
    {".#####", ".#....", ".#....", ".#....", ".#....", ".#####", ".....#", ".....#", ".....#",
     "#....#", ".#####"},
    {"######", "#.....", "#.....", "#.....", "#.....", "#.....", "######", "#....#", "#....#",
     "#....#", "######"},
    {"######", ".....#", ".....#", ".....#", ".....#", "....#.", "..##..", "..#...", "..#...",
     "..#...", "..#..."},
    {".####.", ".#..#.", ".#..#.", ".#..#.", ".#..#.", "######", "#....#", "#....#", "#....#",
     "#....#", "######"},
    {"######", "#....#", "#....#", "#....#", "######", ".....#", ".....#", ".....#", ".....#",
     ".....#", "######"},
}};

// Gives digit d the identifier digits + d, which the copies and the number strip rely on. Only the
// '#' pixels are plotted; the rest stay as the new sprite had them.
void build_digit_font(Game& g) {
  for (int d = 0; d <= 9; ++d) {
    g.p.create_sprite(sprite::digits + d, digit_width, digit_height);
    g.p.start_drawing_on_sprite(sprite::digits + d);
    for (int y = 0; y < digit_height; ++y)
      for (int x = 0; x < digit_width; ++x)
        if (digit_patterns[d][y][x] == '#') g.p.plot(x, y, platform::rgb(255, 255, 255));
    g.p.stop_drawing();
  }
}

// Needs build_digit_font to have run, since it copies those sprites. k counts from 1 against a
// base less one, so k = 1 is digit 0 and k = 10 is digit 9.
void make_digit_copies(Game& g) {
  for (int k = 1; k <= 10; ++k) {
    g.p.copy_sprite(sprite::digits - 1 + k, sprite::digits_small - 1 + k);
    g.p.zoom_sprite(sprite::digits_small - 1 + k, 6, 9);
  }
  for (int k = 1; k <= 10; ++k) {
    // Copied from the 6 by 11 originals again, not from the small set, so this zoom does not build
    // on the earlier one.
    g.p.copy_sprite(sprite::digits - 1 + k, sprite::digits_large - 1 + k);
    g.p.zoom_sprite(sprite::digits_large - 1 + k, 20, 25);
  }
}

// digit_base is the identifier of the digit 0 in the wanted size, and the other nine must follow
// it in order. The strip is anchored at its left, so longer numbers grow to the right: 105 with
// origin_x 100 and pitch 10 puts 5 at 130, 0 at 120 and 1 at 110.
void draw_number_strip(Game& g, std::int64_t value, int digit_base, int pitch, int origin_x, int y,
                       int intensity, platform::Rgb tint) {
  const std::string text = std::to_string(value);
  const int n = static_cast<int>(text.size());
  // The last character is drawn first; the first stands one pitch right of the origin.
  for (int i = n; i >= 1; --i) {
    const char ch = text[static_cast<std::size_t>(i - 1)];
    // Only a minus sign can get here, and it still uses up a position: -5 shows a 5 two pitches
    // right of the origin.
    if (ch < '0' || ch > '9') continue;  // leaves its place empty
    g.p.display_sprite(digit_base + (ch - '0'), origin_x + i * pitch, y, intensity, tint);
  }
}

}  // namespace quendrabel
