// The sound synthesiser: makes the 17 effects as WAV and the 2 tracks as Ogg Vorbis, in parallel,
// and writes them into one bundle. Same source, same bytes: every sound has its own seed and the
// jobs share nothing.
//
// Usage: quendrabel_sound_synth OUTPUT [--dump DIR]   (--dump also writes each sound as a file)
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "bundle_writer.hpp"
#include "synth.hpp"
#include "tool_support.hpp"

namespace synth {

namespace {

// Appends the low 16 bits of v with the low byte first, the order RIFF fields use; higher bits are
// dropped. 0xfffe goes out as fe ff.
void put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, then high half, so together with put16 the four bytes come out little-endian.
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xffff);
  put16(b, v >> 16);
}
// Copies exactly four characters without a terminator, so tag must hold at least four; that is why
// "fmt " carries a trailing space.
void put_tag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

// Every size is worked out from the frame count before a byte is written, so the header never
// needs patching. A stereo 16-bit sound of 75808 frames has block 4 and a data_size of 303232. The
// bits argument must be 16 or 24, the two depths the scaling below fits.
Bytes encode_wav(const Signal& s, int bits, bool extensible) {
  const auto channels = static_cast<std::uint32_t>(s.ch.size());
  const std::uint32_t bytes_per_sample = static_cast<std::uint32_t>(bits) / 8;
  const std::uint32_t block = channels * bytes_per_sample;
  const auto data_size = static_cast<std::uint32_t>(s.frames()) * block;
  const std::uint32_t fmt_size = extensible ? 40 : 16;
  Bytes b;
  put_tag(b, "RIFF");
  // The RIFF size counts what follows this field: the WAVE tag, then both chunks with their 8-byte
  // headers. That is 36 + data_size for the plain format and 60 + data_size for the extensible
  // one.
  put32(b, 4 + 8 + fmt_size + 8 + data_size);
  put_tag(b, "WAVE");
  put_tag(b, "fmt ");
  put32(b, fmt_size);
  put16(b, extensible ? 0xfffe : 1);
  put16(b, channels);
  put32(b, static_cast<std::uint32_t>(s.rate));
  put32(b, static_cast<std::uint32_t>(s.rate) * block);
  put16(b, block);
  put16(b, static_cast<std::uint32_t>(bits));
  if (extensible) {
    put16(b, 22);                                     // size of the extension
    put16(b, static_cast<std::uint32_t>(bits));       // valid bits per sample
    put32(b, channels == 2 ? 0x3 : 0x4);              // speakers: front left and right, or centre
    static constexpr std::uint8_t pcm_guid[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                  0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};
    b.insert(b.end(), pcm_guid, pcm_guid + 16);
  }
  put_tag(b, "data");
  put32(b, data_size);
  // The same factor serves both signs, so -1.0 becomes -32767 and the lowest 16-bit value, -32768,
  // is not used.
  const double full = bits == 24 ? 8388607.0 : 32767.0;
  for (std::size_t i = 0; i < s.frames(); ++i)
    for (const Channel& c : s.ch) {
      // Clamping comes before scaling because only the low bytes are kept: 1.2 would scale to
      // 39320, which reads back as -26216 in 16 bits, a loud click instead of a flat peak.
      const auto v = static_cast<std::int32_t>(std::lround(std::clamp(c[i], -1.0, 1.0) * full));
      const auto u = static_cast<std::uint32_t>(v);
      // The unsigned copy holds the two's complement bits, so shifting out the low bytes also
      // suits negative samples; -1 in 24 bits is ff ff ff.
      for (std::uint32_t k = 0; k < bytes_per_sample; ++k) b.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
    }
  return b;
}

// Samples pass from the analysis buffer into blocks, from blocks into packets and from packets
// into Ogg pages, which emit appends to out. The three header packets must go in before any audio.
Bytes encode_vorbis(const Signal& s, float quality, int serial) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, static_cast<long>(s.ch.size()), s.rate, quality);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "Quendrabel");
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);  // a fixed serial number keeps the bytes the same on every build

  Bytes out;
  ogg_page og;
  // Without flush only pages that have filled up are taken; with it a part-filled page is forced
  // out too. The page points into memory owned by the stream, so its bytes are copied before the
  // next call.
  auto emit = [&](bool flush) {
    while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
      out.insert(out.end(), og.header, og.header + og.header_len);
      out.insert(out.end(), og.body, og.body + og.body_len);
    }
  };
  {
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    emit(true);  // the audio starts on a page of its own, as decoders expect
  }
  // Takes out every block the encoder can complete so far; samples short of a block stay inside it
  // until more arrive or the stream ends.
  auto drain = [&] {
    ogg_packet op;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      // No packet is asked for here because the bitrate manager hands the packets out in the loop
      // below.
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        emit(false);
      }
    }
  };
  const std::size_t chunk = 4096;
  // The last chunk may be short: a track of 2605428 frames makes 636 full chunks and one of 372.
  for (std::size_t at = 0; at < s.frames(); at += chunk) {
    const std::size_t n = std::min(chunk, s.frames() - at);
    float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    for (std::size_t c = 0; c < s.ch.size(); ++c)
      for (std::size_t i = 0; i < n; ++i) buf[c][i] = static_cast<float>(s.ch[c][at + i]);
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    drain();
  }
  // End of stream: the last page's granule position is the exact sample count, so the decoded
  // track has precisely the loop's length.
  vorbis_analysis_wrote(&vd, 0);
  // Writing zero samples marked the end, so this drain collects the closing blocks, and the flush
  // after it writes out the last, part-filled page.
  drain();
  emit(true);

  // Torn down in reverse order of setup; vi goes last because the analysis state refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace synth

