// The one record of every game variable, its start-up values, and a way to visit every field by name.
//
// The fields are listed once, in the X-macro below, so that the struct, the replay tool's dumps and
// the tests can never disagree about what the record holds. Types are exactly the widths the game
// relies on: several counters wrap or truncate on purpose.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quendrabel {

using i8 = std::int8_t;
using u8 = std::uint8_t;
using i64 = std::int64_t;
using u16 = std::uint16_t;
using f32 = float;

// S(type, name): a scalar.  A(type, name, entries): an array, or a numbered group of scalars.
#define QUENDRABEL_GAME_STATE(S, A)                                                                   \
  /* start-up and layout constants */                                                                \
  S(std::size_t, level_read_ptr) /* byte offset of the record load_field reads */                    \
  S(u16, speed_digits_y)                                                                              \
  S(u16, label_y)                                                                                     \
  S(u16, meter_y)                                                                                     \
  S(u16, choice_digits_y)                                                                             \
  S(u16, countdown_digits_y)                                                                          \
  S(u16, field_digits_x)                                                                              \
  S(u16, meter_x)                                                                                     \
  S(u16, countdown_digits_x)                                                                          \
  S(u8, field_count)                                                                                  \
  S(u8, tutorial_field_count)                                                                         \
  S(u8, field_number)                                                                                 \
  S(u8, tutorial_field)                                                                               \
  S(u16, screen_width)                                                                                \
  S(u16, screen_height)                                                                               \
  S(i8, music_on)                                                                                     \
  S(i8, invisible_on)                                                                                 \
  S(i8, clock_on)                                                                                     \
  /* intro */                                                                                         \
  S(i8, intro_done)                                                                                   \
  S(i64, intro_frame)                                                                                 \
  S(i64, intro_fade_frame)                                                                            \
  S(i64, intro_alpha_1)                                                                               \
  S(i64, intro_alpha_2)                                                                               \
  S(i64, intro_alpha_3)                                                                               \
  S(i64, intro_alpha_4)                                                                               \
  /* heads-up display */                                                                              \
  S(f32, speed)                                                                                       \
  S(f32, speed_drain)                                                                                 \
  S(f32, speed_drain_base)                                                                            \
  S(f32, dial_angle)                                                                                  \
  S(f32, needle_angle)                                                                                \
  S(f32, needle_x)                                                                                    \
  S(f32, needle_y)                                                                                    \
  S(u16, speed_digits_x)                                                                              \
  S(i64, play_frames)                                                                                 \
  S(u8, difficulty_level)                                                                             \
  S(u8, invisible_level)                                                                              \
  S(i8, tutorial_mode)                                                                                \
  /* backdrop and stars */                                                                            \
  S(i8, background_choice)                                                                            \
  S(u8, background_angle)                                                                             \
  S(u8, star_count_1)                                                                                 \
  S(u8, star_count_2)                                                                                 \
  S(u8, star_count_3)                                                                                 \
  S(i8, star_speed_1)                                                                                 \
  S(i8, star_speed_2)                                                                                 \
  S(i8, star_speed_3)                                                                                 \
  A(i64, star1_x, 11)                                                                                 \
  A(i64, star1_y, 11)                                                                                 \
  A(i64, star1_bright, 11)                                                                            \
  A(i64, star2_x, 21)                                                                                 \
  A(i64, star2_y, 21)                                                                                 \
  A(i64, star2_bright, 21)                                                                            \
  A(i64, star3_x, 121)                                                                                \
  A(i64, star3_y, 121)                                                                                \
  A(i64, star3_bright, 121)                                                                           \
  /* decoy cells and board grid */                                                                    \
  A(u8, rand10_col, 11)                                                                               \
  A(u8, rand10_row, 11)                                                                               \
  A(u8, rand2_col, 3)                                                                                 \
  A(u8, rand2_row, 3)                                                                                 \
  A(u8, rand5_col, 6)                                                                                 \
  A(u8, rand5_row, 6)                                                                                 \
  A(u16, column_x, 21)                                                                                \
  A(u16, row_y, 12)                                                                                   \
  /* the loaded field */                                                                              \
  S(u8, field_difficulty)                                                                             \
  S(u8, saved_difficulty)                                                                             \
  S(u8, field_invisibility)                                                                           \
  S(i8, items_to_find)                                                                                \
  S(i64, wall_fade_in_start)                                                                          \
  S(i64, wall_fade_out_start)                                                                         \
  A(u16, pad_col, 8)                                                                                  \
  A(u16, pad_row, 8)                                                                                  \
  A(u16, block_col, 4)                                                                                \
  A(u16, block_row, 4)                                                                                \
  A(u16, slot_items, 15)                                                                              \
  A(u16, slot_x, 15)                                                                                  \
  A(u8, item_fade, 301)                                                                               \
  A(i8, item_found, 301)                                                                              \
  A(i8, found_fx_placed, 301)                                                                         \
  /* board rendering */                                                                               \
  S(i64, wall_fade_clock)                                                                             \
  S(u8, wall_alpha)                                                                                   \
  S(f32, nuke_angle)                                                                                  \
  /* screens and menus */                                                                             \
  S(i8, screen_mode)                                                                                  \
  S(i8, main_menu_choice)                                                                             \
  S(i8, game_menu_choice)                                                                             \
  S(i8, choice_field_choice)                                                                          \
  S(i8, tutorial_choice)                                                                              \
  S(i8, impossible_choice)                                                                            \
  S(i8, completed_choice)                                                                             \
  S(i8, time_up_choice)                                                                               \
  S(i64, main_menu_frames)                                                                            \
  S(i64, game_menu_age)                                                                               \
  S(i8, backdrop_state)                                                                               \
  S(f32, countdown_number)                                                                            \
  S(i64, marker_angle)                                                                                \
  S(u16, choice_digits_x)                                                                             \
  /* mouse */                                                                                         \
  S(i64, mouse_px)                                                                                    \
  S(i64, mouse_py)                                                                                    \
  S(i64, hover_col)                                                                                   \
  S(u16, hover_row)                                                                                   \
  /* a desktop's own: the window away, the controls card, the full-screen key */                      \
  S(i8, away_pending) /* went away in play: paused once a pause key could be */                       \
  S(u8, controls_card) /* 0 off; 1 shown, keys held; 2 shown; 3 off, keys held */                     \
  S(i8, full_screen_key) /* F11 down in the last snapshot: held, it toggles once */                   \
  /* audio */                                                                                         \
  S(i8, sounds_loaded)                                                                                \
  S(i8, title_music_started)                                                                          \
  S(i8, menu_music_started)                                                                           \
  S(i64, title_music_fade)                                                                            \
  S(i64, menu_music_fade)                                                                             \
  S(i8, title_music_volume)                                                                           \
  S(i8, menu_music_volume)                                                                            \
  /* selection and movement */                                                                        \
  S(u8, interaction_state)                                                                            \
  S(i8, selected_kind)                                                                                \
  S(i8, selection_marker_on)                                                                          \
  S(i64, selected_col)                                                                                \
  S(i64, selected_row)                                                                                \
  S(i64, piece_x)                                                                                     \
  S(i64, piece_y)                                                                                     \
  S(u8, path_length)                                                                                  \
  S(i8, move_direction)                                                                               \
  S(u8, path_item_line)                                                                               \
  S(u16, path_item_code)                                                                              \
  S(i8, path_item_pending)                                                                            \
  S(i8, path_item_taken)                                                                              \
  S(i8, nuke_hit_item)                                                                                \
  S(i8, ring_hit_item)                                                                                \
  S(i8, lightning_hit_item)                                                                           \
  A(i8, zapper_hit_item, 6)                                                                           \
  S(i8, blast_from_bomb)                                                                              \
  S(i8, field_won)                                                                                    \
  S(i8, speed_out)                                                                                    \
  /* one-shot effects */                                                                              \
  S(i8, collect_fx_on)                                                                                \
  S(i8, collect_fx_step)                                                                              \
  S(i8, collect_fx_tick)                                                                              \
  S(i64, collect_fx_x)                                                                                \
  S(i64, collect_fx_y)                                                                                \
  S(u8, collect_fx_alpha)                                                                             \
  S(i64, collect_fx_angle)                                                                            \
  S(i8, found_fx_on)                                                                                  \
  S(i8, found_fx_step)                                                                                \
  S(i64, found_fx_x)                                                                                  \
  S(i64, found_fx_tick) /* the found smoke's clock; kept by the loop, the reset leaves it */          \
  S(i8, wall_fx_on)                                                                                   \
  S(i8, wall_fx_step)                                                                                 \
  S(i64, wall_fx_tick)                                                                                \
  S(i64, wall_fx_x)                                                                                   \
  S(i64, wall_fx_y)                                                                                   \
  S(i8, blast_fx_on)                                                                                  \
  S(i8, blast_fx_step)                                                                                \
  S(i64, blast_fx_tick)                                                                               \
  S(i64, blast_fx_x)                                                                                  \
  S(i64, blast_fx_y)                                                                                  \
  S(i8, nuke_fx_on)                                                                                   \
  S(i8, nuke_fx_step)                                                                                 \
  S(i64, nuke_fx_tick)                                                                                \
  S(i64, nuke_fx_x)                                                                                   \
  S(i64, nuke_fx_y)                                                                                   \
  S(i8, swap_fx_on)                                                                                   \
  S(i8, swap_fx_step)                                                                                 \
  S(i64, swap_fx_tick)                                                                                \
  S(i64, swap_fx_x)                                                                                   \
  S(i64, swap_fx_y)                                                                                   \
  S(i64, swap_fx_pad_x)                                                                               \
  S(i64, swap_fx_pad_y)                                                                               \
  S(i8, vanish_fx_on)                                                                                 \
  S(i8, vanish_fx_step)                                                                               \
  S(i64, vanish_fx_tick)                                                                              \
  S(i64, vanish_fx_x)                                                                                 \
  S(i64, vanish_fx_y)                                                                                 \
  S(i64, vanish_fx_pad_x)                                                                             \
  S(i64, vanish_fx_pad_y)                                                                             \
  S(i8, ring_fx_on)                                                                                   \
  S(i8, ring_fx_step)                                                                                 \
  S(i64, ring_fx_tick)                                                                                \
  S(i64, ring_fx_x)                                                                                   \
  S(i64, ring_fx_y)                                                                                   \
  S(i8, lightning_fx_on)                                                                              \
  S(i8, lightning_fx_step)                                                                            \
  S(i64, lightning_fx_tick)                                                                           \
  S(i64, lightning_fx_x)                                                                              \
  S(i64, lightning_fx_y)                                                                              \
  S(i64, lightning_fx_x2)                                                                             \
  S(i64, lightning_fx_y2)                                                                             \
  S(i8, flash_fx_on)                                                                                  \
  S(i8, flash_fx_step)                                                                                \
  S(i64, flash_fx_tick)                                                                               \
  S(i8, fade_fx_on)                                                                                   \
  S(i8, fade_fx_step)                                                                                 \
  S(i64, fade_fx_tick)                                                                                \
  A(i8, zapper_fx_on, 6)                                                                              \
  A(i8, zapper_fx_step, 6)                                                                            \
  A(i64, zapper_fx_tick, 6)                                                                           \
  A(i64, zapper_fx_x, 6)                                                                              \
  A(i64, zapper_fx_y, 6)

