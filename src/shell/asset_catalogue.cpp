// The asset catalogue: every sprite made once at start-up from the embedded images.
#include "shell/stages.hpp"

namespace quendrabel {

void load_asset_catalogue(Game&) {}

}  // namespace quendrabel
