// The end-of-frame rules: loss, time-up, pads, win and the effect clocks.
#include "board/cells.hpp"
#include "rules/board_rules.hpp"
#include "rules/rules.hpp"
#include "screens/sounds.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

namespace {

// Once per frame this settles loss, time-up, pads and win, in that order, and then advances the
// effect clocks. Screen modes are written in turn, so when several outcomes fall in one frame the
// last one stands. Effects report back through hit flags: an ending effect raises its flag from 1
// to 2, and the loss test sees that on the next call, because the clocks run last.
struct Nothing {
  void operator()() const {}
  void operator()(int) const {}
};

// One effect's clock: every `period` frames its step moves on, running the start action on
// leaving step 0, the step's action on leaving step k, and the end action on leaving the last.
template <typename Tick, typename Start, typename Step, typename End>
void run_clock(i8& on, i8& step, Tick& tick, int period, int last, Start start, Step at_step, End end) {
  // A clock that is not on keeps its step and tick, so whoever restarts an effect decides where it
  // resumes.
  if (on != 1) return;
  ++tick;
  if (tick < period) return;
  tick = 0;
  // Leaving step 0 runs only the start action, so at_step receives 1 to last - 1. With period 3
  // and last 16, a full run from zero takes 17 moves, or 51 frames.
  if (step == 0) {
    step = 1;
    start();
  } else if (step >= last) {
    // The clock is reset before end() runs, so anything the end action sets is kept.
    step = 0;
    on = 0;
    end();
  } else {
    const int k = step;
    step = static_cast<i8>(k + 1);
    at_step(k);
  }
}

// Only a waiting 1 becomes 2; a flag at 0, or at 3 after a loss was reported, stays as it is.
void hit_due(i8& flag) {
  if (flag == 1) flag = 2;
}

bool loss_due(const GameState& s) {
  // Step 32 comes before the blast clock's last step of 48, so this loss is declared while the
  // explosion is still running.
  if (s.blast_fx_step == 32 && s.blast_from_bomb == 0) return true;
  if (s.nuke_hit_item == 2 || s.ring_hit_item == 2 || s.lightning_hit_item == 2) return true;
  for (i8 f : s.zapper_hit_item)
    if (f == 2) return true;
  return false;
}

void run_effect_clocks(Game& g) {
  GameState& s = g.s;
  const Nothing none;
  // The position and sound id are captured by value because the returned action outlives this
  // call's parameters.
  auto sound_at = [&](int at, int id) {
    return [&g, at, id](int k) {
      if (k == at) play_effect(g, id);
    };
  };
  auto sound = [&g](int id) { return [&g, id] { play_effect(g, id); }; };

  // The alpha falls from about 255 at step 1 to about 15 at step 64. Step 0 is handled apart,
  // since the formula would give 258, too much for a u8.
  if (s.collect_fx_on == 1)
    s.collect_fx_alpha = s.collect_fx_step == 0
                             ? 255
                             : static_cast<u8>(platform::to_int(s.collect_fx_step * -3.8095238 + 258.809523));
  run_clock(s.collect_fx_on, s.collect_fx_step, s.collect_fx_tick, 1, 64, sound(sound::collect), none,
            [&] { s.collect_fx_alpha = 255; });
  run_clock(s.found_fx_on, s.found_fx_step, s.found_fx_tick, 2, 32, none, sound_at(4, sound::smoke), none);

  // With 16 as the last step, k reaches 15, the final entry of the zapper schedule.
  run_clock(
      s.ring_fx_on, s.ring_fx_step, s.ring_fx_tick, 3, 16, none,
      [&](int k) {
        if (k == 2) play_effect(g, sound::zap);
        rules::zapper_scheduled_write(g, cell::ring_zapper, k);
      },
      [&] { hit_due(s.ring_hit_item); });
  for (std::size_t z = 0; z < 6; ++z) {
    const u16 code = static_cast<u16>(cell::hook_up_right + z);
    run_clock(
        s.zapper_fx_on[z], s.zapper_fx_step[z], s.zapper_fx_tick[z], 3, 16, none,
        [&, code](int k) {
          if (k == 2) play_effect(g, sound::zap);
          rules::zapper_scheduled_write(g, code, k);
        },
        [&, z] { hit_due(s.zapper_hit_item[z]); });
  }
  // With 9 as the last step, k reaches 8, the last step at which lightning clears a neighbour.
  run_clock(
      s.lightning_fx_on, s.lightning_fx_step, s.lightning_fx_tick, 3, 9, none,
      [&](int k) {
        if (k == 2) play_effect(g, sound::lightning);
        rules::lightning_scheduled_clear(g, k);
      },
      [&] { rules::lightning_end(g); });
  run_clock(s.flash_fx_on, s.flash_fx_step, s.flash_fx_tick, 2, 32, none, sound_at(6, sound::after_flash),
            none);
  run_clock(s.fade_fx_on, s.fade_fx_step, s.fade_fx_tick, 3, 32, none, sound_at(14, sound::thunder), none);
  run_clock(s.wall_fx_on, s.wall_fx_step, s.wall_fx_tick, 1, 32, none, sound_at(4, sound::smoke), none);
  run_clock(s.blast_fx_on, s.blast_fx_step, s.blast_fx_tick, 2, 48, none, sound_at(2, sound::blast), none);
  // The hit becomes due only when the whole effect has ended, 130 frames after a start from zero.
  run_clock(s.nuke_fx_on, s.nuke_fx_step, s.nuke_fx_tick, 2, 64, sound(sound::radiation), none,
            [&] { hit_due(s.nuke_hit_item); });
  run_clock(s.swap_fx_on, s.swap_fx_step, s.swap_fx_tick, 3, 9, sound(sound::swap), none, none);
  run_clock(s.vanish_fx_on, s.vanish_fx_step, s.vanish_fx_tick, 2, 24, sound(sound::vanish), none, none);
}

}  // namespace

void end_of_frame_rules(Game& g) {
  GameState& s = g.s;
  if (loss_due(s)) {
    s.screen_mode = 11;
    // Every flag goes to 3, due or not, so another effect still running cannot report a second
    // loss when it ends.
    s.nuke_hit_item = s.ring_hit_item = s.lightning_hit_item = 3;
    s.zapper_hit_item.fill(3);
    s.interaction_state = 0;
    play_effect(g, sound::lost);
  }
  // speed_out latches, so time-up is announced once even though speed stays at zero.
  if (s.speed == 0.0f && s.speed_out == 0) {
    s.speed_out = 1;
    s.screen_mode = 17;
    s.interaction_state = 0;
    play_effect(g, sound::lost);
  }
  rules::restore_pads(s.board, s.pad_col, s.pad_row, s.block_col, s.block_row);
  // Distinct item codes are counted, so a slot row that lists one item twice is never won.
  int found = 0;
  for (int c = 90; c <= 300; ++c)
    if (s.item_found[static_cast<std::size_t>(c)] != 0) ++found;
  // field_won likewise keeps the win from being announced again on later frames.
  if (found == s.items_to_find && s.field_won == 0) {
    s.field_won = 1;
    s.screen_mode = 13;
    play_effect(g, sound::won);
  }
  run_effect_clocks(g);
}

}  // namespace quendrabel
