// The sprite store keeps each sprite once, premultiplied, with the large mostly clear ones packed
// row by row and the half-turned draws read backwards from the same pixels. Every sprite of the
// catalogue must still draw exactly as it did from dense premultiplied pixels of its own: one for
// one over black and over colour, clipped, dimmed, tinted, half turned, turned and in perspective.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/image.hpp"
#include "platform/scripted_input.hpp"
#include "platform/sprite_store.hpp"
#include "shell/bundle.hpp"
#include "shell/game.hpp"
#include "shell/stages.hpp"

namespace {

using namespace platform;

// Hands the catalogue's requests to a store over a canvas, and makes from the same requests, on
// its own and in the plainest way, each sprite's straight pixels at its shown size.
class CataloguePlatform final : public ScriptedPlatform {
 public:
  explicit CataloguePlatform(SpriteStore& store) : ScriptedPlatform(1), store_(store) {}
  std::map<SpriteId, Image> reference;

  bool open_window(int, int, const std::string&) override { return true; }
  void set_window_topmost() override {}
  bool open_windowed_screen(int, int) override { return true; }
  WindowEvent poll_window_event() override { return WindowEvent::none; }
  void clear_screen(Rgb) override {}
  void flip_buffers() override {}
  void load_sprite(SpriteId id, std::span<const std::uint8_t> png, AlphaMode mode) override {
    store_.load(id, png, mode);
    Image img;
    if (!decode_png(png, img)) return;
    if (mode == AlphaMode::black_key) apply_black_key(img);
    reference[id] = std::move(img);
  }
  void create_sprite(SpriteId id, int w, int h) override {
    store_.create(id, w, h);
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    reference[id] = std::move(img);
  }
  void copy_sprite(SpriteId src, SpriteId dst) override {
    store_.copy(src, dst);
    if (reference.count(src)) reference[dst] = reference[src];
  }
  void zoom_sprite(SpriteId id, int w, int h) override {
    store_.zoom(id, w, h);
    auto it = reference.find(id);
    if (it != reference.end() && (it->second.width != w || it->second.height != h))
      it->second = resample(it->second, w, h);
  }
  void rotate_sprite(SpriteId id, float d, RotateMode m) override { store_.rotate(id, d, m); }
  void transform_sprite(SpriteId id, const Corners& c) override { store_.transform(id, c); }
  void start_drawing_on_sprite(SpriteId id) override {
    store_.start_drawing(id);
    painting_ = reference.count(id) ? &reference[id] : nullptr;
  }
  void draw_circle(int x, int y, int r, Rgb c) override {
    store_.draw_circle(x, y, r, c);
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (dx * dx + dy * dy <= r * r) paint(x + dx, y + dy, c);
  }
  void plot(int x, int y, Rgb c) override {
    store_.plot(x, y, c);
    paint(x, y, c);
  }
  void stop_drawing() override {
    store_.stop_drawing();
    painting_ = nullptr;
  }
  void load_sound(SoundId, std::span<const std::uint8_t>) override {}
  void play_sound(SoundId, bool) override {}
  void stop_sound(SoundId) override {}
  void sound_volume(SoundId, int) override {}
  void sound_frequency(SoundId, int) override {}
  bool sound_object(SoundId) override { return false; }

 protected:
  void draw_sprite(SpriteId, int, int, int, std::optional<Rgb>) override {}

