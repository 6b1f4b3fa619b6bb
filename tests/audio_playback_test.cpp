// The embedded sounds against the catalogue, and the SDL backend's playback on SDL's disk driver.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_audio.hpp"
#include "shell/bundle.hpp"
#include "shell/game.hpp"

namespace quendrabel {
namespace {

using platform::DecodedSound;

// Builds the value from the highest byte down, so the byte at p ends up lowest: 0x44 followed by
// 0xAC gives 0xAC44, which is 44100. More than four bytes would push the first ones out of the
// 32-bit result.
std::uint32_t le(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

Bytes entry(std::uint32_t id) { return find_in_bundle(embedded_data().sound_bundle, id); }

// The stored format as the RIFF header gives it.
struct WavHeader {
  int tag = 0, channels = 0, rate = 0, bits = 0, valid_bits = 0;
  bool pcm_subformat = false;
  std::size_t data_bytes = 0;
};

// Walks the chunks after the 12-byte RIFF/WAVE preamble and keeps what it needs from "fmt " and
// "data", in whichever order they come; other chunks are stepped over. Without both of them there
// is no header to report, so the result is empty. The tests use it to see the stored format
// independently of decode_sound.
std::optional<WavHeader> read_wav_header(Bytes b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  WavHeader h;
  bool fmt = false, data = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint8_t* c = b.data() + at;
    const std::size_t size = le(c + 4, 4);
    if (std::memcmp(c, "fmt ", 4) == 0 && size >= 16) {
      fmt = true;
      h.tag = static_cast<int>(le(c + 8, 2));
      h.channels = static_cast<int>(le(c + 10, 2));
      h.rate = static_cast<int>(le(c + 12, 4));
      h.bits = static_cast<int>(le(c + 22, 2));
      // Offsets count from the chunk's start, so they include its 8-byte id and size: c + 26 is 18
      // bytes into the body and c + 32 is 24 bytes in. These fields exist only in the longer
      // 40-byte form, hence the size check before they are read.
      if (h.tag == 0xfffe && size >= 40) {
        h.valid_bits = static_cast<int>(le(c + 26, 2));
        static constexpr std::uint8_t pcm[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xaa, 0, 0x38, 0x9b, 0x71};
        h.pcm_subformat = std::memcmp(c + 32, pcm, 16) == 0;
      }
    } else if (std::memcmp(c, "data", 4) == 0) {
      data = true;
      h.data_bytes = size;
    }
    // RIFF pads a chunk of odd size to an even one without counting the pad byte in its size. A
    // chunk of 5 bytes therefore advances by 8 + 5 + 1 = 14; without the last term the next id
    // would be read one byte too early.
    at += 8 + size + (size & 1);
  }
  if (!fmt || !data) return std::nullopt;
  return h;
}

struct CatalogueRow {
  int id, channels, rate, bits;
  double seconds;
};

// The catalogue's stored formats; sound 8 alone has the extensible header.
const std::vector<CatalogueRow> effects = {
    {1, 2, 44100, 16, 1.719},  {2, 1, 44100, 16, 1.164},  {3, 2, 44100, 16, 0.028},  {4, 2, 48000, 24, 1.847},
    {5, 1, 44100, 16, 1.120},  {6, 2, 44100, 16, 4.055},  {7, 2, 44100, 16, 3.065},  {8, 2, 96000, 16, 7.976},
    {9, 2, 44100, 16, 3.500},  {10, 2, 44100, 16, 0.296}, {11, 2, 48000, 16, 1.538}, {12, 1, 44100, 24, 1.000},
    {13, 1, 48000, 24, 1.588}, {14, 1, 44100, 16, 1.606}, {15, 2, 44100, 24, 1.299}, {16, 2, 44100, 16, 3.309},
    {18, 2, 44100, 16, 0.003},
};

// Takes the largest absolute sample over all channels together, since they are interleaved in one
// vector. A sound without samples gives 0.
float peak(const DecodedSound& d) {
  float m = 0;
  for (float v : d.samples) m = std::max(m, std::abs(v));
  return m;
}

TEST(AudioCatalogue, EveryEffectHasItsStoredFormatAndDurationAndStartsAndEndsOnSilence) {
  for (const CatalogueRow& row : effects) {
    SCOPED_TRACE("sound " + std::to_string(row.id));
    const Bytes bytes = entry(static_cast<std::uint32_t>(row.id));
    const std::optional<WavHeader> h = read_wav_header(bytes);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->tag, row.id == 8 ? 0xfffe : 1);
    if (row.id == 8) {
      EXPECT_TRUE(h->pcm_subformat);
      EXPECT_EQ(h->valid_bits, 16);
    }
    EXPECT_EQ(h->channels, row.channels);
    EXPECT_EQ(h->rate, row.rate);
    EXPECT_EQ(h->bits, row.bits);
    // Bytes per frame come from the expected row: sound 4, stereo at 24 bits, has 2 * 24 / 8 = 6.
    // The same count must come back from the decoder below, so a decoder that drops or adds frames
    // fails even when the duration is within its 1 ms tolerance.
    const std::size_t frames = h->data_bytes / static_cast<std::size_t>(row.channels * row.bits / 8);
    EXPECT_NEAR(static_cast<double>(frames) / row.rate, row.seconds, 0.001);

    const std::optional<DecodedSound> d = platform::decode_sound(bytes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->rate, row.rate);
    EXPECT_EQ(d->channels, row.channels);
    EXPECT_EQ(d->frames(), frames);
    EXPECT_GT(peak(*d), 0.2f) << "an effect must be heard";
    EXPECT_LE(peak(*d), 1.0f);
    // Samples are interleaved, so indices 0 to channels - 1 are the first frame, and counting back
    // from the end by the same amounts covers the last one. A level far from zero at either end
    // would be heard as a click.
    for (int c = 0; c < d->channels; ++c) {
      EXPECT_LT(std::abs(d->samples[static_cast<std::size_t>(c)]), 0.002f) << "click at the start";
      EXPECT_LT(std::abs(d->samples[d->samples.size() - 1 - static_cast<std::size_t>(c)]), 0.002f) << "click at the end";
    }
  }
}

// The largest sample-to-sample step across the loop's seam, against the typical step inside it.
TEST(AudioCatalogue, TheTracksAreStereoAtTheirExactLoopLengthAndLoopWithoutAClick) {
  const struct {
    int id;
    double seconds;
  } tracks[] = {{20, 59.08}, {21, 36.48}};
  std::vector<float> first_seconds[2];
  for (std::size_t t = 0; t < 2; ++t) {
    SCOPED_TRACE("sound " + std::to_string(tracks[t].id));
    const Bytes bytes = entry(static_cast<std::uint32_t>(tracks[t].id));
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::memcmp(bytes.data(), "OggS", 4), 0);
    const std::optional<DecodedSound> d = platform::decode_sound(bytes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->rate, 44100);
    EXPECT_EQ(d->channels, 2);
    // Rounding matters because the product may fall just short of a whole number in floating
    // point, and truncation would then lose a frame. 59.08 s comes to 2605428 frames and 36.48 s
    // to 1608768.
    EXPECT_EQ(d->frames(), static_cast<std::size_t>(std::llround(tracks[t].seconds * 44100)));
    EXPECT_GT(peak(*d), 0.2f);
    EXPECT_LT(peak(*d), 1.0f);
    const std::size_t n = d->frames();
    for (std::size_t c = 0; c < 2; ++c) {
      double sum = 0, widest = 0;
      for (std::size_t i = 1; i < n; ++i) {
        const double step = std::abs(d->samples[2 * i + c] - d->samples[2 * (i - 1) + c]);
        sum += step;
        widest = std::max(widest, step);
      }
      // When the track loops, frame 0 follows frame n - 1 directly, so their difference is the
      // step heard at the seam. It is held against four times the mean of the n - 1 inner steps,
      // with 0.002 of leeway for quiet passages, and must also stay below the widest inner step.
      const double seam = std::abs(d->samples[c] - d->samples[2 * (n - 1) + c]);
      EXPECT_LT(seam, 4 * sum / static_cast<double>(n - 1) + 0.002) << "channel " << c << ": a click at the seam";
      EXPECT_LT(seam, widest);
    }
    // 2 * 44100 interleaved samples are one second of stereo. Comparing the two openings after the
    // loop catches the same track stored under both ids, which the length checks alone describe
    // less directly.
    first_seconds[t].assign(d->samples.begin(), d->samples.begin() + 2 * 44100);
  }
  EXPECT_NE(first_seconds[0], first_seconds[1]);
}

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  // The old value is copied into a string before setenv runs, because the pointer from getenv may
  // no longer be valid afterwards. The name is kept as a bare pointer, so it has to outlive the
  // object; the string literals used here do.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist, which differs from existing with an
    // empty value, so it is removed again instead of being set to "".
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A 16-bit mono WAV holding `frames` samples of one constant level: easy to find in the output.
std::vector<std::uint8_t> flat_wav(int rate, int frames, float level) {
  std::vector<std::uint8_t> b;
  b.reserve(44 + 2 * static_cast<std::size_t>(frames));
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  put(36 + 2 * static_cast<std::uint32_t>(frames), 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate) * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(2 * static_cast<std::uint32_t>(frames), 4);
  const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(level * 32767)));
  for (int i = 0; i < frames; ++i) put(v, 2);
  return b;
}

