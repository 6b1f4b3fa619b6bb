// The software renderer: sprites composed into a 32-bit frame on the CPU.
//
// SDL's own software renderer blends a dimmed, tinted, turned or meshed texture through generic
// per-pixel routines and makes a new surface for every turned copy, which cost the busiest scene
// more than twice the time a frame may take. Here each kind of draw has one loop of its own over
// premultiplied pixels, and a turned or four-corner sprite is sampled straight from its pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/image.hpp"
#include "platform/platform.hpp"

namespace platform {

// Premultiplied ARGB, a 32-bit word a pixel: alpha in the top byte, then red, green and blue.
//
// Dense, a row after another; or packed, where each row keeps only the run from its first to its
// last visible pixel and everything else is clear. The large effect frames are mostly clear
// around a bolt or a blast, and packed they take a third of the room.
struct Pixels {
  // One row of a packed image: its pixels begin..end (end excluded) are argb[offset...].
  struct Run {
    std::uint32_t offset = 0;
    std::int32_t begin = 0, end = 0;
  };
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  std::vector<Run> runs;  // one a row when packed; empty when dense
  bool opaque = false;    // every alpha is 255 (never so when packed)
  bool packed() const { return !runs.empty(); }
  std::size_t bytes() const { return argb.size() * sizeof(std::uint32_t) + runs.size() * sizeof(Run); }
};
Pixels premultiply(const Image& straight);
// Packs the rows when that saves at least a quarter of the room; otherwise gives them back dense.
Pixels pack(Pixels dense);
// The same pixels dense.
Pixels unpack(const Pixels& pixels);

// The frame's 32-bit words as straight RGBA, opaque.
Image frame_to_rgba(const std::uint32_t* frame, int width, int height, int pitch_bytes);

// How a sprite is drawn: at an intensity 0 to 255, and in its own colours or in a flat tint that
// keeps only its alpha.
struct Paint {
  int intensity = 255;
  std::optional<Rgb> tint;
};

// A scaled or turned draw: the pixels fill the rectangle x, y, w, h of the frame, turned by angle
// degrees (clockwise on the screen) about the point cx, cy of that rectangle.
struct Placement {
  float x = 0, y = 0, w = 0, h = 0;
  float angle = 0;
  float cx = 0, cy = 0;
};

// A four-corner draw. The corners are in frame coordinates with their depths; a point s, t of the
// unit square lands at sum(w_i z_i p_i) / sum(w_i z_i) with the bilinear weights w_i. The unit
// square spans the whole sprite, of which the pixels are the part at crop_x, crop_y of a sprite
// full_w by full_h.
struct Quad {
  Corners corners;
  float full_w = 0, full_h = 0;
  float crop_x = 0, crop_y = 0;
};

// Draws into a frame it does not own: XRGB words (the top byte is not kept meaningful), pitch
// bytes a row.
class Canvas {
 public:
  void attach(std::uint32_t* frame, int width, int height, int pitch_bytes);
  int width() const { return width_; }
  int height() const { return height_; }

  void clear(Rgb colour);
  // Completes the frame before it is shown or read (a clear may still be owed).
  void finish();
  // The pixels one for one with their top-left corner at x, y; half_turned, as turned by 180
  // degrees about their centre (read backwards, with no copy of them kept).
  void draw(const Pixels& src, int x, int y, const Paint& paint, bool half_turned = false);
  void draw(const Pixels& src, const Placement& place, const Paint& paint);
  void draw(const Pixels& src, const Quad& quad, const Paint& paint);

 private:
  std::uint32_t* row(int y) const {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(frame_) +
                                            static_cast<std::ptrdiff_t>(y) * pitch_);
  }
  template <class Map>
  void draw_sampled(const Pixels& src, int x0, int y0, int x1, int y1, const Map& map, const Paint& paint);
  // What the sampler reads: the pixels themselves when dense, else a dense copy made for the draw.
  const Pixels& dense(const Pixels& src);

  std::uint32_t* frame_ = nullptr;
  int width_ = 0, height_ = 0, pitch_ = 0;
  void fill(std::uint32_t word);
  // Cleared to black and not drawn on since: the next one-for-one draw needs no blending.
  bool black_ = false;
  // The clear to black is not yet written.
  bool clear_pending_ = false;
  // Room reused from draw to draw: a row read backwards, and a packed sprite made dense.
  std::vector<std::uint32_t> row_scratch_;
  Pixels dense_scratch_;
};

}  // namespace platform
