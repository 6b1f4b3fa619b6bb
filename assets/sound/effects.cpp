// The seventeen sound effects: each a few lines of synthesis shaped to its moment in the game.
#include <cmath>

#include "synth.hpp"

namespace synth {

namespace {

double seconds_at(const Signal& s, std::size_t i) { return static_cast<double>(i) / s.rate; }

// A struck bell: inharmonic partials, each with its own decay, the upper ones dying first.
double bell(double t, double hz, double tau) {
  static constexpr double ratio[] = {1.0, 2.0, 2.76, 4.07, 5.43};
  static constexpr double level[] = {1.0, 0.45, 0.3, 0.16, 0.08};
  double v = 0;
  for (int k = 0; k < 5; ++k) v += level[k] * std::sin(two_pi * hz * ratio[k] * t) * std::exp(-t * (1 + k) / tau);
  return v * perc(t, 0.004, 1e9);
}

// Menu button: a soft two-note chime, the fifth above arriving a moment later on the other side.
void button(Signal& s, Noise&) {
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = seconds_at(s, i);
    const double a = bell(t, midi_hz(81), 0.45);          // A5
    const double b = bell(t - 0.06, midi_hz(88), 0.35);   // E6
    s.ch[0][i] = 0.65 * a + 0.35 * b;
    s.ch[1][i] = 0.45 * a + 0.55 * b;
  }
}

// Choice step: a short wooden tick, a resonant knock that is gone in a few tens of milliseconds.
void step(Signal& s, Noise& rng) {
  Svf body;
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = seconds_at(s, i);
    const double hit = rng.white() * perc(t, 0.0005, 0.0025);
    const double knock = body.step(hit, 1700, 9, s.rate).band;
    s.ch[0][i] = knock + 0.5 * std::sin(two_pi * 1150 * t) * perc(t, 0.001, 0.012);
  }
}

// Arrow launch: a crisp click, a bright noise snap over a fast downward chirp.
void launch(Signal& s, Noise& rng) {
  Svf hp[2];
  double phase = 0;
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = seconds_at(s, i);
    phase += (3200 * std::exp(-t / 0.008) + 600) / s.rate;
    const double chirp = std::sin(two_pi * phase) * perc(t, 0.0008, 0.007);
    for (int c = 0; c < 2; ++c)
      s.ch[c][i] = 0.6 * chirp + 0.5 * hp[c].step(rng.white(), 5000, 0.7, s.rate).high * perc(t, 0.0004, 0.003);
  }
}

// Smoke rising from a found item or a new wall: a soft airy puff with a gentle low tone inside.
void smoke(Signal& s, Noise& rng) {
  Svf f[2];
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = seconds_at(s, i);
    const double env = perc(t, 0.05, 0.35);
    const double cutoff = 400 + 1800 * std::exp(-t / 0.25);
    const double tone = std::sin(two_pi * (220 - 40 * t) * t) * perc(t, 0.03, 0.25) * 0.25;
    for (int c = 0; c < 2; ++c) s.ch[c][i] = f[c].step(rng.white(), cutoff, 1.2, s.rate).band * env + tone;
  }
}

// Collect: a rising shimmer, a quick run of bell notes up a major chord with a soft tremolo.
void collect(Signal& s, Noise&) {
  static constexpr double notes[] = {76, 79, 83, 88, 91, 95};  // E5 G5 B5 E6 G6 B6
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = seconds_at(s, i);
    double v = 0;
    for (int k = 0; k < 6; ++k) v += bell(t - 0.055 * k, midi_hz(notes[k]), 0.22) * (0.6 + 0.08 * k);
    s.ch[0][i] = v * (0.85 + 0.15 * std::sin(two_pi * 11 * t));
  }
}

// Explosion: a deep thump falling to a sub rumble, under noise whose brightness dies away.
void blast(Signal& s, Noise& rng) {
  Svf f[2];
  OnePole rumble[2];
  double phase = 0;
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = seconds_at(s, i);
    phase += (32 + 60 * std::exp(-t / 0.12)) / s.rate;
    const double thump = std::sin(two_pi * phase) * perc(t, 0.004, 0.45);
    const double cutoff = 120 + 3500 * std::exp(-t / 0.18);
    for (int c = 0; c < 2; ++c) {
      const double n = rng.white();
      const double body = f[c].step(n, cutoff, 0.8, s.rate).low * perc(t, 0.002, 0.5);
      const double tail = rumble[c].low(n, 90, s.rate) * 4.0 * perc(t, 0.05, 1.1);
      s.ch[c][i] = 0.7 * thump + 0.9 * body + tail;
    }
  }
}

