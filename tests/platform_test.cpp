// The sprite code both backends share, seen through the headless backend's offscreen surface.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.hpp"

namespace platform {
namespace {

class Offscreen : public ::testing::Test {
 protected:
  Offscreen() : p(HeadlessOptions{.seed = 1, .rasterise = true}) {
    p.open_window(1024, 749, "test");
    p.open_windowed_screen(1024, 749);
    p.set_rasterising(true);
  }
  // A 4x4 sprite: red in its top-left quarter, the rest painted green.
  void paint_square(SpriteId id) {
    p.create_sprite(id, 4, 4);
    p.start_drawing_on_sprite(id);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) p.plot(x, y, x < 2 && y < 2 ? rgb(255, 0, 0) : rgb(0, 255, 0));
    p.stop_drawing();
  }
  const std::uint8_t* pixel(int x, int y) {
    return &p.presented().rgba[(static_cast<std::size_t>(y) * 1024 + x) * 4];
  }
  void frame() {
    p.clear_screen(rgb(0, 0, 0));
    for (const auto& d : draws_to_make) d();
    p.flip_buffers();
  }
  HeadlessPlatform p;
  std::vector<std::function<void()>> draws_to_make;
};

TEST_F(Offscreen, BlackKeyLeavesOnlyPaintedPixels) {
  p.create_sprite(1, 3, 1);
  p.start_drawing_on_sprite(1);
  p.plot(1, 0, rgb(255, 255, 255));
  p.stop_drawing();
  draws_to_make = {[&] { p.display_sprite(1, 10, 10, 255); }};
  p.clear_screen(rgb(0, 0, 255));
  p.display_sprite(1, 10, 10, 255);
  p.flip_buffers();
  EXPECT_EQ(pixel(10, 10)[2], 255);  // keyed black: the blue background shows through
  EXPECT_EQ(pixel(11, 10)[0], 255);
  EXPECT_EQ(pixel(11, 10)[1], 255);
}

TEST_F(Offscreen, TintReplacesColourAndIntensityScalesAlpha) {
  paint_square(1);
  draws_to_make = {[&] { p.display_sprite(1, 0, 0, 255, rgb(0, 0, 200)); },
                   [&] { p.display_sprite(1, 10, 0, 128); }};
  frame();
  for (int x : {0, 3}) {  // red and green both become the flat tint
    EXPECT_EQ(pixel(x, 0)[0], 0);
    EXPECT_EQ(pixel(x, 0)[1], 0);
    EXPECT_EQ(pixel(x, 0)[2], 200);
  }
  EXPECT_NEAR(pixel(10, 0)[0], 128, 2);  // half intensity over black
  EXPECT_NEAR(pixel(13, 3)[1], 128, 2);
}

TEST_F(Offscreen, TheFirstDrawOverTheClearedSurfaceLooksAsIfBlended) {
  // The first sprite after the clear is copied already composed over black; the pixels must be
  // those of an ordinary blend, with its clear parts left black and later sprites blended over it.
  p.create_sprite(1, 4, 4);
  p.start_drawing_on_sprite(1);
  p.plot(0, 0, rgb(200, 100, 50));
  p.plot(3, 3, rgb(255, 255, 255));
  p.stop_drawing();
  paint_square(2);
  draws_to_make = {[&] { p.display_sprite(1, 0, 0, 100); }, [&] { p.display_sprite(2, 2, 2, 255); }};
  frame();
  EXPECT_NEAR(pixel(0, 0)[0], 200 * 100 / 255, 2);
  EXPECT_NEAR(pixel(0, 0)[1], 100 * 100 / 255, 2);
  EXPECT_EQ(pixel(1, 0)[0], 0);  // a keyed-out pixel of the first sprite stays black
  EXPECT_EQ(pixel(5, 5)[1], 255);  // the second sprite, opaque, over the first
  EXPECT_EQ(pixel(2, 2)[0], 255);
  // Cleared again to another colour, nothing is taken for black.
  p.clear_screen(rgb(0, 0, 255));
  p.display_sprite(1, 0, 0, 100);
  p.flip_buffers();
  EXPECT_NEAR(pixel(1, 0)[2], 255, 1);
  EXPECT_NEAR(pixel(0, 0)[2], (50 * 100 + 255 * 155) / 255, 3);
}

// As on a window, what is drawn without a clear goes over the frame last presented.
TEST_F(Offscreen, AFrameNotClearedIsDrawnOverTheOneBefore) {
  paint_square(1);
  p.clear_screen(rgb(0, 0, 255));
  p.display_sprite(1, 0, 0, 255);
  p.flip_buffers();
  p.flip_buffers();  // presented again, unchanged
  EXPECT_EQ(pixel(0, 0)[0], 255);
  EXPECT_EQ(pixel(8, 8)[2], 255);
  p.display_sprite(1, 10, 10, 255);
  p.flip_buffers();
  EXPECT_EQ(pixel(0, 0)[0], 255);  // the first frame's sprite is still there
  EXPECT_EQ(pixel(10, 10)[0], 255);
  EXPECT_EQ(pixel(8, 8)[2], 255);
  p.clear_screen(rgb(0, 0, 0));
  p.flip_buffers();
  EXPECT_EQ(pixel(0, 0)[0], 0);
  EXPECT_EQ(pixel(10, 10)[0], 0);
}

TEST_F(Offscreen, RotationStaysWithTheSpriteUntilSetAgain) {
  paint_square(1);
  p.rotate_sprite(1, 90, RotateMode::absolute);
  p.rotate_sprite(1, 90, RotateMode::add);
  draws_to_make = {[&] { p.display_sprite(1, 20, 20, 255); }};
  frame();
  // Turned by 180 degrees about its centre: the red quarter is now bottom-right.
  EXPECT_GT(pixel(23, 23)[0], 200);
  EXPECT_LT(pixel(20, 20)[0], 60);
  p.begin_frame();  // the draw record is the driver's to clear, frame by frame
  p.display_sprite(1, 20, 20, 255);
  ASSERT_EQ(p.draws().size(), 1u);
  EXPECT_EQ(p.draws()[0].angle, 180.0f);
}

// A half turn is drawn by reversing the pixels rather than sampling them; it must put them where
// a turn by nearly as much does, for a sprite whose visible part is off its centre.
TEST_F(Offscreen, AHalfTurnLandsWhereTheSampledTurnDoes) {
  p.create_sprite(1, 9, 6);
  p.start_drawing_on_sprite(1);
  for (int y = 1; y < 4; ++y)
    for (int x = 2; x < 8; ++x) p.plot(x, y, rgb(30 * x, 60 * y, 200));
  p.stop_drawing();
  std::vector<std::uint8_t> shots[2];
  const float angles[2] = {180, 179.99f};
  for (int i = 0; i < 2; ++i) {
    p.rotate_sprite(1, angles[i], RotateMode::absolute);
    draws_to_make = {[&] { p.display_sprite(1, 40, 30, 255); }};
    frame();
    for (int y = 25; y < 42; ++y)
      for (int x = 35; x < 55; ++x) shots[i].insert(shots[i].end(), pixel(x, y), pixel(x, y) + 3);
  }
  for (std::size_t k = 0; k < shots[0].size(); ++k) EXPECT_NEAR(shots[0][k], shots[1][k], 6) << k / 3;
  // Turned about the centre (44.5, 33): the pixel painted at 2, 1 lands at 46, 34.
  EXPECT_EQ(pixel(46, 34)[0], 60);
  EXPECT_EQ(pixel(46, 34)[1], 60);
}

TEST_F(Offscreen, FourCornerTransformPlacesTheCornersInPerspective) {
  p.create_sprite(1, 8, 8);
  p.start_drawing_on_sprite(1);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) p.plot(x, y, x < 4 ? rgb(255, 0, 0) : rgb(0, 0, 255));
  p.stop_drawing();
  // A flat 40x40 quad about 100, 100: the left half red, the right half blue.
  p.transform_sprite(1, Corners{Corner{-20, -20, 300}, Corner{20, -20, 300}, Corner{20, 20, 300}, Corner{-20, 20, 300}});
  draws_to_make = {[&] { p.display_sprite(1, 100, 100, 255); }};
  frame();
  EXPECT_GT(pixel(85, 100)[0], 200);
  EXPECT_GT(pixel(115, 100)[2], 200);
  EXPECT_EQ(pixel(125, 100)[2], 0);  // nothing outside the corners
  // With the right edge nearer (smaller depth) the nearer half covers more of the screen, so the
  // seam moves left of the middle: to 100 + (400 * -20 + 200 * 20) / 600, about 93.
  p.transform_sprite(1, Corners{Corner{-20, -20, 400}, Corner{20, -20, 200}, Corner{20, 20, 200}, Corner{-20, 20, 400}});
  frame();
  int seam = 80;
  while (seam < 120 && pixel(seam, 100)[0] > 128) ++seam;
  EXPECT_GE(seam, 92);
  EXPECT_LE(seam, 94);
  for (int x = 80; x < 120; ++x)  // and no cracks between the pieces of the mesh
    EXPECT_GT(pixel(x, 100)[0] + pixel(x, 100)[2], 200) << x;
}

