// The asset catalogue: every sprite made once at start-up from the embedded images, and which of
// them the coming frames may draw.
#include <algorithm>
#include <cstdint>

#include "board/cells.hpp"
#include "screens/screen_mode.hpp"
#include "shell/bundle.hpp"
#include "shell/sprites.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

namespace {

using platform::AlphaMode;

// A run of consecutive identifiers loaded from the bundle; shown size 0 means as image.
struct Run {
  int first, count, shown_w, shown_h;
  AlphaMode mode = AlphaMode::per_pixel;
};

constexpr AlphaMode key = AlphaMode::black_key;

// The intro's four images come first: a backend that decodes in the background makes them first,
// and the intro needs nothing else. Then the load order the game has always had.
constexpr Run runs[] = {
    {sprite::intro_emblem, 4, 0, 0},
    {sprite::label_field, 1, 31, 9, key},
    {sprite::label_dif, 1, 18, 9, key},
    {sprite::label_invisible, 1, 59, 9, key},
    {sprite::label_tut, 1, 18, 9},
    {sprite::backdrop_first, 3, 0, 0},
    {sprite::wall, 1, 50, 50},
    {sprite::bomb, 1, 50, 50},
    {sprite::nuke, 1, 50, 50},
    {sprite::ball_pad_green, 16, 50, 50},  // the ball pads and balls, the block pads and blocks
    {sprite::decoy_black, 1, 50, 50, key},
    {sprite::ring_zapper, 1, 50, 50},
    {sprite::pattern_first, 6, 50, 50},
    {sprite::lightning_piece, 1, 50, 50},
    {sprite::arrow_first, 7, 50, 50},
    {sprite::item_first, 200, 50, 50},
    {sprite::eye_on, 4, 0, 0},  // the eyes and the clocks
    {sprite::note_on, 2, 0, 0},
    {sprite::slot_frame_upper, 2, 0, 0},
    {sprite::dial, 1, 151, 140},
    {sprite::footprints_on, 2, 60, 60},
    {sprite::bar_red, 2, 7, 3},
    {sprite::credit_line, 1, 0, 0},
    {sprite::banner_panel, 1, 0, 0},
    {sprite::panel_green, 10, 0, 0},  // the choice bars and panels, 294 to 303
    {sprite::start_game, 20, 0, 0},
    {sprite::selection_marker, 1, 70, 70},
    {sprite::spark_first, 9, 61, 61},
    {sprite::strike_first, 32, 0, 0},
    {sprite::grey_smoke_first, 32, 160, 160},
    {sprite::wisps_first, 9, 120, 120},
    {sprite::cloud_first, 16, 256, 256},
    {sprite::sparkles_first, 24, 160, 160},
    {sprite::explosion_first, 64, 114, 114},
    {sprite::orb_first, 48, 159, 159},
    {sprite::star_blast_first, 64, 256, 256},
    {sprite::dust_first, 32, 105, 256},
    {sprite::meter_first, 15, 0, 0},  // given their shown size together below
    {sprite::pointer_arrow, 1, 29, 29},
    {sprite::pointer_glass, 1, 0, 0},
    {sprite::needle, 1, 120, 18},
    {sprite::lesson_caption_first, sprite::lesson_captions, 0, 0},
    {sprite::controls_card, 1, 0, 0},
};

struct StarDot {
  int id, size, radius;
  platform::Rgb colour;
};
constexpr StarDot star_dots[] = {{sprite::star_dot_1, 2, 2, platform::rgb(170, 150, 241)},
                                 {sprite::star_dot_2, 2, 2, platform::rgb(240, 100, 90)},
                                 {sprite::star_dot_3, 1, 1, platform::rgb(254, 201, 250)}};

// The effects' frames, which only play (and the game menu and countdown before it) draws.
struct Frames {
  int first, count;
};
constexpr Frames sparks{sprite::spark_first, 2 * sprite::spark_frames};  // with the turned copies
constexpr Frames strike{sprite::strike_first, sprite::strike_frames};
constexpr Frames grey_smoke{sprite::grey_smoke_first, sprite::grey_smoke_frames};
constexpr Frames wisps{sprite::wisps_first, sprite::wisps_frames};
constexpr Frames wisps_copies{sprite::wisps_copy_first, sprite::wisps_frames};
constexpr Frames clouds{sprite::cloud_first, sprite::cloud_frames};
constexpr Frames sparkles{sprite::sparkles_first, sprite::sparkles_frames};
constexpr Frames explosion{sprite::explosion_first, sprite::explosion_frames};
constexpr Frames orb{sprite::orb_first, sprite::orb_frames};
constexpr Frames star_blast{sprite::star_blast_first, sprite::star_blast_frames};
constexpr Frames dust{sprite::dust_first, sprite::dust_frames};
constexpr Frames intro_images{sprite::intro_emblem, 4};
// What only some screens draw: their buttons.
constexpr Frames main_menu_buttons{sprite::start_game, 6};
constexpr Frames end_screen_buttons{sprite::impossible, 6};
constexpr Frames game_menu_buttons{sprite::play_resume, 8};
constexpr Frames number_bars{sprite::panel_green, 8};  // both number screens' bars, 294 to 301
constexpr Frames grey_buttons{sprite::grey_choice_field, 2};
constexpr Frames by_screen[] = {main_menu_buttons, end_screen_buttons, game_menu_buttons, number_bars,
                                grey_buttons};
constexpr Frames all_effects[] = {sparks,   strike,    grey_smoke, wisps,      wisps_copies, clouds,
                                  sparkles, explosion, orb,        star_blast, dust};

// Of the long effects, only the frames about to be shown are kept: this many, which the effect
// shows over twelve frames, while the background decodes the next.
constexpr int strike_ahead = 4;      // 550 KB a frame, each shown for 3 frames
constexpr int orb_ahead = 6;         // 2 frames each
constexpr int star_blast_ahead = 6;  // 2 frames each
constexpr int clouds_ahead = 4;      // 3 frames each

void add(platform::SpriteSet& set, Frames f) {
  for (int id = f.first; id < f.first + f.count; ++id) set.set(static_cast<std::size_t>(id));
}
void remove(platform::SpriteSet& set, Frames f) {
  for (int id = f.first; id < f.first + f.count; ++id) set.reset(static_cast<std::size_t>(id));
}

// Of an effect, `count` frames from frame `from` (counting from 0) on.
void add_ahead(platform::SpriteSet& set, Frames f, int from, int count) {
  if (from < f.count) add(set, {f.first + from, std::min(count, f.count - from)});
}

// The frame a running effect shows next: its step counts from 1, and is 0 before the first.
int shown_from(i8 step) {
  return step > 0 ? step - 1 : 0;
}

// Everything the catalogue holds but the intro's images, the effects' frames and what only some
// screens draw: what every screen after the intro draws, or may in its next frame.
platform::SpriteSet scene_sprites() {
  platform::SpriteSet set;
  for (const Run& r : runs) add(set, {r.first, r.count});
  for (int k = 0; k < 10; ++k)
    for (int base : {sprite::digits, sprite::digits_small, sprite::digits_large})
      set.set(static_cast<std::size_t>(base + k));
  for (const StarDot& d : star_dots) set.set(static_cast<std::size_t>(d.id));
  remove(set, intro_images);
  for (Frames f : all_effects) remove(set, f);
  for (Frames f : by_screen) remove(set, f);
  return set;
}

}  // namespace

