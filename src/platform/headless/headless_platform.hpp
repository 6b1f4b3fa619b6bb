// The headless backend for tests and tools: no window, scripted input, a virtual clock, seeded
// random numbers, recorded sound, and drawing either recorded or rasterised offscreen.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.hpp"
#include "platform/platform.hpp"
#include "platform/scripted_input.hpp"

namespace platform {

struct DrawRecord {
  SpriteId id = 0;
  int x = 0, y = 0, intensity = 0;
  std::optional<Rgb> tint;
  float angle = 0;
  std::optional<Corners> corners;
};

struct SoundRecord {
  std::int64_t frame = 0;
  std::string op;  // play, loop, stop, volume, rate, load
  SoundId id = 0;
  std::int64_t value = 0;
};

struct HeadlessOptions {
  std::uint64_t seed = 1;
  // Decode the sprites and draw them into an offscreen frame the window's size (for screenshots).
  bool rasterise = false;
};

class HeadlessPlatform final : public ScriptedPlatform {
 public:
  explicit HeadlessPlatform(HeadlessOptions options = {});
  ~HeadlessPlatform() override;

  // ---- The driver's side: called between frames ----

  // Starts the next frame: the clock moves on by 1/60 s and the frame's draw record is cleared.
  void begin_frame();
  // Whether this frame's drawing is rasterised (only with the rasterise option).
  void set_rasterising(bool on) { rasterise_frame_ = on; }

  const std::vector<DrawRecord>& draws() const { return draws_; }
  const std::vector<SoundRecord>& sounds() const { return sounds_; }
  void clear_sounds() { sounds_.clear(); }
  // The last rasterised frame as presented (made into RGBA when first asked for).
  const Image& presented();
  // The sprite's current shown size, or false when it does not exist.
  bool sprite_size(SpriteId id, int& width, int& height) const;
  // The sprite's straight pixels at the size they are kept (only with the rasterise option); the
  // pointer holds until the next call.
  const Image* sprite_pixels(SpriteId id) const;
  // The sprites the game said, during this frame (at its end, and before any pause), the coming
  // frames may draw, each with the clock's time when it said so.
  const std::vector<std::pair<std::int64_t, SpriteSet>>& expected() const { return expected_; }

  // ---- Platform ----
  bool open_window(int width, int height, const std::string& title) override;
  void set_window_topmost() override {}
  bool open_windowed_screen(int width, int height) override;
  WindowEvent poll_window_event() override;
  void clear_screen(Rgb colour) override;
  void flip_buffers() override;
  void load_sprite(SpriteId id, std::span<const std::uint8_t> png, AlphaMode mode) override;
  void create_sprite(SpriteId id, int width, int height) override;
  void copy_sprite(SpriteId src, SpriteId dst) override;
  void zoom_sprite(SpriteId id, int width, int height) override;
  void rotate_sprite(SpriteId id, float degrees, RotateMode mode) override;
  void transform_sprite(SpriteId id, const Corners& corners) override;
  void draw_sprite(SpriteId id, int x, int y, int intensity, std::optional<Rgb> tint) override;
  // Kept for tests to read: frames are rasterised only one at a time, on demand.
  void expect_sprites(const SpriteSet& ids) override { expected_.emplace_back(elapsed_ms(), ids); }
  void start_drawing_on_sprite(SpriteId id) override;
  void draw_circle(int x, int y, int radius, Rgb colour) override;
  void plot(int x, int y, Rgb colour) override;
  void stop_drawing() override;
  void load_sound(SoundId id, std::span<const std::uint8_t> bytes) override;
  void play_sound(SoundId id, bool looped) override;
  void stop_sound(SoundId id) override;
  void sound_volume(SoundId id, int volume) override;
  void sound_frequency(SoundId id, int hertz) override;
  bool sound_object(SoundId id) override;

 private:
  struct Offscreen;
  void record_sound(const char* op, SoundId id, std::int64_t value);
  bool rasterising() const;

  HeadlessOptions options_;
  std::unique_ptr<Offscreen> offscreen_;
  bool rasterise_frame_ = false;
  int width_ = 1024, height_ = 749;
  std::vector<DrawRecord> draws_;
  std::vector<std::pair<std::int64_t, SpriteSet>> expected_;
  std::vector<SoundRecord> sounds_;
  std::array<bool, 32> sound_loaded_{};
  Image presented_;
  mutable std::optional<Image> looked_at_;  // what sprite_pixels last gave
  bool presented_stale_ = false;  // a frame was presented since presented_ was made
};

}  // namespace platform
