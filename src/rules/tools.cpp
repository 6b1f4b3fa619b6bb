// The tool pieces: what each does in the frame of its key, and the zappers' and lightning's later
// board changes that their effect clocks call.
#include "board/cells.hpp"
#include "rules/rules.hpp"
#include "shell/stages.hpp"

namespace quendrabel::rules {

namespace {

struct Offset {
  int dc, dr;
};

// Every zapper writes on one shared schedule: the offset written as the clock leaves step k.
struct ScheduledWrite {
  int step;
  Offset at;
};
constexpr ScheduledWrite zapper_schedule[] = {
    {3, {-1, 0}},  {5, {1, 1}},  {7, {-1, -1}}, {8, {1, 0}},
    {10, {1, -1}}, {12, {0, 1}}, {14, {-1, 1}}, {15, {0, -1}},
};

// Each zapper's reach, in the order its activation tests it.
struct Pattern {
  int size;
  Offset cells[8];
};
constexpr Pattern ring_pattern = {8, {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
constexpr Pattern zapper_patterns[6] = {
    {3, {{0, -1}, {1, -1}, {0, 1}}},   // 21 hook_up_right
    {3, {{0, -1}, {0, 1}, {-1, -1}}},  // 22 hook_up_left
    {3, {{1, 0}, {-1, 1}, {-1, 0}}},   // 23 hook_down_left
    {3, {{1, 0}, {1, 1}, {-1, 0}}},    // 24 hook_down_right
    {3, {{1, 0}, {0, 1}, {-1, 0}}},    // 25 tee_down
    {3, {{0, -1}, {1, 0}, {-1, 0}}},   // 26 tee_up
};

const Pattern& pattern_of(u16 code) {
  return code == cell::ring_zapper ? ring_pattern : zapper_patterns[code - cell::hook_up_right];
}

u16& at(GameState& s, i64 col, i64 row) {
  return s.board[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

// The activation's bounds: the right-hand test allows column 20, so column 20's right-hand cells
// are read in the frame column 21, which holds nothing a level put there.
bool zapper_in_bounds(Offset o, i64 col, i64 row) {
  if (o.dr == -1 && row < 2) return false;
  if (o.dr == 1 && row > 10) return false;
  if (o.dc == -1 && col < 2) return false;
  if (o.dc == 1 && col > 20) return false;
  return true;
}

void activate_zapper(Game& g, u16 code) {
  GameState& s = g.s;
  const i64 col = s.selected_col, row = s.selected_row;
  i8& hit = code == cell::ring_zapper ? s.ring_hit_item : s.zapper_hit_item[code - cell::hook_up_right];
  const Pattern& p = pattern_of(code);
  for (int i = 0; i < p.size; ++i) {
    const Offset o = p.cells[i];
    if (zapper_in_bounds(o, col, row) && cell::is_item(at(s, col + o.dc, row + o.dr))) hit = 1;
  }
  s.interaction_state = 3;
  if (code == cell::ring_zapper) {
    s.ring_fx_x = col * 51 - 148;
    s.ring_fx_y = row * 51 - 145;
    s.ring_fx_on = 1;
  } else {
    const std::size_t z = code - cell::hook_up_right;
    s.zapper_fx_x[z] = col * 51 - 148;
    s.zapper_fx_y[z] = row * 51 - 145;
    s.zapper_fx_on[z] = 1;
  }
}

void activate_lightning(Game& g) {
  GameState& s = g.s;
  const i64 col = s.selected_col, row = s.selected_row;
  const bool reach[4] = {row >= 2, col <= 20, row <= 10, col >= 2};
  const Offset cells[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (int i = 0; i < 4; ++i)
    if (reach[i] && cell::is_item(at(s, col + cells[i].dc, row + cells[i].dr))) s.lightning_hit_item = 1;
  s.interaction_state = 3;
  s.lightning_fx_x = col * 51 - 148;
  s.lightning_fx_y = row * 51 - 145;
  s.lightning_fx_x2 = col * 51 - 103;
  s.lightning_fx_y2 = row * 51 - 107;
  s.lightning_fx_on = 1;
}

bool is_zapper(u16 code) {
  return code == cell::ring_zapper || (code >= cell::hook_up_right && code <= cell::tee_up);
}

void activate_nuke(Game& g) {
  GameState& s = g.s;
  const i64 col = s.selected_col, row = s.selected_row;
  at(s, col, row) = cell::empty;
  struct Neighbour {
    Offset o;
    bool within;
  };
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
  for (const Neighbour& n : around) {
    if (!n.within) continue;
    u16& c = at(s, col + n.o.dc, row + n.o.dr);
    if (cell::is_item(c)) s.nuke_hit_item = 1;
    if (c == cell::wall || is_zapper(c) || cell::is_item(c)) c = cell::empty;
  }
  s.interaction_state = 3;
  s.nuke_fx_x = col * 51 - 144;
  s.nuke_fx_y = row * 51 - 149;
  s.nuke_fx_on = 1;
}

void activate_bomb(Game& g) {
  GameState& s = g.s;
  at(s, s.selected_col, s.selected_row) = cell::empty;
  s.interaction_state = 3;
  s.blast_fx_x = s.selected_col * 51 - 107;
  s.blast_fx_y = s.selected_row * 51 - 104;
  s.blast_fx_on = 1;
  s.blast_from_bomb = 1;
}

// Calls on_pad for the topmost cell holding the pad in each column, left to right. A level has one
// pad per colour, but every column still gets its own search, so duplicates are all taken.
template <typename OnPad>
void for_each_pad_by_column(GameState& s, u16 pad, OnPad on_pad) {
  for (i64 c = 1; c <= 21; ++c)
    for (i64 r = 1; r <= 11; ++r)
      if (at(s, c, r) == pad) {
        on_pad(c, r);
        break;
      }
}

void activate_ball(Game& g, u16 ball) {
  GameState& s = g.s;
  const i64 col = s.selected_col, row = s.selected_row;
  const u16 pad = static_cast<u16>(ball + cell::ball_to_pad);
  for_each_pad_by_column(s, pad, [&](i64 c, i64 r) {
    at(s, c, r) = ball;
    s.swap_fx_pad_x = c * 51 - 84;
    s.swap_fx_pad_y = r * 51 - 81;
  });
  at(s, col, row) = pad;
  s.pad_col[pad - cell::ball_pad_green] = static_cast<u16>(col);
  s.pad_row[pad - cell::ball_pad_green] = static_cast<u16>(row);
  s.interaction_state = 3;
  s.swap_fx_x = col * 51 - 84;
  s.swap_fx_y = row * 51 - 81;
  s.swap_fx_on = 1;
}

void activate_block(Game& g, u16 block) {
  GameState& s = g.s;
  const i64 col = s.selected_col, row = s.selected_row;
  const u16 pad = static_cast<u16>(block + cell::block_to_pad);
  for_each_pad_by_column(s, pad, [&](i64 c, i64 r) {
    at(s, c, r) = cell::wall;
    s.vanish_fx_pad_x = c * 51 - 107;
    s.vanish_fx_pad_y = r * 51 - 86;
  });
  at(s, col, row) = cell::empty;
  s.interaction_state = 3;
  s.vanish_fx_x = col * 51 - 107;
  s.vanish_fx_y = row * 51 - 86;
  s.vanish_fx_on = 1;
}

}  // namespace

void tool_key_accepted(Game& g, int kind) {
  GameState& s = g.s;
  if (kind == kind_bomb) {
    s.blast_fx_on = 0;
    s.blast_fx_tick = 0;
    s.blast_fx_step = 0;
  } else if (kind >= kind_block_first && kind < kind_block_first + 4) {
    s.vanish_fx_step = 0;
  }
}

void activate_tool(Game& g, int kind) {
  const u16 code = code_of_kind(kind);
  if (is_zapper(code))
    activate_zapper(g, code);
  else if (code == cell::lightning)
    activate_lightning(g);
  else if (code == cell::nuke)
    activate_nuke(g);
  else if (code == cell::bomb)
    activate_bomb(g);
  else if (cell::is_ball(code))
    activate_ball(g, code);
  else if (cell::is_block(code))
    activate_block(g, code);
  finish_tool(g);
}

void zapper_scheduled_write(Game& g, u16 code, int step) {
  GameState& s = g.s;
  const Pattern& p = pattern_of(code);
  for (const ScheduledWrite& w : zapper_schedule) {
    if (w.step != step) continue;
    for (int i = 0; i < p.size; ++i) {
      if (p.cells[i].dc != w.at.dc || p.cells[i].dr != w.at.dr) continue;
      // No bounds test: a zapper on the edge of the playing area writes into the board's frame.
      at(s, s.selected_col + w.at.dc, s.selected_row + w.at.dr) = code;
    }
  }
}

void lightning_scheduled_clear(Game& g, int step) {
  GameState& s = g.s;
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
      return;
  }
  u16& c = at(s, s.selected_col + o.dc, s.selected_row + o.dr);
  if (c == cell::wall || cell::is_item(c)) c = cell::empty;
  if (step == 8) s.flash_fx_on = 1;
}

void lightning_end(Game& g) {
  GameState& s = g.s;
  at(s, s.selected_col, s.selected_row) = cell::empty;
  if (s.lightning_hit_item == 1) s.lightning_hit_item = 2;
}

}  // namespace quendrabel::rules