platform::SpriteSet sprites_ahead(const GameState& s) {
  platform::SpriteSet set;
  if (s.intro_done == 0) add(set, intro_images);
  // The scene stays from start-up on: any reset may load any field and roll any backdrop, and even
  // the main menu is one frame from a reset (TUTORIAL with Return held).
  static const platform::SpriteSet scene = scene_sprites();
  set |= scene;
  // The buttons of the screen shown and of those one press or one rule away (each press is
  // followed by a pause of 199 ms, in which the background has them ready). In the menus and in
  // play a pause key and a press, or a press and a key, may act in the same frame, so there all
  // are wanted; only the main menu (and the intro before it) leads to fewer.
  const i8 m = s.screen_mode;
  const bool main_menu = s.intro_done == 0 || m == screen::main_menu;
  const bool end_screen = m == screen::impossible || m == screen::field_completed || m == screen::time_up;
  if (main_menu) {
    add(set, main_menu_buttons);
    add(set, game_menu_buttons);
    add(set, grey_buttons);  // the game menu of a tutorial field
    add(set, number_bars);
  } else if (end_screen) {
    add(set, end_screen_buttons);
    add(set, main_menu_buttons);
  } else {
    for (Frames f : by_screen) add(set, f);
  }

  // A field's effects are wanted where it is about to be played or is played, by the pieces on its
  // board (and the arrow under way, off the board while it slides); a running effect on any screen.
  const bool field_ahead =
      s.intro_done != 0 && (m == screen::game_menu || m == screen::countdown || m == screen::playing);
  bool arrows = false, bomb = false, nuke = false, balls = false, blocks = false, zappers = false,
       lightning = false;
  if (field_ahead) {
    for (int c = 1; c <= 20; ++c)
      for (int r = 1; r <= 11; ++r) {
        const u16 code = s.board[c][r];
        arrows |= cell::is_arrow(code);
        bomb |= code == cell::bomb;
        nuke |= code == cell::nuke;
        balls |= cell::is_ball(code);
        blocks |= cell::is_block(code);
        zappers |= code == cell::ring_zapper || (code >= cell::hook_up_right && code <= cell::tee_up);
        lightning |= code == cell::lightning;
      }
    arrows |= s.interaction_state == 2 && s.selected_kind >= 1 && s.selected_kind <= 7;
  }
  if (arrows || s.collect_fx_on == 1) add(set, explosion);
  if (arrows || s.found_fx_on == 1 || s.wall_fx_on == 1) add(set, dust);
  if (balls || s.swap_fx_on == 1) {
    add(set, wisps);
    add(set, wisps_copies);
  }
  if (blocks || s.vanish_fx_on == 1) add(set, sparkles);
  if (lightning || s.lightning_fx_on == 1) add(set, sparks);
  if (lightning || s.flash_fx_on == 1) add(set, grey_smoke);
  // The long ones: their first frames while a piece that starts them waits, and the next frames
  // of each one running. An arrow that lands on an item it did not take blows it up with the
  // bomb's blast; the strike comes in storm flashes, the first some 450 frames into play of a field
  // whose walls fade.
  if (arrows || bomb) add_ahead(set, orb, 0, orb_ahead);
  if (s.blast_fx_on == 1) add_ahead(set, orb, shown_from(s.blast_fx_step), orb_ahead);
  if (nuke) add_ahead(set, star_blast, 0, star_blast_ahead);
  if (s.nuke_fx_on == 1) add_ahead(set, star_blast, shown_from(s.nuke_fx_step), star_blast_ahead);
  if (zappers) add_ahead(set, clouds, 0, clouds_ahead);
  if (s.ring_fx_on == 1) add_ahead(set, clouds, shown_from(s.ring_fx_step), clouds_ahead);
  for (std::size_t z = 0; z < s.zapper_fx_on.size(); ++z)
    if (s.zapper_fx_on[z] == 1) add_ahead(set, clouds, shown_from(s.zapper_fx_step[z]), clouds_ahead);
  if (field_ahead && s.invisible_level > 0) add_ahead(set, strike, 0, strike_ahead);
  if (s.fade_fx_on == 1) add_ahead(set, strike, shown_from(s.fade_fx_step), strike_ahead);
  return set;
}

