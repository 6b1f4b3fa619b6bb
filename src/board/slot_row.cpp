// The two item slot rows under the board, and the fade-in of found items.
#include "shell/stages.hpp"

namespace quendrabel {

void draw_slot_targets(Game&) {}

void draw_slot_progress(Game&) {}

void fade_found_items(Game&) {}

}  // namespace quendrabel
