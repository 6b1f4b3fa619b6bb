// Mouse and keyboard: the pause keys, the toggle buttons, the pointer and the cell under it.
#include "shell/stages.hpp"

namespace quendrabel {

void read_input(Game&) {}

void draw_pointer(Game&) {}

}  // namespace quendrabel
