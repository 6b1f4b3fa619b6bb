// Small building blocks of the synthesiser: a seeded noise source, oscillators, filters, envelopes.
//
// Everything is plain double arithmetic in a fixed order, so the same source gives the same
// samples on every run; nothing here reads a clock or shares state between sounds.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr double pi = 3.14159265358979323846;
inline constexpr double two_pi = 2 * pi;

// One channel of samples in the range -1 to 1.
using Channel = std::vector<double>;

// Several channels of equal length: one for mono, two for stereo.
struct Signal {
  int rate = 44100;
  std::vector<Channel> ch;
  Signal(int rate_hz, int channels, std::size_t frames) : rate(rate_hz), ch(channels, Channel(frames, 0.0)) {}
  std::size_t frames() const { return ch.empty() ? 0 : ch[0].size(); }
};

// A seeded generator (SplitMix64): each sound owns one, so jobs never disturb each other.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double white() { return 2.0 * uniform() - 1.0; }                                               // [-1, 1)

 private:
  std::uint64_t state_;
};

inline double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Raised-cosine ramp: 0 at x <= 0, 1 at x >= 1, with zero slope at both ends.
inline double smooth_ramp(double x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  return 0.5 - 0.5 * std::cos(pi * x);
}

// Attack then exponential decay with time constant `tau` seconds.
inline double perc(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return smooth_ramp(t / attack);
  return std::exp(-(t - attack) / tau);
}

// PolyBLEP correction for band-limited saw and square waves; `phase` and `dt` in cycles.
inline double poly_blep(double phase, double dt) {
  if (phase < dt) {
    const double x = phase / dt;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - dt) {
    const double x = (phase - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// A sine by rotation, far cheaper than std::sin per sample: `sin` and `cos` of the current phase,
// then `step` moves on by one sample. Starts at phase 0.
class Rotor {
 public:
  Rotor(double hz, int rate) : cr_(std::cos(two_pi * hz / rate)), sr_(std::sin(two_pi * hz / rate)) {}
  double sin() const { return s_; }
  double cos() const { return c_; }
  void step() {
    const double c = c_ * cr_ - s_ * sr_;
    s_ = s_ * cr_ + c_ * sr_;
    c_ = c;
  }

 private:
  double cr_, sr_, c_ = 1, s_ = 0;
};

// exp(-t / tau) sample by sample, by one multiplication each.
class Decay {
 public:
  Decay(double tau, int rate) : k_(std::exp(-1.0 / (tau * rate))) {}
  double value() const { return v_; }
  void step() { v_ *= k_; }

 private:
  double k_, v_ = 1;
};

class Saw {
 public:
  explicit Saw(double start_phase = 0) : phase_(start_phase) {}
  double next(double hz, int rate) {
    const double dt = hz / rate;
    const double v = 2.0 * phase_ - 1.0 - poly_blep(phase_, dt);
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return v;
  }

 private:
  double phase_;
};

// Topology-preserving state-variable filter: low, band and high outputs from one step.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  // Sets the cutoff and resonance; recomputing this per sample is costly, so long voices call
  // it only now and then and run `tick` in between.
  void tune(double cutoff_hz, double q, int rate) {
    g_ = std::tan(pi * std::clamp(cutoff_hz, 10.0, 0.45 * rate) / rate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  }
  Out tick(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + g_ * a1_ * v3;
    const double v2 = ic2_ + g_ * v1;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
  }
  Out step(double x, double cutoff_hz, double q, int rate) {
    tune(cutoff_hz, q, rate);
    return tick(x);
  }

 private:
  double ic1_ = 0, ic2_ = 0, g_ = 0, k_ = 1, a1_ = 1;
};

class OnePole {
 public:
  double low(double x, double cutoff_hz, int rate) {
    const double a = 1.0 - std::exp(-two_pi * cutoff_hz / rate);
    y_ += a * (x - y_);
    return y_;
  }

 private:
  double y_ = 0;
};

// Scales the signal so that its largest sample has magnitude `peak`.
inline void normalise(Signal& s, double peak) {
  double m = 0;
  for (const Channel& c : s.ch)
    for (double v : c) m = std::max(m, std::abs(v));
  if (m <= 0) return;
  for (Channel& c : s.ch)
    for (double& v : c) v *= peak / m;
}

// Raised-cosine fades at both ends, so that a sound starts and ends on silence and never clicks.
inline void edge_fades(Signal& s, double in_seconds, double out_seconds) {
  const std::size_t n = s.frames();
  const auto in = std::min<std::size_t>(n / 4, static_cast<std::size_t>(in_seconds * s.rate) + 1);
  const auto out = std::min<std::size_t>(n / 2, static_cast<std::size_t>(out_seconds * s.rate) + 1);
  for (Channel& c : s.ch) {
    for (std::size_t i = 0; i < in; ++i) c[i] *= smooth_ramp(static_cast<double>(i) / static_cast<double>(in));
    for (std::size_t i = 0; i < out; ++i)
      c[n - 1 - i] *= smooth_ramp(static_cast<double>(i) / static_cast<double>(out));
  }
}

// A small Schroeder reverberator (parallel combs, then all-passes), one per channel with
// slightly different delays so that the two sides decorrelate.
class Reverb {
 public:
  Reverb(int rate, int side, double feedback, double damping) : feedback_(feedback), damp_(damping) {
    static constexpr int combs[4] = {1557, 1617, 1491, 1422};
    static constexpr int passes[2] = {225, 556};
    const double scale = rate / 44100.0;
    for (int d : combs) comb_.push_back(Line(static_cast<std::size_t>((d + 23 * side) * scale)));
    for (int d : passes) pass_.push_back(Line(static_cast<std::size_t>((d + 11 * side) * scale)));
  }
  double step(double x) {
    double sum = 0;
    for (Line& c : comb_) {
      const double out = c.buf[c.pos];
      c.store = out * (1 - damp_) + c.store * damp_;
      c.buf[c.pos] = x + c.store * feedback_;
      c.pos = (c.pos + 1) % c.buf.size();
      sum += out;
    }
    double y = sum * 0.25;
    for (Line& a : pass_) {
      const double b = a.buf[a.pos];
      a.buf[a.pos] = y + b * 0.5;
      a.pos = (a.pos + 1) % a.buf.size();
      y = b - y * 0.5;
    }
    return y;
  }

 private:
  struct Line {
    explicit Line(std::size_t n) : buf(std::max<std::size_t>(n, 1), 0.0) {}
    std::vector<double> buf;
    std::size_t pos = 0;
    double store = 0;
  };
  std::vector<Line> comb_, pass_;
  double feedback_, damp_;
};

}  // namespace synth
