// Sound output for the SDL backend: sounds played from their bytes or decoded, one voice per
// identifier, looping and volume.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/background.hpp"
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

// Where a WAV's samples lie, for one in 16- or 24-bit PCM with one or two channels (plain or
// extensible header); nothing for any other.
struct PcmView {
  std::span<const std::uint8_t> data;  // whole frames
  int rate = 0, channels = 0, bits = 0;
  std::size_t frame_bytes() const { return static_cast<std::size_t>(channels * bits / 8); }
  std::size_t frames() const { return data.size() / frame_bytes(); }
};
std::optional<PcmView> pcm_view(std::span<const std::uint8_t> wav);
// `count` frames from frame `first`, as float samples in `out_channels` (1 or 2) channels: the very
// values that decoding in full and SDL's converter give. (It may be called from the mixer's
// thread: it allocates only when a block is longer than any before.)
void pcm_to_float(const PcmView& pcm, std::size_t first, std::size_t count, int out_channels, float* out);

class SdlAudio {
 public:
  // Opens the audio device; without one the game runs on silently, said once on standard error.
  // Sounds that must be converted in full are converted on `background` (or one of its own).
  explicit SdlAudio(std::shared_ptr<Background> background = nullptr);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // The bytes must stay valid as long as this lives: most sounds are played from them.
  void load(SoundId id, std::span<const std::uint8_t> bytes);
  void play(SoundId id, bool looped);
  void stop(SoundId id);
  void volume(SoundId id, int volume);
  void frequency(SoundId id, int hertz);
  // The sounds soon to be played: those that must be converted in full are converted ahead (and
  // only those), and the conversions of the others are given back once they are silent.
  void expect(const SoundSet& ids);
  bool loaded(SoundId id) const;

  // Whether a device is open, and how many output frames the mixer has made so far (the
  // benchmark and the tests watch the mixer through these).
  bool has_device() const;
  std::uint64_t frames_mixed() const;
  // The bytes the converted sounds hold (the memory benchmark's breakdown).
  std::size_t bytes_held() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
