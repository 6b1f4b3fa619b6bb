// Selecting pieces and sliding arrows.
#include "shell/stages.hpp"

namespace quendrabel {

void board_interaction_step(Game&) {}

}  // namespace quendrabel
