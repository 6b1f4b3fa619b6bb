// The window replay's platform: the SDL backend for what is seen and heard, the script for the rest.
#include "window_platform.hpp"

#include <algorithm>

#include "platform/sdl/sdl_platform.hpp"

namespace quendrabel::replay {

WindowPlatform::WindowPlatform(std::uint64_t seed) : inner_(platform::make_sdl_platform()), random_(seed) {}
WindowPlatform::~WindowPlatform() = default;

bool WindowPlatform::open_window(int width, int height, const std::string& title) {
  width_ = width;
  height_ = height;
  return inner_->open_window(width, height, title);
}

bool WindowPlatform::open_windowed_screen(int width, int height) {
  return inner_->open_windowed_screen(width, height);
}

platform::WindowEvent WindowPlatform::poll_window_event() {
  // Closing the window ends a replay as well as a scripted close does.
  const platform::WindowEvent real = inner_->poll_window_event();
  if (close_requested_ || real == platform::WindowEvent::close) {
    close_requested_ = false;
    return platform::WindowEvent::close;
  }
  return real;
}

void WindowPlatform::set_mouse(int x, int y) {
  mouse_x_ = std::clamp(x, 0, width_ - 1);
  mouse_y_ = std::clamp(y, 0, height_ - 1);
}
void WindowPlatform::set_button(int button, bool down) {
  if (button >= 1 && button <= 2) buttons_[static_cast<std::size_t>(button)] = down;
}
void WindowPlatform::set_key(int scan_code, bool down) {
  if (scan_code >= 0 && scan_code < 256) keys_[static_cast<std::size_t>(scan_code)] = down;
}
bool WindowPlatform::key_down(int scan_code) {
  return scan_code >= 0 && scan_code < 256 && snap_keys_[static_cast<std::size_t>(scan_code)];
}
void WindowPlatform::examine_mouse() {
  snap_x_ = mouse_x_;
  snap_y_ = mouse_y_;
  snap_buttons_ = buttons_;
}
bool WindowPlatform::mouse_button(int button) {
  return button >= 1 && button <= 2 && snap_buttons_[static_cast<std::size_t>(button)];
}
void WindowPlatform::mouse_locate(int x, int y) {
  set_mouse(x, y);
  snap_x_ = mouse_x_;
  snap_y_ = mouse_y_;
}

void WindowPlatform::delay(int milliseconds) {
  delayed_ms_ += std::max(0, milliseconds);
  inner_->delay(milliseconds);  // the watcher sees the pause as a player would
}

}  // namespace quendrabel::replay
