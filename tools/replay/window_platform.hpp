// A replay shown in a real window: drawing and sound go to the SDL backend, while input, random
// numbers and the clock come from the script and the seed, so the run is the headless one.
#pragma once

#include <array>
#include <memory>

#include "platform/platform.hpp"

namespace quendrabel::replay {

class WindowPlatform final : public platform::Platform {
 public:
  explicit WindowPlatform(std::uint64_t seed);
  ~WindowPlatform() override;

  // The driver's side, as on the headless backend.
  void begin_frame() { ++frame_; }
  std::int64_t frame() const { return frame_; }
  void set_mouse(int x, int y);
  void set_button(int button, bool down);
  void set_key(int scan_code, bool down);
  void request_close() { close_requested_ = true; }

  bool open_window(int width, int height, const std::string& title) override;
  void set_window_topmost() override { inner_->set_window_topmost(); }
  bool open_windowed_screen(int width, int height) override;
  platform::WindowEvent poll_window_event() override;
  void clear_screen(platform::Rgb c) override { inner_->clear_screen(c); }
  void flip_buffers() override { inner_->flip_buffers(); }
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
  void start_drawing_on_sprite(platform::SpriteId id) override { inner_->start_drawing_on_sprite(id); }
  void draw_circle(int x, int y, int r, platform::Rgb c) override { inner_->draw_circle(x, y, r, c); }
  void plot(int x, int y, platform::Rgb c) override { inner_->plot(x, y, c); }
  void stop_drawing() override { inner_->stop_drawing(); }
  void examine_keyboard() override { snap_keys_ = keys_; }
  bool key_down(int scan_code) override;
  void examine_mouse() override;
  int mouse_x() override { return snap_x_; }
  int mouse_y() override { return snap_y_; }
  bool mouse_button(int button) override;
  void mouse_locate(int x, int y) override;
  void load_sound(platform::SoundId id, std::span<const std::uint8_t> b) override { inner_->load_sound(id, b); }
  void play_sound(platform::SoundId id, bool looped) override { inner_->play_sound(id, looped); }
  void stop_sound(platform::SoundId id) override { inner_->stop_sound(id); }
  void sound_volume(platform::SoundId id, int v) override { inner_->sound_volume(id, v); }
  void sound_frequency(platform::SoundId id, int hz) override { inner_->sound_frequency(id, hz); }
  bool sound_object(platform::SoundId id) override { return inner_->sound_object(id); }
  std::int64_t random(std::int64_t maximum, std::int64_t minimum) override {
    return random_.range(minimum, maximum);
  }
  // The clock of the headless run, so that the millisecond animations match it.
  std::int64_t elapsed_ms() override { return frame_ * 1000 / 60 + delayed_ms_; }
  void delay(int milliseconds) override;

 protected:
  void draw_sprite(platform::SpriteId id, int x, int y, int intensity, std::optional<platform::Rgb> tint) override {
    inner_->display_sprite(id, x, y, intensity, tint);
  }

 private:
  std::unique_ptr<platform::Platform> inner_;
  platform::Random random_;
  std::int64_t frame_ = 0, delayed_ms_ = 0;
  bool close_requested_ = false;
  int width_ = 1024, height_ = 749;
  int mouse_x_ = 0, mouse_y_ = 0, snap_x_ = 0, snap_y_ = 0;
  std::array<bool, 3> buttons_{}, snap_buttons_{};
  std::array<bool, 256> keys_{}, snap_keys_{};
};

}  // namespace quendrabel::replay
