// Mouse and keyboard: the pause keys, the toggle buttons, the pointer and the cell under it.
//
// Controls are read as held states: a key or button that stays down acts again in every frame,
// and only the 199 ms pause after an accepted action spaces the repeats.
#include "screens/screen_mode.hpp"
#include "screens/sounds.hpp"
#include "shell/sprites.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

namespace {

using screen::Button;
constexpr Button invisibility_band = screen::button::eye_toggle;
constexpr Button clock_band = screen::button::clock_toggle;
constexpr Button sound_band = screen::button::sound_toggle;
// The controls card, centred on the surface.
constexpr int controls_card_x = 152, controls_card_y = 110;

bool over_toggle(i64 x, i64 y, Button b) {
  return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1;
}

bool toggle_pressed(Game& g, Button b) {
  return g.p.mouse_button(platform::mouse::left) && over_toggle(g.p.mouse_x(), g.p.mouse_y(), b);
}

void pause_keys(Game& g) {
  GameState& s = g.s;
  // A window that went away pauses play or the countdown; anywhere else nothing runs on unseen.
  if (s.screen_mode != screen::playing && s.screen_mode != screen::countdown) s.away_pending = 0;
  if (s.interaction_state != 0) return;  // a selected or moving piece keeps the field running
  const bool away = s.away_pending != 0;
  if (!away && !g.p.key_down(platform::scan::escape) && !g.p.key_down(platform::scan::pause) &&
      !g.p.key_down(platform::scan::p))
    return;
  // The menu and the end screens have nothing to pause.
  if (s.screen_mode == screen::main_menu || s.screen_mode == screen::impossible ||
      s.screen_mode == screen::field_completed || s.screen_mode == screen::time_up)
    return;
  s.away_pending = 0;
  g.p.delay(screen::press_pause_ms);
  s.play_frames = 0;
  s.screen_mode = screen::game_menu;
  s.backdrop_state = 1;
  restart_menu_music(s);
  s.menu_music_volume = 0;
}

// F11 (and Alt+Return, which the platform reports as F11) switches full screen once a press:
// switching again at every repeat of a held key would only make the screen flicker.
void full_screen_key(Game& g) {
  GameState& s = g.s;
  const bool down = g.p.key_down(platform::scan::f11);
  if (down && s.full_screen_key == 0) g.p.set_full_screen(!g.p.full_screen());
  s.full_screen_key = down ? 1 : 0;
}

// F1 shows the controls card; the game stands still under it until any key or click, which acts
// on nothing else. The card waits for the keys that opened it to be let go first, and afterwards
// for the key or click that hid it, so that neither reaches the screen beneath. True while the
// card holds the input.
bool controls_card_step(Game& g) {
  GameState& s = g.s;
  const bool input = g.p.key_down(platform::scan::any) || g.p.mouse_button(platform::mouse::left) ||
                     g.p.mouse_button(platform::mouse::right);
  switch (s.controls_card) {
    case 0:
      if (!g.p.key_down(platform::scan::f1)) return false;
      s.controls_card = 1;
      return true;
    case 1:
      if (!input) s.controls_card = 2;
      return true;
    case 2:
      if (input) s.controls_card = 3;
      return true;
    default:
      if (!input) s.controls_card = 0;
      return true;
  }
}

void sound_switch(Game& g) {
  GameState& s = g.s;
  if (!toggle_pressed(g, sound_band)) return;
  if (s.music_on == 1) {
    s.music_on = 0;
    for (platform::SoundId track : {sound::music_title, sound::music_menu})
      if (g.p.sound_object(track)) g.p.stop_sound(track);
  } else {
    s.music_on = 1;
    // The current screen's track starts again from its beginning.
    restart_title_music(s);
    restart_menu_music(s);
  }
  // The one sound heard with the sound switched off: its own click.
  g.p.play_sound(sound::click, false);
  g.p.delay(screen::press_pause_ms);
}

void invisibility_switch(Game& g) {
  GameState& s = g.s;
  if (!toggle_pressed(g, invisibility_band)) return;
  if (s.invisible_on == 0) {
    s.invisible_on = 1;
    s.invisible_level = s.field_invisibility;
    // The walls begin their fade cycle again, fully shown.
    s.wall_fade_clock = 0;
    s.wall_alpha = 185;
  } else {
    s.invisible_on = 0;
    s.invisible_level = 0;
  }
  if (s.invisible_on == 1) {
    s.difficulty_level = s.field_difficulty;
  } else if (s.field_invisibility != 0) {
    // Seen walls make a field easier; the more invisible it was, the more.
    s.difficulty_level = static_cast<u8>(
        platform::to_int(s.field_difficulty / (s.field_invisibility * 0.06428571000000001 + 1.13571428)));
  }
  play_effect(g, sound::click);
  g.p.delay(screen::press_pause_ms);
}

void clock_switch(Game& g) {
  GameState& s = g.s;
  if (!toggle_pressed(g, clock_band)) return;
  if (s.clock_on == 0) {
    s.clock_on = 1;
    s.speed_drain = s.speed_drain_base;
  } else {
    s.clock_on = 0;
    s.speed_drain = s.speed_drain_base / 2;
  }
  if (s.clock_on == 1) {
    s.difficulty_level = s.difficulty_level < s.saved_difficulty ? s.saved_difficulty : s.field_difficulty;
  } else {
    s.difficulty_level = static_cast<u8>(platform::to_int(s.difficulty_level / 2.0));
    s.saved_difficulty = s.difficulty_level;
  }
  play_effect(g, sound::click);
  g.p.delay(screen::press_pause_ms);
}

// Close to a 51-pixel grid but not exactly: the board draws x 969 to 972 as column 20, while
// this maps them to 19. Kept on purpose: recorded games depend on which cell a click lands in.
i64 cell_under(i64 pixel) {
  return platform::to_int((static_cast<double>(pixel) + 25.0) * 0.019526040790519998 + 0.5323537833973999);
}

}  // namespace

