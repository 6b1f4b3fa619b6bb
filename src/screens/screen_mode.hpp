// Names for the values of `screen_mode`, and the timings that the menus and the input share.
#pragma once

#include <cstdint>

namespace quendrabel::screen {

inline constexpr std::int8_t main_menu = 0;
inline constexpr std::int8_t playing = 1;
inline constexpr std::int8_t countdown = 10;
inline constexpr std::int8_t impossible = 11;
inline constexpr std::int8_t game_menu = 12;
inline constexpr std::int8_t field_completed = 13;
inline constexpr std::int8_t choice_field = 14;
inline constexpr std::int8_t tutorial_select = 15;
inline constexpr std::int8_t time_up = 17;

// The whole loop stops this long after every accepted press: the only debounce of held controls.
inline constexpr int press_pause_ms = 199;
// START GAME and QUIT GAME act only once the main menu has been shown for more frames than this.
inline constexpr std::int64_t main_menu_grace_frames = 15;
// CHOICE FIELD takes a press only once `game_menu_age` has reached this.
inline constexpr std::int64_t choice_field_min_age = 16;

// A button as the game tests it: an inclusive pixel rectangle. The menus test these, and tools that
// click as a player does aim at their middles.
struct Button {
  int x0, x1, y0, y1;
  constexpr int x() const { return (x0 + x1) / 2; }
  constexpr int y() const { return (y0 + y1) / 2; }
};
namespace button {
// The main menu.
inline constexpr Button start_game{346, 664, 137, 206};
inline constexpr Button quit_game{346, 664, 237, 306};
inline constexpr Button tutorial{346, 664, 337, 406};
// The game menu.
inline constexpr Button play_resume{346, 664, 88, 154};
inline constexpr Button choice_field{346, 664, 188, 254};
inline constexpr Button random_field{346, 664, 288, 354};
inline constexpr Button return_to_menu{346, 664, 388, 454};
// The one button of an end screen.
inline constexpr Button end_screen{331, 659, 271, 348};
// UP, the middle bar and DOWN of both number screens.
inline constexpr Button up{342, 652, 147, 204};
inline constexpr Button middle_bar{342, 652, 247, 304};
inline constexpr Button down{342, 652, 347, 404};
// The toggles share one column at the right of the gauge.
inline constexpr Button eye_toggle{816, 839, 617, 645};
inline constexpr Button clock_toggle{816, 839, 669, 694};
inline constexpr Button sound_toggle{816, 839, 715, 739};
}  // namespace button

}  // namespace quendrabel::screen
