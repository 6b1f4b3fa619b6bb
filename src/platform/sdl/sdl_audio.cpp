// Sound output for the SDL backend, over SDL's audio device.
//
// The mix is ours, made as SDL2_mixer made it before (which the game no longer links, with the
// forty libraries it brought for formats the game never plays): the device's callback starts from
// silence, adds the tracks, then the effects in the order of their identifiers, each with SDL's
// own SDL_MixAudioFormat at its volume, then runs the limiter. One voice per identifier, playing
// restarts it, a loop repeats sample-exactly. An effect stored at the mixer's rate is played straight from
// its WAV bytes, its samples converted as they are mixed, so that it costs no memory until it sounds: the
// embedded bytes are pages of the executable. An effect at another rate (its own, or a fixed one set for it)
// is converted once, in full, by SDL's converter, on a background thread. The tracks are decoded from their
// Ogg bytes as they play, which spares some 34 MB of decoded music. A limiter works on the mixed output: the
// mixer runs in 32-bit float, where SDL adds without clamping, so many loud effects at once are brought down
// smoothly instead of being clipped.
#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/image.hpp"
#include "platform/sdl/sdl_quiet_alsa.hpp"

namespace platform {

namespace {

constexpr int max_sounds = 32;

// A playing track's bytes are handed back behind it each time it has read this much more.
constexpr std::size_t track_hand_back_bytes = 256 * 1024;

// libvorbisfile reads through these from a block of memory.
struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

std::size_t mem_read(void* dst, std::size_t size, std::size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  const std::size_t n = std::min(size * count, r->bytes.size() - r->at);
  std::memcpy(dst, r->bytes.data() + r->at, n);
  r->at += n;
  return size ? n / size : 0;
}

int mem_seek(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  const auto size = static_cast<ogg_int64_t>(r->bytes.size());
  ogg_int64_t to = whence == SEEK_SET   ? offset
                   : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at) + offset
                                        : size + offset;
  if (to < 0 || to > size) return -1;
  r->at = static_cast<std::size_t>(to);
  return 0;
}

long mem_tell(void* source) {
  return static_cast<long>(static_cast<MemoryReader*>(source)->at);
}

std::optional<DecodedSound> decode_vorbis(std::span<const std::uint8_t> bytes) {
  MemoryReader reader{bytes};
  OggVorbis_File vf;
  const ov_callbacks callbacks{mem_read, mem_seek, nullptr, mem_tell};
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks) != 0) return std::nullopt;
  const vorbis_info* info = ov_info(&vf, -1);
  DecodedSound out;
  out.rate = static_cast<int>(info->rate);
  out.channels = info->channels;
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (total > 0)
    out.samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(out.channels));
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == OV_HOLE) continue;  // a gap in the stream: skip it, keep the rest
    if (n <= 0) break;
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
  }
  ov_clear(&vf);
  if (out.samples.empty()) return std::nullopt;
  return out;
}

// Converts interleaved samples between formats, channel counts and rates with SDL's converter.
std::vector<std::uint8_t> convert(const std::uint8_t* data, std::size_t size, SDL_AudioFormat from_format,
                                  int from_channels, int from_rate, SDL_AudioFormat to_format,
                                  int to_channels, int to_rate) {
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, from_format, static_cast<Uint8>(from_channels), from_rate,
                                      to_format, static_cast<Uint8>(to_channels), to_rate);
  if (built < 0) return {};
  std::vector<std::uint8_t> buf(size * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(buf.data(), data, size);
  if (built == 0) return buf;
  cvt.buf = buf.data();
  cvt.len = static_cast<int>(size);
  if (SDL_ConvertAudio(&cvt) != 0) return {};
  buf.resize(static_cast<std::size_t>(cvt.len_cvt));
  // The converter wanted room for the worst case, several times what it made: not kept.
  buf.shrink_to_fit();
  return buf;
}

