// Dimmed sprites on the software renderer, through the backend: each draw blends at its own
// intensity, whatever the same sprite was drawn at before in the frame, tinted or not.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.hpp"

namespace {

TEST(DimmedSprites, BlendAtTheirIntensityWhicheverWasDrawnBefore) {
  platform::HeadlessOptions o;
  o.rasterise = true;
  platform::HeadlessPlatform p(o);
  p.set_rasterising(true);
  constexpr int tile = 101, star = 506;
  p.create_sprite(tile, 10, 10);
  p.start_drawing_on_sprite(tile);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) p.plot(x, y, platform::rgb(200, 100, 50));
  p.stop_drawing();
  p.create_sprite(star, 10, 10);  // painted white, then shown in a flat tint
  p.start_drawing_on_sprite(star);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) p.plot(x, y, platform::rgb(255, 255, 255));
  p.stop_drawing();

  p.clear_screen(platform::rgb(0, 0, 0));
  // The same sprite at three intensities in turn, then back to the first: each draw its own.
  const int intensities[] = {128, 64, 255, 128, 1, 0};
  for (int i = 0; i < 6; ++i) p.display_sprite(tile, 20 * i, 0, intensities[i]);
  p.display_sprite(star, 0, 20, 100, platform::rgb(255, 0, 0));
  p.display_sprite(star, 20, 20, 100);
  // Over a lit background the blend keeps part of what was there.
  p.display_sprite(star, 40, 20, 255);
  p.display_sprite(tile, 40, 20, 128);
  p.flip_buffers();

  const platform::Image& shot = p.presented();
  auto expect_pixel = [&](int x, int y, int r, int g, int b) {
    const std::uint8_t* px = shot.at(x, y);
    EXPECT_NEAR(px[0], r, 1) << x << ", " << y;
    EXPECT_NEAR(px[1], g, 1) << x << ", " << y;
    EXPECT_NEAR(px[2], b, 1) << x << ", " << y;
  };
  for (int i = 0; i < 6; ++i) {
    const int a = intensities[i];
    expect_pixel(20 * i + 5, 5, 200 * a / 255, 100 * a / 255, 50 * a / 255);
  }
  expect_pixel(5, 25, 100, 0, 0);
  expect_pixel(25, 25, 100, 100, 100);
  expect_pixel(45, 25, 200 * 128 / 255 + 255 * 127 / 255, 100 * 128 / 255 + 255 * 127 / 255,
               50 * 128 / 255 + 255 * 127 / 255);
}

}  // namespace