// Plays through SDL's disk driver, which writes the mixed output (float stereo at 44 100 Hz,
// since the backend asks for exactly that) to a file in real time.
class DiskOutput : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side from writing to the same file. This
  // member must stay above `file`, which reads it while being initialised.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("quendrabel_audio_" + std::to_string(::getpid()) + ".raw"))
                         .string();
  // Both variables are set before a test body runs, and so before it constructs its SdlAudio. The
  // tests close that object in an inner scope, so the device is gone when the destructor deletes
  // the file and the variables are restored.
  ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
  ScopedEnv file{"SDL_DISKAUDIOFILE", path};
  ~DiskOutput() override { std::filesystem::remove(path); }

  // A frame is two 4-byte floats, hence the 8. The error code form gives 0 while the file does not
  // exist yet, so this can be polled from the start.
  std::size_t written_frames() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::size_t>(size) / 8;
  }
  std::vector<float> read_output() const {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The driver may still be writing, so the division drops a float that is only partly there.
    std::vector<float> out(raw.size() / sizeof(float));
    std::memcpy(out.data(), raw.data(), out.size() * sizeof(float));
    return out;
  }
  static void wait_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  // Waits until the driver has written `frames` in all, so that a slow machine only makes the
  // test take longer. False after five seconds without getting there.
  bool wait_for(std::size_t frames) const {
    for (int i = 0; i < 500 && written_frames() < frames; ++i) wait_ms(10);
    return written_frames() >= frames;
  }
  // Frames that may already sit mixed in the driver's buffers when a call is made.
  static constexpr std::size_t queued = 4096;
  // Covers from_frame up to but not including to_frame, clamped to what was recorded. An empty
  // stretch yields 0, so a test for silence must first wait until the file reaches past the start
  // of its stretch.
  static float loudest(const std::vector<float>& x, std::size_t from_frame, std::size_t to_frame) {
    float m = 0;
    for (std::size_t i = 2 * from_frame; i < std::min(x.size(), 2 * to_frame); ++i) m = std::max(m, std::abs(x[i]));
    return m;
  }
};

