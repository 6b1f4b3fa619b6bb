// Drawing the board: walls with their fade cycle, pieces with their animations, the moving arrow.
#include "shell/stages.hpp"

namespace quendrabel {

void draw_board(Game&) {}

}  // namespace quendrabel
