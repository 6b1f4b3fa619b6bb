// Selecting pieces and sliding arrows: the board interaction of one frame of play.
#include <cstdlib>

#include "board/cells.hpp"
#include "rules/rules.hpp"
#include "screens/sounds.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

namespace {

using namespace rules;

enum Direction : i8 { dir_right = 1, dir_left = 2, dir_up = 3, dir_down = 4 };

// The kinds are offered the selection in this order; each one's handler runs right after its own
// selection test, so a piece whose key is already held acts in the frame it is selected.
constexpr int kind_order[] = {14, 20, 21, 22, 23, 24, 25, 19, 15, 16, 17, 18, 10,
                              11, 12, 13, 8,  9,  1,  2,  3,  4,  5,  6,  7};

constexpr int action_keys[] = {platform::scan::right, platform::scan::left, platform::scan::enter,
                               platform::scan::up,    platform::scan::down, platform::scan::space};

// The mouse-to-cell mapping's two constants, which also give an arrow's landing cell.
constexpr double cell_scale = 0.019526040790519998;
constexpr double cell_offset = 0.5323537833973999;

bool play_allowed(const GameState& s) {
  if (s.screen_mode != 1 || s.field_won != 0) return false;
  if (s.ring_fx_on != 0 || s.lightning_fx_on != 0 || s.flash_fx_on != 0) return false;
  for (i8 on : s.zapper_fx_on)
    if (on != 0) return false;
  return true;
}

void try_select(Game& g, int kind) {
  GameState& s = g.s;
  if (s.interaction_state != 0 || !g.p.mouse_button(platform::mouse::left)) return;
  if (s.collect_fx_step >= 1 && s.collect_fx_step <= 15) return;
  // The board's frame is never a piece: zappers on the edge write their code into it, and such a
  // ghost under a pointer off the board must not be picked up.
  if (s.hover_col < 1 || s.hover_col > 20 || s.hover_row < 1 || s.hover_row > 11) return;
  const u16 code = s.board[static_cast<std::size_t>(s.hover_col)][s.hover_row];
  if (kind_of_code(code) != kind) return;
  s.selected_kind = static_cast<i8>(kind);
  s.piece_x = (s.hover_col - 1) * 51;
  s.piece_y = (static_cast<i64>(s.hover_row) - 1) * 51;
  s.selected_col = s.hover_col;
  s.selected_row = s.hover_row;
  s.selection_marker_on = 1;
  s.interaction_state = 1;
  if (kind == kind_nuke) {
    s.nuke_fx_on = 0;
    s.nuke_fx_step = 0;
    s.nuke_fx_tick = 0;
  }
}

u16& cell(GameState& s, i64 col, i64 row) {
  return s.board[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

int dx_of(int dir) {
  return dir == dir_right ? 1 : dir == dir_left ? -1 : 0;
}
int dy_of(int dir) {
  return dir == dir_down ? 1 : dir == dir_up ? -1 : 0;
}
bool horizontal(int dir) {
  return dir == dir_right || dir == dir_left;
}

// The direction a one-way arrow always takes, or the one a multi-way arrow was fired in.
int direction_of(const GameState& s) {
  switch (s.selected_kind) {
    case 1:
      return dir_right;
    case 2:
      return dir_left;
    case 3:
      return dir_down;
    case 4:
      return dir_up;
    default:
      return s.move_direction;
  }
}

// The first accepted key that is down, as a direction; 0 for none.
int chosen_direction(Game& g, int kind) {
  auto down = [&](int scan) { return g.p.key_down(scan); };
  using namespace platform;
  switch (kind) {
    case 1:
      return down(scan::right) ? dir_right : 0;
    case 2:
      return down(scan::left) ? dir_left : 0;
    case 3:
      return down(scan::down) ? dir_down : 0;
    case 4:
      return down(scan::up) ? dir_up : 0;
    case 5:
      return down(scan::right) ? dir_right : down(scan::left) ? dir_left : 0;
    case 6:
      return down(scan::up) ? dir_up : down(scan::down) ? dir_down : 0;
    default:
      return down(scan::right)  ? dir_right
             : down(scan::left) ? dir_left
             : down(scan::up)   ? dir_up
             : down(scan::down) ? dir_down
                                : 0;
  }
}

bool on_border(i64 col, i64 row) {
  return col == 0 || col == 21 || row == 0 || row == 12;
}

// Fires the selected arrow; false when it is blocked and stays selected.
bool start_arrow(Game& g, int kind, int dir) {
  GameState& s = g.s;
  s.wall_fx_step = 0;
  s.wall_fx_on = 0;
  s.collect_fx_on = 0;
  s.collect_fx_step = 0;
  s.collect_fx_alpha = 255;
  play_effect(g, sound::launch);
  s.selection_marker_on = 0;
  if (kind >= 5) s.move_direction = static_cast<i8>(dir);

  const int dx = dx_of(dir), dy = dy_of(dir);
  int d = 1;
  for (;; ++d) {
    const i64 c = s.selected_col + dx * d, r = s.selected_row + dy * d;
    if (on_border(c, r) || cell::is_obstacle(cell(s, c, r))) break;
  }
  s.path_length = static_cast<u8>(d);
  if (d == 1) return false;

  // The item scan looks past obstacles, so it may find an item that the arrow will never reach.
  for (int e = 1;; ++e) {
    const i64 c = s.selected_col + dx * e, r = s.selected_row + dy * e;
    if (on_border(c, r)) break;
    const u16 code = cell(s, c, r);
    if (!cell::is_item(code)) continue;
    s.path_item_line = static_cast<u8>(horizontal(dir) ? c : r);
    s.path_item_code = code;
    s.path_item_pending = 1;
    switch (dir) {
      case dir_right:
        s.collect_fx_x = c * 51 - 66;
        s.collect_fx_y = r * 51 - 85;
        s.collect_fx_angle = 0;
        break;
      case dir_left:
        s.collect_fx_x = c * 51 - 105;
        s.collect_fx_y = r * 51 - 85;
        s.collect_fx_angle = 180;
        break;
      case dir_down:
        s.collect_fx_x = c * 51 - 83;
        s.collect_fx_y = r * 51 - 61;
        s.collect_fx_angle = 90;
        break;
      default:
        s.collect_fx_x = c * 51 - 85;
        s.collect_fx_y = r * 51 - 96;
        s.collect_fx_angle = -90;
        break;
    }
    break;
  }
  s.interaction_state = 2;
  return true;
}

void land_arrow(Game& g, int kind, int dir) {
  GameState& s = g.s;
  u16& landing = cell(s, s.selected_col, s.selected_row);
  if (kind <= 4) {
    const bool last_cell =
        (dir == dir_right && s.selected_col == 20) || (dir == dir_left && s.selected_col == 1) ||
        (dir == dir_down && s.selected_row == 11) || (dir == dir_up && s.selected_row == 1);
    const bool wall_ahead = cell(s, s.selected_col + dx_of(dir), s.selected_row + dy_of(dir)) == cell::wall;
    if (last_cell || wall_ahead) {
      landing = cell::wall;
      s.wall_fx_x = s.selected_col * 51 - 72;
      s.wall_fx_y = s.selected_row * 51 - 250;
      s.wall_fx_on = 1;
    } else {
      landing = code_of_kind(kind);
    }
  } else {
    landing = code_of_kind(kind);
  }
  s.mouse_px = s.piece_x + 19;
  s.mouse_py = s.piece_y + 19;
  g.p.mouse_locate(static_cast<int>(s.mouse_px), static_cast<int>(s.mouse_py));
  s.interaction_state = 0;
  if (s.path_item_pending == 1 && s.path_item_taken == 1) {
    s.item_found[s.path_item_code] = 1;
    s.found_fx_on = 1;
    s.item_fade[s.path_item_code] = 1;
    s.path_item_pending = 0;
    s.path_item_taken = 0;
  }
  if (s.path_item_pending == 1) s.path_item_pending = 0;
}

void slide_arrow(Game& g, int kind) {
  GameState& s = g.s;
  const int dir = direction_of(s);
  cell(s, s.selected_col, s.selected_row) = cell::empty;
  const bool across = horizontal(dir);
  i64& p = across ? s.piece_x : s.piece_y;
  const i64 start = across ? s.selected_col : s.selected_row;
  const i64 length = s.path_length;
  const bool forward = dir == dir_right || dir == dir_down;
  const i64 ahead = forward ? 20 : -20;
  const bool moving = forward ? p < (start + length - 2) * 51 : p > (start - length) * 51 + 3;
  if (moving) {
    p += forward ? 3 : -3;
    if (s.collect_fx_on == 0 && s.path_item_pending == 1 &&
        std::llabs(p + ahead - (static_cast<i64>(s.path_item_line) - 1) * 51) < 5) {
      s.collect_fx_on = 1;
      s.path_item_taken = 1;
      if (across)
        cell(s, s.path_item_line, s.selected_row) = cell::empty;
      else
        cell(s, s.selected_col, s.path_item_line) = cell::empty;
    }
    return;
  }
  const i64 index = platform::to_int(static_cast<double>(p + ahead) * cell_scale + cell_offset) + 1;
  (across ? s.selected_col : s.selected_row) = index;
  const u16 landing = cell(s, s.selected_col, s.selected_row);
  if (landing != 0 && landing < 500) {
    // An item the arrow did not take; the explosion keeps its step if one is running.
    s.blast_fx_x = s.selected_col * 51 - 107;
    s.blast_fx_y = s.selected_row * 51 - 104;
    s.blast_fx_on = 1;
    s.blast_from_bomb = 0;
  }
  s.interaction_state = 3;
  land_arrow(g, kind, dir);
}

void handle_arrow(Game& g, int kind) {
  GameState& s = g.s;
  if (s.interaction_state == 1) {
    const int dir = chosen_direction(g, kind);
    if (dir == 0 || !start_arrow(g, kind, dir)) return;
  }
  if (s.interaction_state == 2) slide_arrow(g, kind);
}

void handle_tool(Game& g, int kind) {
  GameState& s = g.s;
  if (s.interaction_state == 1) {
    bool pressed = false;
    for (int key : action_keys) pressed = pressed || g.p.key_down(key);
    if (!pressed) return;
    tool_key_accepted(g, kind);
    s.interaction_state = 2;
    s.selection_marker_on = 0;
  }
  if (s.interaction_state == 2) activate_tool(g, kind);
}

void cancel_selection(Game& g) {
  GameState& s = g.s;
  if (s.interaction_state != 1 || !g.p.mouse_button(platform::mouse::right)) return;
  s.selection_marker_on = 0;
  g.p.delay(199);
  s.mouse_px = s.selected_col * 51 - 32;
  s.mouse_py = s.selected_row * 51 - 32;
  g.p.mouse_locate(static_cast<int>(s.mouse_px), static_cast<int>(s.mouse_py));
  s.interaction_state = 0;
}

}  // namespace

namespace rules {

void finish_tool(Game& g) {
  GameState& s = g.s;
  s.mouse_px = s.piece_x + 19;
  s.mouse_py = s.piece_y + 19;
  g.p.mouse_locate(static_cast<int>(s.mouse_px), static_cast<int>(s.mouse_py));
  s.interaction_state = 0;
  if (s.path_item_pending == 1) s.path_item_pending = 0;
}

}  // namespace rules

void board_interaction_step(Game& g) {
  GameState& s = g.s;
  if (!play_allowed(s)) return;
  for (int kind : kind_order) {
    try_select(g, kind);
    if (s.selected_kind != kind || s.interaction_state == 0) continue;
    if (is_arrow_kind(kind))
      handle_arrow(g, kind);
    else
      handle_tool(g, kind);
  }
  cancel_selection(g);
}

}  // namespace quendrabel