TEST_F(DiskOutput, EffectsSoundFromWhereTheyAreStartedAndALoopStopsWhenStopped) {
  std::vector<float> out;
  std::size_t started = 0, looped = 0, stopped = 0;
  {
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.has_device());
    for (int id : {1, 3, 12}) {
      audio.load(id, entry(static_cast<std::uint32_t>(id)));
      EXPECT_TRUE(audio.loaded(id));
      audio.volume(id, 100);
    }
    EXPECT_FALSE(audio.loaded(2));
    ASSERT_TRUE(wait_for(4410));
    // The position is read just before play, so nothing played can lie in front of it and the
    // silence up to here can be checked exactly. Where the sound begins is less certain, by up to
    // `queued` frames, so the later waits and ranges allow for that.
    started = written_frames();
    audio.play(1, false);
    audio.play(12, false);
    ASSERT_TRUE(wait_for(started + queued + 44100 / 4));
    audio.stop(1);
    audio.stop(12);
    // Lets what was mixed before the two stops drain into the file, so that the chime and the beep
    // cannot be mistaken for the loop that starts next.
    ASSERT_TRUE(wait_for(written_frames() + queued));
    looped = written_frames();
    audio.play(3, true);  // 28 ms, looped: it must go on until stopped
    ASSERT_TRUE(wait_for(looped + queued + 44100 / 4));
    audio.stop(3);
    stopped = written_frames();
    ASSERT_TRUE(wait_for(stopped + 2 * queued));
    out = read_output();
  }
  ASSERT_GT(started, 0u);
  EXPECT_EQ(loudest(out, 0, started), 0.0f) << "silence before anything was played";
  EXPECT_GT(loudest(out, started, started + queued + 44100 / 4), 0.05f) << "the chime and the beep are heard";
  // Everything mixed between the start and the stop of the looped 28 ms click has it in every
  // stretch of 28 ms, long after its first pass; once stopped (and the queue has gone out) there
  // is silence.
  const std::size_t pass = 1235;
  for (std::size_t at = looped + queued; at + pass <= stopped; at += pass)
    ASSERT_GT(loudest(out, at, at + pass), 0.02f) << "frame " << at << " of a loop from " << looped;
  EXPECT_EQ(loudest(out, stopped + queued, out.size() / 2), 0.0f);
}

