// The game value: the record, the platform it runs on and the embedded data, and the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/platform.hpp"
#include "shell/game_state.hpp"

namespace quendrabel {

using Bytes = std::span<const std::uint8_t>;

// Everything carried inside the program.
struct GameData {
  Bytes field_table;   // 111 records of 474 bytes
  Bytes art_bundle;    // the catalogue's PNG images
  Bytes sound_bundle;  // the 17 effects and the 2 tracks
};

// The data embedded in this executable at build time.
GameData embedded_data();

struct Game {
  Game(platform::Platform& platform, GameData embedded) : p(platform), data(embedded) {}

  GameState s;
  platform::Platform& p;
  GameData data;
  // Set by QUIT GAME; the loop ends after the stage that set it.
  bool quit = false;
};

inline constexpr int field_record_size = 474;
inline constexpr int field_records = 111;

// Start-up steps 3 and 4: the arrays (all zero already) and the start-up values, in their order.
void init_game_state(Game& g);

// Start-up steps 1 to 10. False when the window or its surface cannot be made. Tools may set the
// first field between the start-up values and the first reset.
bool start_up(Game& g, const std::function<void(GameState&)>& before_first_reset = {});

// One pass of the frame loop, stages 1 to 17. False once the loop must end (close or quit).
bool run_frame(Game& g);

}  // namespace quendrabel
