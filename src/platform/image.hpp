// Pixel images in memory: PNG decoding, the black key, resampling and cropping of sprite pixels.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/platform.hpp"
#include "platform/system.hpp"  // page_out, which the decoders call on the bytes they have read

namespace platform {

// Straight (not premultiplied) RGBA, 8 bits per channel, rows top to bottom.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Decodes a PNG; false if the bytes are not a readable PNG.
bool decode_png(std::span<const std::uint8_t> png, Image& out);
// The pixel size from the PNG header alone, without decoding.
bool png_size(std::span<const std::uint8_t> png, int& width, int& height);
// Encodes RGBA as PNG (screenshots, contact sheets).
std::vector<std::uint8_t> encode_png(const Image& image);

// Pure black becomes transparent and every other colour opaque.
void apply_black_key(Image& image);

// Scales to the given size: an area filter when shrinking, bilinear when growing, computed on
// premultiplied colours so that transparent pixels lend no colour to their neighbours.
Image resample(const Image& src, int width, int height);

// The smallest rectangle that holds every pixel with alpha above 0 (empty if none).
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};
Rect opaque_bounds(const Image& image);
Image crop(const Image& image, Rect r);

}  // namespace platform