// A filtered saw voice with a little vibrato: the brass of the lost and won phrases.
struct BrassNote {
  double start, length, note, level;
};

void brass(Signal& s, const std::vector<BrassNote>& notes, double brightness, double pan_spread) {
  for (std::size_t n = 0; n < notes.size(); ++n) {
    const BrassNote& b = notes[n];
    Saw osc[2] = {Saw(0.0), Saw(0.37)};
    Svf f;
    const auto first = static_cast<std::size_t>(b.start * s.rate);
    const auto count = static_cast<std::size_t>((b.length + 0.4) * s.rate);
    const double pan = 0.5 + pan_spread * (static_cast<double>(n % 3) - 1.0);
    for (std::size_t j = 0; j < count && first + j < s.frames(); ++j) {
      const double t = static_cast<double>(j) / s.rate;
      const double vib = 1 + 0.004 * std::sin(two_pi * 5.2 * t) * smooth_ramp(t / 0.3);
      const double hz = midi_hz(b.note) * vib;
      const double raw = osc[0].next(hz, s.rate) + osc[1].next(hz * 1.003, s.rate);
      const double env = smooth_ramp(t / 0.03) * (t < b.length ? 1.0 : smooth_ramp(1 - (t - b.length) / 0.4));
      const double v = f.step(raw, hz * (1.5 + brightness * env), 0.9, s.rate).low * env * b.level;
      s.ch[0][first + j] += v * (1 - pan);
      s.ch[1][first + j] += v * pan;
    }
  }
}

// Lost: a falling phrase, three drooping steps and a long sinking last note.
void lost(Signal& s, Noise&) {
  brass(s, {{0.0, 0.45, 67, 0.8}, {0.5, 0.45, 66, 0.8}, {1.0, 0.45, 65, 0.8}, {1.5, 1.1, 64, 0.9}}, 3.0, 0.15);
  // The last note sags a little further as it fades, like a sigh.
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = seconds_at(s, i);
    const double fade = t < 2.0 ? 1.0 : std::exp(-(t - 2.0) / 0.35);
    s.ch[0][i] *= fade;
    s.ch[1][i] *= fade;
  }
}

// Won: a bright fanfare up the major chord to a held chord that rings out with a shimmer on top.
void won(Signal& s, Noise&) {
  brass(s, {{0.0, 0.18, 72, 0.7}, {0.2, 0.18, 76, 0.7}, {0.4, 0.18, 79, 0.7}, {0.6, 4.0, 84, 0.8},
            {0.6, 4.0, 76, 0.5}, {0.6, 4.0, 79, 0.5}, {0.6, 4.0, 72, 0.5}},
        6.0, 0.25);
  // The held chord swells down slowly and leaves the sparkle and the room to ring out.
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = seconds_at(s, i);
    const double fade = t < 1.2 ? 1.0 : std::exp(-(t - 1.2) / 1.4);
    double sparkle = 0;
    for (int k = 0; k < 4; ++k) sparkle += bell(t - 0.6 - 0.12 * k, midi_hz(96 + 4 * (k % 2) + 3 * (k / 2)), 1.6);
    s.ch[0][i] = s.ch[0][i] * fade + 0.12 * sparkle;
    s.ch[1][i] = s.ch[1][i] * fade + 0.12 * sparkle * (0.8 + 0.2 * std::sin(two_pi * 0.7 * t));
  }
  // A soft room, so that the ending rings out instead of stopping dead.
  for (int c = 0; c < 2; ++c) {
    Reverb room(s.rate, c, 0.82, 0.3);
    for (double& v : s.ch[c]) v += 0.25 * room.step(v);
  }
}

// Radiation: a hissing swell with the odd Geiger tick in it.
void radiation(Signal& s, Noise& rng) {
  Svf f[2];
  const double length = static_cast<double>(s.frames()) / s.rate;
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = seconds_at(s, i);
    const double swell = std::pow(std::sin(pi * t / length), 2.0);
    const double cutoff = 2500 + 4000 * swell;
    for (int c = 0; c < 2; ++c) {
      double v = f[c].step(rng.white(), cutoff, 0.6, s.rate).high * swell;
      if (rng.uniform() < 0.0009 * (0.3 + swell)) v += 0.8 * (rng.uniform() < 0.5 ? -1 : 1);
      s.ch[c][i] = v;
    }
  }
  // Soften the ticks into short pops rather than single-sample spikes.
  for (Channel& c : s.ch) {
    OnePole lp;
    for (double& v : c) v = lp.low(v, 9000, s.rate);
  }
}

