// The two item slot rows under the board, and the fade-in of found items.
#include "board/cells.hpp"
#include "shell/sprites.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

namespace {

constexpr int upper_row_y = 594;
constexpr int lower_row_y = 678;
constexpr int uncollected_intensity = 32;
constexpr u8 fade_full = 253;  // the fade stops at 253, one step of 3 short of 255

bool shows_an_item(u16 c) {
  return c >= cell::item_first && c <= cell::item_last;
}

}  // namespace

void draw_slot_targets(Game& g) {
  const GameState& s = g.s;
  for (int k = 1; k <= 14; ++k) {
    const u16 c = s.slot_items[k];
    if (shows_an_item(c)) g.p.display_sprite(c + sprite::item_offset, s.slot_x[k], upper_row_y, 255);
  }
}

void draw_slot_progress(Game& g) {
  GameState& s = g.s;
  for (int k = 1; k <= 14; ++k) {
    const u16 c = s.slot_items[k];
    if (!shows_an_item(c)) continue;
    if (s.item_found[c] == 1) {
      g.p.display_sprite(c + sprite::item_offset, s.slot_x[k], lower_row_y, s.item_fade[c]);
      // Placed here because only the slot row knows where an item sits; a running puff is moved
      // to the newest find, once per item.
      if (s.found_fx_on == 1 && s.found_fx_placed[c] == 0) {
        s.found_fx_x = s.slot_x[k] - 17;
        s.found_fx_placed[c] = 1;
      }
    } else {
      g.p.display_sprite(c + sprite::item_offset, s.slot_x[k], lower_row_y, uncollected_intensity);
    }
  }
}

void fade_found_items(Game& g) {
  GameState& s = g.s;
  for (int k = 1; k <= 14; ++k) {
    u8& fade = s.item_fade[s.slot_items[k]];
    if (fade > 0 && fade < fade_full) fade = static_cast<u8>(fade + 3);
  }
}

}  // namespace quendrabel
