// What the three rule files share: piece kinds, the tool activations and the scheduled tool steps.
#pragma once

#include "shell/game.hpp"

namespace quendrabel::rules {

// A selectable cell code 2 to 26 has kind code − 1: arrows 1 to 7, bomb 8, nuke 9, balls 10 to 13,
// ring zapper 14, blocks 15 to 18, lightning 19, hook and tee zappers 20 to 25.
constexpr int kind_of_code(u16 code) {
  return code >= 2 && code <= 26 ? code - 1 : 0;
}
constexpr u16 code_of_kind(int kind) {
  return static_cast<u16>(kind + 1);
}
constexpr bool is_arrow_kind(int kind) {
  return kind >= 1 && kind <= 7;
}

inline constexpr int kind_bomb = 8;
inline constexpr int kind_nuke = 9;
inline constexpr int kind_block_first = 15;

// interaction.cpp: the gate of the board interaction (play, and no zapper or lightning at work).
bool play_allowed(const GameState& s);
// interaction.cpp: a young collect burst keeps the next selection waiting.
bool collect_blocks_selection(const GameState& s);
// interaction.cpp: whether a frame that begins in this state would take a new selection: the
// moment a player's next move can start, which paced players and the move model count from.
bool selection_open(const GameState& s);

// interaction.cpp: the end every tool's state 3 shares.
void finish_tool(Game& g);

// tools.cpp: what a tool does in the frame of its key, before state 2 (bomb and block restart
// their effects here).
void tool_key_accepted(Game& g, int kind);
// tools.cpp: states 2 and 3 of a tool, ending with finish_tool.
void activate_tool(Game& g, int kind);

// tools.cpp: the board writes that zapper `code` (15, 21 to 26) makes as its clock leaves step k.
void zapper_scheduled_write(Game& g, u16 code, int step);
// tools.cpp: the lightning's neighbour clearing as its clock leaves step k, and its end.
void lightning_scheduled_clear(Game& g, int step);
void lightning_end(Game& g);

}  // namespace quendrabel::rules
