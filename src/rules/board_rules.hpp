// The board changes every rule makes, written once for the frame rules and the move model alike:
// the arrow's scans and landing, each tool's reach and writes, and the pads' return.
#pragma once

#include <array>

#include "board/cells.hpp"
#include "shell/game_state.hpp"

namespace quendrabel::rules {

enum Direction : i8 { dir_right = 1, dir_left = 2, dir_up = 3, dir_down = 4 };

constexpr int dx_of(int dir) {
  return dir == dir_right ? 1 : dir == dir_left ? -1 : 0;
}
constexpr int dy_of(int dir) {
  return dir == dir_down ? 1 : dir == dir_up ? -1 : 0;
}
constexpr bool horizontal(int dir) {
  return dir == dir_right || dir == dir_left;
}
// Right and down count pixels up; left and up count them down.
constexpr bool forward(int dir) {
  return dir == dir_right || dir == dir_down;
}

inline u16& at(Board& b, i64 col, i64 row) {
  return b[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}
inline u16 at(const Board& b, i64 col, i64 row) {
  return b[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

// The arrow's distance to the first obstacle or the border (1: it cannot move).
int arrow_path_length(const Board& b, i64 col, i64 row, int dir);

// The first item in the arrow's line up to the last playing cell, looking past obstacles.
struct LineItem {
  bool found = false;
  i64 col = 0, row = 0;
  u16 code = 0;
};
LineItem first_item_in_line(const Board& b, i64 col, i64 row, int dir);

// Whether a slide from `start` (column or row) of `length` cells has not yet arrived at pixel p.
bool slide_moving(i64 p, int dir, i64 start, i64 length);
// Whether the slide's pixel p is close enough to the item on `line` (column or row) to take it.
bool slide_takes(i64 p, int dir, i64 line);
// The cell a slide arrives at, from its pixel, with the mouse mapping's constants.
i64 landing_index(i64 p, int dir);
// What the landing cell becomes: an arrow code, or a wall for a one-way arrow at the edge or a wall.
u16 landed_code(const Board& b, int kind, int dir, i64 col, i64 row);

// Zappers (15, 21 to 26). All write on one schedule, each only the cells of its own pattern.
inline constexpr int zapper_last_step = 16;
bool is_zapper(u16 code);
// Whether the activation finds an item within the zapper's reach.
bool zapper_reach_has_item(const Board& b, u16 code, i64 col, i64 row);
// The writes of zapper `code` at (col, row) as its clock leaves step k.
void zapper_write(Board& b, u16 code, i64 col, i64 row, int step);

// The lightning: its reach, and the clearing of one neighbour as its clock leaves step k (true when
// the step clears one).
bool lightning_reach_has_item(const Board& b, i64 col, i64 row);
bool lightning_clear(Board& b, i64 col, i64 row, int step);
inline constexpr int lightning_flash_step = 8;

// The nuke empties its own cell and clears walls, zappers and items around it; true when an item
// was among them.
bool nuke_blast(Board& b, i64 col, i64 row);

// The ball trades places with every topmost pad cell of its colour, column by column; on_pad gets
// each pad cell it takes. The pad's place becomes the ball's cell.
template <typename OnPad>
void for_each_pad_by_column(Board& b, u16 pad, OnPad on_pad) {
  // One pad per colour is usual, but every column gets its own search, so duplicates are all taken.
  for (i64 c = 1; c <= 21; ++c)
    for (i64 r = 1; r <= 11; ++r)
      if (at(b, c, r) == pad) {
        on_pad(c, r);
        break;
      }
}
template <typename OnPad>
void ball_swap(Board& b, std::array<u16, 8>& pad_col, std::array<u16, 8>& pad_row, u16 ball, i64 col, i64 row,
               OnPad on_pad) {
  const u16 pad = static_cast<u16>(ball + cell::ball_to_pad);
  for_each_pad_by_column(b, pad, [&](i64 c, i64 r) {
    at(b, c, r) = ball;
    on_pad(c, r);
  });
  at(b, col, row) = pad;
  pad_col[pad - cell::ball_pad_green] = static_cast<u16>(col);
  pad_row[pad - cell::ball_pad_green] = static_cast<u16>(row);
}
// The block vanishes and every topmost pad cell of its colour becomes a wall.
template <typename OnPad>
void block_vanish(Board& b, u16 block, i64 col, i64 row, OnPad on_pad) {
  for_each_pad_by_column(b, static_cast<u16>(block + cell::block_to_pad), [&](i64 c, i64 r) {
    at(b, c, r) = cell::wall;
    on_pad(c, r);
  });
  at(b, col, row) = cell::empty;
}

// A pad whose cell is empty comes back; a block's pad only while its block still stands.
void restore_pads(Board& b, const std::array<u16, 8>& pad_col, const std::array<u16, 8>& pad_row,
                  const std::array<u16, 4>& block_col, const std::array<u16, 4>& block_row);

}  // namespace quendrabel::rules
