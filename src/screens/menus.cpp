// The screen modes: drawing each screen's buttons and acting on their presses.
//
// Every screen is the ordinary game scene with its buttons drawn on top. The input stage sets a
// choice byte from the mouse each frame and the next frame's drawing reads it, so what is drawn
// always shows the previous frame's input. The left button is read as held: only the 199 ms pause
// after an accepted press keeps one click from acting many times.
#include <algorithm>
#include <optional>

#include "screens/screen_mode.hpp"
#include "screens/sounds.hpp"
#include "shell/sprites.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

namespace {

using screen::choice_field_min_age;
using screen::main_menu_grace_frames;
using screen::press_pause_ms;

constexpr int button_intensity = 234;
constexpr int digit_intensity = 251;
constexpr int digit_pitch = 23;

// Inclusive pixel rectangles, read at the moment of the test so that a pointer moved earlier in
// the same frame is already seen at its new place.
bool pointer_in(Game& g, int x0, int x1, int y0, int y1) {
  const int x = g.p.mouse_x(), y = g.p.mouse_y();
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}
bool hovered(Game& g, screen::Button b) {
  return !g.p.mouse_button(platform::mouse::left) && pointer_in(g, b.x0, b.x1, b.y0, b.y1);
}
bool pressed(Game& g, screen::Button b) {
  return g.p.mouse_button(platform::mouse::left) && pointer_in(g, b.x0, b.x1, b.y0, b.y1);
}

// The pointer is put where the next screen has no button, so a held button does not act there.
void move_pointer(Game& g, int y) {
  g.p.mouse_locate(static_cast<int>(g.s.mouse_px), y);
  g.s.mouse_py = y;
}

void pause_after_press(Game& g) {
  g.p.delay(press_pause_ms);
}

void show(Game& g, platform::SpriteId id, int x, int y) {
  g.p.display_sprite(id, x, y, button_intensity);
}

// Which image each row shows for a choice; nullopt leaves the row out.
struct MainMenuLook {
  std::optional<platform::SpriteId> start, quit, tutorial;
};
struct GameMenuLook {
  platform::SpriteId play, choice, random, back;
};
struct BarsLook {
  platform::SpriteId up, middle, down;
};

MainMenuLook main_menu_look(i8 choice) {
  using namespace sprite;
  switch (choice) {
    case 1:
      return {start_game_hover, quit_game, tutorial};
    case 2:
      return {start_game, quit_game_hover, tutorial};
    case 5:
      return {start_game, quit_game, tutorial_hover};
    // The frame after an early press leaves out what was pressed, or all but it.
    case 3:
      return {std::nullopt, quit_game, tutorial};
    case 4:
      return {start_game, std::nullopt, std::nullopt};
    default:
      return {start_game, quit_game, tutorial};
  }
}

GameMenuLook game_menu_look(i8 choice, bool tutorial_field) {
  using namespace sprite;
  GameMenuLook look{
      choice == 1 ? play_resume_hover : play_resume, choice == 2 ? choice_field_hover : choice_field,
      choice == 3 ? random_field_hover : random_field, choice == 4 ? return_to_menu_hover : return_to_menu};
  if (tutorial_field) {
    look.choice = grey_choice_field;
    look.random = grey_random_field;
  }
  return look;
}

BarsLook bars_look(i8 choice, bool tutorial) {
  using namespace sprite;
  const platform::SpriteId middle = tutorial ? panel_tutorial : panel_green;
  const platform::SpriteId middle_hover = tutorial ? panel_tutorial_hover : panel_yellow;
  return {choice == 1 ? button_up_hover : button_up, choice == 2 ? middle_hover : middle,
          choice == 3 ? button_down_hover : button_down};
}

// Where a lesson caption goes: under the DOWN bar of the tutorial-select screen, and in play in
// the strip between the board and the upper slot row, right of the meters, which covers neither.
constexpr int caption_choice_x = 238, caption_choice_y = 420;
constexpr int caption_play_x = 472, caption_play_y = 560;

// ---- drawing ----

void draw_selection_marker(Game& g) {
  GameState& s = g.s;
  if (s.selection_marker_on != 1) return;
  g.p.display_sprite(sprite::selection_marker, static_cast<int>(s.piece_x - 10),
                     static_cast<int>(s.selected_row * 51 - 61), 255);
  // Set after the draw, so the turn shows from the next frame on.
  g.p.rotate_sprite(sprite::selection_marker, static_cast<float>(s.marker_angle),
                    platform::RotateMode::absolute);
  ++s.marker_angle;
}

void draw_countdown_panel(Game& g) {
  GameState& s = g.s;
  // Drawn whatever the screen: a field lost during its countdown keeps the panel at its number.
  if (s.play_frames <= 0 || s.play_frames >= 100) return;
  show(g, sprite::banner_panel, 348, 246);
  s.countdown_number = static_cast<f32>(platform::to_int(static_cast<double>(s.play_frames) * -0.03 + 4.0));
  draw_number_strip(g, static_cast<std::int64_t>(s.countdown_number), sprite::digits_large, digit_pitch,
                    s.countdown_digits_x, s.countdown_digits_y, digit_intensity,
                    platform::rgb(255, 255, 255));
}

void draw_main_menu(Game& g) {
  const GameState& s = g.s;
  if (s.screen_mode != screen::main_menu) return;
  const MainMenuLook look = main_menu_look(s.main_menu_choice);
  if (look.start) show(g, *look.start, 312, 96);
  if (look.quit) show(g, *look.quit, 312, 196);
  if (look.tutorial) show(g, *look.tutorial, 312, 296);
}

void draw_end_screens_before_game_menu(Game& g) {
  const GameState& s = g.s;
  if (s.screen_mode == screen::impossible)
    show(g, s.impossible_choice == 1 ? sprite::impossible_hover : sprite::impossible, 312, 246);
  if (s.screen_mode == screen::time_up)
    show(g, s.time_up_choice == 1 ? sprite::time_up_hover : sprite::time_up, 312, 246);
}

void draw_game_menu(Game& g) {
  const GameState& s = g.s;
  if (s.screen_mode != screen::game_menu) return;
  const GameMenuLook look = game_menu_look(s.game_menu_choice, s.tutorial_mode != 0);
  show(g, look.play, 312, 46);
  show(g, look.choice, 312, 146);
  show(g, look.random, 312, 246);
  show(g, look.back, 312, 346);
}

// A tutorial field shows its lesson while it is counted down and played.
void draw_lesson_caption(Game& g) {
  const GameState& s = g.s;
  if (s.tutorial_mode == 0 || (s.screen_mode != screen::playing && s.screen_mode != screen::countdown))
    return;
  if (s.tutorial_field < 1 || s.tutorial_field > sprite::lesson_captions) return;
  g.p.display_sprite(sprite::lesson_caption_first - 1 + s.tutorial_field, caption_play_x, caption_play_y,
                     255);
}

void draw_field_completed(Game& g) {
  const GameState& s = g.s;
  if (s.screen_mode == screen::field_completed)
    show(g, s.completed_choice != 0 ? sprite::field_completed_hover : sprite::field_completed, 312, 246);
}

void draw_number_bars(Game& g, i8 choice, bool tutorial, std::int64_t number) {
  GameState& s = g.s;
  const BarsLook look = bars_look(choice, tutorial);
  show(g, look.up, 348, 146);
  show(g, look.middle, 348, 246);
  show(g, look.down, 348, 346);
  // The lesson of the tutorial field on offer, under DOWN.
  if (tutorial && number >= 1 && number <= sprite::lesson_captions)
    g.p.display_sprite(sprite::lesson_caption_first - 1 + static_cast<int>(number), caption_choice_x,
                       caption_choice_y, 255);
  s.choice_digits_x = static_cast<u16>(number < 10 ? 470 : number < 100 ? 457 : 445);
  draw_number_strip(g, number, sprite::digits_large, digit_pitch, s.choice_digits_x, s.choice_digits_y,
                    digit_intensity, platform::rgb(255, 255, 255));
}

// ---- input, one step per screen ----

void main_menu_step(Game& g) {
  GameState& s = g.s;
  if (s.screen_mode != screen::main_menu) return;
  if (hovered(g, screen::button::start_game)) {
    s.main_menu_choice = 1;
  } else if (hovered(g, screen::button::quit_game)) {
    s.main_menu_choice = 2;
  } else if (hovered(g, screen::button::tutorial)) {
    s.main_menu_choice = 5;
  } else if (pressed(g, screen::button::start_game)) {
    s.main_menu_choice = 3;
    s.speed_out = 0;
    restart_menu_music(s);
    move_pointer(g, 171);
    play_effect(g, sound::button);
  } else if (pressed(g, screen::button::quit_game)) {
    s.main_menu_choice = 4;
    play_effect(g, sound::button);
  } else if (pressed(g, screen::button::tutorial)) {
    s.main_menu_choice = 6;
    play_effect(g, sound::button);
  } else {
    s.main_menu_choice = 0;
  }
  // The first frames of the menu ignore START GAME and QUIT GAME, so a click that ended the
  // intro's last frames cannot start or end the game by itself.
  if (s.main_menu_frames > main_menu_grace_frames && s.main_menu_choice == 3) {
    pause_after_press(g);
    s.screen_mode = screen::game_menu;
    s.game_menu_age = 1;
    s.title_music_fade = 0;
  }
  if (s.main_menu_frames > main_menu_grace_frames && s.main_menu_choice == 4) {
    pause_after_press(g);
    g.quit = true;
  }
  if (s.main_menu_choice == 6) {
    pause_after_press(g);
    s.tutorial_mode = 1;
    s.screen_mode = screen::tutorial_select;
    move_pointer(g, 321);
  }
}

// R plays the loaded field again from its start, as RANDOM FIELD would play a new one: in play,
// during the countdown, in the game menu and on the IMPOSSIBLE and TIME UP screens.
void restart_step(Game& g) {
  GameState& s = g.s;
  if (!g.p.key_down(platform::scan::r)) return;
  if (s.screen_mode != screen::playing && s.screen_mode != screen::countdown &&
      s.screen_mode != screen::game_menu && s.screen_mode != screen::impossible &&
      s.screen_mode != screen::time_up)
    return;
  pause_after_press(g);
  new_game_reset(g);
  s.speed = 100;
  s.screen_mode = screen::countdown;
}

void count_menu_frames(Game& g) {
  GameState& s = g.s;
  if (s.game_menu_age > 0) ++s.game_menu_age;
  s.main_menu_frames = s.screen_mode != screen::main_menu ? 0 : s.main_menu_frames + 1;
}

// The hover and press tests of UP, the middle bar and DOWN, shared by both number screens.
i8 bars_choice(Game& g) {
  if (hovered(g, screen::button::up)) return 1;
  if (hovered(g, screen::button::middle_bar)) return 2;
  if (hovered(g, screen::button::down)) return 3;
  if (pressed(g, screen::button::up)) {
    play_effect(g, sound::step);
    return 4;
  }
  if (pressed(g, screen::button::middle_bar)) {
    play_effect(g, sound::button);
    return 5;
  }
  if (pressed(g, screen::button::down)) {
    play_effect(g, sound::step);
    return 6;
  }
  return 0;
}

// UP and DOWN stop at the bounds but still pause, so a held button keeps its rhythm there.
void step_number(Game& g, i8 choice, u8& number, u8 count) {
  if (choice == 4) {
    pause_after_press(g);
    if (number < count) ++number;
  } else if (choice == 6) {
    pause_after_press(g);
    if (number > 1) --number;
  }
}

// The keys move the number as the bars do: Up and Down by one, Page Up and Page Down by ten, Home
// and End to the first and the last; Return takes it as the middle bar does (5 is returned then).
// Each is held like a bar, with its pause. The wheel steps by its notches, which are never held,
// so it takes no pause. A press or hover on a bar comes first.
i8 number_keys(Game& g, i8 choice, u8& number, u8 count) {
  if (choice >= 4) return choice;
  using namespace platform;
  int target = number;
  bool held = true;
  if (g.p.key_down(scan::up)) {
    target = number + 1;
  } else if (g.p.key_down(scan::down)) {
    target = number - 1;
  } else if (g.p.key_down(scan::page_up)) {
    target = number + 10;
  } else if (g.p.key_down(scan::page_down)) {
    target = number - 10;
  } else if (g.p.key_down(scan::home)) {
    target = 1;
  } else if (g.p.key_down(scan::end)) {
    target = count;
  } else if (g.p.key_down(scan::enter)) {
    play_effect(g, sound::button);
    return 5;
  } else if (const int notches = g.p.mouse_wheel(); notches != 0) {
    target = number + notches;
    held = false;
  } else {
    return choice;
  }
  play_effect(g, sound::step);
  if (held) pause_after_press(g);
  number = static_cast<u8>(std::clamp(target, 1, static_cast<int>(count)));
  return choice;
}

void tutorial_select_step(Game& g) {
  GameState& s = g.s;
  if (s.screen_mode != screen::tutorial_select) return;
  s.tutorial_choice = number_keys(g, bars_choice(g), s.tutorial_field, s.tutorial_field_count);
  step_number(g, s.tutorial_choice, s.tutorial_field, s.tutorial_field_count);
  if (s.tutorial_choice == 5) {
    s.tutorial_mode = 1;
    pause_after_press(g);
    new_game_reset(g);
    s.speed = 100;
    s.screen_mode = screen::game_menu;
  }
}

// The single button of an end screen: 1 hovered, 2 pressed.
i8 end_button_choice(Game& g) {
  if (hovered(g, screen::button::end_screen)) return 1;
  if (pressed(g, screen::button::end_screen)) {
    move_pointer(g, 323);
    play_effect(g, sound::button);
    return 2;
  }
  return 0;
}

void impossible_step(Game& g) {
  GameState& s = g.s;
  if (s.screen_mode != screen::impossible) return;
  s.impossible_choice = end_button_choice(g);
  if (s.impossible_choice != 2) return;
  pause_after_press(g);
  new_game_reset(g);
  restart_title_music(s);
  s.screen_mode = screen::main_menu;
}

void time_up_step(Game& g) {
  GameState& s = g.s;
  if (s.screen_mode != screen::time_up) return;
  s.time_up_choice = end_button_choice(g);
  if (s.time_up_choice != 2) return;
  s.screen_mode = screen::main_menu;
  pause_after_press(g);
  new_game_reset(g);
  restart_title_music(s);
}

void game_menu_step(Game& g) {
  GameState& s = g.s;
  // A countdown that has begun no longer takes the menu's clicks.
  if (s.screen_mode != screen::game_menu || s.play_frames >= 2) return;
  const bool free_field = s.tutorial_mode == 0;
  i8& choice = s.game_menu_choice;
  if (hovered(g, screen::button::play_resume)) {
    choice = 1;
  } else if (free_field && hovered(g, screen::button::choice_field)) {
    choice = 2;
  } else if (free_field && hovered(g, screen::button::random_field)) {
    choice = 3;
  } else if (hovered(g, screen::button::return_to_menu)) {
    choice = 4;
  } else if (pressed(g, screen::button::play_resume)) {
    choice = 5;
    play_effect(g, sound::button);
  } else if (free_field && s.game_menu_age >= choice_field_min_age && pressed(g, screen::button::choice_field)) {
    choice = 6;
    s.tutorial_mode = 0;
    move_pointer(g, 220);
    play_effect(g, sound::button);
  } else if (free_field && pressed(g, screen::button::random_field)) {
    choice = 7;
    s.tutorial_mode = 0;
    play_effect(g, sound::button);
  } else if (pressed(g, screen::button::return_to_menu)) {
    choice = 8;
    move_pointer(g, 420);
    play_effect(g, sound::button);
  } else {
    choice = 0;
  }
  if (choice == 5) {
    pause_after_press(g);
    s.backdrop_state = 0;
    s.screen_mode = screen::countdown;
  } else if (choice == 8) {
    pause_after_press(g);
    s.tutorial_mode = 0;
    new_game_reset(g);
    restart_title_music(s);
    s.screen_mode = screen::main_menu;
    if (g.p.sound_object(sound::music_menu)) g.p.stop_sound(sound::music_menu);
  } else if (choice == 7) {
    pause_after_press(g);
    s.field_number = static_cast<u8>(g.p.random(s.field_count, 1));
    new_game_reset(g);
    s.speed = 100;
    s.screen_mode = screen::countdown;
  }
}

void countdown_step(Game& g) {
  GameState& s = g.s;
  if (s.screen_mode != screen::countdown) return;
  if (s.play_frames == 100) play_effect(g, sound::go);
  if (s.play_frames > 100) s.screen_mode = screen::playing;
}

void field_completed_step(Game& g) {
  GameState& s = g.s;
  if (s.screen_mode != screen::field_completed) return;
  s.completed_choice = end_button_choice(g);
  if (s.completed_choice != 2) return;
  pause_after_press(g);
  // The last field of each kind is played again.
  if (s.tutorial_mode != 0) {
    if (s.tutorial_field < s.tutorial_field_count) ++s.tutorial_field;
  } else if (s.field_number < s.field_count) {
    ++s.field_number;
  }
  new_game_reset(g);
  restart_title_music(s);
  s.field_won = 0;
  s.completed_choice = 0;
}

// CHOICE FIELD changes the screen only here, after the other screens' steps, so that the choice
// screen's own step in this frame sees the pointer already moved off its bars.
void deferred_choice_field_step(Game& g) {
  GameState& s = g.s;
  if (s.game_menu_choice != 6) return;
  pause_after_press(g);
  s.screen_mode = screen::choice_field;
  s.game_menu_choice = 0;
  s.backdrop_state = 0;
}

void choice_field_step(Game& g) {
  GameState& s = g.s;
  if (s.screen_mode != screen::choice_field) return;
  s.choice_field_choice = number_keys(g, bars_choice(g), s.field_number, s.field_count);
  step_number(g, s.choice_field_choice, s.field_number, s.field_count);
  if (s.choice_field_choice == 5) {
    pause_after_press(g);
    new_game_reset(g);
    s.tutorial_mode = 0;
    s.speed = 100;
    s.screen_mode = screen::game_menu;
  }
}

// A pause key asks for new decoy cells; they are drawn wherever the backdrop state says so.
void decoy_reroll_step(Game& g) {
  GameState& s = g.s;
  if (s.backdrop_state != 1) return;
  s.backdrop_state = 2;
  auto roll = [&](auto& cols, auto& rows, int n) {
    for (int i = 1; i <= n; ++i) {
      cols[static_cast<std::size_t>(i)] = static_cast<u8>(g.p.random(20, 1));
      rows[static_cast<std::size_t>(i)] = static_cast<u8>(g.p.random(11, 1));
    }
  };
  roll(s.rand10_col, s.rand10_row, 10);
  roll(s.rand2_col, s.rand2_row, 2);
  roll(s.rand5_col, s.rand5_row, 5);
}

}  // namespace

void draw_screen(Game& g) {
  const GameState& s = g.s;
  draw_selection_marker(g);
  draw_countdown_panel(g);
  draw_main_menu(g);
  draw_end_screens_before_game_menu(g);
  draw_game_menu(g);
  draw_field_completed(g);
  draw_lesson_caption(g);
  if (s.screen_mode == screen::choice_field)
    draw_number_bars(g, s.choice_field_choice, false, s.field_number);
  if (s.screen_mode == screen::tutorial_select)
    draw_number_bars(g, s.tutorial_choice, true, s.tutorial_field);
}

void handle_menu_input(Game& g) {
  // Each step sees what the earlier ones changed in this frame; the order is part of the game.
  // R first: the screen it leads to, the countdown, takes no other input in the frame.
  restart_step(g);
  main_menu_step(g);
  if (g.quit) return;
  count_menu_frames(g);
  update_music(g, MusicStep::fade_and_menu);
  tutorial_select_step(g);
  impossible_step(g);
  time_up_step(g);
  game_menu_step(g);
  countdown_step(g);
  update_music(g, MusicStep::stop);
  field_completed_step(g);
  deferred_choice_field_step(g);
  choice_field_step(g);
  decoy_reroll_step(g);
}

}  // namespace quendrabel
