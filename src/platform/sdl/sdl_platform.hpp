// The real backend: a window, an SDL renderer, the keyboard and mouse, and the audio device.
#pragma once

#include <memory>

#include "platform/platform.hpp"

namespace platform {

// Initialises SDL's video, events and timer; the window itself is opened by open_window.
std::unique_ptr<Platform> make_sdl_platform();

}  // namespace platform
