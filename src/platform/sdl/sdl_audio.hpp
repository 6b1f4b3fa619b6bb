// Sound output for the SDL backend: decoded sounds, one voice per identifier, looping and volume.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/platform.hpp"

namespace platform {

// A sound decoded in full: interleaved float samples at the rate it was stored with.
struct DecodedSound {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;
  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
};

// Decodes a WAV (PCM, 8 to 32 bits, plain or extensible header) or an Ogg Vorbis stream; nothing
// for anything else.
std::optional<DecodedSound> decode_sound(std::span<const std::uint8_t> bytes);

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

  // Whether a device is open, and how many output frames the mixer has made so far (the
  // benchmark and the tests watch the mixer through these).
  bool has_device() const;
  std::uint64_t frames_mixed() const;
  // The bytes the decoded and converted sounds hold (the memory benchmark's breakdown).
  std::size_t bytes_held() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
