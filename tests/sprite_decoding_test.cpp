// Sprites decoded by need: what the game expects is decoded ahead (on the background thread, or
// with none a little at each expect), what it no longer expects is given back, and every sprite
// draws the same whichever way its pixels came, and however often they were made again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/image.hpp"
#include "platform/sprite_store.hpp"
#include "shell/bundle.hpp"
#include "shell/game.hpp"

namespace {

using namespace platform;

std::span<const std::uint8_t> png(int id) {
  return quendrabel::find_in_bundle(quendrabel::embedded_data().art_bundle, static_cast<std::uint32_t>(id));
}

// A few sprites made as the catalogue makes them: a backdrop as image, scaled effect frames, a
// black-keyed label, an item, a copy turned by half.
void load_some(SpriteStore& store) {
  store.load(231, png(231), AlphaMode::per_pixel);
  store.load(536, png(536), AlphaMode::per_pixel);
  store.zoom(536, 114, 114);
  store.load(227, png(227), AlphaMode::black_key);
  store.zoom(227, 31, 9);
  store.load(304, png(304), AlphaMode::per_pixel);
  store.zoom(304, 50, 50);
  store.load(120, png(120), AlphaMode::per_pixel);
  store.zoom(120, 61, 61);
  store.copy(120, 129);
  store.rotate(129, 180, RotateMode::absolute);
}
const int ids[] = {231, 536, 227, 304, 120, 129};

bool holds_pixels(const SpriteStore& store, int id) {
  return !store.storage(id).empty();
}

// Each sprite drawn alone over a grey frame, dimmed and tinted, its frame's words returned.
std::vector<std::vector<std::uint32_t>> draw_each(SpriteStore& store, Canvas& canvas) {
  std::vector<std::vector<std::uint32_t>> frames;
  for (int id : ids) {
    std::vector<std::uint32_t> words(1024 * 749, 0);
    canvas.attach(words.data(), 1024, 749, 1024 * 4);
    canvas.clear(rgb(40, 60, 80));
    store.display(id, 7, 5, 200, std::nullopt, 1024, 749);
    store.display(id, 400, 300, 255, rgb(250, 10, 10), 1024, 749);
    canvas.finish();
    frames.push_back(std::move(words));
  }
  return frames;
}

class ByNeed : public ::testing::TestWithParam<int> {};  // background threads

TEST_P(ByNeed, ExpectedSpritesAreMadeAheadGivenBackWhenNotAndDrawTheSameEveryWay) {
  Canvas canvas, plain_canvas;
  SpriteStore store(&canvas, std::make_shared<Background>(GetParam()));
  SpriteStore plain(&plain_canvas);  // never told what to expect: everything made at its draw
  load_some(store);
  load_some(plain);
  for (int id : ids) EXPECT_FALSE(holds_pixels(store, id)) << id << ": made before it was wanted";

  SpriteSet all;
  for (int id : ids) all.set(static_cast<std::size_t>(id));
  all.reset(304);
  // Made ahead of any draw: by the thread, or without one between a few frames.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (bool ready = false; !ready && std::chrono::steady_clock::now() < give_up;) {
    store.expect(all);
    store.decode_waiting(std::chrono::milliseconds(4));
    ready = true;
    for (int id : ids)
      if (id != 304) ready = ready && holds_pixels(store, id);
    if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (int id : ids) EXPECT_EQ(holds_pixels(store, id), id != 304) << id;
  // A copy and its source, alike, hold one set of pixels.
  ASSERT_FALSE(store.storage(120).empty());
  EXPECT_EQ(store.storage(120).front().block, store.storage(129).front().block);

  const auto expected = draw_each(plain, plain_canvas);
  const auto ahead = draw_each(store, canvas);
  SpriteSet none;
  store.expect(none);
  for (int id : ids) EXPECT_FALSE(holds_pixels(store, id)) << id << ": kept when no longer expected";
  const auto again = draw_each(store, canvas);
  for (std::size_t i = 0; i < std::size(ids); ++i) {
    EXPECT_TRUE(ahead[i] == expected[i]) << "sprite " << ids[i] << " made ahead";
    EXPECT_TRUE(again[i] == expected[i]) << "sprite " << ids[i] << " made again";
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, ByNeed, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("NoThreads") : std::string("OneThread");
                         });

// What a sprite looks like must not hang on when the background got to it: a zoom before anything
// of the sprite was seen scales its PNG straight to the new size, even if it was decoded ahead at
// the old one; after a look, a zoom scales the pixels seen.
TEST(ByNeedZoom, BeforeAnyLookScalesThePngStraightAfterOneScalesThePixelsSeen) {
  const auto source = png(190);
  Image decoded;
  ASSERT_TRUE(decode_png(source, decoded));
  for (bool looked : {false, true}) {
    SCOPED_TRACE(looked ? "looked at first" : "made ahead only");
    Canvas canvas;
    SpriteStore store(&canvas, std::make_shared<Background>(0));
    store.load(1, source, AlphaMode::per_pixel);
    store.zoom(1, 160, 160);
    SpriteSet one;
    one.set(1);
    store.expect(one);
    store.decode_waiting(std::chrono::milliseconds(50));  // without a thread, made here and now
    ASSERT_TRUE(holds_pixels(store, 1));
    if (looked) {
      ASSERT_NE(store.find(1), nullptr);
    }
    store.zoom(1, 70, 90);
    const auto made = store.straight_pixels(1);
    ASSERT_TRUE(made);
    const Image want = looked ? resample(resample(decoded, 160, 160), 70, 90) : resample(decoded, 70, 90);
    EXPECT_EQ(made->rgba, want.rgba);
  }
}

// Painted pixels have no PNG to be made again from: they stay whatever is expected.
TEST(ByNeedPainted, PaintedSpritesAreNeverGivenBack) {
  Canvas canvas;
  SpriteStore store(&canvas, std::make_shared<Background>(0));
  store.create(5, 4, 4);
  store.start_drawing(5);
  store.plot(1, 1, rgb(200, 100, 50));
  store.stop_drawing();
  store.load(6, png(190), AlphaMode::per_pixel);
  store.start_drawing(6);
  store.plot(0, 0, rgb(1, 2, 3));
  store.stop_drawing();
  store.expect(SpriteSet{});
  EXPECT_TRUE(holds_pixels(store, 5));
  EXPECT_TRUE(holds_pixels(store, 6));
}

}  // namespace
