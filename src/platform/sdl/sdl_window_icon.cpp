// The window's icon for the taskbar and the window list: the installed application icon.
#include "platform/sdl/sdl_window_icon.hpp"

#include <SDL.h>

#include <cstdio>

#include "platform/image.hpp"

extern "C" {
extern const unsigned char quendrabel_app_icon_begin[], quendrabel_app_icon_end[];
}

namespace platform {

void set_window_icon(SDL_Window* window) {
  Image icon;
  const std::span<const std::uint8_t> png(
      quendrabel_app_icon_begin,
      static_cast<std::size_t>(quendrabel_app_icon_end - quendrabel_app_icon_begin));
  if (!decode_png(png, icon)) {
    std::fprintf(stderr, "quendrabel: the window icon cannot be read\n");
    return;
  }
  // SDL copies the pixels into the window's own property, so the surface may borrow them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    std::fprintf(stderr, "quendrabel: cannot set the window icon: %s\n", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace platform
