// The asset catalogue as the game builds it from the embedded art: which sprites exist, at what
// shown size and alpha mode, and how the key, the turned copies and flat tints come out on screen.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/headless/headless_platform.hpp"
#include "platform/image.hpp"
#include "shell/bundle.hpp"
#include "shell/game.hpp"
#include "shell/stages.hpp"

namespace {

using platform::AlphaMode;
using platform::Rgb;

// Records what the catalogue asks of the platform, and the size every sprite ends with.
class RecordingPlatform final : public platform::Platform {
 public:
  // The shown size starts equal to the image size and changes only through zoom_sprite, so a test
  // can check the source picture and its scaling apart. The field order matters, since
  // create_sprite fills the struct by position.
  struct Made {
    AlphaMode mode = AlphaMode::per_pixel;
    int image_w = 0, image_h = 0, shown_w = 0, shown_h = 0;
    std::optional<int> copied_from;
    float angle = 0;
    bool painted = false;
  };
  // Keyed by sprite id, one record each, so making an id a second time replaces its record and
  // leaves the count as it was.
  std::map<int, Made> sprites;
  // The sprite that paint calls go to, or -1 while none is open.
  int drawing = -1;

  // Only the PNG's size is read here, not its pixels. If that fails the map is left untouched, and
  // an id not made before then shows up as a missing sprite in the catalogue test.
  void load_sprite(platform::SpriteId id, std::span<const std::uint8_t> png, AlphaMode mode) override {
    Made m;
    m.mode = mode;
    if (!platform::png_size(png, m.image_w, m.image_h)) return;  // undecodable: no sprite
    m.shown_w = m.image_w;
    m.shown_h = m.image_h;
    sprites[id] = m;
  }
  void create_sprite(platform::SpriteId id, int w, int h) override {
    sprites[id] = Made{AlphaMode::black_key, w, h, w, h, std::nullopt, 0, false};
  }
  // The copy takes over mode, both sizes and the painted flag as they stand at this moment, so a
  // zoom of the source must come before the copy to carry over. A missing source makes no record
  // at all.
  void copy_sprite(platform::SpriteId src, platform::SpriteId dst) override {
    auto it = sprites.find(src);
    if (it == sprites.end()) return;
    Made m = it->second;
    m.copied_from = src;
    // Starting again from zero lets the angle show only the turns made on the copy itself.
    m.angle = 0;
    sprites[dst] = m;
  }
  // Unknown ids are passed over, not created, which keeps the number of records equal to the
  // number of sprites really made.
  void zoom_sprite(platform::SpriteId id, int w, int h) override {
    if (auto it = sprites.find(id); it != sprites.end()) {
      it->second.shown_w = w;
      it->second.shown_h = h;
    }
  }
  // Relative turns add up without wrapping at 360, so a half turn applied twice reads 360 and not
  // 0, and the check for exactly 180 notices it.
  void rotate_sprite(platform::SpriteId id, float degrees, platform::RotateMode mode) override {
    if (auto it = sprites.find(id); it != sprites.end())
      it->second.angle = mode == platform::RotateMode::absolute ? degrees : it->second.angle + degrees;
  }
  void start_drawing_on_sprite(platform::SpriteId id) override { drawing = id; }
  void draw_circle(int, int, int, Rgb) override {
    // The count test comes first because operator[] would otherwise add an empty record for -1 or
    // an unknown id and spoil the sprite count.
    if (sprites.count(drawing)) sprites[drawing].painted = true;
  }
  void plot(int, int, Rgb) override {
    if (sprites.count(drawing)) sprites[drawing].painted = true;
  }
  void stop_drawing() override { drawing = -1; }

