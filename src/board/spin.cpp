// The spinning-tile transform: a flat tile turned in space and projected with perspective.
#include "shell/stages.hpp"

namespace quendrabel {

void spin_sprite(Game&, platform::SpriteId, float, float, float, float, float, float, float, float) {}

}  // namespace quendrabel