std::optional<DecodedSound> decode_wav(std::span<const std::uint8_t> bytes) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return std::nullopt;
  const std::vector<std::uint8_t> f32 =
      convert(buf, len, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq);
  SDL_FreeWAV(buf);
  if (f32.empty()) return std::nullopt;
  DecodedSound out;
  out.rate = spec.freq;
  out.channels = spec.channels;
  out.samples.resize(f32.size() / sizeof(float));
  std::memcpy(out.samples.data(), f32.data(), out.samples.size() * sizeof(float));
  return out;
}

std::uint32_t le(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

}  // namespace

std::optional<PcmView> pcm_view(std::span<const std::uint8_t> wav) {
  if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 ||
      std::memcmp(wav.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  PcmView v;
  bool pcm = false;
  for (std::size_t at = 12; at + 8 <= wav.size();) {
    const std::uint8_t* c = wav.data() + at;
    const std::size_t size = le(c + 4, 4);
    const std::size_t body = std::min(size, wav.size() - at - 8);
    if (std::memcmp(c, "fmt ", 4) == 0 && body >= 16) {
      const std::uint32_t tag = le(c + 8, 2);
      v.channels = static_cast<int>(le(c + 10, 2));
      v.rate = static_cast<int>(le(c + 12, 4));
      v.bits = static_cast<int>(le(c + 22, 2));
      // The extensible header names its format by a GUID, whose first two bytes are the tag.
      pcm = tag == 1 ||
            (tag == 0xfffe && body >= 40 && le(c + 32, 2) == 1 && static_cast<int>(le(c + 26, 2)) == v.bits);
    } else if (std::memcmp(c, "data", 4) == 0) {
      v.data = wav.subspan(at + 8, body);
      break;
    }
    at += 8 + size + (size & 1);
  }
  if (!pcm || v.data.empty() || v.rate <= 0 || (v.channels != 1 && v.channels != 2) ||
      (v.bits != 16 && v.bits != 24))
    return std::nullopt;
  v.data = v.data.first(v.data.size() / v.frame_bytes() * v.frame_bytes());
  if (v.data.empty()) return std::nullopt;
  return v;
}

namespace {

// The PCM's frames as SDL's converter takes them: 16-bit as stored, 24-bit as SDL's WAV reader
// widens it (to the top of 32 bits). `out` holds count frames of 2 or 4 bytes a sample.
SDL_AudioFormat pcm_format(const PcmView& pcm) {
  return pcm.bits == 16 ? AUDIO_S16LSB : AUDIO_S32LSB;
}
std::size_t pcm_widened_bytes(const PcmView& pcm, std::size_t count) {
  return count * static_cast<std::size_t>(pcm.channels) * (pcm.bits == 16 ? 2 : 4);
}
void widen_pcm(const PcmView& pcm, std::size_t first, std::size_t count, std::uint8_t* out) {
  const std::uint8_t* p = pcm.data.data() + first * pcm.frame_bytes();
  if (pcm.bits == 16) {
    std::memcpy(out, p, pcm_widened_bytes(pcm, count));
    return;
  }
  for (std::size_t i = 0; i < count * static_cast<std::size_t>(pcm.channels); ++i, p += 3) {
    const std::uint8_t widened[4] = {0, p[0], p[1], p[2]};
    std::memcpy(out + 4 * i, widened, 4);
  }
}

}  // namespace

void pcm_to_float(const PcmView& pcm, std::size_t first, std::size_t count, int out_channels, float* out) {
  // SDL's own converter makes them, as it made those of a sound decoded in full.
  thread_local std::vector<std::uint8_t> work;
  SDL_AudioCVT cvt;
  if (count == 0 || SDL_BuildAudioCVT(&cvt, pcm_format(pcm), static_cast<Uint8>(pcm.channels), pcm.rate,
                                      AUDIO_F32SYS, static_cast<Uint8>(out_channels), pcm.rate) < 0)
    return;
  const std::size_t in_bytes = pcm_widened_bytes(pcm, count);
  work.resize(std::max(in_bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)),
                       count * static_cast<std::size_t>(out_channels) * sizeof(float)));
  widen_pcm(pcm, first, count, work.data());
  if (cvt.needed) {
    cvt.buf = work.data();
    cvt.len = static_cast<int>(in_bytes);
    if (SDL_ConvertAudio(&cvt) != 0) return;
  }
  std::memcpy(out, work.data(), count * static_cast<std::size_t>(out_channels) * sizeof(float));
}

