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

}  // namespace quendrabel::screen
