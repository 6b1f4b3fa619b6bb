// Scaling the software path's frame into the window.
#include "platform/sdl/sdl_present.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

void ScaledPresent::present(SDL_Surface* frame, SDL_Surface* window, const fit::Rect& view) {
  SDL_Rect dst{view.x, view.y, view.w, view.h};
  if (view.w == frame->w && view.h == frame->h) {
    SDL_BlitSurface(frame, nullptr, window, &dst);
    return;
  }
  // Both ways take two surfaces of one 32-bit format; any other window falls back on SDL's blit.
  const bool same = frame->format->format == window->format->format && frame->format->BytesPerPixel == 4 &&
                    !SDL_MUSTLOCK(window);
  if (same && view.w > frame->w && view.h > frame->h) {
    enlarge(frame, window, view);
    return;
  }
  if (same && SDL_SoftStretchLinear(frame, nullptr, window, &dst) == 0) return;
  SDL_BlitScaled(frame, nullptr, window, &dst);
}

void ScaledPresent::enlarge(SDL_Surface* frame, SDL_Surface* window, const fit::Rect& view) {
  if (widths_for_ != view.w || widths_from_ != frame->w) {
    widths_.assign(static_cast<std::size_t>(frame->w), 0);
    for (int x = 0; x < view.w; ++x)
      ++widths_[static_cast<std::size_t>(fit::to_surface(x, 0, view.w, frame->w))];
    widest_ = 1;
    for (int w : widths_) widest_ = std::max(widest_, w);
    widths_for_ = view.w;
    widths_from_ = frame->w;
    row_.assign(static_cast<std::size_t>(view.w + widest_), 0);
  }
  auto row = [](SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * s->pitch);
  };
  int made_from = -1;
  for (int y = 0; y < view.h; ++y) {
    const int source = fit::to_surface(y, 0, view.h, frame->h);
    if (source != made_from) {
      // The frame's row widened into the view's: each pixel written as often as the widest takes,
      // the next one starting where its own width ends, so that no branch depends on the pixels.
      const std::uint32_t* in = row(frame, source);
      std::uint32_t* out = row_.data();
      const int* widths = widths_.data();
      const int n = frame->w;
      if (widest_ == 2) {  // every enlargement up to twice the size, 1920x1080 among them
        for (int x = 0; x < n; ++x) {
          out[0] = out[1] = in[x];
          out += widths[x];
        }
      } else {
        const int widest = widest_;
        for (int x = 0; x < n; ++x) {
          for (int k = 0; k < widest; ++k) out[k] = in[x];
          out += widths[x];
        }
      }
      made_from = source;
    }
    std::memcpy(row(window, view.y + y) + view.x, row_.data(), static_cast<std::size_t>(view.w) * 4);
  }
}

}  // namespace platform
