// PNG decoding and encoding through libpng, the black key, and a premultiplied resampler.
#include "platform/image.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

// Works in two steps: the begin call reads the header, the finish call expands the pixels. A
// failure in the first leaves `out` as it was; a failure in the second empties it, so no
// half-decoded image is left behind.
bool decode_png(std::span<const std::uint8_t> png, Image& out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, png.data(), png.size())) return false;
  // Set after the header is read, so that libpng converts whatever the PNG stores to 8-bit RGBA,
  // and before PNG_IMAGE_SIZE, which works from this format.
  img.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.rgba.assign(PNG_IMAGE_SIZE(img), 0);
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&img);
    out = Image{};
    return false;
  }
  return true;
}

bool png_size(std::span<const std::uint8_t> png, int& width, int& height) {
  static const std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  // 24 bytes reach just past the two sizes: signature 8, chunk length 4, chunk type 4, width 4,
  // height 4.
  if (png.size() < 24 || std::memcmp(png.data(), signature, 8) != 0) return false;
  auto be32 = [&](std::size_t at) {
    return static_cast<int>((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
  };
  width = be32(16);
  height = be32(20);
  // A size with its top bit set comes out negative as an int and is refused here along with zero.
  return width > 0 && height > 0;
}

// Writes twice: with no buffer, libpng only reports the size needed; the second call fills the
// buffer. Failure in either gives an empty vector.
std::vector<std::uint8_t> encode_png(const Image& image) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(image.width);
  img.height = static_cast<png_uint_32>(image.height);
  img.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

// The alpha already in the image is overwritten, not combined: (0, 0, 0) gets 0 and even (0, 0, 1)
// gets 255.
void apply_black_key(Image& image) {
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const bool black = image.rgba[i] == 0 && image.rgba[i + 1] == 0 && image.rgba[i + 2] == 0;
    image.rgba[i + 3] = black ? 0 : 255;
  }
}

namespace {

// One output sample's input taps along an axis.
struct Taps {
  // Input index of weights[0]; weights[k] belongs to input first + k.
  int first = 0;
  std::vector<float> weights;
};

// Shrinking 4 to 2 gives scale 2 and support 2. Output 0 has its centre at 1.0, so inputs 0 to 3
// weigh 0.75, 0.75, 0.25 and 0, then are divided by their total, 1.75.
std::vector<Taps> axis_taps(int in, int out) {
  std::vector<Taps> taps(static_cast<std::size_t>(out));
  const double scale = static_cast<double>(in) / out;
  const double support =
      std::max(1.0, scale);  // a tent as wide as one output pixel, at least one input pixel
  for (int o = 0; o < out; ++o) {
    const double centre = (o + 0.5) * scale;
    const int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
    const int hi = std::min(in - 1, static_cast<int>(std::ceil(centre + support)));
    Taps& t = taps[static_cast<std::size_t>(o)];
    t.first = lo;
    double total = 0;
    for (int i = lo; i <= hi; ++i) {
      const double w = std::max(0.0, 1.0 - std::abs((i + 0.5 - centre) / support));
      t.weights.push_back(static_cast<float>(w));
      total += w;
    }
    if (total <= 0) {
      t.first = std::clamp(static_cast<int>(centre), 0, in - 1);
      t.weights.assign(1, 1.0f);
    } else {
      // Weights must sum to 1: taps cut off at the image's edge would otherwise fade the border
      // pixels.
      for (float& w : t.weights) w = static_cast<float>(w / total);
    }
  }
  return taps;
}

}  // namespace

Image resample(const Image& src, int width, int height) {
  // An exact copy, which also keeps the colours under transparent pixels; the passes below would
  // turn those to zero.
  if (src.width == width && src.height == height) return src;
  Image out;
  out.width = width;
  out.height = height;
  out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  if (src.width <= 0 || src.height <= 0 || width <= 0 || height <= 0) return out;
  const auto xt = axis_taps(src.width, width);
  const auto yt = axis_taps(src.height, height);
  // Horizontal pass into premultiplied floats, then vertical.
  std::vector<float> mid(static_cast<std::size_t>(width) * src.height * 4);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < width; ++x) {
      const Taps& t = xt[static_cast<std::size_t>(x)];
      float acc[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const std::uint8_t* p = src.at(t.first + static_cast<int>(k), y);
        // Colour is weighted by alpha, while alpha itself stays on 0 to 255. Opaque red averaged
        // equally with a transparent pixel gives red 127.5 and alpha 127.5, which the vertical
        // pass turns back into red 255, alpha 128.
        const float a = p[3] / 255.0f, w = t.weights[k];
        acc[0] += p[0] * a * w;
        acc[1] += p[1] * a * w;
        acc[2] += p[2] * a * w;
        acc[3] += p[3] * w;
      }
      std::memcpy(&mid[(static_cast<std::size_t>(y) * width + x) * 4], acc, sizeof acc);
    }
  for (int y = 0; y < height; ++y) {
    const Taps& t = yt[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        // `mid` already has the output's width but still the source's height, so rows are `width`
        // apart.
        const float* p = &mid[(static_cast<std::size_t>(t.first + static_cast<int>(k)) * width + x) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += p[c] * t.weights[k];
      }
      std::uint8_t* q = out.at(x, y);
      const float a = acc[3];
      // Guards the division by alpha; a pixel that fails keeps the zero colour it was filled with.
      if (a > 0.5f / 255.0f) {
        for (int c = 0; c < 3; ++c)
          q[c] = static_cast<std::uint8_t>(std::clamp(acc[c] / (a / 255.0f) + 0.5f, 0.0f, 255.0f));
      }
      q[3] = static_cast<std::uint8_t>(std::clamp(a + 0.5f, 0.0f, 255.0f));
    }
  }
  return out;
}

Rect opaque_bounds(const Image& image) {
  // The bounds start inside out, so the first visible pixel sets all four; x1 still at -1 means
  // none was found.
  int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y)[3] != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return Rect{};
  return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The rectangle must lie within the image, as nothing clips it. The empty one from opaque_bounds
// copies no rows and gives an empty image.
Image crop(const Image& image, Rect r) {
  Image out;
  out.width = r.w;
  out.height = r.h;
  out.rgba.resize(static_cast<std::size_t>(r.w) * r.h * 4);
  for (int y = 0; y < r.h; ++y)
    std::memcpy(out.at(0, y), image.at(r.x, r.y + y), static_cast<std::size_t>(r.w) * 4);
  return out;
}

}  // namespace platform