TEST_F(DiskOutput, AFixedPlaybackRateStretchesTheSoundAndVolumeScalesIt) {
  std::vector<float> out;
  const std::vector<std::uint8_t> wav = flat_wav(44100, 4410, 0.5f);  // read until the end
  {
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.has_device());
    audio.load(7, wav);
    audio.frequency(7, 22050);  // twice as slow: 4410 stored frames last 0.2 s
    audio.volume(7, 250);       // taken as 100
    ASSERT_TRUE(wait_for(2205));
    const std::size_t start = written_frames();
    audio.play(7, false);
    ASSERT_TRUE(wait_for(start + 8820 + 2 * queued));
    out = read_output();
  }
  std::size_t loud = 0;
  double sum = 0;
  for (std::size_t i = 0; i + 1 < out.size(); i += 2)
    if (std::abs(out[i]) > 0.25f) {
      ++loud;
      sum += out[i];
    }
  EXPECT_NEAR(static_cast<double>(loud), 8820, 40);
  EXPECT_NEAR(sum / static_cast<double>(std::max<std::size_t>(loud, 1)), 0.5, 0.02)
      << "full volume leaves the level as stored";
}

// An effect at a rate other than the mixer's sounds as its samples decoded in full and converted
// by SDL's converter (so it sounded before): at volume 50, exactly half of them, sample for sample.
TEST_F(DiskOutput, AnEffectAtAnotherRateSoundsAsItsSamplesDecodedAndConvertedInFull) {
  const Bytes bytes = entry(13);  // mono, 24-bit, 48 000 Hz
  const std::optional<DecodedSound> d = platform::decode_sound(bytes);
  ASSERT_TRUE(d);
  SDL_AudioCVT cvt;
  ASSERT_GT(SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, 48000, AUDIO_F32SYS, 2, 44100), 0);
  std::vector<float> want(d->samples.size() * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(want.data(), d->samples.data(), d->samples.size() * sizeof(float));
  cvt.buf = reinterpret_cast<Uint8*>(want.data());
  cvt.len = static_cast<int>(d->samples.size() * sizeof(float));
  ASSERT_EQ(SDL_ConvertAudio(&cvt), 0);
  want.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
  std::vector<float> out;
  std::size_t start = 0;
  {
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.has_device());
    audio.load(13, bytes);
    audio.volume(13, 50);
    ASSERT_TRUE(wait_for(2205));
    start = written_frames();
    audio.play(13, false);
    ASSERT_TRUE(wait_for(start + want.size() / 2 + 2 * queued));
    out = read_output();
  }
  // It starts where a block of the mixer starts; the first sound heard shows where.
  std::size_t at = 2 * start;
  while (at < out.size() && out[at] == 0.0f) ++at;
  std::size_t first = 0;
  while (first < want.size() && want[first] == 0.0f) ++first;
  ASSERT_LT(at, out.size());
  ASSERT_EQ(at % 2, first % 2);
  ASSERT_GE(out.size() - at, want.size() - first);
  std::size_t differ = 0;
  for (std::size_t i = first; i < want.size(); ++i) differ += out[at + i - first] != want[i] * 0.5f;
  EXPECT_EQ(differ, 0u) << "of " << want.size() - first << " samples";
}

