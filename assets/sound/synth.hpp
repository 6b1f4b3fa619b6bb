// The synthesiser's parts: the effect catalogue, the two music tracks and the two file encoders.
#pragma once

#include <cstdint>
#include <vector>

#include "dsp.hpp"

namespace synth {

using Bytes = std::vector<std::uint8_t>;

// One effect as the game stores it: the container format it must have, and how it is made.
struct EffectSpec {
  int id;
  int channels;
  int rate;
  int bits;         // 16 or 24
  bool extensible;  // WAVE_FORMAT_EXTENSIBLE header instead of the plain PCM one
  double seconds;
  double peak;  // loudest sample after normalising; the game sets each volume on top of this
  void (*make)(Signal&, Noise&);
};

const std::vector<EffectSpec>& effect_specs();
Signal make_effect(const EffectSpec& spec);

// The two looping tracks, stereo at 44 100 Hz, exactly periodic over their own length.
Signal make_title_track();
Signal make_menu_track();
inline constexpr int title_track_id = 20;
inline constexpr int menu_track_id = 21;

Bytes encode_wav(const Signal& s, int bits, bool extensible);
Bytes encode_vorbis(const Signal& s, float quality, int serial);

}  // namespace synth