void read_input(Game& g) {
  GameState& s = g.s;
  g.p.examine_mouse();
  s.mouse_px = g.p.mouse_x();
  s.mouse_py = g.p.mouse_y();
  g.p.examine_keyboard();
  if (g.p.window_away()) s.away_pending = 1;
  if (controls_card_step(g)) return;
  full_screen_key(g);
  pause_keys(g);
  fade_found_items(g);
  sound_switch(g);
  invisibility_switch(g);
  clock_switch(g);
}

void draw_pointer(Game& g) {
  GameState& s = g.s;
  // The controls card lies over everything but the pointer.
  if (s.controls_card == 1 || s.controls_card == 2)
    g.p.display_sprite(sprite::controls_card, controls_card_x, controls_card_y, 255);
  // While a piece is selected the marker stands in for the pointer; TIME UP needs it to be clicked.
  if (s.interaction_state == 0 || s.screen_mode == screen::time_up) {
    const bool glass = over_toggle(s.mouse_px, s.mouse_py, invisibility_band) ||
                       over_toggle(s.mouse_px, s.mouse_py, clock_band) ||
                       over_toggle(s.mouse_px, s.mouse_py, sound_band);
    g.p.display_sprite(glass ? sprite::pointer_glass : sprite::pointer_arrow, static_cast<int>(s.mouse_px),
                       static_cast<int>(s.mouse_py), 255);
  }
  // This drawing stage decides the cell that the next input and rules stages act on.
  if (s.interaction_state == 0) {
    s.hover_col = cell_under(s.mouse_px);
    s.hover_row = static_cast<u16>(cell_under(s.mouse_py));
  }
  if (s.hover_col > 20 || s.hover_row > 11) {
    s.hover_col = 0;
    s.hover_row = 0;
  }
}

}  // namespace quendrabel
