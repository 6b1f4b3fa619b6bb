// Input set by a script, and the per-frame snapshots the game reads of it; and the platform side
// that the headless backend and the replay window share: scripted input, seeded random numbers
// and a clock that counts frames, so that a script and a seed replay the same run in either.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/platform.hpp"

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
  // A press is latched, as the real backend latches it: released before the next snapshot, it
  // still shows in that one.
  void set_button(int button, bool down) {
    if (button < 1 || button > 2) return;
    buttons_[static_cast<std::size_t>(button)] = down;
    if (down) pressed_buttons_[static_cast<std::size_t>(button)] = true;
  }
  void set_key(int scan_code, bool down) {
    if (scan_code < 1 || scan_code >= 256) return;
    keys_[static_cast<std::size_t>(scan_code)] = down;
    if (down) pressed_keys_[static_cast<std::size_t>(scan_code)] = true;
  }
  void turn_wheel(int notches) { wheel_ += notches; }
  void go_away() { away_ = true; }
  // At each present: the presses of a frame that took no snapshot (the intro's) are let go, so
  // that nothing pressed while the game did not look acts long afterwards.
  void presented() {
    if (!examined_) {
      pressed_keys_.fill(false);
      pressed_buttons_.fill(false);
      wheel_ = 0;
    }
    examined_ = false;
  }

  void examine_keyboard() {
    bool any = false;
    for (std::size_t k = 1; k < keys_.size(); ++k) {
      snap_keys_[k] = keys_[k] || pressed_keys_[k];
      any = any || snap_keys_[k];
    }
    snap_keys_[0] = any;
    pressed_keys_.fill(false);
    examined_ = true;
    snap_away_ = away_;
    away_ = false;
  }
  bool key_down(int scan_code) const {
    return scan_code >= 0 && scan_code < 256 && snap_keys_[static_cast<std::size_t>(scan_code)];
  }
  bool window_away() const { return snap_away_; }
  void examine_mouse() {
    snap_x_ = x_;
    snap_y_ = y_;
    for (std::size_t b = 0; b < buttons_.size(); ++b) snap_buttons_[b] = buttons_[b] || pressed_buttons_[b];
    pressed_buttons_.fill(false);
    snap_wheel_ = wheel_;
    wheel_ = 0;
    examined_ = true;
  }
  int mouse_wheel() const { return snap_wheel_; }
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
  int wheel_ = 0, snap_wheel_ = 0;
  bool away_ = false, snap_away_ = false;
  bool examined_ = false;  // a snapshot was taken since the last present
  std::array<bool, 3> buttons_{}, pressed_buttons_{}, snap_buttons_{};
  std::array<bool, 256> keys_{}, pressed_keys_{}, snap_keys_{};
};

// A platform driven by a script: everything but drawing, sound and the window.
class ScriptedPlatform : public Platform {
 public:
  explicit ScriptedPlatform(std::uint64_t seed) : random_(seed) {}

  // ---- The driver's side: called between frames ----
  std::int64_t frame() const { return frame_; }
  void set_mouse(int x, int y) { input_.set_mouse(x, y); }
  void set_button(int button, bool down) { input_.set_button(button, down); }
  void set_key(int scan_code, bool down) { input_.set_key(scan_code, down); }
  void turn_wheel(int notches) { input_.turn_wheel(notches); }
  // The window loses the focus: the next keyboard snapshot says it went away.
  void go_away() { input_.go_away(); }
  // The window is hidden (minimised) or shown again; hiding also takes the focus away.
  void set_shown(bool shown) {
    if (!shown) input_.go_away();
    shown_ = shown;
  }
  // The next poll_window_event reports a close request.
  void request_close() { close_requested_ = true; }
  // The backend's present tells the input (see ScriptedInput::presented).
  void input_presented() { input_.presented(); }
  // How many frames idle() has stood in for.
  std::int64_t idle_frames() const { return idle_frames_; }

  // ---- Platform ----
  void examine_keyboard() override { input_.examine_keyboard(); }
  bool key_down(int scan_code) override { return input_.key_down(scan_code); }
  void examine_mouse() override { input_.examine_mouse(); }
  int mouse_x() override { return input_.mouse_x(); }
  int mouse_y() override { return input_.mouse_y(); }
  bool mouse_button(int button) override { return input_.mouse_button(button); }
  void mouse_locate(int x, int y) override { input_.mouse_locate(x, y); }
  int mouse_wheel() override { return input_.mouse_wheel(); }
  bool window_away() override { return input_.window_away(); }
  bool window_shown() override { return shown_; }
  void idle() override { ++idle_frames_; }
  void set_full_screen(bool on) override { full_screen_ = on; }
  bool full_screen() override { return full_screen_; }
  std::int64_t random(std::int64_t maximum, std::int64_t minimum) override { return random_.range(minimum, maximum); }
  // A frame lasts exactly 1/60 s; pauses add their length without sleeping.
  std::int64_t elapsed_ms() override { return frame_ * 1000 / 60 + delayed_ms_; }
  void delay(int milliseconds) override { delayed_ms_ += std::max(0, milliseconds); }

 protected:
  // Whether a close was requested, taking the request.
  bool take_close_request() {
    const bool asked = close_requested_;
    close_requested_ = false;
    return asked;
  }

  ScriptedInput input_;
  std::int64_t frame_ = 0;

 private:
  Random random_;
  std::int64_t delayed_ms_ = 0;
  std::int64_t idle_frames_ = 0;
  bool close_requested_ = false;
  bool shown_ = true;
  bool full_screen_ = false;
};

}  // namespace platform
