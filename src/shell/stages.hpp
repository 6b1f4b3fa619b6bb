// Every stage and shared procedure of the frame, under the names the game's design gives them.
// Each is defined in the file of its subsystem; the frame loop in shell/game.cpp calls them in order.
#pragma once

#include <optional>

#include "platform/platform.hpp"
#include "shell/game.hpp"

namespace quendrabel {

// shell/intro.cpp: stage 3, while `intro_done` is 0; draws and presents its own frame.
void run_intro_frame(Game& g);

// shell/digit_font.cpp: start-up step 8, and the one way numbers reach the screen.
void build_digit_font(Game& g);
void make_digit_copies(Game& g);
void draw_number_strip(Game& g, std::int64_t value, int digit_base, int pitch, int origin_x, int y,
                       int intensity, platform::Rgb tint);

// shell/asset_catalogue.cpp: start-up step 9; and the sprites that the frames after one with this
// state may draw, which the frame loop tells the platform (what a backend decoding by need needs).
void load_asset_catalogue(Game& g);
platform::SpriteSet sprites_ahead(const GameState& s);

// shell/new_game.cpp: the new-game reset.
void new_game_reset(Game& g);

// shell/backdrop.cpp: backdrop and starfield.
void roll_backdrop(Game& g);
void roll_stars(Game& g);
void draw_backdrop(Game& g);         // stage 4
void draw_stars(Game& g);            // first step of stage 5
void update_star_density(Game& g);   // stage 13
void move_stars(Game& g);            // stage 13

// shell/hud.cpp: stage 5, with the per-frame run-down of `speed`.
void draw_hud(Game& g);

// board/field_table.cpp
void load_field(Game& g);
// What load_field writes, from one 474-byte record (the move model starts from it too).
void load_field_record(GameState& s, Bytes record);

// board/slot_row.cpp
void draw_slot_targets(Game& g);   // stage 6
void draw_slot_progress(Game& g);  // stage 7
void fade_found_items(Game& g);    // stage 14, after the pause keys

// board/board_view.cpp: stage 8.
void draw_board(Game& g);

// board/spin.cpp
void spin_sprite(Game& g, platform::SpriteId sprite, float width, float height, float distance,
                 float angle_z, float angle_y, float angle_x, float pivot_u, float pivot_v);

// screens/menus.cpp
void draw_screen(Game& g);        // stage 9
void handle_menu_input(Game& g);  // stage 14, after read_input

// screens/input.cpp
void read_input(Game& g);    // stage 14, first
void draw_pointer(Game& g);  // stage 11

// screens/audio.cpp
void load_sounds(Game& g);  // stage 13, while `sounds_loaded` is 0
// The sounds that the frames after one with this state may play (told to the platform with the
// sprites).
platform::SoundSet sounds_ahead(const GameState& s);
enum class MusicStep {
  title_start,     // stage 13: start and fade in the title track
  fade_and_menu,   // stage 14, after the main-menu step: title fade-out, game-menu track
  stop,            // stage 14, after the countdown step: stop what this screen does not play
};
void update_music(Game& g, MusicStep step);
// Clearing a track's flags makes it start again from its beginning, fading in, at its next chance.
void restart_title_music(GameState& s);
void restart_menu_music(GameState& s);
void play_effect(Game& g, platform::SoundId id);

// screens/effects.cpp: stage 10.
void draw_effects(Game& g);

// rules/interaction.cpp: stage 15 (it tests whether play is allowed itself).
void board_interaction_step(Game& g);

// rules/end_of_frame.cpp: stage 16.
void end_of_frame_rules(Game& g);

}  // namespace quendrabel
