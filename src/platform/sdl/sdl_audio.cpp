// Sound output for the SDL backend (not built yet: every sound is silent).
#include "platform/sdl/sdl_audio.hpp"

namespace platform {

SdlAudio::SdlAudio() = default;
SdlAudio::~SdlAudio() = default;
void SdlAudio::load(SoundId, std::span<const std::uint8_t>) {}
void SdlAudio::play(SoundId, bool) {}
void SdlAudio::stop(SoundId) {}
void SdlAudio::volume(SoundId, int) {}
void SdlAudio::frequency(SoundId, int) {}
bool SdlAudio::loaded(SoundId) const { return false; }

}  // namespace platform
