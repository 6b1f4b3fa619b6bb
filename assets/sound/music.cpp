// The two menu tracks: the title's slow major hymn and the game menu's minor waltz.
//
// Both loop forever, so a track is rendered onto a circle of exactly its own length: a note that
// rings past the end sounds on into the start, and the room reverberation runs over the loop twice
// so that its tail from the end is already in the beginning. The seam then is just the next sample.
#include <cmath>
#include <functional>

#include "synth.hpp"

namespace synth {

namespace {

constexpr int music_rate = 44100;

struct Track {
  Signal sig;
  double beat;  // seconds per beat
  Track(double seconds, int beats)
      : sig(music_rate, 2, static_cast<std::size_t>(std::llround(seconds * music_rate))),
        beat(static_cast<double>(sig.frames()) / music_rate / beats) {}

  // Adds a voice that starts at `beat_at` and lasts `seconds` (release included), wrapping the
  // part past the loop's end into its start. `voice` gives the left and right sample at time t.
  void add(double beat_at, double seconds, const std::function<void(double t, double& l, double& r)>& voice) {
    const std::size_t n = sig.frames();
    const auto first = static_cast<std::size_t>(std::llround(beat_at * beat * music_rate)) % n;
    const auto count = static_cast<std::size_t>(seconds * music_rate);
    // Whatever is left of a voice at the end of its window fades out over 50 ms instead of
    // stopping, so no voice ever ends on a step.
    const double tail = 0.05 * music_rate;
    for (std::size_t j = 0; j < count; ++j) {
      double l = 0, r = 0;
      voice(static_cast<double>(j) / music_rate, l, r);
      const double fade = smooth_ramp(static_cast<double>(count - j) / tail);
      l *= fade;
      r *= fade;
      const std::size_t at = (first + j) % n;
      sig.ch[0][at] += l;
      sig.ch[1][at] += r;
    }
  }
};

// A smooth attack, sustain until `hold`, then a smooth release that reaches silence after `release`.
double gate(double t, double attack, double hold, double release) {
  const double rise = smooth_ramp(t / attack);
  return t < hold ? rise : rise * smooth_ramp(1 - (t - hold) / release);
}

double pan_left(double pan) { return std::cos(pan * pi / 2); }
double pan_right(double pan) { return std::sin(pan * pi / 2); }

// A warm pad: three slightly detuned saws per note through a slowly breathing low-pass.
void pad(Track& tr, double beat_at, double beats, const std::vector<int>& notes, double cutoff, double level) {
  const double hold = beats * tr.beat;
  const double release = 2.0;
  for (int side = 0; side < 2; ++side) {
    std::vector<Saw> osc;
    std::vector<double> hz;
    for (std::size_t k = 0; k < notes.size(); ++k)
      for (double cents : {-8.0, 0.0, 7.0}) {
        osc.emplace_back(0.13 * static_cast<double>(k) + 0.29 * cents / 8 + 0.5 * side);
        hz.push_back(midi_hz(notes[k]) * std::pow(2.0, (side == 0 ? cents : -cents) / 1200.0));
      }
    Svf filter;
    tr.add(beat_at, hold + release, [&, side](double t, double& l, double& r) {
      if (static_cast<long>(t * music_rate) % 64 == 0)
        filter.tune(cutoff * (1 + 0.25 * std::sin(two_pi * 0.09 * t + side)), 0.8, music_rate);
      double sum = 0;
      for (std::size_t k = 0; k < osc.size(); ++k) sum += osc[k].next(hz[k], music_rate);
      const double v = filter.tick(sum).low * gate(t, 1.1, hold, release) * level;
      (side == 0 ? l : r) = v;
    });
  }
}

// A celesta-like melody voice: harmonic partials that fade faster the higher they are.
void celesta(Track& tr, double beat_at, double beats, int note, double level) {
  const double hz = midi_hz(note);
  const double hold = beats * tr.beat;
  const double pan = 0.35 + 0.3 * (note % 7) / 6.0;
  Rotor base(hz, music_rate), upper(5.4 * hz, music_rate);
  Decay d(1.1, music_rate);
  const double gl = pan_left(pan), gr = pan_right(pan);
  tr.add(beat_at, hold + 0.8, [=](double t, double& l, double& r) mutable {
    // Partials 1, 2 and 3 from one rotation, decaying as e^(-kt/tau) for k = 1, 2, 3; a faint
    // inharmonic partial at 5.4 dies fastest.
    const double s = base.sin(), c = base.cos(), e = d.value();
    const double e2 = e * e, e4 = e2 * e2;
    double v = s * e + 0.3 * (2 * s * c) * e2 + 0.1 * s * (3 - 4 * s * s) * e2 * e + 0.04 * upper.sin() * e4 * e4;
    base.step();
    upper.step();
    d.step();
    v *= gate(t, 0.006, hold, 0.8) * level;
    l = v * gl;
    r = v * gr;
  });
}

// A soft pluck for the title's arpeggio: quick decay, little brightness.
void pluck(Track& tr, double beat_at, int note, double pan, double level) {
  const double hz = midi_hz(note);
  Rotor osc(hz, music_rate);
  Decay body(0.22, music_rate), bright(0.08, music_rate);
  const double gl = pan_left(pan), gr = pan_right(pan);
  tr.add(beat_at, 1.2, [=](double t, double& l, double& r) mutable {
    const double s = osc.sin();
    const double attack = t < 0.004 ? smooth_ramp(t / 0.004) : 1.0;
    const double v = (s + 0.2 * (2 * s * osc.cos()) * bright.value()) * body.value() * attack * level;
    osc.step();
    bright.step();
    if (t >= 0.004) body.step();
    l = v * gl;
    r = v * gr;
  });
}

// An electric-piano tone (two-operator FM) for the waltz's arpeggio.
void epiano(Track& tr, double beat_at, double beats, int note, double pan, double level) {
  const double hz = midi_hz(note);
  const double hold = beats * tr.beat;
  const double gl = pan_left(pan), gr = pan_right(pan);
  tr.add(beat_at, hold + 0.4, [=](double t, double& l, double& r) {
    const double index = 1.6 * std::exp(-t / 0.22) + 0.25;
    const double v = std::sin(two_pi * hz * t + index * std::sin(two_pi * hz * t)) * std::exp(-t / 1.0) *
                     gate(t, 0.004, hold, 0.4) * level;
    l = v * gl;
    r = v * gr;
  });
}

// A breathy flute for the waltz's second half.
void flute(Track& tr, double beat_at, double beats, int note, double level, std::uint64_t seed) {
  const double hz = midi_hz(note);
  const double hold = beats * tr.beat;
  Noise rng(seed);
  OnePole breath;
  double phase = 0;
  tr.add(beat_at, hold + 0.22, [=](double t, double& l, double& r) mutable {
    const double vib = 1 + 0.005 * std::sin(two_pi * 5.0 * t) * smooth_ramp((t - 0.3) / 0.5);
    phase += hz * vib / music_rate;
    const double tone = std::sin(two_pi * phase) + 0.12 * std::sin(2 * two_pi * phase);
    const double air = breath.low(rng.white(), 2500, music_rate) * 0.12;
    const double v = (tone + air) * gate(t, 0.12, hold, 0.22) * level;
    l = v * 0.55;
    r = v * 0.45;
  });
}

// A round, quiet bass: a sine with a touch of its octave.
void bass(Track& tr, double beat_at, double beats, int note, double level) {
  const double hz = midi_hz(note);
  const double hold = beats * tr.beat;
  Rotor osc(hz, music_rate);
  Decay d(3.0, music_rate);
  tr.add(beat_at, hold + 0.3, [=](double t, double& l, double& r) mutable {
    const double s = osc.sin();
    const double v = (s + 0.15 * (2 * s * osc.cos())) * d.value() * gate(t, 0.02, hold, 0.3) * level;
    osc.step();
    d.step();
    l = v;
    r = v;
  });
}

// Room reverberation over the loop as if it had been playing forever, then a gentle level.
void finish(Track& tr, double wet, double peak) {
  for (int c = 0; c < 2; ++c) {
    Reverb room(music_rate, c, 0.84, 0.35);
    Channel& x = tr.sig.ch[c];
    for (double v : x) room.step(v);  // the first time round only fills the room
    Channel out(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) out[i] = x[i] + wet * room.step(x[i]);
    x = std::move(out);
  }
  normalise(tr.sig, peak);
}

struct Chord {
  int bass;
  std::vector<int> tones;
};

}  // namespace

// D major, 4/4 at 65 beats a minute, 16 bars: a pad, a slow celesta tune and a soft arpeggio.
Signal make_title_track() {
  Track tr(59.08, 64);
  const std::vector<Chord> chords = {
      {38, {50, 57, 61, 66}},  // Dmaj7
      {47, {54, 57, 59, 62}},  // Bm7
      {43, {54, 59, 62, 66}},  // Gmaj7
      {45, {52, 57, 61, 64}},  // A
      {42, {50, 57, 61, 66}},  // Dmaj7 over F#
      {40, {50, 55, 59, 62}},  // Em7
      {43, {54, 59, 62, 66}},  // Gmaj7
      {45, {52, 57, 62, 64}},  // Asus4, resolving on the last bar
  };
  for (std::size_t k = 0; k < chords.size(); ++k) {
    const double at = 8.0 * static_cast<double>(k);
    pad(tr, at, 8, chords[k].tones, 900, 0.05);
    bass(tr, at, 4, chords[k].bass, 0.35);
    bass(tr, at + 4, 4, chords[k].bass, 0.3);
    for (int e = 0; e < 16; ++e) {
      std::vector<int> tones = chords[k].tones;
      if (k == 7 && e >= 8) tones = {52, 57, 61, 64};
      static constexpr int order[] = {0, 1, 2, 3, 2, 1, 3, 1};
      pluck(tr, at + 0.5 * e, tones[static_cast<std::size_t>(order[e % 8])] + 12, e % 2 ? 0.7 : 0.3, 0.09);
    }
  }
  struct Note {
    double beat, length;
    int note;
  };
  const std::vector<Note> tune = {
      {0, 2, 78},  {2, 1, 81},  {3, 1, 76},  {4, 3, 74},  {7, 1, 73},  {8, 2, 74},  {10, 2, 78}, {12, 3, 76},
      {15, 1, 74}, {16, 2, 71}, {18, 1, 74}, {19, 1, 78}, {20, 4, 76}, {24, 2, 73}, {26, 2, 76}, {28, 4, 69},
      {32, 2, 78}, {34, 1, 81}, {35, 1, 83}, {36, 3, 81}, {39, 1, 78}, {40, 2, 79}, {42, 1, 78}, {43, 1, 76},
      {44, 4, 71}, {48, 2, 74}, {50, 1, 76}, {51, 1, 78}, {52, 2, 81}, {54, 2, 79}, {56, 2, 78}, {58, 2, 76},
      {60, 3, 76},
  };
  for (const Note& n : tune) celesta(tr, n.beat, n.length, n.note, 0.22);
  finish(tr, 0.35, 0.6);
  return tr.sig;
}

// A minor, 3/4 at about 79 beats a minute, 16 bars: an electric-piano arpeggio over a dark pad,
// with a flute answering in the second half.
Signal make_menu_track() {
  Track tr(36.48, 48);
  const std::vector<Chord> chords = {
      {45, {57, 64, 69, 72}},  // Am
      {41, {53, 60, 65, 69}},  // Fmaj7
      {48, {55, 60, 64, 67}},  // C
      {43, {55, 62, 67, 71}},  // G
      {45, {57, 64, 69, 72}},  // Am
      {38, {50, 57, 62, 65}},  // Dm7
      {41, {53, 60, 65, 69}},  // Fmaj7
      {40, {52, 59, 64, 68}},  // E
  };
  const std::vector<std::vector<int>> pads = {{57, 60, 64}, {57, 60, 64}, {55, 60, 64}, {55, 59, 62},
                                              {57, 60, 64}, {57, 60, 65}, {57, 60, 64}, {56, 59, 62}};
  for (std::size_t k = 0; k < chords.size(); ++k) {
    const double at = 6.0 * static_cast<double>(k);
    pad(tr, at, 6, pads[k], 600, 0.045);
    for (int bar = 0; bar < 2; ++bar) {
      bass(tr, at + 3 * bar, 3, chords[k].bass, 0.32);
      static constexpr int order[] = {0, 1, 2, 3, 2, 1};
      for (int e = 0; e < 6; ++e) {
        const int tone = chords[k].tones[static_cast<std::size_t>(order[e])];
        epiano(tr, at + 3 * bar + 0.5 * e, 1.5, tone, 0.3 + 0.08 * e, e == 0 ? 0.16 : 0.11);
      }
    }
  }
  struct Note {
    double beat, length;
    int note;
  };
  const std::vector<Note> tune = {{24, 3, 76},  {27, 1.5, 74}, {28.5, 1.5, 72}, {30, 3, 77},   {33, 1.5, 76},
                                  {34.5, 1.5, 74}, {36, 3, 72}, {39, 3, 69},     {42, 3, 71},   {45, 2.5, 68}};
  std::uint64_t seed = 0xf1u;
  for (const Note& n : tune) flute(tr, n.beat, n.length, n.note, 0.16, seed++);
  finish(tr, 0.3, 0.55);
  return tr.sig;
}

}  // namespace synth