void load_asset_catalogue(Game& g) {
  for (const Run& r : runs)
    for (int id = r.first; id < r.first + r.count; ++id) {
      g.p.load_sprite(id, find_in_bundle(g.data.art_bundle, static_cast<std::uint32_t>(id)), r.mode);
      if (r.shown_w != 0) g.p.zoom_sprite(id, r.shown_w, r.shown_h);
    }
  // The copies come after their sources and are independent sprites from here on.
  for (int k = 0; k < sprite::spark_frames; ++k) {
    g.p.copy_sprite(sprite::spark_first + k, sprite::spark_turned_first + k);
    g.p.zoom_sprite(sprite::spark_turned_first + k, 61, 61);
    g.p.rotate_sprite(sprite::spark_turned_first + k, 180, platform::RotateMode::absolute);
  }
  for (int k = 0; k < sprite::wisps_frames; ++k) {
    g.p.copy_sprite(sprite::wisps_first + k, sprite::wisps_copy_first + k);
    g.p.zoom_sprite(sprite::wisps_copy_first + k, 120, 120);
  }
  for (int id = sprite::meter_first; id < sprite::meter_first + sprite::meter_segments; ++id)
    g.p.zoom_sprite(id, 7, 11);
  // The star dots are painted: a circle centred on the corner pixel that covers the whole sprite.
  for (const StarDot& d : star_dots) {
    g.p.create_sprite(d.id, d.size, d.size);
    g.p.start_drawing_on_sprite(d.id);
    g.p.draw_circle(0, 0, d.radius, d.colour);
    g.p.stop_drawing();
  }
}

}  // namespace quendrabel