  // From here on the overrides only satisfy the interface: windows open, no input arrives, the
  // clock stands at 0 and random gives its lower bound, so every run takes the same path.
  bool open_window(int, int, const std::string&) override { return true; }
  void set_window_topmost() override {}
  bool open_windowed_screen(int, int) override { return true; }
  platform::WindowEvent poll_window_event() override { return platform::WindowEvent::none; }
  void clear_screen(Rgb) override {}
  void flip_buffers() override {}
  void transform_sprite(platform::SpriteId, const platform::Corners&) override {}
  void draw_sprite(platform::SpriteId, int, int, int, std::optional<Rgb>) override {}
  void examine_keyboard() override {}
  bool key_down(int) override { return false; }
  void examine_mouse() override {}
  int mouse_x() override { return 0; }
  int mouse_y() override { return 0; }
  bool mouse_button(int) override { return false; }
  void mouse_locate(int, int) override {}
  void load_sound(platform::SoundId, std::span<const std::uint8_t>) override {}
  void play_sound(platform::SoundId, bool) override {}
  void stop_sound(platform::SoundId) override {}
  void sound_volume(platform::SoundId, int) override {}
  void sound_frequency(platform::SoundId, int) override {}
  bool sound_object(platform::SoundId) override { return false; }
  std::int64_t random(std::int64_t, std::int64_t minimum) override { return minimum; }
  std::int64_t elapsed_ms() override { return 0; }
  void delay(int) override {}
};

// The catalogue, written out independently of the loader: first, last, image size (0 for
// painted or copied entries), shown size, black key.
struct Expected {
  // Both ends of the range are inclusive: first 120 and last 128 stand for nine sprites.
  int first, last, image_w, image_h, shown_w, shown_h;
  bool keyed;
};
// Ranges must not overlap. An id listed twice would be counted twice below but have only one
// record, and the comparison with the map's size would fail.
constexpr Expected catalogue[] = {
    {101, 101, 128, 128, 50, 50, false}, {102, 102, 100, 100, 50, 50, false}, {103, 103, 128, 128, 50, 50, false},
    {104, 104, 50, 50, 50, 50, false},   {105, 105, 128, 128, 50, 50, false}, {106, 106, 50, 50, 50, 50, false},
    {107, 107, 128, 128, 50, 50, false}, {108, 108, 50, 50, 50, 50, false},   {109, 109, 128, 128, 50, 50, false},
    {110, 110, 50, 50, 50, 50, false},   {111, 111, 128, 128, 50, 50, false}, {112, 112, 50, 50, 50, 50, false},
    {113, 113, 128, 128, 50, 50, false}, {114, 114, 50, 50, 50, 50, false},   {115, 115, 128, 128, 50, 50, false},
    {116, 116, 50, 50, 50, 50, false},   {117, 117, 128, 128, 50, 50, false}, {118, 118, 50, 50, 50, 50, false},
    {119, 119, 128, 128, 50, 50, false}, {120, 128, 170, 170, 61, 61, false}, {129, 137, 170, 170, 61, 61, false},
    {138, 138, 256, 256, 50, 50, true},  {139, 146, 128, 128, 50, 50, false}, {147, 178, 1024, 749, 1024, 749, false},
    {179, 210, 256, 256, 160, 160, false}, {211, 211, 310, 60, 310, 60, false}, {212, 212, 512, 512, 512, 512, false},
    {213, 213, 233, 47, 233, 47, false}, {214, 214, 286, 50, 286, 50, false}, {215, 215, 309, 34, 309, 34, false},
    {216, 217, 24, 24, 24, 24, false},   {218, 219, 20, 20, 20, 20, false},   {220, 226, 119, 119, 50, 50, false},
    {227, 227, 88, 44, 31, 9, true},     {228, 228, 106, 94, 18, 9, true},    {229, 229, 265, 70, 59, 9, true},
    {230, 230, 37, 33, 18, 9, false},    {231, 233, 1024, 749, 1024, 749, false}, {234, 235, 24, 24, 24, 24, false},
    {236, 244, 170, 170, 120, 120, false}, {245, 260, 128, 128, 256, 256, false}, {261, 284, 256, 256, 160, 160, false},
    {285, 293, 170, 170, 120, 120, false}, {294, 294, 310, 60, 310, 60, false}, {295, 296, 310, 58, 310, 58, false},
    {297, 297, 310, 60, 310, 60, false}, {298, 299, 310, 58, 310, 58, false}, {300, 301, 310, 60, 310, 60, false},
    {302, 303, 398, 150, 398, 150, false}, {304, 503, 256, 256, 50, 50, false}, {504, 505, 786, 87, 786, 87, false},
    {506, 507, 0, 0, 2, 2, true},        {508, 508, 0, 0, 1, 1, true},        {512, 512, 327, 304, 151, 140, false},
    {513, 514, 256, 256, 60, 60, false}, {515, 520, 398, 150, 398, 150, false}, {521, 522, 372, 124, 372, 124, false},
    {523, 524, 398, 150, 398, 150, false}, {525, 526, 372, 124, 372, 124, false}, {527, 534, 398, 150, 398, 150, false},
    {535, 535, 153, 18, 153, 18, false}, {536, 599, 512, 512, 114, 114, false}, {600, 647, 256, 256, 159, 159, false},
    {648, 711, 256, 256, 256, 256, false}, {712, 743, 143, 348, 105, 256, false}, {749, 749, 253, 253, 70, 70, false},
    {750, 751, 17, 3, 7, 3, false},      {752, 752, 64, 64, 29, 29, false},   {753, 753, 32, 32, 32, 32, false},
    {754, 754, 146, 22, 120, 18, false}, {2010, 2019, 0, 0, 6, 11, true},     {3010, 3019, 0, 0, 6, 9, true},
    {4010, 4019, 0, 0, 20, 25, true},    {5001, 5015, 39, 62, 7, 11, false},
    // The lesson captions of the tutorial fields and the controls card, beyond the design's ids.
    {6001, 6011, 544, 28, 544, 28, false}, {6100, 6100, 720, 530, 720, 530, false},
};

quendrabel::Bytes art() { return quendrabel::embedded_data().art_bundle; }

// Checks both ways: each listed id must have been made with the listed properties, and the equal
// totals then leave no room for an unlisted one.
TEST(ArtCatalogue, MakesExactlyTheCataloguedSpritesAtTheirShownSizeAndMode) {
  RecordingPlatform p;
  quendrabel::Game g(p, quendrabel::embedded_data());
  quendrabel::build_digit_font(g);
  quendrabel::make_digit_copies(g);
  quendrabel::load_asset_catalogue(g);
  std::size_t expected_count = 0;
  for (const Expected& e : catalogue)
    for (int id = e.first; id <= e.last; ++id) {
      ++expected_count;
      auto it = p.sprites.find(id);
      // This has to be an ASSERT, as the iterator is dereferenced on the next line.
      ASSERT_NE(it, p.sprites.end()) << "missing sprite " << id;
      const auto& m = it->second;
      EXPECT_EQ(m.mode, e.keyed ? AlphaMode::black_key : AlphaMode::per_pixel) << id;
      EXPECT_EQ(m.shown_w, e.shown_w) << id;
      EXPECT_EQ(m.shown_h, e.shown_h) << id;
      if (e.image_w != 0) {
        EXPECT_EQ(m.image_w, e.image_w) << id;
        EXPECT_EQ(m.image_h, e.image_h) << id;
      }
    }
  // The 12 are the captions 6001 to 6011 and the card 6100; the 691 are all the rows before them.
  // This guards the table itself against a dropped or widened row.
  EXPECT_EQ(expected_count, 691u + 12u);
  EXPECT_EQ(p.sprites.size(), expected_count) << "a sprite outside the catalogue was made";
  // The copies: their sources, and the sparks turned once by exactly half a turn.
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(p.sprites[129 + k].copied_from, 120 + k);
    EXPECT_EQ(p.sprites[129 + k].angle, 180.0f);
    // The source must stay unturned, which shows that the rotation was applied to the copy alone.
    EXPECT_EQ(p.sprites[120 + k].angle, 0.0f);
    EXPECT_EQ(p.sprites[285 + k].copied_from, 236 + k);
  }
  for (int id : {506, 507, 508}) EXPECT_TRUE(p.sprites[id].painted) << id;
  // Every PNG the game loads comes from the bundle, and the bundle holds no stray entries.
  int png_entries = 0;
  // Adds one for each id with a non-empty entry. The 640 follows from the table: 691 less 18
  // copies (129 to 137, 285 to 293), 3 painted sprites (506 to 508) and 30 digits (the 2010, 3010
  // and 4010 rows).
  for (int id = 0; id < 10000; ++id) png_entries += !quendrabel::find_in_bundle(art(), static_cast<std::uint32_t>(id)).empty();
  EXPECT_EQ(png_entries, 640 + 12);
}

