// The board changes shared by the frame rules and the move model.
#include "rules/board_rules.hpp"

#include <cstdlib>

#include "platform/platform.hpp"

namespace quendrabel::rules {

namespace {

// Everything here works on a Board passed in and keeps no state, so callers own the clocks, pixel
// positions and score. An arrow goes through a fixed sequence: its path is measured, its slide is
// tested frame by frame against that length, and its final pixel is turned back into a cell whose
// new code is then chosen. Zappers and lightning split their work into a read-only reach test and
// separate writes made step by step, while the nuke does both in one call. Columns 0 and 21 and
// rows 0 and 12 form a frame around the playing cells.
struct Offset {
  int dc, dr;
};

// Every zapper writes on one shared schedule: the offset written as the clock leaves step k.
struct ScheduledWrite {
  int step;
  Offset at;
};
// Each of the eight neighbours appears once, so one step writes at most one cell.
constexpr ScheduledWrite zapper_schedule[] = {
    {3, {-1, 0}},  {5, {1, 1}},  {7, {-1, -1}}, {8, {1, 0}},
    {10, {1, -1}}, {12, {0, 1}}, {14, {-1, 1}}, {15, {0, -1}},
};

// Each zapper's reach, in the order its activation tests it.
struct Pattern {
  // Unused entries of cells are zero, which would mean the zapper's own cell, so loops must stop
  // at size.
  int size;
  Offset cells[8];
};
constexpr Pattern ring_pattern = {8, {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
// The order must follow the codes, because pattern_of uses code minus 21 as the index: 24 picks
// entry 3.
constexpr Pattern zapper_patterns[6] = {
    {3, {{0, -1}, {1, -1}, {0, 1}}},   // 21 hook_up_right
    {3, {{0, -1}, {0, 1}, {-1, -1}}},  // 22 hook_up_left
    {3, {{1, 0}, {-1, 1}, {-1, 0}}},   // 23 hook_down_left
    {3, {{1, 0}, {1, 1}, {-1, 0}}},    // 24 hook_down_right
    {3, {{1, 0}, {0, 1}, {-1, 0}}},    // 25 tee_down
    {3, {{0, -1}, {1, 0}, {-1, 0}}},   // 26 tee_up
};

// Needs a zapper code; any other would index outside the table.
const Pattern& pattern_of(u16 code) {
  return code == cell::ring_zapper ? ring_pattern : zapper_patterns[code - cell::hook_up_right];
}

// The activation's bounds: the right-hand test allows column 20, so column 20's right-hand cells
// are read in the frame column 21, which holds nothing a level put there.
bool zapper_in_bounds(Offset o, i64 col, i64 row) {
  // Row 1 does not look up into frame row 0. A diagonal offset must pass both its row and its
  // column test.
  if (o.dr == -1 && row < 2) return false;
  if (o.dr == 1 && row > 10) return false;
  if (o.dc == -1 && col < 2) return false;
  if (o.dc == 1 && col > 20) return false;
  return true;
}

bool on_border(i64 col, i64 row) {
  return col == 0 || col == 21 || row == 0 || row == 12;
}

// The mouse-to-cell mapping's two constants, which also give an arrow's landing cell.
constexpr double cell_scale = 0.019526040790519998;
constexpr double cell_offset = 0.5323537833973999;

i64 ahead_of(int dir) {
  return forward(dir) ? 20 : -20;
}

}  // namespace

// The result counts the step onto the blocking cell, so the arrow travels one cell less: from
// column 5 with an obstacle in column 9 it is 4, and the arrow stops in column 8. dir must be a
// real direction, as only a moving scan is sure to reach the border.
int arrow_path_length(const Board& b, i64 col, i64 row, int dir) {
  const int dx = dx_of(dir), dy = dy_of(dir);
  int d = 1;
  for (;; ++d) {
    const i64 c = col + dx * d, r = row + dy * d;
    if (on_border(c, r) || cell::is_obstacle(at(b, c, r))) return d;
  }
}

LineItem first_item_in_line(const Board& b, i64 col, i64 row, int dir) {
  const int dx = dx_of(dir), dy = dy_of(dir);
  for (int e = 1;; ++e) {
    const i64 c = col + dx * e, r = row + dy * e;
    if (on_border(c, r)) return {};
    const u16 code = at(b, c, r);
    if (cell::is_item(code)) return {true, c, r, code};
  }
}

// A slide starts at pixel (start - 1) * 51. Rightwards from column 5 with length 4 it runs from
// 204 to 357, which is column 8. Leftwards from column 9 with length 4 it stops at 258, 3 pixels
// before column 6's own 255.
bool slide_moving(i64 p, int dir, i64 start, i64 length) {
  return forward(dir) ? p < (start + length - 2) * 51 : p > (start - length) * 51 + 3;
}

// The window is 9 pixels wide and slides move 3 at a time, so it cannot be jumped over. For an
// item in column 8 (pixel 357), a rightward slide first matches at 333.
bool slide_takes(i64 p, int dir, i64 line) {
  return std::llabs(p + ahead_of(dir) - (line - 1) * 51) < 5;
}

// The probe lies 20 pixels ahead in the direction of travel. A leftward slide ending at 258 gives
// 238 * 0.0195 + 0.532, about 5.18, hence column 6.
i64 landing_index(i64 p, int dir) {
  return platform::to_int(static_cast<double>(p + ahead_of(dir)) * cell_scale + cell_offset) + 1;
}

u16 landed_code(const Board& b, int kind, int dir, i64 col, i64 row) {
  const u16 own = static_cast<u16>(kind + 1);
  if (kind > 4) return own;  // a multi-way arrow never turns into a wall
  const bool last_cell = (dir == dir_right && col == 20) || (dir == dir_left && col == 1) ||
                         (dir == dir_down && row == 11) || (dir == dir_up && row == 1);
  // This is read even from the last cell, where the cell ahead is in the frame and still inside
  // the board.
  const bool wall_ahead = at(b, col + dx_of(dir), row + dy_of(dir)) == cell::wall;
  return last_cell || wall_ahead ? cell::wall : own;
}

bool is_zapper(u16 code) {
  return code == cell::ring_zapper || (code >= cell::hook_up_right && code <= cell::tee_up);
}

bool zapper_reach_has_item(const Board& b, u16 code, i64 col, i64 row) {
  const Pattern& p = pattern_of(code);
  bool hit = false;
  for (int i = 0; i < p.size; ++i) {
    const Offset o = p.cells[i];
    if (zapper_in_bounds(o, col, row) && cell::is_item(at(b, col + o.dc, row + o.dr))) hit = true;
  }
  return hit;
}

// Whatever the target cell held is overwritten. Code 21, for example, writes at steps 10, 12 and
// 15 and does nothing at the others.
void zapper_write(Board& b, u16 code, i64 col, i64 row, int step) {
  const Pattern& p = pattern_of(code);
  for (const ScheduledWrite& w : zapper_schedule) {
    if (w.step != step) continue;
    for (int i = 0; i < p.size; ++i) {
      if (p.cells[i].dc != w.at.dc || p.cells[i].dr != w.at.dr) continue;
      // No bounds test: a zapper on the edge of the playing area writes into the board's frame.
      at(b, col + w.at.dc, row + w.at.dr) = code;
    }
  }
}

bool lightning_reach_has_item(const Board& b, i64 col, i64 row) {
  // The entries pair up by index with cells below: up, right, down, left.
  const bool reach[4] = {row >= 2, col <= 20, row <= 10, col >= 2};
  const Offset cells[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  bool hit = false;
  for (int i = 0; i < 4; ++i)
    if (reach[i] && cell::is_item(at(b, col + cells[i].dc, row + cells[i].dr))) hit = true;
  return hit;
}

// True means that the step has a neighbour assigned to it, even if that cell held neither a wall
// nor an item and was left alone.
bool lightning_clear(Board& b, i64 col, i64 row, int step) {
  Offset o{};
  switch (step) {
    case 3:
      o = {0, -1};
      break;
    case 5:
      o = {1, 0};
      break;
    case 7:
      o = {-1, 0};
      break;
    case 8:
      o = {0, 1};
      break;
    default:
      return false;
  }
  u16& c = at(b, col + o.dc, row + o.dr);
  if (c == cell::wall || cell::is_item(c)) c = cell::empty;
  return true;
}

bool nuke_blast(Board& b, i64 col, i64 row) {
  at(b, col, row) = cell::empty;
  struct Neighbour {
    Offset o;
    bool within;
  };
  // Unlike the zappers' reach, the right-hand limit is column 19, so the frame is never touched.
  const Neighbour around[8] = {
      {{0, 1}, row <= 10},
      {{0, -1}, row >= 2},
      {{-1, 0}, col >= 2},
      {{1, 0}, col <= 19},
      {{1, 1}, col <= 19 && row <= 10},
      {{1, -1}, col <= 19 && row >= 2},
      {{-1, -1}, col >= 2 && row >= 2},
      {{-1, 1}, col >= 2 && row <= 10},
  };
  bool hit = false;
  for (const Neighbour& n : around) {
    if (!n.within) continue;
    u16& c = at(b, col + n.o.dc, row + n.o.dr);
    // The item test must come before the clearing, which would erase the evidence.
    if (cell::is_item(c)) hit = true;
    if (c == cell::wall || is_zapper(c) || cell::is_item(c)) c = cell::empty;
  }
  return hit;
}

void restore_pads(Board& b, const std::array<u16, 8>& pad_col, const std::array<u16, 8>& pad_row,
                  const std::array<u16, 4>& block_col, const std::array<u16, 4>& block_row) {
  for (std::size_t k = 0; k < 8; ++k) {
    // Column 0 marks a pad that is not recorded.
    if (pad_col[k] == 0) continue;
    u16& c = b[pad_col[k]][pad_row[k]];
    // An occupied cell is left alone; the pad returns on a later call that finds it empty.
    if (c != 0) continue;
    const u16 pad = static_cast<u16>(cell::ball_pad_green + k);
    if (k < 4) {
      c = pad;
    } else {
      // Slots 4 to 7 are block pads: k = 6 needs block_green + 2 still standing at block slot 2.
      const std::size_t i = k - 4;
      if (b[block_col[i]][block_row[i]] == cell::block_green + i) c = pad;
    }
  }
}

}  // namespace quendrabel::rules