// Filtered white noise passing across the stereo field. At each point x of the sound, 0 to 1, it
// has a loudness, a filter cutoff and each side's share (0 left, 1 right); the filter's band or
// low output is heard.
template <class Loudness, class Cutoff, class Share>
void noise_across(Signal& s, Noise& rng, double q, bool band, Loudness loudness, Cutoff cutoff, Share share) {
  Svf f[2];
  const double length = static_cast<double>(s.frames()) / s.rate;
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double x = seconds_at(s, i) / length;
    const double env = loudness(x), hz = cutoff(x);
    for (int c = 0; c < 2; ++c) {
      const Svf::Out o = f[c].step(rng.white(), hz, q, s.rate);
      s.ch[c][i] = (band ? o.band : o.low) * env * share(c, x);
    }
  }
}

// Ball swap: a swish, a band of noise sweeping up and across from left to right.
void swap(Signal& s, Noise& rng) {
  noise_across(
      s, rng, 2.5, true, [](double x) { return std::sin(pi * x) * std::sin(pi * x); },
      [](double x) { return 500 * std::pow(9.0, x); },
      [](int c, double x) { return 0.3 + 0.7 * (c == 0 ? 1 - x : x); });
}

// Zapper: an electric zap, a buzzing saw with a jittering pitch that snaps and fizzles out. The
// buzz is driven hard into saturation, as an arc sounds: nearly square, so that it carries its
// loudness at the quiet volume the game plays it at.
void zap(Signal& s, Noise& rng) {
  Saw buzz[2] = {Saw(0.0), Saw(0.5)};
  Svf f[2];
  double jitter = 0;
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = seconds_at(s, i);
    if (i % 220 == 0) jitter = rng.white();
    const double hz = 95 + 40 * std::exp(-t / 0.2) + 12 * jitter;
    const double env = perc(t, 0.003, 0.35);
    const double gate = 0.75 + 0.25 * std::sin(two_pi * 31 * t);
    for (int c = 0; c < 2; ++c) {
      const double saw = buzz[c].next(hz * (c == 0 ? 1.0 : 1.01), s.rate);
      const double ring = saw * std::sin(two_pi * 1730 * t);
      const double crackle = rng.uniform() < 0.004 ? rng.white() : 0.0;
      const double arc = std::tanh(5.0 * f[c].step(0.6 * saw + 0.4 * ring, 2400, 1.5, s.rate).low);
      s.ch[c][i] = (0.85 * arc * gate + 0.3 * crackle) * env;
    }
  }
}

// Countdown end: a short, clear "go" beep with a soft edge.
void go(Signal& s, Noise&) {
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = seconds_at(s, i);
    const double env = smooth_ramp(t / 0.01) * (t < 0.22 ? 1.0 : std::exp(-(t - 0.22) / 0.05));
    const double hz = midi_hz(88);  // E6
    s.ch[0][i] = env * (std::sin(two_pi * hz * t) + 0.2 * std::sin(two_pi * 2 * hz * t));
  }
}

// Block vanish: sparkles, a spray of high pings thinning out over a falling whistle.
void vanish(Signal& s, Noise& rng) {
  const std::size_t n = s.frames();
  const double length = static_cast<double>(n) / s.rate;
  for (int k = 0; k < 70; ++k) {
    const double at = length * 0.7 * std::pow(rng.uniform(), 1.6);
    const double hz = 2500 + 5500 * rng.uniform();
    const double level = 0.25 + 0.5 * rng.uniform();
    const auto first = static_cast<std::size_t>(at * s.rate);
    for (std::size_t j = 0; j < static_cast<std::size_t>(0.12 * s.rate) && first + j < n; ++j) {
      const double t = static_cast<double>(j) / s.rate;
      s.ch[0][first + j] += level * std::sin(two_pi * hz * t) * perc(t, 0.001, 0.025);
    }
  }
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = seconds_at(s, i);
    phase += (2600 * std::exp(-t / 0.6) + 500) / s.rate;
    s.ch[0][i] += 0.3 * std::sin(two_pi * phase) * perc(t, 0.02, 0.35);
  }
}

// Lightning: a crackling discharge, bursts of raw sparks of uneven strength. The bursts follow
// closely and the sparks are clipped like a real discharge's, so the crackle is dense enough to be
// heard at its volume rather than a few lone spikes.
void lightning(Signal& s, Noise& rng) {
  Svf f;
  double burst = 0;
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = seconds_at(s, i);
    if (i % 300 == 0) burst = rng.uniform() < 0.6 ? 0.35 + 0.65 * rng.uniform() : burst * 0.5;
    const double spark = rng.uniform() < 0.08 ? rng.white() * 2 : rng.white() * 0.3;
    const double body = f.step(spark, 3000, 0.7, s.rate).band;
    s.ch[0][i] = std::tanh(2.5 * (body + 0.3 * spark) * burst) * perc(t, 0.002, 0.45);
  }
}

