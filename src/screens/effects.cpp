// Drawing the one-shot effects from their steps and positions.
#include "shell/stages.hpp"

namespace quendrabel {

void draw_effects(Game&) {}

}  // namespace quendrabel
