// Sound: loading the catalogue, the one sound switch, and the two music tracks' fades.
#include "shell/stages.hpp"

namespace quendrabel {

void load_sounds(Game&) {}

void update_music(Game&, MusicStep) {}

void play_effect(Game&, platform::SoundId) {}

}  // namespace quendrabel
