// The tool pieces: what each does in the frame of its key, and the zappers' and lightning's later
// board changes that their effect clocks call.
#include "board/cells.hpp"
#include "rules/board_rules.hpp"
#include "rules/rules.hpp"
#include "shell/stages.hpp"

namespace quendrabel::rules {

namespace {

// Arms the zapper and leaves the board as it is: the cells change later, when the effect clock
// calls zapper_scheduled_write. That function reads the selected cell again, so the selection must
// stay on this zapper until its last write.
void activate_zapper(Game& g, u16 code) {
  GameState& s = g.s;
  const i64 col = s.selected_col, row = s.selected_row;
  // The ring keeps single fields, the other zappers share arrays indexed from hook_up_right: codes
  // 21 to 26 use entries 0 to 5, the six that draw_effects walks.
  i8& hit = code == cell::ring_zapper ? s.ring_hit_item : s.zapper_hit_item[code - cell::hook_up_right];
  // Tested now, while the zapper's own writes have not yet changed the cells in its reach.
  if (zapper_reach_has_item(s.board, code, col, row)) hit = 1;
  s.interaction_state = 3;
  if (code == cell::ring_zapper) {
    // The sprite's corner lies 97 pixels left of the cell's own left edge, (col - 1) * 51: column
    // 3 starts at 102 and gives 5, column 1 gives -97.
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
  if (lightning_reach_has_item(s.board, col, row)) s.lightning_hit_item = 1;
  s.interaction_state = 3;
  s.lightning_fx_x = col * 51 - 148;
  s.lightning_fx_y = row * 51 - 145;
  // The second position is for the smoke, which draw_effects shows once lightning_scheduled_clear
  // has switched it on.
  s.lightning_fx_x2 = col * 51 - 103;
  s.lightning_fx_y2 = row * 51 - 107;
  s.lightning_fx_on = 1;
}

void activate_nuke(Game& g) {
  GameState& s = g.s;
  const i64 col = s.selected_col, row = s.selected_row;
  // Unlike the zappers and the lightning, the blast changes the board at once, and the same call
  // reports whether it hit an item.
  if (nuke_blast(s.board, col, row)) s.nuke_hit_item = 1;
  s.interaction_state = 3;
  s.nuke_fx_x = col * 51 - 144;
  s.nuke_fx_y = row * 51 - 149;
  s.nuke_fx_on = 1;
}

void activate_bomb(Game& g) {
  GameState& s = g.s;
  at(s.board, s.selected_col, s.selected_row) = cell::empty;
  s.interaction_state = 3;
  s.blast_fx_x = s.selected_col * 51 - 107;
  s.blast_fx_y = s.selected_row * 51 - 104;
  s.blast_fx_on = 1;
  s.blast_from_bomb = 1;
}

void activate_ball(Game& g, u16 ball) {
  GameState& s = g.s;
  const i64 col = s.selected_col, row = s.selected_row;
  // ball_swap finds the pad's cell and hands it to the callback, which places the second sprite
  // there.
  ball_swap(s.board, s.pad_col, s.pad_row, ball, col, row, [&](i64 c, i64 r) {
    s.swap_fx_pad_x = c * 51 - 84;
    s.swap_fx_pad_y = r * 51 - 81;
  });
  s.interaction_state = 3;
  s.swap_fx_x = col * 51 - 84;
  s.swap_fx_y = row * 51 - 81;
  s.swap_fx_on = 1;
}

void activate_block(Game& g, u16 block) {
  GameState& s = g.s;
  const i64 col = s.selected_col, row = s.selected_row;
  block_vanish(s.board, block, col, row, [&](i64 c, i64 r) {
    s.vanish_fx_pad_x = c * 51 - 107;
    s.vanish_fx_pad_y = r * 51 - 86;
  });
  s.interaction_state = 3;
  s.vanish_fx_x = col * 51 - 107;
  s.vanish_fx_y = row * 51 - 86;
  s.vanish_fx_on = 1;
}

}  // namespace

// Activation switches an effect on without touching its step, so a bomb or block used while an
// earlier effect still runs would continue from that step. Going back to 0 here makes it start
// over.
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
  // Runs in the same call as the activation, after the chosen branch has set interaction_state to
  // 3.
  finish_tool(g);
}

void zapper_scheduled_write(Game& g, u16 code, int step) {
  zapper_write(g.s.board, code, g.s.selected_col, g.s.selected_row, step);
}

void lightning_scheduled_clear(Game& g, int step) {
  GameState& s = g.s;
  // The clearing must stay the left operand: it has to run on each step, while the smoke starts
  // only on the flash step and only if that call returned true.
  if (lightning_clear(s.board, s.selected_col, s.selected_row, step) && step == lightning_flash_step)
    s.flash_fx_on = 1;
}

void lightning_end(Game& g) {
  GameState& s = g.s;
  at(s.board, s.selected_col, s.selected_row) = cell::empty;
  // A hit noted at activation moves from 1 to 2 only now, when the lightning is over; 0 stays 0.
  if (s.lightning_hit_item == 1) s.lightning_hit_item = 2;
}

}  // namespace quendrabel::rules
