// Sound output for the SDL backend: decoded sounds, one voice per identifier, looping and volume.
#pragma once

#include <cstdint>
#include <span>

#include "platform/platform.hpp"

namespace platform {

class SdlAudio {
 public:
  // Opens the audio device; without one the game runs on silently, said once on standard error.
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void load(SoundId id, std::span<const std::uint8_t> bytes);
  void play(SoundId id, bool looped);
  void stop(SoundId id);
  void volume(SoundId id, int volume);
  void frequency(SoundId id, int hertz);
  bool loaded(SoundId id) const;
};

}  // namespace platform
