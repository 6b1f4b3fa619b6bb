// The new-game reset: a fresh state for one field, with new random backdrop, decoys and stars.
#include "shell/stages.hpp"

namespace quendrabel {

void new_game_reset(Game& g) {
  GameState& s = g.s;
  s.interaction_state = 0;
  s.selected_kind = 0;
  roll_backdrop(g);

  s.selection_marker_on = 0;
  s.ring_hit_item = s.lightning_hit_item = s.nuke_hit_item = s.path_item_taken = 0;
  // A slide cut short by TIME UP or a loss leaves its item pending; left so, the next field's first
  // arrow whose line holds no item would take it as it crossed the item's column.
  s.path_item_pending = 0;
  s.zapper_hit_item.fill(0);
  for (i8* on : {&s.collect_fx_on, &s.found_fx_on, &s.wall_fx_on, &s.blast_fx_on, &s.nuke_fx_on,
                 &s.swap_fx_on, &s.ring_fx_on, &s.vanish_fx_on, &s.lightning_fx_on, &s.flash_fx_on,
                 &s.fade_fx_on})
    *on = 0;
  s.zapper_fx_on.fill(0);
  for (i8* step : {&s.collect_fx_step, &s.found_fx_step, &s.wall_fx_step, &s.blast_fx_step,
                   &s.nuke_fx_step, &s.swap_fx_step, &s.ring_fx_step, &s.vanish_fx_step,
                   &s.lightning_fx_step, &s.flash_fx_step, &s.fade_fx_step})
    *step = 0;
  s.zapper_fx_step.fill(0);
  // The collect, wall and blast ticks are left as they are: their clocks restart from their steps.
  for (i64* tick : {&s.nuke_fx_tick, &s.swap_fx_tick, &s.ring_fx_tick, &s.vanish_fx_tick,
                    &s.lightning_fx_tick, &s.flash_fx_tick, &s.fade_fx_tick})
    *tick = 0;
  s.zapper_fx_tick.fill(0);
  s.collect_fx_alpha = 255;
  s.wall_fade_clock = 0;
  s.field_won = 0;
  s.screen_mode = 0;
  s.main_menu_choice = 0;
  s.backdrop_state = 0;
  s.play_frames = 0;

  // Decoy cells, each column drawn before its row.
  for (int i = 1; i <= 10; ++i) {
    s.rand10_col[i] = static_cast<u8>(g.p.random(20, 1));
    s.rand10_row[i] = static_cast<u8>(g.p.random(11, 1));
  }
  for (int i = 1; i <= 2; ++i) {
    s.rand2_col[i] = static_cast<u8>(g.p.random(20, 1));
    s.rand2_row[i] = static_cast<u8>(g.p.random(11, 1));
  }
  for (int i = 1; i <= 5; ++i) {
    s.rand5_col[i] = static_cast<u8>(g.p.random(20, 1));
    s.rand5_row[i] = static_cast<u8>(g.p.random(11, 1));
  }
  roll_stars(g);

  // Index 0 of the per-item tables is never used and is left alone.
  for (int c = 1; c <= 300; ++c) {
    s.item_found[c] = 0;
    s.found_fx_placed[c] = 0;
    s.item_fade[c] = 0;
  }
  for (int c = 1; c <= 20; ++c) s.column_x[c] = static_cast<u16>(51 * c - 51);
  for (int r = 1; r <= 11; ++r) s.row_y[r] = static_cast<u16>(51 * r - 51);

  int record = 0;
  if (s.tutorial_mode != 0) {
    if (s.tutorial_field >= 1 && s.tutorial_field <= 11) record = s.tutorial_field;
  } else if (s.field_number >= 1 && s.field_number <= 100) {
    record = 11 + s.field_number;
  }
  if (record == 0) return;  // an out-of-range choice keeps the previous field
  s.level_read_ptr = static_cast<std::size_t>(record - 1) * field_record_size;
  load_field(g);
}

}  // namespace quendrabel
