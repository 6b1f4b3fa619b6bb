// Names for the board's cell codes and the ranges the rules test as groups.
#pragma once

#include <cstdint>

namespace quendrabel::cell {

// Kinds that are treated alike have neighbouring codes, because the group tests below and the
// sprite choice in draw_cell work by range and offset. An arrow's picture, for instance, is
// arrow_first plus the code minus arrow_right, so reordering 2 to 8 would change how a piece looks
// as well as what it is.
inline constexpr std::uint16_t empty = 0;
inline constexpr std::uint16_t wall = 1;
inline constexpr std::uint16_t arrow_right = 2;
inline constexpr std::uint16_t arrow_left = 3;
inline constexpr std::uint16_t arrow_down = 4;
inline constexpr std::uint16_t arrow_up = 5;
inline constexpr std::uint16_t arrow_horizontal = 6;
inline constexpr std::uint16_t arrow_vertical = 7;
inline constexpr std::uint16_t arrow_any = 8;
inline constexpr std::uint16_t bomb = 9;
inline constexpr std::uint16_t nuke = 10;
inline constexpr std::uint16_t ball_green = 11;
inline constexpr std::uint16_t ball_orange = 12;
inline constexpr std::uint16_t ball_blue = 13;
inline constexpr std::uint16_t ball_magenta = 14;
inline constexpr std::uint16_t ring_zapper = 15;
inline constexpr std::uint16_t block_green = 16;
inline constexpr std::uint16_t block_orange = 17;
inline constexpr std::uint16_t block_teal = 18;
inline constexpr std::uint16_t block_purple = 19;
inline constexpr std::uint16_t lightning = 20;
inline constexpr std::uint16_t hook_up_right = 21;
inline constexpr std::uint16_t hook_up_left = 22;
inline constexpr std::uint16_t hook_down_left = 23;
inline constexpr std::uint16_t hook_down_right = 24;
inline constexpr std::uint16_t tee_down = 25;
inline constexpr std::uint16_t tee_up = 26;
inline constexpr std::uint16_t item_first = 93;  // 93 to 292: item kinds
inline constexpr std::uint16_t item_last = 292;
inline constexpr std::uint16_t ball_pad_green = 500;  // ball pads 500 to 503 = ball + 489
inline constexpr std::uint16_t ball_pad_orange = 501;
inline constexpr std::uint16_t ball_pad_blue = 502;
inline constexpr std::uint16_t ball_pad_magenta = 503;
inline constexpr std::uint16_t block_pad_green = 504;  // block pads 504 to 507 = block + 488
inline constexpr std::uint16_t block_pad_orange = 505;
inline constexpr std::uint16_t block_pad_teal = 506;
inline constexpr std::uint16_t block_pad_purple = 507;

// Both offsets hold for a whole group because the pads keep the colour order of their pieces:
// ball_orange 12 + 489 = 501 is ball_pad_orange, and block_purple 19 + 488 = 507 is
// block_pad_purple.
inline constexpr std::uint16_t ball_to_pad = 489;
inline constexpr std::uint16_t block_to_pad = 488;

// The rules' group tests: 1 to 89 are obstacles, 90 to 499 items.
constexpr bool is_obstacle(std::uint16_t c) { return c >= 1 && c <= 89; }
// Wider than item_first to item_last: 90 to 92 and 293 to 499 pass too, though draw_cell has no
// picture for them. Pads start at 500 and are therefore neither obstacles nor items.
constexpr bool is_item(std::uint16_t c) { return c >= 90 && c <= 499; }
constexpr bool is_arrow(std::uint16_t c) { return c >= arrow_right && c <= arrow_any; }
constexpr bool is_ball(std::uint16_t c) { return c >= ball_green && c <= ball_magenta; }
// Lightning, at 20, lies just past this range: it is an obstacle but not a block.
constexpr bool is_block(std::uint16_t c) { return c >= block_green && c <= block_purple; }
constexpr bool is_pad(std::uint16_t c) { return c >= ball_pad_green && c <= block_pad_purple; }

}  // namespace quendrabel::cell
