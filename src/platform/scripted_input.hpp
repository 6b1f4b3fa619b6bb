// Input set by a script, and the per-frame snapshots the game reads of it: shared by the headless
// backend and the replay window, which take their input from the same scripts.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace platform {

class ScriptedInput {
 public:
  void set_surface(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // The pointer is kept within the surface, as a real one is.
  void set_mouse(int x, int y) {
    x_ = std::clamp(x, 0, width_ - 1);
    y_ = std::clamp(y, 0, height_ - 1);
  }
  void set_button(int button, bool down) {
    if (button >= 1 && button <= 2) buttons_[static_cast<std::size_t>(button)] = down;
  }
  void set_key(int scan_code, bool down) {
    if (scan_code >= 0 && scan_code < 256) keys_[static_cast<std::size_t>(scan_code)] = down;
  }

  void examine_keyboard() { snap_keys_ = keys_; }
  bool key_down(int scan_code) const {
    return scan_code >= 0 && scan_code < 256 && snap_keys_[static_cast<std::size_t>(scan_code)];
  }
  void examine_mouse() {
    snap_x_ = x_;
    snap_y_ = y_;
    snap_buttons_ = buttons_;
  }
  int mouse_x() const { return snap_x_; }
  int mouse_y() const { return snap_y_; }
  bool mouse_button(int button) const {
    return button >= 1 && button <= 2 && snap_buttons_[static_cast<std::size_t>(button)];
  }
  // Moving the pointer shows at once in this frame's snapshot.
  void mouse_locate(int x, int y) {
    set_mouse(x, y);
    snap_x_ = x_;
    snap_y_ = y_;
  }

 private:
  int width_ = 1024, height_ = 749;
  int x_ = 0, y_ = 0, snap_x_ = 0, snap_y_ = 0;
  std::array<bool, 3> buttons_{}, snap_buttons_{};
  std::array<bool, 256> keys_{}, snap_keys_{};
};

}  // namespace platform