TEST_F(Offscreen, ASpriteWhollyOutsideTheSurfaceIsNotDrawn) {
  paint_square(1);
  p.begin_frame();
  p.display_sprite(1, -4, 0, 255);
  p.display_sprite(1, 1024, 0, 255);
  p.display_sprite(1, -3, 745, 255);
  ASSERT_EQ(p.draws().size(), 1u);
  EXPECT_EQ(p.draws()[0].x, -3);
}

TEST_F(Offscreen, ZoomScalesToTheShownSizeAndCopiesAreIndependent) {
  paint_square(1);
  p.copy_sprite(1, 2);
  p.zoom_sprite(2, 40, 40);
  int w = 0, h = 0;
  ASSERT_TRUE(p.sprite_size(1, w, h));
  EXPECT_EQ(w, 4);
  ASSERT_TRUE(p.sprite_size(2, w, h));
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 40);
  p.start_drawing_on_sprite(1);
  p.plot(3, 3, rgb(255, 255, 255));
  p.stop_drawing();
  draws_to_make = {[&] { p.display_sprite(2, 0, 0, 255); }};
  frame();
  EXPECT_GT(pixel(5, 5)[0], 200);   // red quarter, scaled up
  EXPECT_GT(pixel(35, 35)[1], 200);  // still green: painting the source did not touch the copy
  EXPECT_LT(pixel(35, 35)[0], 60);
}

}  // namespace
}  // namespace platform
