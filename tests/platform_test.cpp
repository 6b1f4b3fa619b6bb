// The sprite code both backends share, seen through the headless backend's offscreen surface; the
// SDL backend's input as its event queue gives it; and where a surface goes in a window of any size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.hpp"
#include "platform/portable_math.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_present.hpp"
#include "platform/sdl/window_fit.hpp"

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

// ---- The SDL backend's input, fed synthetic events through SDL's own queue ----

class SdlInput : public ::testing::Test {
 protected:
  SdlInput() {
    // The test drivers: a window no one sees, and no sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    p = make_sdl_platform();
    opened = p->open_window(1024, 749, "test") && p->open_windowed_screen(1024, 749);
  }
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    push(e);
  }
  static void button(Uint8 which, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    push(e);
  }
  static void wheel(int y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    push(e);
  }
  static void window_event(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    push(e);
  }
  // One frame's snapshots, as the input stage takes them.
  void snapshot() {
    p->examine_mouse();
    p->examine_keyboard();
  }
  std::unique_ptr<Platform> p;
  bool opened = false;
};

TEST_F(SdlInput, APressLetGoBeforeTheSnapshotStillCountsInItAndHeldOnesInEach) {
  ASSERT_TRUE(opened);
  struct Case {
    const char* what;
    std::function<void(bool)> act;  // press (true) or let go (false)
    std::function<bool()> down;
  };
  const Case cases[] = {
      {"Escape", [](bool d) { key(SDL_SCANCODE_ESCAPE, d); }, [&] { return p->key_down(scan::escape); }},
      {"R", [](bool d) { key(SDL_SCANCODE_R, d); }, [&] { return p->key_down(scan::r); }},
      {"Page Down", [](bool d) { key(SDL_SCANCODE_PAGEDOWN, d); },
       [&] { return p->key_down(scan::page_down); }},
      {"left button", [](bool d) { button(SDL_BUTTON_LEFT, d); },
       [&] { return p->mouse_button(mouse::left); }},
      {"right button", [](bool d) { button(SDL_BUTTON_RIGHT, d); },
       [&] { return p->mouse_button(mouse::right); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A tap: both events wait in the queue for the same snapshot.
    c.act(true);
    c.act(false);
    snapshot();
    EXPECT_TRUE(c.down());
    snapshot();
    EXPECT_FALSE(c.down());
    // Held: down in every snapshot until it is let go, and up in the one after.
    c.act(true);
    for (int frame = 0; frame < 3; ++frame) {
      snapshot();
      EXPECT_TRUE(c.down()) << "frame " << frame;
    }
    c.act(false);
    snapshot();
    EXPECT_FALSE(c.down());
  }
  // A key's repeats are not presses: let go, it is up in the next snapshot.
  key(SDL_SCANCODE_UP, true);
  snapshot();
  key(SDL_SCANCODE_UP, true, true);
  key(SDL_SCANCODE_UP, false);
  snapshot();
  EXPECT_FALSE(p->key_down(scan::up));
}

TEST_F(SdlInput, AltReturnIsTheFullScreenKeyAndAnyKeyIsAnyKey) {
  ASSERT_TRUE(opened);
  key(SDL_SCANCODE_LALT, true);
  key(SDL_SCANCODE_RETURN, true);
  key(SDL_SCANCODE_RETURN, false);
  snapshot();
  EXPECT_TRUE(p->key_down(scan::f11));
  EXPECT_FALSE(p->key_down(scan::enter)) << "Alt+Return fired the selected piece too";
  key(SDL_SCANCODE_LALT, false);
  key(SDL_SCANCODE_RETURN, true);
  snapshot();
  EXPECT_TRUE(p->key_down(scan::enter));
  EXPECT_FALSE(p->key_down(scan::f11));
  key(SDL_SCANCODE_RETURN, false);
  snapshot();
  EXPECT_FALSE(p->key_down(scan::any));
  // A key the game has no name for still counts as a key, once.
  key(SDL_SCANCODE_Q, true);
  key(SDL_SCANCODE_Q, false);
  snapshot();
  EXPECT_TRUE(p->key_down(scan::any));
  snapshot();
  EXPECT_FALSE(p->key_down(scan::any));
}

TEST_F(SdlInput, WheelNotchesAddUpToTheirSnapshot) {
  ASSERT_TRUE(opened);
  wheel(1);
  wheel(2);
  snapshot();
  EXPECT_EQ(p->mouse_wheel(), 3);
  snapshot();
  EXPECT_EQ(p->mouse_wheel(), 0);
  wheel(2, true);  // a "natural" wheel turns the other way
  snapshot();
  EXPECT_EQ(p->mouse_wheel(), -2);
}

TEST_F(SdlInput, PressesOfAFrameWithoutSnapshotAreLetGoAtItsPresent) {
  ASSERT_TRUE(opened);
  snapshot();
  p->flip_buffers();
  key(SDL_SCANCODE_ESCAPE, true);
  key(SDL_SCANCODE_ESCAPE, false);
  p->flip_buffers();  // an intro frame: presented without a snapshot
  p->flip_buffers();
  snapshot();
  EXPECT_FALSE(p->key_down(scan::escape));
  // In an ordinary frame the present lies between the press and the snapshot.
  key(SDL_SCANCODE_ESCAPE, true);
  key(SDL_SCANCODE_ESCAPE, false);
  p->flip_buffers();
  snapshot();
  EXPECT_TRUE(p->key_down(scan::escape));
}

TEST_F(SdlInput, TheWindowGoesAwayOnFocusLossAndIsUnseenWhileHidden) {
  ASSERT_TRUE(opened);
  snapshot();
  EXPECT_FALSE(p->window_away());
  for (SDL_WindowEventID away :
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
    SCOPED_TRACE(static_cast<int>(away));
    key(SDL_SCANCODE_RIGHT, true);  // held when the window goes: let go with it
    snapshot();
    window_event(away);
    while (p->poll_window_event() != WindowEvent::none) {
    }
    snapshot();
    EXPECT_TRUE(p->window_away());
    EXPECT_FALSE(p->key_down(scan::right));
    snapshot();
    EXPECT_FALSE(p->window_away()) << "said once";
  }
  SDL_Window* w = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetWindowFromID(1);
  if (!w) w = SDL_GetWindowFromID(2);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(p->window_shown());
  SDL_HideWindow(w);
  EXPECT_FALSE(p->window_shown());
  SDL_ShowWindow(w);
  EXPECT_TRUE(p->window_shown());
}

// ---- The surface in windows of every size ----

TEST(WindowFit, TheSurfaceKeepsItsShapeCentredAndThePointerMapsBack) {
  struct Case {
    int ww, wh;
    fit::Rect view;
  };
  const Case cases[] = {
      {1024, 749, {0, 0, 1024, 749}},      // one for one
      {820, 600, {0, 0, 820, 600}},        // fitted to a 1024x600 screen
      {1920, 1080, {221, 0, 1477, 1080}},  // full screen: bars left and right
      {1024, 768, {0, 9, 1024, 749}},  // full screen on a 1024x768 screen: one for one, bars above and below
      {1280, 800, {93, 0, 1094, 800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ww) + "x" + std::to_string(c.wh));
    const fit::Rect v = fit::view_in(c.ww, c.wh, 1024, 749);
    EXPECT_EQ(v, c.view);
    // Every surface pixel put in the window is read back as itself, where the window has room for
    // every one; and the corners of the view are the surface's corners.
    if (v.w >= 1024) {
      for (int x = 0; x < 1024; ++x)
        ASSERT_EQ(fit::to_surface(fit::to_window(x, v.x, v.w, 1024), v.x, v.w, 1024), x);
    }
    EXPECT_EQ(fit::to_surface(v.x, v.x, v.w, 1024), 0);
    EXPECT_EQ(fit::to_surface(v.x + v.w - 1, v.x, v.w, 1024), 1023);
    EXPECT_EQ(fit::to_surface(v.y + v.h - 1, v.y, v.h, 749), 748);
    // The bars beside the view are the surface's edge, never past it.
    EXPECT_EQ(fit::to_surface(0, v.x, v.w, 1024), 0);
    EXPECT_EQ(fit::to_surface(c.ww - 1, v.x, v.w, 1024), 1023);
  }
  // Shrunk, a pointer put on a pixel is read back within the pixel or two that one window pixel covers.
  const fit::Rect v = fit::view_in(820, 600, 1024, 749);
  for (int y = 0; y < 749; ++y)
    ASSERT_LE(std::abs(fit::to_surface(fit::to_window(y, v.y, v.h, 749), v.y, v.h, 749) - y), 1) << y;
}

TEST(WindowFit, AWindowTooLargeForItsScreenIsMadeSmallerWithItsFrame) {
  struct Case {
    int uw, uh, frame_w, frame_h;
    fit::Size size;
  };
  const Case cases[] = {
      {1280, 1024, 0, 0, {1024, 749}},                                  // room enough: as designed
      {1920, 1080, 2, 21, {1024, 749}}, {1024, 600, 0, 0, {820, 600}},  // a netbook's screen
      {1366, 768, 2, 21, {1021, 747}},  // a framed window on a laptop's screen
      {1366, 768, 0, 0, {1024, 749}},   // the same screen without a frame
      {800, 600, 0, 0, {800, 585}},     // narrower than the surface
      {0, 0, 0, 0, {1024, 749}},        // nothing known of the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.uw) + "x" + std::to_string(c.uh));
    const fit::Size s = fit::window_size(c.uw, c.uh, c.frame_w, c.frame_h, 1024, 749);
    EXPECT_EQ(s, c.size);
    EXPECT_LE(s.w + c.frame_w, std::max(c.uw, 1024 + c.frame_w));
    EXPECT_LE(s.h + c.frame_h, std::max(c.uh, 749 + c.frame_h));
  }
}

// The software path's present: enlarged, each window pixel is the frame pixel it maps back to;
// shrunk, the frame is filtered; beside the view the window's pixels are left alone.
TEST(WindowFit, ThePresentPutsTheFrameInItsViewAndNothingBesideIt) {
  std::vector<std::uint32_t> frame(1024 * 749);
  for (int y = 0; y < 749; ++y)
    for (int x = 0; x < 1024; ++x)
      frame[static_cast<std::size_t>(y) * 1024 + x] = static_cast<std::uint32_t>(x << 12 | y);
  SDL_Surface* from =
      SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), 1024, 749, 32, 1024 * 4, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(from, nullptr);
  constexpr std::uint32_t untouched = 0xFFABCDEFu;
  ScaledPresent present;
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 800}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    std::vector<std::uint32_t> window(static_cast<std::size_t>(w) * h, untouched);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(window.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
    const fit::Rect v = fit::view_in(w, h, 1024, 749);
    present.present(from, to, v);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint32_t got = window[static_cast<std::size_t>(y) * w + x];
        if (x < v.x || x >= v.x + v.w || y < v.y || y >= v.y + v.h) {
          ASSERT_EQ(got, untouched) << x << "," << y;
          continue;
        }
        const int fx = fit::to_surface(x, v.x, v.w, 1024), fy = fit::to_surface(y, v.y, v.h, 749);
        ASSERT_EQ(got & 0xFFFFFFu, frame[static_cast<std::size_t>(fy) * 1024 + fx] & 0xFFFFFFu)
            << x << "," << y;
      }
    SDL_FreeSurface(to);
  }
  // Shrunk to fit a 1024x600 screen: a plain frame stays plain, and the bars are left alone.
  std::fill(frame.begin(), frame.end(), 0xFF204060u);
  std::vector<std::uint32_t> window(1024 * 600, untouched);
  SDL_Surface* to =
      SDL_CreateRGBSurfaceWithFormatFrom(window.data(), 1024, 600, 32, 1024 * 4, SDL_PIXELFORMAT_RGB888);
  const fit::Rect v = fit::view_in(1024, 600, 1024, 749);
  ASSERT_EQ(v, (fit::Rect{102, 0, 820, 600}));
  present.present(from, to, v);
  for (int x : {0, 101, 922, 1023})
    EXPECT_EQ(window[static_cast<std::size_t>(300) * 1024 + x], untouched) << x;
  for (int x : {102, 500, 921})
    for (int y : {0, 300, 599})
      EXPECT_EQ(window[static_cast<std::size_t>(y) * 1024 + x] & 0xFFFFFFu, 0x204060u) << x << "," << y;
  SDL_FreeSurface(to);
  SDL_FreeSurface(from);
}

// The sine and cosine every build computes alike must still be the true ones: within two ulps of
// the extended-precision library's, at the quadrant edges where the reduction changes branch, at
// the angles the game turns by, and at an animation phase after days of milliseconds.
TEST(PortableMath, SineAndCosineAgreeWithTheLibrary) {
  const double quarter = 1.5707963267948966;
  for (double x :
       {0.0, 1e-9, 0.5, -0.5, quarter / 2, quarter / 2 + 1e-15, quarter, -quarter, 2 * quarter, 3 * quarter,
        4 * quarter, 1.0471975511965976, 3.14159265, 100.0, -733.25, 65000.0, 9.9e5, -1.0e6 + 0.5}) {
    const long double s = std::sin(static_cast<long double>(x)), c = std::cos(static_cast<long double>(x));
    EXPECT_NEAR(portable_sin(x), static_cast<double>(s), 4.5e-16) << x;
    EXPECT_NEAR(portable_cos(x), static_cast<double>(c), 4.5e-16) << x;
  }
  // Past the exact reduction, whole turns come off first: less accurate, still a sine.
  EXPECT_NEAR(portable_sin(3.0e6), std::sin(3.0e6), 1e-9);
}

}  // namespace
}  // namespace platform
