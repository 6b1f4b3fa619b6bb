// Sound output for the SDL backend, over SDL2_mixer.
//
// SDL2_mixer already gives the game's semantics: one channel per identifier, playing a channel
// restarts it, a chunk looped forever repeats sample-exactly, and each channel has a volume. What
// is ours: decoding the effects in full at load, converting them once to the mixer's format (at
// the fixed playback rate where one is set), the tracks decoded from their Ogg bytes as they play,
// which spares some 34 MB of decoded music, and a limiter on the mixed output. The mixer runs in
// 32-bit float, where SDL adds channels without clamping, so many loud effects at once are brought
// down smoothly by the limiter instead of being clipped.
#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/image.hpp"
#include "platform/sdl/sdl_quiet_alsa.hpp"

namespace platform {

namespace {

constexpr int max_sounds = 32;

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

}  // namespace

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
  // Touched by the mixer's thread, and by the game's only under the audio's stream lock.
  bool playing = false, looped = false, restart = false;
  int volume = MIX_MAX_VOLUME;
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
      const float k = static_cast<float>(volume), scale = 1.0f / static_cast<float>(MIX_MAX_VOLUME);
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

struct SdlAudio::Impl {
  struct Slot {
    bool loaded = false;
    // The decoded samples, while a chunk plays from them or a new rate may need them.
    DecodedSound source;
    // An effect converted to the mixer's format keeps its bytes as given instead of its decoded
    // samples, to decode them again should its rate change: half the room, or less.
    std::vector<std::uint8_t> coded;
    int rate = 0;                     // the rate it plays at: its own, or the fixed one set for it
    std::vector<std::uint8_t> mixed;  // in the mixer's format
    Mix_Chunk chunk{};
    std::unique_ptr<Stream> stream;  // a track decoded as it plays
  };

  bool audio_init = false;
  bool device = false;
  int device_rate = 44100;
  int device_channels = 2;
  std::array<Slot, max_sounds> slots;
  std::atomic<std::uint64_t> frames_mixed{0};
  std::mutex streams;         // held by the mixer's thread while it adds the tracks
  float limiter_gain = 1.0f;  // touched only on the mixer's thread

  Slot* slot(SoundId id) {
    return id >= 0 && id < max_sounds ? &slots[static_cast<std::size_t>(id)] : nullptr;
  }

  void prepare(SoundId id, Slot& s) {
    Mix_HaltChannel(id);
    if (s.source.samples.empty() && !s.coded.empty())
      if (auto again = decode_sound(s.coded)) s.source = std::move(*again);
    auto* data = reinterpret_cast<std::uint8_t*>(s.source.samples.data());
    const std::size_t size = s.source.samples.size() * sizeof(float);
    // A sound already in the mixer's format plays from its decoded samples, with no second copy.
    if (s.rate == device_rate && s.source.channels == device_channels) {
      s.mixed.clear();
      s.chunk = Mix_Chunk{0, data, static_cast<Uint32>(size), MIX_MAX_VOLUME};
      return;
    }
    s.mixed = convert(data, size, AUDIO_F32SYS, s.source.channels, s.rate, AUDIO_F32SYS, device_channels,
                      device_rate);
    s.chunk = Mix_Chunk{0, s.mixed.data(), static_cast<Uint32>(s.mixed.size()), MIX_MAX_VOLUME};
    if (!s.coded.empty()) std::vector<float>().swap(s.source.samples);
  }

  // SDL2_mixer's music hook: the tracks are added first, then the channels over them.
  static void mix_streams(void* self, Uint8* stream, int len) {
    auto* impl = static_cast<Impl*>(self);
    const int frames = len / static_cast<int>(sizeof(float)) / impl->device_channels;
    std::lock_guard lock(impl->streams);
    for (Slot& s : impl->slots)
      if (s.stream) s.stream->mix_into(reinterpret_cast<float*>(stream), frames, impl->device_channels);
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
    s.source.rate = device_rate;
    s.source.channels = device_channels;
    s.stream = std::move(st);
    return true;
  }

