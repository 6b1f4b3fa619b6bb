// The asset catalogue: every sprite made once at start-up from the embedded images.
#include <cstdint>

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

}  // namespace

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
