// The window replay's platform: the SDL backend for what is seen and heard, the script for the rest.
#include "window_platform.hpp"

#include "platform/sdl/sdl_platform.hpp"

namespace quendrabel::replay {

WindowPlatform::WindowPlatform(std::uint64_t seed) : ScriptedPlatform(seed), inner_(platform::make_sdl_platform()) {}
WindowPlatform::~WindowPlatform() = default;

bool WindowPlatform::open_window(int width, int height, const std::string& title) {
  input_.set_surface(width, height);
  return inner_->open_window(width, height, title);
}

bool WindowPlatform::open_windowed_screen(int width, int height) {
  return inner_->open_windowed_screen(width, height);
}

platform::WindowEvent WindowPlatform::poll_window_event() {
  // Closing the window ends a replay as well as a scripted close does.
  const platform::WindowEvent real = inner_->poll_window_event();
  return take_close_request() ? platform::WindowEvent::close : real;
}

void WindowPlatform::delay(int milliseconds) {
  ScriptedPlatform::delay(milliseconds);
  inner_->delay(milliseconds);  // the watcher sees the pause as a player would
}

}  // namespace quendrabel::replay
