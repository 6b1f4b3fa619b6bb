// What must hold after every frame, whatever the input: the monkey checks these on each frame it runs.
//
// They are the properties no rule may break: every cell code is one the game knows (the board's frame
// included, which only a zapper at the edge writes into), the item counters agree with the slot row,
// the screen is one of the known screens, and the speed stays a number between 0 and 100.
#pragma once

#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>

#include "board/cells.hpp"
#include "shell/game_state.hpp"

namespace quendrabel::monkey {

constexpr bool known_cell(u16 c) {
  return c <= cell::tee_up || (c >= cell::item_first && c <= cell::item_last) ||
         (c >= cell::ball_pad_green && c <= cell::block_pad_purple);
}

constexpr bool known_screen(i8 m) {
  switch (m) {
    case 0:
    case 1:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 17:
      return true;
    default:
      return false;
  }
}

// The first invariant the record breaks, in words; empty when all of them hold.
inline std::string broken_invariant(const GameState& s) {
  std::ostringstream out;
  for (std::size_t c = 0; c < s.board.size(); ++c)
    for (std::size_t r = 0; r < s.board[c].size(); ++r)
      if (!known_cell(s.board[c][r])) {
        out << "board[" << c << "][" << r << "] holds the unknown cell code " << s.board[c][r];
        return out.str();
      }
  if (!std::isfinite(s.speed) || s.speed < 0.0f || s.speed > 100.0f) {
    out << "speed is " << s.speed << ", outside 0 to 100";
    return out.str();
  }
  if (!known_screen(s.screen_mode)) {
    out << "screen_mode is " << int(s.screen_mode) << ", not a known screen";
    return out.str();
  }
  if (s.field_number < 1 || s.field_number > 100) {
    out << "field_number is " << int(s.field_number) << ", outside 1 to 100";
    return out.str();
  }
  if (s.tutorial_field < 1 || s.tutorial_field > 11) {
    out << "tutorial_field is " << int(s.tutorial_field) << ", outside 1 to 11";
    return out.str();
  }
  if (s.items_to_find < 0 || s.items_to_find > 14) {
    out << "items_to_find is " << int(s.items_to_find) << ", outside 0 to 14";
    return out.str();
  }
  int listed = 0;
  for (std::size_t k = 1; k <= 14; ++k) {
    const u16 item = s.slot_items[k];
    if (item != 0 && (item < cell::item_first || item > cell::item_last)) {
      out << "slot " << k << " lists " << item << ", which is no item";
      return out.str();
    }
    listed += item != 0;
  }
  if (listed != s.items_to_find) {
    out << "items_to_find is " << int(s.items_to_find) << " but the slot row lists " << listed << " items";
    return out.str();
  }
  // A found item is one the slot row lists, so the found count can never pass items_to_find.
  int found = 0;
  for (std::size_t c = 0; c < s.item_found.size(); ++c) {
    const i8 f = s.item_found[c];
    if (f == 0) continue;
    if (f != 1) {
      out << "item_found[" << c << "] is " << int(f) << ", neither 0 nor 1";
      return out.str();
    }
    bool listed_here = false;
    for (std::size_t k = 1; k <= 14; ++k) listed_here = listed_here || s.slot_items[k] == c;
    if (!listed_here) {
      out << "item " << c << " is found but no slot lists it";
      return out.str();
    }
    ++found;
  }
  if (found > s.items_to_find) {
    out << found << " items found, more than the " << int(s.items_to_find) << " to find";
    return out.str();
  }
  return {};
}

}  // namespace quendrabel::monkey