// The board has a frame: columns 0 to 21 and rows 0 to 12, so board[c][r] with c and r from 1.
inline constexpr int board_columns = 22;
// This counts entries, so the highest row index is 12 and the highest column index is 21. The
// cells that sprites_ahead scans are columns 1 to 20 and rows 1 to 11; the frame around them means
// that a step of one cell from any of those still lands inside the array. From board[20][11], both
// board[21][11] and board[20][12] exist. The column comes first: swapping the indices still
// compiles, but board[11][20] would run past the 13 entries of its column. The tables column_x and
// row_y have no entry for the far frame, as they end at 20 and 11.
inline constexpr int board_rows = 13;
using Board = std::array<std::array<u16, board_rows>, board_columns>;

// Constructing the record is what clears it: init_game_state fills in one group of fields and
// leaves the others as they are, so calling it on a used record does not give a fresh one. The
// star tables count from 1 and leave entry 0 spare, so a table needs one entry more than its
// largest count: 10, 20 and 120 stars go with 11, 21 and 121 entries. Raising a star count in
// roll_stars or update_star_density means enlarging its three arrays too. The zapper effect arrays
// differ, as sprites_ahead reads them from entry 0. Every member holds its values directly, so a
// copied record is an independent snapshot.
struct GameState {
// S(u8, wall_alpha) becomes "u8 wall_alpha{};". The empty braces matter: Game declares its record
// without an initialiser, so without them the scalars would start with indeterminate values. The
// frame loop depends on these zeros, since intro_done at 0 starts the intro and sounds_loaded at 0
// makes run_stages call load_sounds. The type given in the list is the real storage width, so a
// change there changes which values fit. For example, background_angle is set to 0 or 180, which a
// u8 holds, while an i8 would turn 180 into -76.
#define QUENDRABEL_SCALAR(type, name) type name{};
// A(i64, star1_x, 11) becomes "std::array<i64, 11> star1_x{};" with all 11 entries zero. The third
// argument is a size, not the last index, so the entries run from 0 to 10 and star1_x[11] is out
// of range; operator[] is not required to check that. Code that binds to these arrays depends on
// the element type as well as the size: the star layers in backdrop.cpp view x, y and bright
// through std::span<i64>, so giving one of those tables a narrower type would stop that code from
// compiling.
#define QUENDRABEL_ARRAY(type, name, entries) std::array<type, entries> name{};
  // The list takes macro names as arguments, so S(...) and A(...) turn into whichever two macros
  // are passed here, and both must be defined by this point. Each entry brings its own semicolon,
  // which is why the list has no separators and this line ends without one. Members are laid out
  // in list order, so moving an entry also moves it in memory and in the order of visit_fields.
  // Notes inside the list have to be block comments: lines are joined at the backslashes before
  // comments are removed, so a double-slash comment would swallow every entry after it.
  QUENDRABEL_GAME_STATE(QUENDRABEL_SCALAR, QUENDRABEL_ARRAY)
#undef QUENDRABEL_SCALAR
#undef QUENDRABEL_ARRAY
  Board board{};
};

