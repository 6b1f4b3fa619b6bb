// The software path's present into a window of any size: the game's frame scaled into its place.
#pragma once

#include <SDL.h>

#include "platform/sdl/window_fit.hpp"

namespace platform {

// Puts `frame` (the game's surface, drawn by the canvas) into `window` at `view`: one for one when
// the sizes agree (converting the pixels if the formats differ), else scaled with bilinear
// filtering, which keeps the words on the buttons readable when shrunk and smooth when enlarged.
// The window's pixels outside `view` are left as they are.
void present_scaled(SDL_Surface* frame, SDL_Surface* window, const fit::Rect& view);

}  // namespace platform