// The real backend's sprite code, drawing on the offscreen surface; the catalogue is made once
// for the suite, since decoding it is most of the suite's time.
class ArtOnScreen : public ::testing::Test {
 protected:
  struct Shared {
    // Must be declared before the game, which is constructed from it and destroyed ahead of it.
    platform::HeadlessPlatform p{platform::HeadlessOptions{.seed = 1, .rasterise = true}};
    quendrabel::Game g{p, quendrabel::embedded_data()};
    Shared() {
      p.open_window(1024, 749, "test");
      p.open_windowed_screen(1024, 749);
      quendrabel::build_digit_font(g);
      quendrabel::make_digit_copies(g);
      quendrabel::load_asset_catalogue(g);
      p.set_rasterising(true);
    }
  };
  // The tests of the suite share this one object, so whatever a test does to a sprite is still
  // there for the next.
  static void SetUpTestSuite() { shared = new Shared; }
  static void TearDownTestSuite() {
    delete shared;
    shared = nullptr;
  }
  // Draws one whole frame: the callback runs after the clear, which would wipe earlier drawing,
  // and the flip comes last because pixel() reads the presented picture.
  template <class F>
  void frame(Rgb ground, F draws) {
    p.clear_screen(ground);
    draws();
    p.flip_buffers();
  }
  // Four bytes per pixel in rows of 1024, the width opened in Shared: (100, 2) starts at byte (2 *
  // 1024 + 100) * 4 = 8592. Nothing checks the range, and the pointer should be read before the
  // next frame is drawn.
  const std::uint8_t* pixel(int x, int y) const {
    return &p.presented().rgba[(static_cast<std::size_t>(y) * 1024 + x) * 4];
  }
  static Shared* shared;
  // Bound when each test object is constructed, which googletest does after SetUpTestSuite, so
  // shared is already set.
  platform::HeadlessPlatform& p = shared->p;
};
ArtOnScreen::Shared* ArtOnScreen::shared = nullptr;

