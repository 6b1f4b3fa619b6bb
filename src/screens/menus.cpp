// The screen modes: drawing each screen's buttons and acting on their presses.
#include "shell/stages.hpp"

namespace quendrabel {

void draw_screen(Game&) {}

void handle_menu_input(Game&) {}

}  // namespace quendrabel
