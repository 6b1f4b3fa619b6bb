// The software renderer's per-pixel arithmetic, in a plain form for any processor and an SSE2 form
// four pixels (or two channels' pairs) at a time. The two must give the very same words for every
// input: a build without SSE2 (WebAssembly) draws with the plain form, and its screenshots are
// held to the native ones. Pixels are premultiplied ARGB; two colour channels are worked at once
// in one 32-bit word (red and blue, then alpha and green), each in 16 bits of room.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::pixel {

inline constexpr std::uint32_t lanes = 0x00FF00FF;
inline constexpr std::uint32_t opaque_black = 0xFF000000;

// Every byte of c times k / 255, rounded to nearest.
inline std::uint32_t scale(std::uint32_t c, std::uint32_t k) {
  std::uint32_t rb = (c & lanes) * k + 0x00800080;
  rb = ((rb + ((rb >> 8) & lanes)) >> 8) & lanes;
  std::uint32_t ag = ((c >> 8) & lanes) * k + 0x00800080;
  ag = (ag + ((ag >> 8) & lanes)) & ~lanes;
  return rb | ag;
}

// A premultiplied pixel over what is there.
inline std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t a = src >> 24;
  return src + scale(dst, 255 - a);
}

// From a toward b by w / 256, each channel rounded down.
inline std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  const std::uint32_t rb = (((a & lanes) * v + (b & lanes) * w) >> 8) & lanes;
  const std::uint32_t ag = (((a >> 8) & lanes) * v + ((b >> 8) & lanes) * w) & ~lanes;
  return rb | ag;
}

// What a sprite's pixel becomes under the paint: dimmed, or replaced by the tint at its alpha.
struct Shade {
  std::uint32_t k;
  bool tinted;
  std::uint32_t tint;  // 0RGB
  std::uint32_t operator()(std::uint32_t p) const {
    if (tinted) {
      const std::uint32_t a = scale(p, k) >> 24;
      return (a << 24) | (scale(tint, a) & 0x00FFFFFF);
    }
    return k == 255 ? p : scale(p, k);
  }
};

// The four texels of a bilinear sample: q at the top left, q[dx] to its right, q[dy] below.
struct Quad4 {
  const std::uint32_t* q;
  int dx, dy;
  std::uint32_t wx, wy;  // the weights of the right and lower texels, 0 to 255
};

namespace plain {

// d = s (dimmed by k) over d.
inline void row_over(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k) {
  for (int i = 0; i < n; ++i) {
    if (s[i] == 0) continue;
    d[i] = over(k == 255 ? s[i] : scale(s[i], k), d[i]);
  }
}

// d = s dimmed by k, over black.
inline void row_over_black(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k) {
  for (int i = 0; i < n; ++i) d[i] = (k == 255 ? s[i] : scale(s[i], k)) | opaque_black;
}

// d[sx] = r[last - sx] | mask for sx in [a, b): a row read backwards, as a half turn reads it.
inline void reversed(std::uint32_t* d, const std::uint32_t* r, int last, int a, int b, std::uint32_t mask) {
  for (int sx = a; sx < b; ++sx) d[sx] = r[last - sx] | mask;
}

// d[sx] = r[last - sx] dimmed by k, over black, for sx in [a, b): row_over_black on a row read
// backwards (the dimmed backdrop, turned).
inline void reversed_over_black(std::uint32_t* d, const std::uint32_t* r, int last, int a, int b,
                                std::uint32_t k) {
  for (int sx = a; sx < b; ++sx) d[sx] = (k == 255 ? r[last - sx] : scale(r[last - sx], k)) | opaque_black;
}

// The bilinear sample of the four texels, shaded, over d. Down each column first, then across
// between the two: each step rounds down, so the order is part of the result.
inline void sample_over(const Quad4& t, const Shade& shade, std::uint32_t& d) {
  const std::uint32_t* r = t.q;
  const std::uint32_t px = lerp(lerp(r[0], r[t.dy], t.wy), lerp(r[t.dx], r[t.dy + t.dx], t.wy), t.wx);
  if (px != 0) d = over(shade(px), d);
}

}  // namespace plain