  // Ends a track's streaming; the mixer's thread must not be in it.
  void close_stream(Slot& s) {
    if (!s.stream) return;
    std::unique_lock lock(streams);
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

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  const QuietAlsa quiet_probe;  // the line below says it all when no device opens
  m.audio_init = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // Float output without allowed changes: SDL converts to whatever the hardware takes, and the
  // mixer keeps headroom above full scale for the limiter.
  if (m.audio_init && Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr, 0) == 0) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    m.device_rate = rate;
    m.device_channels = channels;
    m.device = true;
    Mix_AllocateChannels(max_sounds);
    Mix_HookMusic(&Impl::mix_streams, &m);
    Mix_SetPostMix(&Impl::limit, &m);
  } else {
    std::fprintf(stderr, "quendrabel: no audio device, playing without sound (%s)\n", SDL_GetError());
  }
}

SdlAudio::~SdlAudio() {
  if (impl_->device) {
    Mix_HaltChannel(-1);
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
  }
  if (impl_->audio_init) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::load(SoundId id, std::span<const std::uint8_t> bytes) {
  Impl::Slot* s = impl_->slot(id);
  if (!s) return;
  if (impl_->device) Mix_HaltChannel(id);
  impl_->close_stream(*s);
  *s = Impl::Slot{};
  if (impl_->open_stream(*s, bytes)) {
    s->loaded = true;
    return;
  }
  std::optional<DecodedSound> decoded = decode_sound(bytes);
  if (!decoded) return;
  s->source = std::move(*decoded);
  s->rate = s->source.rate;
  s->loaded = true;
  if (impl_->device) {
    if (s->rate != impl_->device_rate || s->source.channels != impl_->device_channels)
      s->coded.assign(bytes.begin(), bytes.end());
    impl_->prepare(id, *s);
  }
  page_out(bytes);  // read for the last time: an embedded sound's pages go back to the system
}

void SdlAudio::play(SoundId id, bool looped) {
  Impl::Slot* s = impl_->slot(id);
  if (!impl_->device || !s || !s->loaded) return;
  if (s->stream) {
    std::lock_guard lock(impl_->streams);
    s->stream->playing = s->stream->restart = true;
    s->stream->looped = looped;
    return;
  }
  if (s->chunk.alen == 0) return;
  Mix_PlayChannel(id, &s->chunk, looped ? -1 : 0);
}

void SdlAudio::stop(SoundId id) {
  Impl::Slot* s = impl_->slot(id);
  if (!impl_->device || !s) return;
  if (s->stream) {
    std::lock_guard lock(impl_->streams);
    s->stream->playing = false;
    return;
  }
  Mix_HaltChannel(id);
}

void SdlAudio::volume(SoundId id, int volume) {
  Impl::Slot* s = impl_->slot(id);
  if (!impl_->device || !s) return;
  const int v = std::clamp(volume, 0, 100);
  if (s->stream) {
    std::lock_guard lock(impl_->streams);
    s->stream->volume = (v * MIX_MAX_VOLUME + 50) / 100;
  }
  Mix_Volume(id, (v * MIX_MAX_VOLUME + 50) / 100);
}

void SdlAudio::frequency(SoundId id, int hertz) {
  Impl::Slot* s = impl_->slot(id);
  if (!s || !s->loaded || hertz <= 0 || hertz == s->rate) return;
  if (s->stream) {
    // At a rate of its own a track is decoded in full and converted, as an effect is.
    const std::span<const std::uint8_t> bytes = s->stream->reader.bytes;
    int volume = MIX_MAX_VOLUME;
    {
      std::lock_guard lock(impl_->streams);
      volume = s->stream->volume;
    }
    impl_->close_stream(*s);
    std::optional<DecodedSound> decoded = decode_sound(bytes);
    if (!decoded) {
      *s = Impl::Slot{};
      return;
    }
    s->source = std::move(*decoded);
    s->coded.assign(bytes.begin(), bytes.end());
    Mix_Volume(id, volume);
  }
  s->rate = hertz;
  if (impl_->device) impl_->prepare(id, *s);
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
  for (const Impl::Slot& s : impl_->slots)
    n += s.source.samples.capacity() * sizeof(float) + s.mixed.capacity() + s.coded.capacity();
  return n;
}

std::uint64_t SdlAudio::frames_mixed() const {
  return impl_->frames_mixed.load(std::memory_order_relaxed);
}

}  // namespace platform
