// The move model: one move (a cell and a key) carried to its end in one call, for the solver.
//
// The frame rules play a move over many frames; this plays the same board changes at once, through
// the same board rules (board_rules.hpp), and counts the frames the game would take. The
// differential test holds the two to each other.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/field_file.hpp"
#include "shell/game_state.hpp"

namespace quendrabel::model {

// What a move can read or change, and what it carries to the next move.
struct Position {
  Board board{};
  std::array<u16, 8> pad_col{}, pad_row{};  // a ball's swap moves its pad
  std::array<u16, 4> block_col{}, block_row{};
  std::array<u16, 14> slot_items{};
  int items_to_find = 0;
  std::uint16_t found = 0;  // bit k: the item of slot k + 1 has been taken
  bool destroyed = false;   // an item was destroyed: the field is lost
};

enum class Outcome : std::uint8_t { playing, won, lost };

// What a move did.
struct MoveResult {
  bool acted = false;  // false: nothing happened (not a piece, a key it ignores, a blocked arrow)
  Outcome outcome = Outcome::playing;
  // Frames from the frame of the key until the next selection can be taken and no effect still
  // changes cells; for a winning move, until the frame the field is won, that frame included.
  int frames = 0;
  u16 item = 0;  // the item taken, if any
};

// The field as load_field leaves it, from its 474-byte record.
Position position_of(const std::array<std::uint8_t, 474>& record);
// The part of a game's record that the model keeps (the board, pads, blocks, slots, found items).
Position position_of(const GameState& s);

Outcome outcome_of(const Position& p);
int items_found(const Position& p);

// Plays one move to its end.
MoveResult apply_move(Position& p, FieldMove move);

// Every move that acts, once each: an arrow's accepted directions that are not blocked (a
// multi-way arrow's keys in the order it tests them), and `use` for a tool.
void acting_moves(const Position& p, std::vector<FieldMove>& out);

}  // namespace quendrabel::model