namespace {

constexpr tool::Usage usage{
    "quendrabel_sound_synth",
    "usage: quendrabel_sound_synth OUTPUT [--dump DIR]\n"
    "Makes every sound effect (WAV) and music track (Ogg Vorbis) into the sound bundle OUTPUT.\n"
    "  --dump DIR   also write each sound there as a file\n"
    "  -h, --help   show this help and exit\n"};

}  // namespace

static int run(int argc, char** argv) {
  // Help is looked for in every argument before the others are checked, so it wins even on an
  // otherwise wrong command line.
  for (int i = 1; i < argc; ++i)
    if (tool::Usage::asks_for_help(argv[i])) return usage.help();
  if (argc < 2) return usage.error("no output file given");
  // OUTPUT has to come first; this stops a leading --dump from being taken as the file name.
  if (argv[1][0] == '-') return usage.error("unknown option " + tool::quoted(argv[1]));
  if (argc > 2) {
    if (std::strcmp(argv[2], "--dump") != 0) return usage.error("unknown option " + tool::quoted(argv[2]));
    if (argc == 3) return usage.error("--dump needs a folder");
    if (argc > 4) return usage.error("unknown option " + tool::quoted(argv[4]));
  }
  const auto& specs = synth::effect_specs();
  const std::size_t jobs = specs.size() + 2;
  // One slot per job, sized up front: threads write to different elements without a lock, and the
  // order stays the job order whichever finishes first.
  std::vector<bundle::Entry> entries(jobs);
  std::vector<std::string> names(jobs);
  std::atomic<std::size_t> next{0};
  // The two tracks take longest, so they go first and the effects fill in around them.
  tool::FirstError thrown;
  // Each fetch_add hands out a different index, so no job runs twice, and a thread stops once the
  // index reaches jobs. An exception escaping a std::thread would end the program, hence the
  // wrapper.
  auto work = [&] {
    thrown.run([&] {
      for (std::size_t j; (j = next.fetch_add(1)) < jobs;) {
        if (j < 2) {
          const bool title = j == 0;
          const synth::Signal s = title ? synth::make_title_track() : synth::make_menu_track();
          const int id = title ? synth::title_track_id : synth::menu_track_id;
          entries[j] = {static_cast<std::uint32_t>(id), synth::encode_vorbis(s, 0.5f, 0x51454e00 + id)};
          names[j] = std::to_string(id) + ".ogg";
        } else {
          const synth::EffectSpec& e = specs[j - 2];
          entries[j] = {static_cast<std::uint32_t>(e.id),
                        synth::encode_wav(synth::make_effect(e), e.bits, e.extensible)};
          names[j] = std::to_string(e.id) + ".wav";
        }
      }
    });
  };
  // hardware_concurrency may return 0 when the count is unknown; the clamp then gives one thread,
  // and never more threads than jobs.
  const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, jobs);
  std::vector<std::thread> pool;
  // Counting starts at 1 because the calling thread works as well: 4 threads means 3 in the pool.
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // All threads are joined before rethrowing, since destroying a joinable std::thread terminates
  // the program; the entries are also complete only from here on.
  for (std::thread& t : pool) t.join();
  thrown.rethrow();

  // The dump has to come before the bundle is encoded, because that step moves the entries away.
  if (argc == 4) {
    for (std::size_t j = 0; j < jobs; ++j) {
      std::ofstream f(std::string(argv[3]) + "/" + names[j], std::ios::binary);
      f.write(reinterpret_cast<const char*>(entries[j].bytes.data()), static_cast<std::streamsize>(entries[j].bytes.size()));
    }
  }
  if (!bundle::write_if_changed(argv[1], bundle::encode(std::move(entries)))) {
    std::fprintf(stderr, "quendrabel_sound_synth: cannot write %s\n",
                 tool::quoted(argv[1], tool::Quote::name).c_str());
    return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  return tool::guarded_main("quendrabel_sound_synth", [&] { return run(argc, argv); });
}
