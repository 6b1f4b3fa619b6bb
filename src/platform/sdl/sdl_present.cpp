// Scaling the software path's frame into the window.
#include "platform/sdl/sdl_present.hpp"

namespace platform {

void present_scaled(SDL_Surface* frame, SDL_Surface* window, const fit::Rect& view) {
  SDL_Rect dst{view.x, view.y, view.w, view.h};
  if (view.w == frame->w && view.h == frame->h) {
    SDL_BlitSurface(frame, nullptr, window, &dst);
    return;
  }
  // SDL's bilinear stretch has SIMD paths but takes only two surfaces of one 32-bit format; any
  // other window falls back on the nearest-pixel blit.
  if (frame->format->format == window->format->format &&
      SDL_SoftStretchLinear(frame, nullptr, window, &dst) == 0)
    return;
  SDL_BlitScaled(frame, nullptr, window, &dst);
}

}  // namespace platform
