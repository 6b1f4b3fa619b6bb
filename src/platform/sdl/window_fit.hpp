// Where the surface goes in a window of any size, and back: the arithmetic of scaling the game's
// fixed surface to a window or a screen, kept apart from SDL so that it can be tested alone.
#pragma once

#include <algorithm>
#include <cmath>

namespace platform::fit {

// A rectangle in window pixels.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The surface (sw by sh) at the largest size a window (ww by wh) holds with its shape kept,
// centred, the rest left black. A window of the surface's own size holds it one for one.
inline Rect view_in(int ww, int wh, int sw, int sh) {
  if (ww <= 0 || wh <= 0 || sw <= 0 || sh <= 0) return {0, 0, sw, sh};
  const double k = std::min(static_cast<double>(ww) / sw, static_cast<double>(wh) / sh);
  const int w = std::clamp(static_cast<int>(std::lround(sw * k)), 1, ww);
  const int h = std::clamp(static_cast<int>(std::lround(sh * k)), 1, wh);
  return {(ww - w) / 2, (wh - h) / 2, w, h};
}

// A window pixel as a surface pixel, each taken at its middle, kept within the surface.
inline int to_surface(int window_px, int view_origin, int view_size, int surface_size) {
  const double v = (window_px - view_origin + 0.5) * surface_size / view_size;
  return std::clamp(static_cast<int>(std::floor(v)), 0, surface_size - 1);
}

// A surface pixel as the window pixel that shows its middle.
inline int to_window(int surface_px, int view_origin, int view_size, int surface_size) {
  const double v = (surface_px + 0.5) * view_size / surface_size;
  return view_origin + std::clamp(static_cast<int>(std::floor(v)), 0, view_size - 1);
}

// The window's size on a screen whose usable area is uw by uh, where the window's frame adds
// `frame_w` and `frame_h`: the surface's own size where that fits, else smaller with its shape kept.
struct Size {
  int w = 0, h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};
inline Size window_size(int uw, int uh, int frame_w, int frame_h, int sw, int sh) {
  const int aw = uw - frame_w, ah = uh - frame_h;
  if (aw <= 0 || ah <= 0) return {sw, sh};  // nothing known of the screen: as designed
  const double k = std::min({1.0, static_cast<double>(aw) / sw, static_cast<double>(ah) / sh});
  if (k >= 1.0) return {sw, sh};
  // Rounded down, so that the window is never a pixel too large for the room it was fitted to.
  return {std::max(1, static_cast<int>(std::floor(sw * k))),
          std::max(1, static_cast<int>(std::floor(sh * k)))};
}

}  // namespace platform::fit
