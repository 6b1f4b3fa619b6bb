// The heads-up display: dial, needle, speed number, meters, labels, field number, toggles.
#include "shell/stages.hpp"

namespace quendrabel {

void draw_hud(Game&) {}

}  // namespace quendrabel