// After the flash: a soft whoosh, darkening noise that passes across and dies away.
void after_flash(Signal& s, Noise& rng) {
  noise_across(
      s, rng, 0.9, false,
      [](double x) { return smooth_ramp(x / 0.25) * std::exp(-std::max(0.0, x - 0.25) * 4.0); },
      [](double x) { return 1800 * std::exp(-x * 2.2) + 150; },
      [](int c, double x) { return c == 0 ? 1 - 0.6 * x : 0.4 + 0.6 * x; });
}

// Thunder: a sharp crack, then a low roll that swells and recedes a few times.
void thunder(Signal& s, Noise& rng) {
  OnePole low[2], slow[2];
  Svf crack[2];
  std::vector<double> rolls;
  for (int k = 0; k < 5; ++k) rolls.push_back(0.1 + 2.0 * rng.uniform());
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = seconds_at(s, i);
    double roll = 0;
    for (double r : rolls) roll += perc(t - r, 0.12, 0.4);
    for (int c = 0; c < 2; ++c) {
      const double n = rng.white();
      const double rumble = low[c].low(slow[c].low(n, 300, s.rate), 160, s.rate) * 10.0;
      const double snap = crack[c].step(n, 2500, 0.7, s.rate).band * perc(t, 0.002, 0.06);
      s.ch[c][i] = rumble * (0.3 * perc(t, 0.01, 1.5) + 0.5 * roll) + 0.8 * snap;
    }
  }
}

// Toggle click: a tiny, clean tick, a few cycles of a high tone under a smooth window.
void click(Signal& s, Noise&) {
  const double n = static_cast<double>(s.frames());
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double x = static_cast<double>(i) / (n - 1);
    const double window = std::sin(pi * x) * std::sin(pi * x);
    const double v = window * std::sin(two_pi * 3500 * seconds_at(s, i));
    s.ch[0][i] = v;
    s.ch[1][i] = v;
  }
}

}  // namespace

const std::vector<EffectSpec>& effect_specs() {
  // The peaks are set so that each effect, at the fixed volume the game gives it, is heard about
  // as loud as the others (the loudness test measures them as played). One row a sound:
  // clang-format off
  static const std::vector<EffectSpec> specs = {
      {1, 2, 44100, 16, false, 1.719, 0.55, button},
      {2, 1, 44100, 16, false, 1.164, 0.9, step},
      {3, 2, 44100, 16, false, 0.028, 0.7, launch},
      {4, 2, 48000, 24, false, 1.847, 0.6, smoke},
      {5, 1, 44100, 16, false, 1.120, 0.7, collect},
      {6, 2, 44100, 16, false, 4.055, 0.8, blast},
      {7, 2, 44100, 16, false, 3.065, 0.7, lost},
      {8, 2, 96000, 16, true, 7.976, 0.7, won},
      {9, 2, 44100, 16, false, 3.500, 0.6, radiation},
      {10, 2, 44100, 16, false, 0.296, 0.62, swap},
      {11, 2, 48000, 16, false, 1.538, 0.7, zap},
      {12, 1, 44100, 24, false, 1.000, 0.7, go},
      {13, 1, 48000, 24, false, 1.588, 0.6, vanish},
      {14, 1, 44100, 16, false, 1.606, 0.7, lightning},
      {15, 2, 44100, 24, false, 1.299, 0.6, after_flash},
      {16, 2, 44100, 16, false, 3.309, 0.8, thunder},
      {18, 2, 44100, 16, false, 0.003, 0.9, click},
  };
  // clang-format on
  return specs;
}

Signal make_effect(const EffectSpec& spec) {
  // Whole frames nearest to the catalogue's duration: always within half a frame of it.
  const auto frames = static_cast<std::size_t>(std::llround(spec.seconds * spec.rate));
  Signal s(spec.rate, spec.channels, frames);
  Noise rng(0x51e0d000u + static_cast<std::uint64_t>(spec.id));
  spec.make(s, rng);
  normalise(s, spec.peak);
  // Every effect starts and ends on silence; the shortest ones get proportionally shorter fades.
  edge_fades(s, 0.002, spec.seconds < 0.05 ? spec.seconds * 0.3 : 0.03);
  return s;
}

}  // namespace synth
