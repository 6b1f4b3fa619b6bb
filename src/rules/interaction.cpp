// Selecting pieces and sliding arrows: the board interaction of one frame of play.
#include "board/cells.hpp"
#include "rules/board_rules.hpp"
#include "rules/rules.hpp"
#include "screens/sounds.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

namespace {

using namespace rules;

// The kinds are offered the selection in this order; each one's handler runs right after its own
// selection test, so a piece whose key is already held acts in the frame it is selected.
constexpr int kind_order[] = {14, 20, 21, 22, 23, 24, 25, 19, 15, 16, 17, 18, 10,
                              11, 12, 13, 8,  9,  1,  2,  3,  4,  5,  6,  7};

constexpr int action_keys[] = {platform::scan::right, platform::scan::left, platform::scan::enter,
                               platform::scan::up,    platform::scan::down, platform::scan::space};

void try_select(Game& g, int kind) {
  GameState& s = g.s;
  if (s.interaction_state != 0 || !g.p.mouse_button(platform::mouse::left)) return;
  if (collect_blocks_selection(s)) return;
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
  return at(s.board, col, row);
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

// Fires the selected arrow; false when it is blocked and stays selected.
bool start_arrow(Game& g, int kind, int dir) {
  GameState& s = g.s;
  s.wall_fx_step = 0;
  s.wall_fx_on = 0;
  s.collect_fx_on = 0;
  s.collect_fx_step = 0;
  s.collect_fx_alpha = 255;
  play_effect(g, sound::launch);
  if (kind >= 5) s.move_direction = static_cast<i8>(dir);

  const int d = arrow_path_length(s.board, s.selected_col, s.selected_row, dir);
  s.path_length = static_cast<u8>(d);
  // A blocked arrow stays selected, and its ring stays shown: hidden, the piece would look let go
  // while every click is still refused until a right-click.
  if (d == 1) return false;
  s.selection_marker_on = 0;

  // The item scan looks past obstacles, so it may find an item that the arrow will never reach.
  const LineItem item = first_item_in_line(s.board, s.selected_col, s.selected_row, dir);
  if (item.found) {
    const i64 c = item.col, r = item.row;
    const u16 code = item.code;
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
  }
  s.interaction_state = 2;
  return true;
}

void land_arrow(Game& g, int kind, int dir) {
  GameState& s = g.s;
  u16& landing = cell(s, s.selected_col, s.selected_row);
  landing = landed_code(s.board, kind, dir, s.selected_col, s.selected_row);
  if (landing == cell::wall) {
    s.wall_fx_x = s.selected_col * 51 - 72;
    s.wall_fx_y = s.selected_row * 51 - 250;
    s.wall_fx_on = 1;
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
  if (slide_moving(p, dir, start, s.path_length)) {
    p += forward(dir) ? 3 : -3;
    if (s.collect_fx_on == 0 && s.path_item_pending == 1 && slide_takes(p, dir, s.path_item_line)) {
      s.collect_fx_on = 1;
      s.path_item_taken = 1;
      if (across)
        cell(s, s.path_item_line, s.selected_row) = cell::empty;
      else
        cell(s, s.selected_col, s.path_item_line) = cell::empty;
    }
    return;
  }
  (across ? s.selected_col : s.selected_row) = landing_index(p, dir);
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

bool play_allowed(const GameState& s) {
  if (s.screen_mode != 1 || s.field_won != 0) return false;
  if (s.ring_fx_on != 0 || s.lightning_fx_on != 0 || s.flash_fx_on != 0) return false;
  for (i8 on : s.zapper_fx_on)
    if (on != 0) return false;
  return true;
}

bool collect_blocks_selection(const GameState& s) {
  return s.collect_fx_step >= 1 && s.collect_fx_step <= 15;
}

bool selection_open(const GameState& s) {
  return play_allowed(s) && s.interaction_state == 0 && !collect_blocks_selection(s);
}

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
