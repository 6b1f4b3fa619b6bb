// Start-up and the frame loop: the fixed order in which every stage of a frame runs.
#include "shell/game.hpp"

#include "shell/stages.hpp"

namespace quendrabel {

void init_game_state(Game& g) {
  GameState& s = g.s;
  // The arrays are created zeroed with the record; the start-up values follow in their order.
  s.speed_digits_y = 681;
  s.label_y = 572;
  s.meter_y = 571;
  s.choice_digits_y = 263;
  s.countdown_digits_y = 263;
  s.field_digits_x = 84;
  s.meter_x = 250;
  s.countdown_digits_x = 472;
  s.field_count = 100;
  s.tutorial_field_count = 11;
  s.field_number = static_cast<u8>(g.p.random(s.field_count, 1));
  s.tutorial_field = 1;
  s.screen_width = 1024;
  s.screen_height = 749;
  s.music_on = 1;
  s.invisible_on = 1;
  s.clock_on = 1;
}

namespace {

// What the state leads to, told to the platform (a backend that decodes by need starts on it).
void tell_what_is_ahead(Game& g) {
  g.p.expect_sprites(sprites_ahead(g.s));
  g.p.expect_sounds(sounds_ahead(g.s));
}

}  // namespace

bool start_up(Game& g, const std::function<void(GameState&)>& before_first_reset) {
  // Step 1: the record is zeroed by its construction; the read position points at record 1.
  g.s.level_read_ptr = 0;
  // Step 2, the platform, is the caller's: it made the backend this game runs on.
  init_game_state(g);  // steps 3 and 4
  if (before_first_reset) before_first_reset(g.s);
  new_game_reset(g);   // step 5, before the window exists
  if (!g.p.open_window(g.s.screen_width, g.s.screen_height, " Quendrabel 1.0")) return false;
  g.p.set_window_topmost();
  if (!g.p.open_windowed_screen(g.s.screen_width, g.s.screen_height)) return false;
  build_digit_font(g);  // step 8
  make_digit_copies(g);
  load_asset_catalogue(g);  // step 9
  tell_what_is_ahead(g);
  g.p.mouse_locate(260, 205);  // step 10
  return true;
}

namespace {

bool run_stages(Game& g) {
  GameState& s = g.s;
  if (g.p.poll_window_event() == platform::WindowEvent::close) return false;  // 1
  // Out of sight the game stands still and draws nothing, asleep until the window is shown again.
  if (!g.p.window_shown()) {
    g.p.idle();
    return true;
  }
  g.p.clear_screen(platform::rgb(0, 0, 0));                                   // 2
  if (s.intro_done == 0) {                                                    // 3
    run_intro_frame(g);
    if (s.intro_done == 0) return true;
  }
  draw_backdrop(g);       // 4
  draw_hud(g);            // 5, begins with the stars
  draw_slot_targets(g);   // 6
  draw_slot_progress(g);  // 7
  draw_board(g);          // 8
  draw_screen(g);         // 9
  draw_effects(g);        // 10
  draw_pointer(g);        // 11
  g.p.flip_buffers();     // 12
  update_star_density(g);  // 13
  if (s.sounds_loaded == 0) load_sounds(g);
  update_music(g, MusicStep::title_start);
  move_stars(g);
  read_input(g);  // 14
  if (s.controls_card != 0) return true;  // under the controls card nothing else moves
  handle_menu_input(g);
  if (g.quit) return false;
  board_interaction_step(g);  // 15
  end_of_frame_rules(g);      // 16
  if (s.screen_mode == 10) ++s.play_frames;  // 17
  return true;
}

}  // namespace

bool run_frame(Game& g) {
  const bool go_on = run_stages(g);
  // What this frame's state leads to is known now.
  if (go_on) tell_what_is_ahead(g);
  return go_on;
}

}  // namespace quendrabel
