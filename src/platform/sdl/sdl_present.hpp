// The software path's present into a window of any size: the game's frame scaled into its place.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/window_fit.hpp"

namespace platform {

// Puts the game's frame (drawn by the canvas) into the window's pixels at `view`: one for one when
// the sizes agree (converting the pixels if the formats differ), else scaled. Shrunk, it is
// filtered (bilinear), since dropping whole rows and columns would break the art's thin lines and
// the buttons' words. Enlarged, for full screen, every window pixel takes the nearest frame pixel:
// nothing is lost that way, and it costs a fifth of filtering, which at 1920x1080 takes twice as
// long as drawing the busiest frame. The window's pixels outside `view` are left as they are.
class ScaledPresent {
 public:
  void present(SDL_Surface* frame, SDL_Surface* window, const fit::Rect& view);

 private:
  void enlarge(SDL_Surface* frame, SDL_Surface* window, const fit::Rect& view);
  // For each column of the frame, how many columns of the view show it, and the most of them.
  std::vector<int> widths_;
  int widest_ = 1, widths_for_ = 0, widths_from_ = 0;
  // One row of the view, made once from its frame row and copied into every window row showing it.
  std::vector<std::uint32_t> row_;
};

}  // namespace platform