TEST_F(ArtOnScreen, BlackKeyHidesTheLabelsGroundButNotTheNearBlackDecoy) {
  // Green with no red or blue: black drawn over it pulls green below 90, which the label check
  // looks for.
  const Rgb ground = platform::rgb(0, 90, 0);
  frame(ground, [&] {
    p.display_sprite(138, 0, 0, 255);
    p.display_sprite(227, 100, 0, 255);
    p.display_sprite(228, 200, 0, 255);
    p.display_sprite(229, 300, 0, 255);
  });
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      const std::uint8_t* q = pixel(x, y);
      // The decoy is one level away from the key colour. If the key swallowed it, the green ground
      // would show here instead.
      ASSERT_TRUE(q[0] == 1 && q[1] == 1 && q[2] == 1) << x << "," << y;
    }
  // Only 18 columns are read, the shown width of the narrowest label, 228; the other two are 31
  // and 59 wide.
  for (int left : {100, 200, 300}) {
    int ground_seen = 0, letter_seen = 0, other = 0;
    for (int y = 0; y < 9; ++y)
      for (int x = left; x < left + 18; ++x) {
        const std::uint8_t* q = pixel(x, y);
        // A soft letter edge falls in none of the three groups: white at half strength over this
        // ground gives about (128, 173, 128), with red equal to blue and green above 90.
        if (q[0] == 0 && q[1] == 90 && q[2] == 0)
          ++ground_seen;
        else if (q[0] > 200 && q[1] > 200 && q[2] > 200)
          ++letter_seen;
        else if (q[1] < 90 || q[0] != q[2])
          ++other;  // a darkened or off-grey pixel: the black ground was drawn
      }
    EXPECT_GT(ground_seen, 5) << left;
    EXPECT_GT(letter_seen, 5) << left;
    EXPECT_EQ(other, 0) << left;
  }
}

