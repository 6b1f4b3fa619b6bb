// Sine and cosine that give the same bits on every system the game is built for.
//
// The C libraries of Linux, Windows and the web each round sin and cos their own way in the last
// bit, and one bit of an angle can move an edge pixel of a turned sprite by one level, so a
// replay's screenshots would differ between systems. These use only exact reductions and the four
// operations, which IEEE arithmetic gives alike everywhere (the builds contract no multiply-adds).
#pragma once

#include <cmath>

namespace platform {

namespace detail {

// sin and cos of x at once, to within an ulp or two of a double.
inline void sin_cos(double x, double& sin_x, double& cos_x) {
  // Whole turns off first where x is too large for the reduction below to stay exact (an
  // animation's phase after weeks of milliseconds): fmod is exact, 2 pi as a double is not,
  // which costs accuracy there but never sameness.
  constexpr double two_pi = 6.283185307179586;
  if (std::abs(x) > 1.0e6) x = std::fmod(x, two_pi);
  // x = k pi/2 + r with |r| <= pi/4; pi/2 in three parts, the first two of 33 bits, so that k
  // (below 2^20) times each is exact.
  constexpr double pio2_1 = 1.57079632673412561417e+00, pio2_2 = 6.07710050630396597660e-11,
                   pio2_3 = 2.02226624871116645580e-21;
  const double k = std::nearbyint(x * 0.63661977236758134308);
  const double r = ((x - k * pio2_1) - k * pio2_2) - k * pio2_3;
  const double r2 = r * r;
  // Taylor series to r^17 and r^18, below a double's precision on |r| <= pi/4, by Horner's rule.
  constexpr double sin_terms[] = {1.0,
                                  -1.0 / 6,
                                  1.0 / 120,
                                  -1.0 / 5040,
                                  1.0 / 362880,
                                  -1.0 / 39916800,
                                  1.0 / 6227020800,
                                  -1.0 / 1307674368000,
                                  1.0 / 355687428096000};
  constexpr double cos_terms[] = {1.0,
                                  -1.0 / 2,
                                  1.0 / 24,
                                  -1.0 / 720,
                                  1.0 / 40320,
                                  -1.0 / 3628800,
                                  1.0 / 479001600,
                                  -1.0 / 87178291200,
                                  1.0 / 20922789888000,
                                  -1.0 / 6402373705728000};
  double s = 0, c = 0;
  for (int i = 8; i >= 0; --i) s = s * r2 + sin_terms[i];
  for (int i = 9; i >= 0; --i) c = c * r2 + cos_terms[i];
  s *= r;
  switch (static_cast<long long>(k) & 3) {
    case 0:
      sin_x = s, cos_x = c;
      break;
    case 1:
      sin_x = c, cos_x = -s;
      break;
    case 2:
      sin_x = -s, cos_x = -c;
      break;
    default:
      sin_x = -c, cos_x = s;
      break;
  }
}

}  // namespace detail

inline double portable_sin(double x) {
  double s, c;
  detail::sin_cos(x, s, c);
  return s;
}

inline double portable_cos(double x) {
  double s, c;
  detail::sin_cos(x, s, c);
  return c;
}

}  // namespace platform