#if defined(__SSE2__)
namespace sse2 {

// Each 16-bit lane v * k, already multiplied, divided by 255 and rounded.
inline __m128i div255(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
// Two pixels widened to 16-bit lanes, dimmed by k.
inline __m128i dim16(__m128i p16, __m128i k) {
  return div255(_mm_mullo_epi16(p16, k));
}
// Over, on two pixels in 16-bit lanes: s + d (255 - alpha of s) / 255.
inline __m128i over16(__m128i s16, __m128i d16) {
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
  a = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return _mm_add_epi16(s16, div255(_mm_mullo_epi16(d16, a)));
}

inline void row_over(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k) {
  int i = 0;
  const __m128i zero = _mm_setzero_si128();
  const __m128i kk = _mm_set1_epi16(static_cast<short>(k));
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i alpha = _mm_srli_epi32(sp, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;  // all clear
    if (k == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);  // all opaque
      continue;
    }
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i slo = _mm_unpacklo_epi8(sp, zero), shi = _mm_unpackhi_epi8(sp, zero);
    if (k != 255) {
      slo = dim16(slo, kk);
      shi = dim16(shi, kk);
    }
    const __m128i lo = over16(slo, _mm_unpacklo_epi8(dp, zero));
    const __m128i hi = over16(shi, _mm_unpackhi_epi8(dp, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
  plain::row_over(d + i, s + i, n - i, k);
}

inline void row_over_black(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k) {
  if (k == 255) {
    plain::row_over_black(d, s, n, k);
    return;
  }
  int i = 0;
  const __m128i zero = _mm_setzero_si128();
  const __m128i kk = _mm_set1_epi16(static_cast<short>(k));
  const __m128i black = _mm_set1_epi32(static_cast<int>(opaque_black));
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i lo = dim16(_mm_unpacklo_epi8(sp, zero), kk);
    const __m128i hi = dim16(_mm_unpackhi_epi8(sp, zero), kk);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_packus_epi16(lo, hi), black));
  }
  plain::row_over_black(d + i, s + i, n - i, k);
}

inline void reversed(std::uint32_t* d, const std::uint32_t* r, int last, int a, int b, std::uint32_t mask) {
  int sx = a;
  const __m128i m = _mm_set1_epi32(static_cast<int>(mask));
  for (; sx + 4 <= b; sx += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + (last - sx - 3)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + sx),
                     _mm_or_si128(_mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3)), m));
  }
  plain::reversed(d, r, last, sx, b, mask);
}

inline void reversed_over_black(std::uint32_t* d, const std::uint32_t* r, int last, int a, int b,
                                std::uint32_t k) {
  if (k == 255) {
    reversed(d, r, last, a, b, opaque_black);
    return;
  }
  int sx = a;
  const __m128i zero = _mm_setzero_si128();
  const __m128i kk = _mm_set1_epi16(static_cast<short>(k));
  const __m128i black = _mm_set1_epi32(static_cast<int>(opaque_black));
  for (; sx + 4 <= b; sx += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + (last - sx - 3)));
    const __m128i sp = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
    const __m128i lo = dim16(_mm_unpacklo_epi8(sp, zero), kk);
    const __m128i hi = dim16(_mm_unpackhi_epi8(sp, zero), kk);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + sx), _mm_or_si128(_mm_packus_epi16(lo, hi), black));
  }
  plain::reversed_over_black(d, r, last, sx, b, k);
}

inline void sample_over(const Quad4& t, const Shade& shade, std::uint32_t& d) {
  if (shade.tinted) {
    plain::sample_over(t, shade, d);
    return;
  }
  const std::uint32_t* r = t.q;
  const __m128i zero = _mm_setzero_si128();
  auto pair = [&](const std::uint32_t* q) {
    const __m128i two = t.dx ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q))
                             : _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(q[0])),
                                                  _mm_cvtsi32_si128(static_cast<int>(q[0])));
    return _mm_unpacklo_epi8(two, zero);
  };
  // Down first, both columns at once, then across.
  const __m128i wy = _mm_set1_epi16(static_cast<short>(t.wy)),
                iy = _mm_set1_epi16(static_cast<short>(256 - t.wy));
  const __m128i col =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(pair(r), iy), _mm_mullo_epi16(pair(r + t.dy), wy)), 8);
  // The weights across: 256 - wx in lanes 0 to 3, wx in 4 to 7.
  __m128i across = _mm_cvtsi32_si128(static_cast<int>((256 - t.wx) | (t.wx << 16)));
  across = _mm_unpacklo_epi16(across, across);
  across = _mm_unpacklo_epi32(across, across);
  const __m128i m = _mm_mullo_epi16(col, across);
  __m128i px = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
  if (shade.k != 255) px = dim16(px, _mm_set1_epi16(static_cast<short>(shade.k)));
  if (_mm_extract_epi16(px, 3) == 0) return;  // clear
  const __m128i out = over16(px, _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero));
  d = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, zero)));
}

}  // namespace sse2
#endif

// What the canvas draws with: SSE2 wherever the processor has it (every x86-64 does).
#if defined(__SSE2__)
namespace fast = sse2;
#else
namespace fast = plain;
#endif

}  // namespace platform::pixel