TEST_F(ArtOnScreen, TurnedSparksAreTheSparksUpsideDown) {
  for (int k = 0; k < 9; ++k) {
    frame(platform::rgb(0, 0, 0), [&] {
      p.display_sprite(120 + k, 0, 0, 255);
      p.display_sprite(129 + k, 100, 0, 255);
    });
    double turned = 0, unturned = 0;
    for (int y = 0; y < 61; ++y)
      for (int x = 0; x < 61; ++x)
        for (int c = 0; c < 3; ++c) {
          // A half turn of a 61 pixel square sends (x, y) to (60 - x, 60 - y), so the spark's
          // corner (0, 0) is held against screen pixel (160, 60).
          turned += std::abs(pixel(x, y)[c] - pixel(100 + 60 - x, 60 - y)[c]);
          unturned += std::abs(pixel(x, y)[c] - pixel(100 + x, y)[c]);
        }
    // Turns the sums into a mean difference per colour channel, in levels from 0 to 255.
    turned /= 61 * 61 * 3;
    unturned /= 61 * 61 * 3;
    EXPECT_LT(turned, 1.0) << "frame " << k;
    // The spark is not symmetric under the turn, so the comparison above can tell.
    EXPECT_GT(unturned, 4 * turned + 1.0) << "frame " << k;
  }
}

TEST_F(ArtOnScreen, FlatTintReplacesColourAndKeepsSoftAlpha) {
  // A smoke frame (soft, graded alpha) and an item icon (many colours, hard edges).
  for (int id : {190, 304}) {
    ASSERT_NE(p.sprite_pixels(id), nullptr);
    const platform::Image own = *p.sprite_pixels(id);  // a large sprite drops its pixels when drawn
    const Rgb tint = platform::rgb(255, 200, 0);
    for (int intensity : {255, 128}) {
      frame(platform::rgb(0, 0, 0), [&] { p.display_sprite(id, 0, 0, intensity, tint); });
      double worst = 0;
      int soft = 0;
      for (int y = 0; y < own.height; ++y)
        for (int x = 0; x < own.width; ++x) {
          // Over black, a tinted pixel is the tint scaled by its own alpha and the intensity.
          // Alpha 128 at intensity 128 gives about 0.252, so red 64 and green 50.
          const double a = own.at(x, y)[3] / 255.0 * intensity / 255.0;
          soft += own.at(x, y)[3] > 20 && own.at(x, y)[3] < 235;
          const std::uint8_t* q = pixel(x, y);
          // The tint has no blue, so any blue on screen is the sprite's own colour showing
          // through.
          worst = std::max({worst, std::abs(q[0] - 255 * a), std::abs(q[1] - 200 * a), std::abs(q[2] - 0.0)});
        }
      // Three levels leave room for rounding in the blend.
      EXPECT_LE(worst, 3.0) << id << " at " << intensity;
      // Without enough half-transparent pixels the comparison would say nothing about soft alpha;
      // the icon is exempt because its edges are hard.
      if (id == 190) {
        EXPECT_GT(soft, 1000) << "the smoke frame should have graded alpha";
      }
    }
  }
}

}  // namespace