std::optional<DecodedSound> decode_sound(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decode_vorbis(bytes);
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
      std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
    return decode_wav(bytes);
  return std::nullopt;
}

// A track played from its Ogg bytes, decoded as the mixer asks for more, in place of a channel:
// a minute of music decoded in full would hold 21 MB. It sounds as the same samples on a channel
// do: scaled by the volume as SDL scales a channel, looping sample-exactly.
struct Stream {
  MemoryReader reader;
  OggVorbis_File vf{};
  // Touched by the mixer's thread, and by the game's only under the voices' lock.
  bool playing = false, looped = false, restart = false;
  int volume = SDL_MIX_MAXVOLUME;
  explicit Stream(std::span<const std::uint8_t> bytes) : reader{bytes} {}
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  ~Stream() { ov_clear(&vf); }
  // Adds up to `frames` frames into the stream of `channels`-channel float samples.
  void mix_into(float* out, int frames, int channels) {
    while (playing && frames > 0) {
      if (restart) {
        ov_pcm_seek(&vf, 0);
        restart = false;
      }
      float** pcm = nullptr;
      int section = 0;
      const long n = ov_read_float(&vf, &pcm, frames, &section);
      if (n == OV_HOLE) continue;  // a gap in the stream: skip it, keep the rest
      if (n <= 0) {
        // The end: a loop starts again from the first sample, anything else stops.
        playing = looped && ov_pcm_total(&vf, -1) > 0;
        restart = playing;
        continue;
      }
      const float k = static_cast<float>(volume), scale = 1.0f / static_cast<float>(SDL_MIX_MAXVOLUME);
      for (long i = 0; i < n; ++i, out += channels)
        for (int c = 0; c < channels; ++c) {
          // As SDL_MixAudioFormat adds a channel's float samples.
          const double v = (static_cast<double>(pcm[c][i]) * k) * scale + static_cast<double>(out[c]);
          out[c] = static_cast<float>(v);
        }
      frames -= static_cast<int>(n);
    }
  }
};

// Float samples in the mixer's format, in a block of their own: SDL's converter needs room for
// several times what it makes, and the block is shrunk in place once it has made it.
struct Samples {
  std::unique_ptr<float, void (*)(void*)> data{nullptr, &std::free};
  std::size_t count = 0;
  std::size_t bytes() const { return count * sizeof(float); }
};

// SDL's converter over `size` bytes of samples in `from_format`, which `fill` writes into its
// work block.
template <typename Fill>
Samples convert_in_place(SDL_AudioFormat from_format, int from_channels, int from_rate, std::size_t size,
                         const Fill& fill, int to_channels, int to_rate) {
  Samples out;
  SDL_AudioCVT cvt;
  if (size == 0 || SDL_BuildAudioCVT(&cvt, from_format, static_cast<Uint8>(from_channels), from_rate,
                                     AUDIO_F32SYS, static_cast<Uint8>(to_channels), to_rate) < 0)
    return out;
  auto* block =
      static_cast<std::uint8_t*>(std::malloc(size * static_cast<std::size_t>(std::max(cvt.len_mult, 1))));
  if (!block) return out;
  out.data.reset(reinterpret_cast<float*>(block));
  fill(block);
  std::size_t made = size;
  if (cvt.needed) {
    cvt.buf = block;
    cvt.len = static_cast<int>(size);
    if (SDL_ConvertAudio(&cvt) != 0) return Samples{};
    made = static_cast<std::size_t>(cvt.len_cvt);
  }
  if (void* shrunk = std::realloc(block, std::max<std::size_t>(made, 1))) {
    out.data.release();
    out.data.reset(static_cast<float*>(shrunk));
  }
  out.count = made / sizeof(float);
  return out;
}

