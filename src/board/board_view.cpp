// Drawing the board: walls with their fade cycle, pieces with their animations, the decoy cells
// behind the menus, and the moving arrow.
//
// Two decisions of the game live here rather than in the rules, because they follow the drawing:
// the wall cycle's clock (it advances once per drawn frame of play) and the storm flash it raises.
#include <cmath>

#include "board/cells.hpp"
#include "platform/portable_math.hpp"
#include "shell/sprites.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

namespace {

constexpr int wall_fade_length = 185;

void run_wall_cycle(GameState& s) {
  if (s.screen_mode != 1) {
    s.wall_alpha = 185;
    return;
  }
  if (s.invisible_level == 0) return;
  const i64 out = s.wall_fade_out_start;
  const i64 in = s.wall_fade_in_start;
  const i64 k = ++s.wall_fade_clock;
  // The checks are independent on purpose: bounds of odd fields may overlap and must act in order.
  if (k >= out && k < out + wall_fade_length) s.wall_alpha = static_cast<u8>(out - k + 185);
  if (k == out - 1) s.fade_fx_on = 1;  // the storm flash leads the fade-out by one frame
  if (s.invisible_level > 5 &&
      k == platform::to_int(static_cast<double>(in) + 185.0 + static_cast<double>(out - in) / 2.0))
    s.fade_fx_on = 1;  // a second flash in the middle of the dark interval
  if (k >= in && k <= in + wall_fade_length) s.wall_alpha = static_cast<u8>(k - in);
  if (k > in + wall_fade_length) s.wall_fade_clock = 0;
}

// The tile turned in space about its centre, then shown around the cell's centre.
void draw_spinning(Game& g, int id, int x, int y, int intensity, float distance, bool about_vertical) {
  // Whole milliseconds can be large on a long-running machine; the phase keeps double precision.
  const double t = static_cast<double>(g.p.elapsed_ms());
  const float swing = static_cast<float>(platform::portable_sin(t / 1200.0));
  if (about_vertical)
    spin_sprite(g, id, 50, 50, distance, 0, 60.0f * swing, 0, 0.5f, 0.5f);
  else
    spin_sprite(g, id, 50, 50, distance, 0, 0, 25.0f * swing, 0.5f, 0.5f);
  g.p.display_sprite(id, x + 25, y + 25, intensity);
}

void draw_cell(Game& g, u16 code, int x, int y) {
  GameState& s = g.s;
  if (code == cell::wall) {
    g.p.display_sprite(sprite::wall, x, y, s.invisible_level == 0 ? 185 : s.wall_alpha);
  } else if (cell::is_arrow(code)) {
    g.p.display_sprite(sprite::arrow_first + code - cell::arrow_right, x, y, 255);
  } else if (code == cell::bomb) {
    g.p.display_sprite(sprite::bomb, x, y, 255);
  } else if (code == cell::nuke) {
    // One sprite serves every radiation piece, so each one drawn turns them all a little further.
    g.p.display_sprite(sprite::nuke, x, y, 255);
    g.p.rotate_sprite(sprite::nuke, s.nuke_angle, platform::RotateMode::absolute);
    s.nuke_angle -= 0.105f;
  } else if (cell::is_ball(code)) {
    draw_spinning(g, sprite::ball_green + 2 * (code - cell::ball_green), x, y, 185, 100, false);
  } else if (code == cell::ring_zapper) {
    g.p.display_sprite(sprite::ring_zapper, x, y, 200);
  } else if (cell::is_block(code)) {
    draw_spinning(g, sprite::block_green + 2 * (code - cell::block_green), x, y, 185, 300, true);
  } else if (code == cell::lightning) {
    draw_spinning(g, sprite::lightning_piece, x, y, 200, 100, true);
  } else if (code >= cell::hook_up_right && code <= cell::tee_up) {
    g.p.display_sprite(sprite::pattern_first + code - cell::hook_up_right, x, y, 200);
  } else if (code >= cell::item_first && code <= cell::item_last) {
    g.p.display_sprite(code + sprite::item_offset, x, y, 255);
  } else if (code >= cell::ball_pad_green && code <= cell::ball_pad_magenta) {
    g.p.display_sprite(sprite::ball_pad_green + 2 * (code - cell::ball_pad_green), x, y, 135);
  } else if (code >= cell::block_pad_green && code <= cell::block_pad_purple) {
    g.p.display_sprite(sprite::block_pad_green + 2 * (code - cell::block_pad_green), x, y, 135);
  }
}

bool decoys_shown(const GameState& s) {
  if (s.tutorial_mode == 1) return s.screen_mode == 15;
  if (s.tutorial_mode != 0) return false;
  const i8 m = s.screen_mode;
  return s.backdrop_state == 2 || m == 0 || m == 11 || m == 12 || m == 14 || m == 17;
}

// Decoys only ever sit on empty floor, so they hide no real piece.
template <std::size_t N>
void draw_decoys(Game& g, const std::array<u8, N>& cols, const std::array<u8, N>& rows, int id,
                 int intensity) {
  const GameState& s = g.s;
  for (std::size_t i = 1; i < N; ++i) {
    const u8 c = cols[i], r = rows[i];
    // A position past the grid has no pixel place (the rolls never give one).
    if (c >= s.column_x.size() || r >= s.row_y.size()) continue;
    if (s.board[c][r] != cell::empty) continue;
    g.p.display_sprite(id, s.column_x[c], s.row_y[r], intensity);
  }
}

}  // namespace

void draw_board(Game& g) {
  GameState& s = g.s;
  run_wall_cycle(s);

  for (int c = 1; c <= 20; ++c)
    for (int r = 1; r <= 11; ++r) draw_cell(g, s.board[c][r], s.column_x[c], s.row_y[r]);

  if (decoys_shown(s)) {
    draw_decoys(g, s.rand10_col, s.rand10_row, sprite::wall, 185);
    draw_decoys(g, s.rand2_col, s.rand2_row, sprite::arrow_first, 255);
    draw_decoys(g, s.rand5_col, s.rand5_row, sprite::decoy_black, 255);
  }

  if (s.interaction_state == 2 && s.selected_kind >= 1 && s.selected_kind <= 7)
    g.p.display_sprite(sprite::arrow_first - 1 + s.selected_kind, static_cast<int>(s.piece_x),
                       static_cast<int>(s.piece_y), 255);
}

}  // namespace quendrabel
