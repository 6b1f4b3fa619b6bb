// A replay shown in a real window: drawing and sound go to the SDL backend, while input, random
// numbers and the clock come from the script and the seed, so the run is the headless one.
#pragma once

#include <array>
#include <memory>

#include "platform/platform.hpp"
#include "platform/scripted_input.hpp"

namespace quendrabel::replay {

class WindowPlatform : public platform::ScriptedPlatform {
 public:
  explicit WindowPlatform(std::uint64_t seed);
  ~WindowPlatform() override;

  // The driver's side, as on the headless backend.
  void begin_frame() { ++frame_; }

  bool open_window(int width, int height, const std::string& title) override;
  void set_window_topmost() override { inner_->set_window_topmost(); }
  bool open_windowed_screen(int width, int height) override;
  platform::WindowEvent poll_window_event() override;
  void clear_screen(platform::Rgb c) override { inner_->clear_screen(c); }
  // F11 in a script switches the window that shows the run, as well as the scripted setting.
  void set_full_screen(bool on) override {
    ScriptedPlatform::set_full_screen(on);
    inner_->set_full_screen(on);
  }
  void flip_buffers() override {
    input_presented();
    inner_->flip_buffers();
  }
  void load_sprite(platform::SpriteId id, std::span<const std::uint8_t> png, platform::AlphaMode m) override {
    inner_->load_sprite(id, png, m);
  }
  void create_sprite(platform::SpriteId id, int w, int h) override { inner_->create_sprite(id, w, h); }
  void copy_sprite(platform::SpriteId src, platform::SpriteId dst) override { inner_->copy_sprite(src, dst); }
  void zoom_sprite(platform::SpriteId id, int w, int h) override { inner_->zoom_sprite(id, w, h); }
  void rotate_sprite(platform::SpriteId id, float d, platform::RotateMode m) override {
    inner_->rotate_sprite(id, d, m);
  }
  void transform_sprite(platform::SpriteId id, const platform::Corners& c) override {
    inner_->transform_sprite(id, c);
  }
  void expect_sprites(const platform::SpriteSet& ids) override { inner_->expect_sprites(ids); }
  void expect_sounds(const platform::SoundSet& ids) override { inner_->expect_sounds(ids); }
  void start_drawing_on_sprite(platform::SpriteId id) override { inner_->start_drawing_on_sprite(id); }
  void draw_circle(int x, int y, int r, platform::Rgb c) override { inner_->draw_circle(x, y, r, c); }
  void plot(int x, int y, platform::Rgb c) override { inner_->plot(x, y, c); }
  void stop_drawing() override { inner_->stop_drawing(); }
  void load_sound(platform::SoundId id, std::span<const std::uint8_t> b) override { inner_->load_sound(id, b); }
  void play_sound(platform::SoundId id, bool looped) override { inner_->play_sound(id, looped); }
  void stop_sound(platform::SoundId id) override { inner_->stop_sound(id); }
  void sound_volume(platform::SoundId id, int v) override { inner_->sound_volume(id, v); }
  void sound_frequency(platform::SoundId id, int hz) override { inner_->sound_frequency(id, hz); }
  bool sound_object(platform::SoundId id) override { return inner_->sound_object(id); }
  // The clock stays the headless run's, so that the millisecond animations match it.
  void delay(int milliseconds) override;

 protected:
  void draw_sprite(platform::SpriteId id, int x, int y, int intensity, std::optional<platform::Rgb> tint) override {
    inner_->display_sprite(id, x, y, intensity, tint);
  }

 private:
  std::unique_ptr<platform::Platform> inner_;
};

}  // namespace quendrabel::replay