// An effect converted in full to the mixer's rate and channels by SDL, off the game's thread:
// from its PCM as it lies, or, for any other WAV (or a track at a rate of its own), decoded first.
// The values are those of decoding it in full and converting that, since SDL's converter makes
// its samples float before it changes their channels and rate, as decoding in full did.
struct Conversion final : Task {
  std::span<const std::uint8_t> bytes;
  int plays_at = 0;  // its rate: its own, or the fixed one set for it
  int device_rate = 0, device_channels = 0;
  Samples samples;  // the result; none if the sound could not be decoded

  void run() override {
    Samples made;
    if (const std::optional<PcmView> pcm = pcm_view(bytes)) {
      made = convert_in_place(
          pcm_format(*pcm), pcm->channels, plays_at > 0 ? plays_at : pcm->rate,
          pcm_widened_bytes(*pcm, pcm->frames()),
          [&](std::uint8_t* to) { widen_pcm(*pcm, 0, pcm->frames(), to); }, device_channels, device_rate);
    } else if (std::optional<DecodedSound> d = decode_sound(bytes)) {
      made = convert_in_place(
          AUDIO_F32SYS, d->channels, plays_at > 0 ? plays_at : d->rate, d->samples.size() * sizeof(float),
          [&](std::uint8_t* to) { std::memcpy(to, d->samples.data(), d->samples.size() * sizeof(float)); },
          device_channels, device_rate);
    }
    page_out(bytes);  // read for the last time, unless its rate changes: the pages go back
    std::lock_guard lock(m);
    samples = std::move(made);
  }
};

struct SdlAudio::Impl {
  struct Slot {
    bool loaded = false;
    std::span<const std::uint8_t> bytes;     // as given; they outlive this
    int rate = 0;                            // the rate it plays at: its own, or the fixed one set for it
    std::optional<PcmView> pcm;              // played from its bytes, converted as it is mixed
    std::shared_ptr<Conversion> converting;  // else its conversion, until taken up
    Samples mixed;                           // and then its samples in the mixer's format
    std::unique_ptr<Stream> stream;          // a track decoded as it plays
    bool wanted = true;           // in the last set of sounds expected; until one comes, every sound
    bool sounded = false;         // played from its bytes since they were last handed back
    std::size_t handed_back = 0;  // a track's bytes up to here have been handed back since read
    // The voice: touched by the mixer's thread, and by the game's only under the voices' lock.
    bool playing = false, looped = false;
    std::size_t at = 0;  // the next frame to mix
    int volume = SDL_MIX_MAXVOLUME;
  };

  std::shared_ptr<Background> background;
  // Where the sounds loaded lie, first to last (the embedded bundle), while their headers' pages
  // are still to be handed back.
  const std::uint8_t* loaded_begin = nullptr;
  const std::uint8_t* loaded_end = nullptr;
  bool audio_init = false;
  bool device = false;
  SDL_AudioDeviceID device_id = 0;
  int device_rate = 44100;
  int device_channels = 2;
  std::array<Slot, max_sounds> slots;
  std::atomic<std::uint64_t> frames_mixed{0};
  std::mutex voices;          // held by the mixer's thread while it mixes
  std::vector<float> block;   // a voice's samples before they are added (the mixer's thread's)
  float limiter_gain = 1.0f;  // touched only on the mixer's thread

  Slot* slot(SoundId id) {
    return id >= 0 && id < max_sounds ? &slots[static_cast<std::size_t>(id)] : nullptr;
  }

  // Whether the sound is played from what a conversion makes.
  static bool converted(const Slot& s) { return s.loaded && !s.pcm && !s.stream; }

  // Converts the sound in full at the rate it plays at, in the background.
  void convert_later(Slot& s) {
    auto c = std::make_shared<Conversion>();
    c->bytes = s.bytes;
    c->plays_at = s.rate;
    c->device_rate = device_rate;
    c->device_channels = device_channels;
    s.converting = c;
    background->submit(std::move(c));
  }

  // Gives up a conversion not yet taken up. One under way finishes on its own and is dropped: it
  // holds all it works on, and the bytes outlive the background thread it runs on.
  void forget_conversion(Slot& s) {
    if (!s.converting) return;
    background->withdraw(s.converting);
    s.converting.reset();
  }