 private:
  // Painted sprites are black-keyed: black paint is clear, any other colour opaque.
  void paint(int x, int y, Rgb c) {
    if (!painting_ || x < 0 || y < 0 || x >= painting_->width || y >= painting_->height) return;
    std::uint8_t* p = painting_->at(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.r == 0 && c.g == 0 && c.b == 0 ? 0 : 255;
  }
  SpriteStore& store_;
  Image* painting_ = nullptr;
};

// One way of drawing a sprite, done the same on both sides.
struct Way {
  const char* name;
  Rgb background;  // black is the lazily cleared frame, drawn over without reading it
  int dx, dy;      // from the frame's margin
  int intensity;
  std::optional<Rgb> tint;
  float angle;
  bool perspective;
  bool exact_frame = false;  // the frame just the sprite's size, drawn at 0, 0
};

const Way ways[] = {
    {"one for one over black", rgb(0, 0, 0), 0, 0, 255, std::nullopt, 0, false},
    {"over black, filling the frame", rgb(0, 0, 0), 0, 0, 255, std::nullopt, 0, false, true},
    {"clipped and dimmed over black", rgb(0, 0, 0), -1000, -3, 140, std::nullopt, 0, false},
    {"over colour", rgb(40, 60, 80), 5, 3, 255, std::nullopt, 0, false},
    {"dimmed over colour", rgb(40, 60, 80), 5, 3, 90, std::nullopt, 0, false},
    {"tinted over colour", rgb(40, 60, 80), -2, 1, 200, rgb(255, 200, 0), 0, false},
    {"tinted over black", rgb(0, 0, 0), 0, 0, 255, rgb(30, 220, 90), 0, false},
    {"half turned over black", rgb(0, 0, 0), 0, 0, 255, std::nullopt, 180, false},
    {"half turned and dimmed over black", rgb(0, 0, 0), 0, 0, 140, std::nullopt, 180, false},
    {"half turned, clipped, over colour", rgb(40, 60, 80), 7, -1000, 120, std::nullopt, -180, false},
    {"turned over colour", rgb(40, 60, 80), 0, 0, 255, std::nullopt, 33, false},
    {"in perspective over colour", rgb(40, 60, 80), 0, 0, 230, std::nullopt, 0, true},
};

// The corners of a tile seen turning away, as the spinning pieces are.
Corners perspective_corners(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return Corners{{{fw * 0.1f, 0, 1.2f},
                  {fw * 0.9f, fh * 0.08f, 0.8f},
                  {fw * 0.9f, fh * 0.92f, 0.8f},
                  {fw * 0.1f, fh, 1.2f}}};
}

// A sprite as the store kept it: dense premultiplied pixels of its visible rectangle, with a
// reversed copy of them for the half turn.
struct Reference {
  int w = 0, h = 0;
  Rect crop_rect;
  Pixels px, turned;
  explicit Reference(const Image& straight)
      : w(straight.width), h(straight.height), crop_rect(opaque_bounds(straight)) {
    if (crop_rect.w == 0) return;
    px = premultiply(crop(straight, crop_rect));
    turned = px;
    std::reverse(turned.argb.begin(), turned.argb.end());
  }
};

// The sprite drawn as the store drew it from those.
void draw_reference(Canvas& canvas, const Reference& ref, int x, int y, const Way& way) {
  const Rect crop_rect = ref.crop_rect;
  if (crop_rect.w == 0) return;
  const Pixels& px = ref.px;
  const Paint paint{way.intensity, way.tint};
  const int w = ref.w, h = ref.h;
  if (way.perspective) {
    Quad q;
    q.corners = perspective_corners(w, h);
    for (Corner& c : q.corners) {
      c.x += static_cast<float>(x);
      c.y += static_cast<float>(y);
    }
    q.full_w = static_cast<float>(w);
    q.full_h = static_cast<float>(h);
    q.crop_x = static_cast<float>(crop_rect.x);
    q.crop_y = static_cast<float>(crop_rect.y);
    canvas.draw(px, q, paint);
  } else if (way.angle == 0) {
    canvas.draw(px, x + crop_rect.x, y + crop_rect.y, paint);
  } else if (std::abs(way.angle) == 180) {
    canvas.draw(ref.turned, x + w - crop_rect.x - crop_rect.w, y + h - crop_rect.y - crop_rect.h, paint);
  } else {
    Placement pl;
    pl.x = static_cast<float>(x + crop_rect.x);
    pl.y = static_cast<float>(y + crop_rect.y);
    pl.w = static_cast<float>(crop_rect.w);
    pl.h = static_cast<float>(crop_rect.h);
    pl.angle = way.angle;
    pl.cx = w * 0.5f - static_cast<float>(crop_rect.x);
    pl.cy = h * 0.5f - static_cast<float>(crop_rect.y);
    canvas.draw(px, pl, paint);
  }
}

TEST(SpriteStorage, EverySpriteOfTheCatalogueDrawsAsFromItsOwnDensePixels) {
  Canvas store_canvas;
  SpriteStore store(&store_canvas);
  CataloguePlatform p(store);
  quendrabel::Game g(p, quendrabel::embedded_data());
  quendrabel::load_asset_catalogue(g);
  ASSERT_GT(p.reference.size(), 600u);

  std::vector<std::uint32_t> ours, theirs;
  Canvas reference_canvas;
  int packed = 0, compared = 0;
  std::size_t held = 0, dense = 0;
  for (const auto& [id, straight] : p.reference) {
    const Reference ref(straight);
    const Sprite* s = store.find(id);
    ASSERT_NE(s, nullptr) << id;
    ASSERT_EQ(s->res_w, straight.width) << id;
    ASSERT_EQ(s->res_h, straight.height) << id;
    if (s->premul) {
      packed += s->premul->packed();
      held += s->premul->bytes();
      dense += ref.px.argb.size() * 4;
    }
    for (const Way& way : ways) {
      // A frame a margin larger than the sprite all round, so a turned one fits and a stray
      // write beside it shows.
      const int margin =
          way.exact_frame ? 0 : std::min(24, std::max(straight.width, straight.height) / 3 + 4);
      const int fw = straight.width + 2 * margin, fh = straight.height + 2 * margin;
      ours.assign(static_cast<std::size_t>(fw) * fh, 0);
      theirs.assign(ours.size(), 0);
      store_canvas.attach(ours.data(), fw, fh, fw * 4);
      reference_canvas.attach(theirs.data(), fw, fh, fw * 4);
      const int x = margin + std::max(way.dx, -straight.width / 2),
                y = margin + std::max(way.dy, -straight.height / 2);
      // Both frames start from the same dirty picture, then are cleared as the game does.
      for (std::size_t i = 0; i < ours.size(); ++i)
        ours[i] = theirs[i] = static_cast<std::uint32_t>(i * 2654435761u);
      store_canvas.clear(way.background);
      reference_canvas.clear(way.background);
      if (way.perspective) store.transform(id, perspective_corners(straight.width, straight.height));
      store.rotate(id, way.angle, RotateMode::absolute);
      store.display(id, x, y, way.intensity, way.tint, fw, fh);
      draw_reference(reference_canvas, ref, x, y, way);
      store_canvas.finish();
      reference_canvas.finish();
      // The top byte of a frame word is not kept meaningful: only the colours count.
      std::size_t differ = 0, first = 0;
      for (std::size_t i = 0; i < ours.size(); ++i)
        if (((ours[i] ^ theirs[i]) & 0x00FFFFFF) != 0 && differ++ == 0) first = i;
      EXPECT_EQ(differ, 0u) << "sprite " << id << ", " << way.name << ": first at " << first % fw << ", "
                            << first / fw;
      ++compared;
    }
  }
  EXPECT_GT(compared, 6000);
  // The big effect frames are packed, and packing must pay for itself.
  EXPECT_GT(packed, 100);
  EXPECT_LT(held, dense * 3 / 4);
}

TEST(SpriteStorage, PackedRowsKeepOnlyTheVisibleRunOfEachRow) {
  // A clear image with a diagonal stroke and one empty row.
  Image img;
  img.width = 40;
  img.height = 30;
  img.rgba.assign(40 * 30 * 4, 0);
  for (int y = 0; y < 30; ++y) {
    if (y == 12) continue;
    for (int x = y; x < y + 4 && x < 40; ++x) {
      std::uint8_t* q = img.at(x, y);
      q[0] = 200;
      q[1] = static_cast<std::uint8_t>(x * 6);
      q[2] = 30;
      q[3] = static_cast<std::uint8_t>(60 + y * 6);
    }
  }
  const Pixels dense = premultiply(img);
  const Pixels packed = pack(dense);
  ASSERT_TRUE(packed.packed());
  EXPECT_LT(packed.bytes(), dense.bytes() / 2);
  EXPECT_EQ(packed.runs[12].begin, packed.runs[12].end);
  EXPECT_EQ(packed.runs[5].begin, 5);
  EXPECT_EQ(packed.runs[5].end, 9);
  EXPECT_EQ(unpack(packed).argb, dense.argb);
  // An opaque image, or one with little clear room, stays dense.
  Image solid = img;
  for (std::size_t i = 3; i < solid.rgba.size(); i += 4) solid.rgba[i] = 255;
  EXPECT_FALSE(pack(premultiply(solid)).packed());
}

TEST(SpriteStorage, AZoomAfterDecodingScalesThePixelsAsBefore) {
  // A sprite scaled again after its decoding has begun is made from its pixels at the first size,
  // as if they had been kept.
  Canvas canvas;
  std::vector<std::uint32_t> frame(200 * 200, 0);
  canvas.attach(frame.data(), 200, 200, 800);
  SpriteStore store(&canvas);
  const auto png = quendrabel::find_in_bundle(quendrabel::embedded_data().art_bundle, 190);
  ASSERT_FALSE(png.empty());
  store.load(1, png, AlphaMode::per_pixel);
  store.zoom(1, 160, 160);
  ASSERT_NE(store.find(1), nullptr);  // waits for the decoding
  store.zoom(1, 70, 90);
  const auto again = store.straight_pixels(1);
  ASSERT_TRUE(again);
  Image expected;
  ASSERT_TRUE(decode_png(png, expected));
  expected = resample(resample(expected, 160, 160), 70, 90);
  EXPECT_EQ(again->width, 70);
  EXPECT_EQ(again->height, 90);
  EXPECT_EQ(again->rgba, expected.rgba);
}

}  // namespace