// Calls v.scalar(name, value&), v.array(name, std::array&) and v.board(name, Board&) for every field
// in the order of the record. Works on const records too.
template <typename State, typename Visitor>
void visit_fields(State& s, Visitor&& v) {
// The macro names are used a second time with another body, which is allowed because the struct
// removed its own definitions first. The # operator turns the field's name into text, so S(i8,
// screen_mode) becomes a call with "screen_mode" and s.screen_mode, and renaming a field renames
// its label too. The text is a string literal, so a visitor may keep the view after the call. A
// visitor that prints should widen i8 and u8 first: on the usual platforms these are character
// types, and a stream would write a field_number of 65 as the letter A.
#define QUENDRABEL_SCALAR(type, name) v.scalar(std::string_view(#name), s.name);
// The array is handed over whole in one call, with its length carried in its type, which is why
// the entries argument goes unused here. The visitor's array function therefore has to accept
// differing element types and lengths, such as 11 of i64 for star1_x and 301 of u8 for item_fade,
// and is normally a template over both. It also receives entries that the game's loops skip:
// star1_x arrives with 11 values although the star loops start at 1, so position 0 in a dump is
// the spare entry and the first star is at position 1.
#define QUENDRABEL_ARRAY(type, name, entries) v.array(std::string_view(#name), s.name);
  // This unrolls into one call after another, from level_read_ptr to zapper_fx_y, with the board
  // following on its own. Results are discarded, so a visitor cannot stop the walk early and has
  // to keep any outcome in itself; it is the same object throughout, even when passed as a
  // temporary. With a const record, State is deduced as const and the visitor receives const
  // references. Its scalar function must cope with std::size_t, float and the integer widths: one
  // that takes a plain integer would compile for a const record but cut a speed of 2.5 down to 2.
  // The expansion refers to s and v by name, so those parameters cannot be renamed alone.
  QUENDRABEL_GAME_STATE(QUENDRABEL_SCALAR, QUENDRABEL_ARRAY)
#undef QUENDRABEL_SCALAR
#undef QUENDRABEL_ARRAY
  v.board(std::string_view("board"), s.board);
}

}  // namespace quendrabel
