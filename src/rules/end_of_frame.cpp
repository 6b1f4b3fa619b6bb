// The end-of-frame rules: loss, time-up, pads, win and the effect clocks.
#include "shell/stages.hpp"

namespace quendrabel {

void end_of_frame_rules(Game&) {}

}  // namespace quendrabel