  // Takes up a finished conversion; one not yet finished is finished now.
  void take_conversion(Slot& s) {
    if (!s.converting) return;
    background->finish(s.converting);
    background->raise_failure();
    Samples made;
    {
      std::lock_guard lock(s.converting->m);
      made = std::move(s.converting->samples);
    }
    s.converting.reset();
    std::lock_guard lock(voices);
    s.mixed = std::move(made);
  }

  // One voice added into the mixed block, as SDL2_mixer adds a channel: its samples in the
  // mixer's format, at its volume, through SDL_MixAudioFormat; a loop goes on from its start.
  void mix_voice(Slot& s, float* out, int frames) {
    const std::size_t total =
        s.pcm ? s.pcm->frames() : s.mixed.count / static_cast<std::size_t>(device_channels);
    if (total == 0) {
      s.playing = false;
      return;
    }
    const auto channels = static_cast<std::size_t>(device_channels);
    while (s.playing && frames > 0) {
      const std::size_t n = std::min(static_cast<std::size_t>(frames), total - s.at);
      const float* from = nullptr;
      if (s.pcm) {
        block.resize(n * channels);
        pcm_to_float(*s.pcm, s.at, n, device_channels, block.data());
        from = block.data();
      } else {
        from = s.mixed.data.get() + s.at * channels;
      }
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out), reinterpret_cast<const Uint8*>(from), AUDIO_F32SYS,
                         static_cast<Uint32>(n * channels * sizeof(float)), s.volume);
      out += n * channels;
      frames -= static_cast<int>(n);
      s.at += n;
      if (s.at >= total) {
        s.at = 0;
        s.playing = s.looped;
      }
    }
  }

  // The device's callback: silence, the tracks first, then the effects in the order of their
  // identifiers, then the limiter.
  static void fill(void* self, Uint8* stream, int len) {
    std::memset(stream, 0, static_cast<std::size_t>(len));
    mix(self, stream, len);
    limit(self, stream, len);
  }

  static void mix(void* self, Uint8* stream, int len) {
    auto* impl = static_cast<Impl*>(self);
    const int frames = len / static_cast<int>(sizeof(float)) / impl->device_channels;
    auto* out = reinterpret_cast<float*>(stream);
    std::lock_guard lock(impl->voices);
    for (Slot& s : impl->slots)
      if (s.stream) s.stream->mix_into(out, frames, impl->device_channels);
    for (Slot& s : impl->slots)
      if (!s.stream && s.playing) impl->mix_voice(s, out, frames);
  }

  // A track in the mixer's own rate and channels is decoded as it plays (without a device, it is
  // only looked at); false for anything else.
  bool open_stream(Slot& s, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return false;
    auto st = std::make_unique<Stream>(bytes);
    const ov_callbacks callbacks{mem_read, mem_seek, nullptr, mem_tell};
    if (ov_open_callbacks(&st->reader, &st->vf, nullptr, 0, callbacks) != 0) {
      st->vf = OggVorbis_File{};
      return false;
    }
    const vorbis_info* info = ov_info(&st->vf, -1);
    if (!info || info->rate != device_rate || info->channels != device_channels ||
        ov_pcm_total(&st->vf, -1) <= 0)
      return false;
    s.rate = device_rate;
    std::lock_guard lock(voices);  // the mixer's thread looks for tracks in every slot
    s.stream = std::move(st);
    return true;
  }

  // Ends a track's streaming; the mixer's thread must not be in it.
  void close_stream(Slot& s) {
    if (!s.stream) return;
    std::unique_lock lock(voices);
    std::unique_ptr<Stream> gone = std::move(s.stream);
    lock.unlock();
  }

  // Above the threshold the gain comes down at once and recovers over about a tenth of a second;
  // a soft knee then keeps the rare remaining peak below full scale.
  static void limit(void* self, Uint8* stream, int len) {
    auto* impl = static_cast<Impl*>(self);
    auto* x = reinterpret_cast<float*>(stream);
    const int channels = impl->device_channels;
    const int frames = len / static_cast<int>(sizeof(float)) / channels;
    const float threshold = 0.8f;
    const float recover = 1.0f - std::exp(-1.0f / (0.1f * static_cast<float>(impl->device_rate)));
    float gain = impl->limiter_gain;
    for (int f = 0; f < frames; ++f) {
      float peak = 0;
      for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(x[f * channels + c]));
      const float target = peak > threshold ? threshold / peak : 1.0f;
      gain = target < gain ? target : gain + (target - gain) * recover;
      for (int c = 0; c < channels; ++c) {
        float& v = x[f * channels + c];
        v *= gain;
        const float a = std::abs(v);
        if (a > 0.6f) v = std::copysign(0.6f + 0.4f * std::tanh((a - 0.6f) / 0.4f), v);
      }
    }
    impl->limiter_gain = gain;
    impl->frames_mixed.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
  }
};