TEST_F(DiskOutput, ManyLoudEffectsAtOnceAreBroughtDownBelowFullScale) {
  std::vector<float> out;
  {
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.has_device());
    const std::vector<int> ids = {1, 3, 6, 7, 9, 10, 11, 12, 14, 16};  // peaks add up to about 7
    for (int id : ids) {
      audio.load(id, entry(static_cast<std::uint32_t>(id)));
      audio.volume(id, 100);
    }
    ASSERT_TRUE(wait_for(2205));
    const std::size_t start = written_frames();
    for (int id : ids) audio.play(id, false);
    ASSERT_TRUE(wait_for(start + queued + 44100 / 2));
    out = read_output();
  }
  // A bare sum of these peaks would reach 1 or beyond, so the upper bound shows that the mix is
  // brought down, and the lower one that it is not brought down too far.
  const float top = loudest(out, 0, out.size() / 2);
  EXPECT_GT(top, 0.5f) << "the mix is heard at a healthy level";
  EXPECT_LT(top, 1.0f) << "and never reaches full scale, where the device would clip it";
}

// A sound that must be converted is converted only while it is expected, and what was made is
// given back once it is not and is silent; one played unexpected is made at once all the same.
TEST(AudioByNeed, ConvertedSoundsAreHeldOnlyWhileExpectedOrSounding) {
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  platform::SdlAudio audio;
  ASSERT_TRUE(audio.has_device());
  const auto held_soon = [&](bool want) {
    for (int i = 0; i < 500 && (audio.bytes_held() > 0) != want; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return (audio.bytes_held() > 0) == want;
  };
  audio.expect(platform::SoundSet{});
  audio.load(13, entry(13));  // 48 000 Hz: converted for the mixer's 44 100
  audio.load(1, entry(1));    // 44 100 Hz: played from its bytes, nothing to hold
  EXPECT_EQ(audio.bytes_held(), 0u);
  platform::SoundSet both;
  both.set(13).set(1);
  audio.expect(both);
  EXPECT_TRUE(held_soon(true)) << "converted ahead once expected";
  const std::size_t converted = audio.bytes_held();
  audio.play(13, true);
  audio.expect(platform::SoundSet{});
  EXPECT_EQ(audio.bytes_held(), converted) << "kept while it sounds";
  audio.stop(13);
  audio.expect(platform::SoundSet{});
  EXPECT_EQ(audio.bytes_held(), 0u) << "given back once silent and unexpected";
  audio.play(13, false);
  EXPECT_EQ(audio.bytes_held(), converted) << "made on the spot when played unexpected";
}

TEST(AudioDevice, WithoutADeviceTheGameRunsSilentlyAfterOneLineOnStandardError) {
  ScopedEnv driver{"SDL_AUDIODRIVER", "no_such_driver"};
  // Capture starts before the backend is constructed and is read after it is destroyed, so the
  // single line allowed covers its whole life, including the calls made without a device.
  testing::internal::CaptureStderr();
  {
    platform::SdlAudio audio;
    EXPECT_FALSE(audio.has_device());
    audio.load(3, entry(3));
    audio.volume(3, 50);
    audio.frequency(3, 30000);
    audio.play(3, true);
    audio.stop(3);
    EXPECT_TRUE(audio.loaded(3)) << "a decodable sound counts as loaded even when it cannot be heard";
    EXPECT_FALSE(audio.loaded(4));
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// An effect stored at the mixer's rate is mixed from its bytes, converted block by block as it
// plays: every block must hold exactly what decoding it in full and converting it to the mixer's
// stereo gave, which is what was mixed before. The others are converted in full.
TEST(AudioDecode, EffectsAtTheMixersRateConvertAsTheyPlayToTheSamplesDecodedInFull) {
  int direct = 0;
  for (const CatalogueRow& row : effects) {
    SCOPED_TRACE(row.id);
    const Bytes bytes = entry(static_cast<std::uint32_t>(row.id));
    const std::optional<platform::PcmView> pcm = platform::pcm_view(bytes);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->rate, row.rate);
    EXPECT_EQ(pcm->channels, row.channels);
    EXPECT_EQ(pcm->bits, row.bits);
    if (row.rate != 44100) continue;
    ++direct;
    const std::optional<DecodedSound> d = platform::decode_sound(bytes);
    ASSERT_TRUE(d);
    ASSERT_EQ(pcm->frames(), d->frames());
    std::vector<float> stereo = d->samples;
    if (d->channels == 1) {
      SDL_AudioCVT cvt;
      ASSERT_GE(SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, 44100, AUDIO_F32SYS, 2, 44100), 0);
      stereo.resize(d->samples.size() * static_cast<std::size_t>(cvt.len_mult));
      cvt.buf = reinterpret_cast<Uint8*>(stereo.data());
      cvt.len = static_cast<int>(d->samples.size() * sizeof(float));
      ASSERT_EQ(SDL_ConvertAudio(&cvt), 0);
      stereo.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
    }
    ASSERT_EQ(stereo.size(), 2 * d->frames());
    // Blocks as the mixer asks for them, of odd lengths and from odd places.
    std::vector<float> block;
    for (std::size_t at = 0, n = 1; at < pcm->frames(); at += n, n = n * 7 % 1031 + 1) {
      n = std::min(n, pcm->frames() - at);
      block.assign(2 * n, -9.0f);
      platform::pcm_to_float(*pcm, at, n, 2, block.data());
      ASSERT_EQ(std::memcmp(block.data(), stereo.data() + 2 * at, block.size() * sizeof(float)), 0)
          << "frames " << at << " to " << at + n;
    }
  }
  EXPECT_EQ(direct, 13);  // sound 5 among them, until the game sets its rate of its own
  // Anything but 16- or 24-bit PCM in one or two channels is decoded in full instead.
  const std::vector<std::uint8_t> wav = flat_wav(44100, 100, 0.5f);
  EXPECT_TRUE(platform::pcm_view(wav));
  std::vector<std::uint8_t> eight_bit = wav;
  eight_bit[34] = 8;  // bits per sample
  EXPECT_FALSE(platform::pcm_view(eight_bit));
  std::vector<std::uint8_t> no_frames(wav.begin(), wav.begin() + 44);
  std::fill(no_frames.begin() + 40, no_frames.end(), 0);  // the data chunk's size
  EXPECT_FALSE(platform::pcm_view(no_frames));
}

TEST(AudioDecode, RejectsWhatIsNeitherWavNorOgg) {
  // The magic words are right but the chunk after them is cut off after one byte, so recognising
  // the container is not enough to accept it. The Ogg case below does the same with a bare page
  // marker.
  const std::vector<std::uint8_t> junk = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'x'};
  EXPECT_FALSE(platform::decode_sound(junk));
  const std::vector<std::uint8_t> ogg_magic = {'O', 'g', 'g', 'S', 1, 2, 3};
  EXPECT_FALSE(platform::decode_sound(ogg_magic));
  EXPECT_FALSE(platform::decode_sound({}));
}

}  // namespace
}  // namespace quendrabel