SdlAudio::SdlAudio(std::shared_ptr<Background> background) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.background = background ? std::move(background) : std::make_shared<Background>();
  const QuietAlsa quiet_probe;  // the line below says it all when no device opens
  m.audio_init = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // Float output without allowed changes: SDL converts to whatever the hardware takes, and the
  // mixer keeps headroom above full scale for the limiter.
  SDL_AudioSpec want{}, got{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &Impl::fill;
  want.userdata = &m;
  if (m.audio_init && (m.device_id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0)) != 0) {
    m.device_rate = got.freq;
    m.device_channels = got.channels;
    m.device = true;
    m.block.reserve(static_cast<std::size_t>(4096 * got.channels));
    SDL_PauseAudioDevice(m.device_id, 0);
  } else {
    std::fprintf(stderr, "quendrabel: no audio device, playing without sound (%s)\n", SDL_GetError());
  }
}

SdlAudio::~SdlAudio() {
  if (impl_->device) SDL_CloseAudioDevice(impl_->device_id);  // the callback has returned after
  for (Impl::Slot& s : impl_->slots) impl_->forget_conversion(s);
  if (impl_->audio_init) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::load(SoundId id, std::span<const std::uint8_t> bytes) {
  Impl::Slot* s = impl_->slot(id);
  if (!s) return;
  impl_->close_stream(*s);
  impl_->forget_conversion(*s);
  {
    std::lock_guard lock(impl_->voices);
    const bool wanted = s->wanted;  // as the last expect said
    *s = Impl::Slot{};
    s->wanted = wanted;
  }
  // Whatever reading the header brings in (the system maps the neighbours of every page read) goes
  // back at the next expect, for all the sounds loaded, until each is played or decoded.
  if (!bytes.empty()) {
    const std::uint8_t* end = bytes.data() + bytes.size();
    if (!impl_->loaded_begin || bytes.data() < impl_->loaded_begin) impl_->loaded_begin = bytes.data();
    if (!impl_->loaded_end || end > impl_->loaded_end) impl_->loaded_end = end;
  }
  if (impl_->open_stream(*s, bytes)) {
    s->loaded = true;
    return;
  }
  s->bytes = bytes;
  if (std::optional<PcmView> pcm = pcm_view(bytes)) {
    s->rate = pcm->rate;
    s->loaded = true;
    if (!impl_->device) return;
    if (pcm->rate == impl_->device_rate) {
      std::lock_guard lock(impl_->voices);
      s->pcm = pcm;
    } else if (s->wanted) {
      impl_->convert_later(*s);
    }
    return;
  }
  // Any other WAV is decoded now, to know whether it can be: a sound that cannot is not loaded.
  std::optional<DecodedSound> decoded = decode_sound(bytes);
  if (!decoded) return;
  s->rate = decoded->rate;
  s->loaded = true;
  if (impl_->device && s->wanted) impl_->convert_later(*s);
}

void SdlAudio::play(SoundId id, bool looped) {
  Impl::Slot* s = impl_->slot(id);
  if (!impl_->device || !s || !s->loaded) return;
  // Not expected, and so not converted: made now (it still starts in this frame).
  if (Impl::converted(*s) && !s->converting && s->mixed.count == 0) impl_->convert_later(*s);
  impl_->take_conversion(*s);
  std::lock_guard lock(impl_->voices);
  if (s->stream) {
    s->stream->playing = s->stream->restart = true;
    s->stream->looped = looped;
    return;
  }
  if (!s->pcm && s->mixed.count == 0) return;
  s->sounded = s->sounded || s->pcm.has_value();
  s->playing = true;
  s->looped = looped;
  s->at = 0;
}

void SdlAudio::stop(SoundId id) {
  Impl::Slot* s = impl_->slot(id);
  if (!impl_->device || !s) return;
  std::lock_guard lock(impl_->voices);
  if (s->stream) s->stream->playing = false;
  s->playing = false;
}

void SdlAudio::volume(SoundId id, int volume) {
  Impl::Slot* s = impl_->slot(id);
  if (!impl_->device || !s) return;
  const int v = (std::clamp(volume, 0, 100) * SDL_MIX_MAXVOLUME + 50) / 100;
  std::lock_guard lock(impl_->voices);
  if (s->stream) s->stream->volume = v;
  s->volume = v;
}

void SdlAudio::frequency(SoundId id, int hertz) {
  Impl::Slot* s = impl_->slot(id);
  if (!s || !s->loaded || hertz <= 0 || hertz == s->rate) return;
  if (s->stream) {
    // At a rate of its own a track is decoded in full and converted, as an effect is.
    const std::span<const std::uint8_t> bytes = s->stream->reader.bytes;
    impl_->close_stream(*s);
    s->bytes = bytes;
  }
  impl_->forget_conversion(*s);
  {
    std::lock_guard lock(impl_->voices);
    s->playing = false;
    s->pcm.reset();
    s->mixed = Samples{};
  }
  s->rate = hertz;
  if (impl_->device && s->wanted) impl_->convert_later(*s);
}

void SdlAudio::expect(const SoundSet& ids) {
  if (!impl_->device) return;
  if (impl_->loaded_begin) {
    page_out({impl_->loaded_begin, static_cast<std::size_t>(impl_->loaded_end - impl_->loaded_begin)});
    impl_->loaded_begin = impl_->loaded_end = nullptr;
  }
  for (std::size_t id = 0; id < impl_->slots.size(); ++id) {
    Impl::Slot& s = impl_->slots[id];
    s.wanted = holds(ids, static_cast<int>(id));
    // The pages a voice has read go back once it is silent, and a track's behind where it plays:
    // read again from the system's cache should they sound again.
    std::size_t track_at = 0;
    bool silent = false;
    {
      std::lock_guard lock(impl_->voices);
      if (s.stream) track_at = s.stream->reader.at;
      silent = !s.playing;
    }
    if (s.sounded && silent) {
      page_out(s.bytes);
      s.sounded = false;
    }
    if (s.stream) {
      if (track_at < s.handed_back) s.handed_back = 0;  // looped back to its start
      if (track_at >= s.handed_back + track_hand_back_bytes) {
        page_out(s.stream->reader.bytes.subspan(s.handed_back, track_at - s.handed_back));
        s.handed_back = track_at;
      }
    }
    if (!Impl::converted(s)) continue;
    if (s.wanted && !s.converting && s.mixed.count == 0) {
      impl_->convert_later(s);
    } else if (!s.wanted && (s.converting || s.mixed.count != 0)) {
      impl_->forget_conversion(s);
      std::lock_guard lock(impl_->voices);
      if (!s.playing) s.mixed = Samples{};  // one still sounding keeps its samples to its end
    }
  }
}

bool SdlAudio::loaded(SoundId id) const {
  const Impl::Slot* s = impl_->slot(id);
  return s && s->loaded;
}

bool SdlAudio::has_device() const {
  return impl_->device;
}

std::size_t SdlAudio::bytes_held() const {
  std::size_t n = 0;
  for (Impl::Slot& s : impl_->slots) {
    n += s.mixed.bytes();
    if (s.converting) {
      std::lock_guard lock(s.converting->m);
      n += s.converting->samples.bytes();
    }
  }
  return n;
}

std::uint64_t SdlAudio::frames_mixed() const {
  return impl_->frames_mixed.load(std::memory_order_relaxed);
}

}  // namespace platform
