// The whole platform layer as the game sees it: window, surface, sprites, input, sound, clock, random.
//
// Game code includes this header and nothing of SDL. Two backends implement it: the SDL2 backend
// (src/platform/sdl) that the game executable uses, and the headless backend (src/platform/headless)
// that tests and tools use. Results are never checked by the game: each backend handles its own
// failures, says so once on standard error and carries on where that makes sense. An identifier
// without a sprite or sound simply draws or plays nothing.
#pragma once

#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/decimal.hpp"

namespace platform {

using SpriteId = int;
using SoundId = int;

// A set of sprite identifiers, 0 to 8191 (the catalogue's reach to 6100); and of sound ones.
using SpriteSet = std::bitset<8192>;
using SoundSet = std::bitset<32>;
// Whether the set holds the identifier; none outside its reach.
template <std::size_t N>
bool holds(const std::bitset<N>& set, int id) {
  return id >= 0 && static_cast<std::size_t>(id) < N && set.test(static_cast<std::size_t>(id));
}

struct Rgb {
  std::uint8_t r = 255, g = 255, b = 255;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// `rgb`: the colour of three components 0 to 255.
constexpr Rgb rgb(int r, int g, int b) {
  return Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

enum class AlphaMode {
  per_pixel,  // the image's own alpha channel
  black_key,  // alpha ignored; pure black (0, 0, 0) transparent, every other colour opaque
};

enum class RotateMode { absolute, add };

// One corner of a four-corner transform: an offset from the display position, with its depth.
struct Corner {
  float x = 0, y = 0, z = 1;
  friend bool operator==(const Corner&, const Corner&) = default;
};
using Corners = std::array<Corner, 4>;  // top-left, top-right, bottom-right, bottom-left

enum class WindowEvent { none, close, other };

// Keyboard scan codes as the game tests them.
namespace scan {
inline constexpr int escape = 1;
inline constexpr int p = 25;
inline constexpr int enter = 28;
inline constexpr int space = 57;
inline constexpr int pause = 197;
inline constexpr int up = 200;
inline constexpr int left = 203;
inline constexpr int right = 205;
inline constexpr int down = 208;
// Beyond the design's keys: restart, the choice screens' steps, the controls card, full screen.
inline constexpr int r = 19;
inline constexpr int f1 = 59;
inline constexpr int f11 = 87;
inline constexpr int home = 199;
inline constexpr int page_up = 201;
inline constexpr int end = 207;
inline constexpr int page_down = 209;
// Not a key of its own: down while any key of the keyboard is, named or not (the controls card
// hides at any key).
inline constexpr int any = 0;
}  // namespace scan

namespace mouse {
inline constexpr int left = 1;
inline constexpr int right = 2;
}  // namespace mouse

class Platform {
 public:
  virtual ~Platform() = default;

  // ---- Window and surface (start-up and stages 1, 2, 12) ----

  // Start-up step 6: a fixed-size window with a close box, centred; false if it cannot be made
  // (the executable then reports it and exits, since an invisible game could not be closed).
  // Where the screen's usable area cannot hold that size with the window's frame, the window is
  // made smaller to fit, its shape kept, and the surface drawn scaled into it.
  virtual bool open_window(int width, int height, const std::string& title) = 0;
  // Start-up step 6, right after open_window: keep the window above all others.
  virtual void set_window_topmost() = 0;
  // Start-up step 7: the double-buffered drawing surface filling the client area; false on failure.
  virtual bool open_windowed_screen(int width, int height) = 0;
  // Stage 1: take at most one pending window event. A close request is returned first, ahead of
  // anything else that is queued; input events are taken off the queue here too, their presses
  // kept for the next snapshots, so they never pile up.
  virtual WindowEvent poll_window_event() = 0;
  // Stage 2: clear the back buffer.
  virtual void clear_screen(Rgb colour) = 0;
  // Stage 12 and the intro: present the back buffer. The SDL backend paces the loop here at 60
  // frames per second whatever the display's refresh rate, since every timing of the game is
  // counted in frames.
  virtual void flip_buffers() = 0;

  // ---- Sprites (start-up steps 8 and 9; drawing in stages 3 to 11) ----

  // Decodes a PNG from memory into sprite `id`. A PNG that cannot be decoded leaves no sprite.
  // The bytes must stay valid for as long as the platform lives: they are decoded in the
  // background after this returns and read again if the pixels must be made anew, and no copy is
  // kept (the embedded bundles are valid for the whole run).
  virtual void load_sprite(SpriteId id, std::span<const std::uint8_t> png, AlphaMode mode) = 0;
  // A blank black sprite, black-keyed (the digit font and the star dots paint into these).
  virtual void create_sprite(SpriteId id, int width, int height) = 0;
  // `dst` becomes an independent copy of `src`: its pixels, alpha mode and shown size.
  virtual void copy_sprite(SpriteId src, SpriteId dst) = 0;
  // The size at which the sprite is shown from now on; drawing scales it with linear filtering.
  virtual void zoom_sprite(SpriteId id, int width, int height) = 0;
  // Sets or adds a rotation in degrees, clockwise on screen, about the sprite's centre; it stays
  // with the sprite for every later draw until set again.
  virtual void rotate_sprite(SpriteId id, float degrees, RotateMode mode) = 0;
  // Sets the four corners (offsets from the display position, with depths) at which later draws
  // of the sprite are textured, in perspective. The spinning board pieces use it.
  virtual void transform_sprite(SpriteId id, const Corners& corners) = 0;
  // Draws the sprite with its top-left corner at x, y (or its transform's corners offset from
  // x, y), intensity 0 to 255 multiplying its alpha. With a tint every visible pixel is drawn in
  // that one colour, alpha kept. A sprite wholly outside the surface is not drawn.
  void display_sprite(SpriteId id, int x, int y, int intensity, std::optional<Rgb> tint = std::nullopt) {
    draw_sprite(id, x, y, intensity, tint);
  }
  // The frame loop, after start-up and after every frame: the sprites that the coming frames may
  // draw. A backend that decodes by need has these ready before they are drawn, in the background
  // where it can, and may give back the pixels of the others, to be made again from their PNG when
  // next wanted. Whatever the set, every sprite draws as it always does (one drawn outside it is
  // made then).
  virtual void expect_sprites(const SpriteSet& ids) { (void)ids; }
  // Painting into a sprite, between start and stop (the digit font and the star dots).
  virtual void start_drawing_on_sprite(SpriteId id) = 0;
  virtual void draw_circle(int x, int y, int radius, Rgb colour) = 0;
  virtual void plot(int x, int y, Rgb colour) = 0;
  virtual void stop_drawing() = 0;

  // ---- Input (stage 14, and the pointer of stage 11) ----

  // Takes this frame's keyboard snapshot, which key_down then reads.
  virtual void examine_keyboard() = 0;
  virtual bool key_down(int scan_code) = 0;
  // Takes this frame's mouse snapshot: position in surface pixels whatever the window's scale, kept
  // within the surface; buttons 1 left, 2 right.
  virtual void examine_mouse() = 0;
  virtual int mouse_x() = 0;
  virtual int mouse_y() = 0;
  virtual bool mouse_button(int button) = 0;
  // Moves the pointer; later reads in the same frame already see the new position.
  virtual void mouse_locate(int x, int y) = 0;
  // Notches the wheel turned before this frame's mouse snapshot, counted since the one before:
  // positive away from the player. The choice screens step their number by it.
  virtual int mouse_wheel() { return 0; }
  // A key or button pressed and released between two snapshots still counts as down in the next
  // one: taps from a touchpad, a remote desktop or a scripted click are that short. A key held
  // through several snapshots is down in each, as before. A press in a frame that takes no
  // snapshot (the intro's) is let go at its present, so it does not act long after.

  // ---- The window away and out of sight (stage 1, the input stage, the frame loop) ----

  // Taken with examine_keyboard's snapshot: whether the window went away since the snapshot
  // before: it lost the keyboard focus, was minimised or hidden (on the web, the page's tab was
  // hidden). The input stage takes it as it takes a pause key, at the first frame in which one
  // would be taken, so play never runs on unwatched. Backends without a window never go away.
  virtual bool window_away() { return false; }
  // Whether the window can be seen at all (not minimised, not hidden). While it cannot, the frame
  // loop runs no stage but the window events and idle(): nothing is drawn and nothing moves.
  virtual bool window_shown() { return true; }
  // Called by the frame loop in place of a frame while the window cannot be seen: sleeps until a
  // window event comes or a tenth of a second has passed, so that an unseen game costs next to no
  // processor time. A backend whose frames stop by themselves while hidden returns at once.
  virtual void idle() {}
  // Full screen: the desktop's whole size, the game scaled to the largest size that keeps its
  // shape, centred on black, the pointer mapped back. The window's own size and place come back
  // when it is left. The input stage toggles it (F11, Alt+Return); called before open_window it
  // opens the window so. Backends without a window only keep the setting.
  virtual void set_full_screen(bool on) { (void)on; }
  virtual bool full_screen() { return false; }

  // ---- Sound (stage 13 loads; the rules and menus play) ----

  // A WAV (PCM, 16- or 24-bit, extensible header too) or an Ogg Vorbis stream. The bytes must stay
  // valid for as long as the platform lives: a backend may play them from where they lie (the
  // embedded bundle is valid for the whole run).
  virtual void load_sound(SoundId id, std::span<const std::uint8_t> bytes) = 0;
  // Once from the beginning, or looped; one voice per identifier, so playing restarts it.
  virtual void play_sound(SoundId id, bool looped) = 0;
  virtual void stop_sound(SoundId id) = 0;
  // The frame loop, after every frame: the sounds that the coming frames may play. A backend that
  // must prepare a sound before it can play it (converting it to the device's rate) does so ahead
  // for these, and may give back what it made for the others once they are silent. Whatever the
  // set, every sound plays as it always does, in the frame it is played.
  virtual void expect_sounds(const SoundSet& ids) { (void)ids; }
  // Volume 0 to 100; values outside are taken as the nearest bound.
  virtual void sound_volume(SoundId id, int volume) = 0;
  // A fixed playback rate in samples per second instead of the stored one.
  virtual void sound_frequency(SoundId id, int hertz) = 0;
  // Whether the identifier holds a loaded sound.
  virtual bool sound_object(SoundId id) = 0;

  // ---- Time and random numbers ----

  // A uniform integer in the closed range [minimum, maximum]; the same seed gives the same
  // sequence on every platform (see Random below).
  virtual std::int64_t random(std::int64_t maximum, std::int64_t minimum) = 0;
  // Milliseconds from a monotonic clock.
  virtual std::int64_t elapsed_ms() = 0;
  // Stops the whole loop for that many milliseconds (the 199 ms pause after accepted presses).
  virtual void delay(int milliseconds) = 0;

 protected:
  // What display_sprite does, in each backend.
  virtual void draw_sprite(SpriteId id, int x, int y, int intensity, std::optional<Rgb> tint) = 0;
};

// ---- Pure helpers that the game uses under these names ----
// (and, from its own header, the nearest float to a decimal whatever the locale, decimal.hpp)

inline float radians(float degrees) { return degrees * 3.14159265358979323846f / 180.0f; }

// Truncation toward zero, as the game's formulas name it.
inline std::int64_t to_int(double v) { return static_cast<std::int64_t>(v); }

// Rounds to the nearest integer, ties to even.
inline std::int64_t round_even(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

// A small, fast generator with the same sequence on every platform: PCG32 (XSH RR), and an
// unbiased reduction to a range by rejection. Both backends draw through it.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed;
    next();
  }
  std::uint32_t next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  // Uniform in [lo, hi]; lo > hi swaps them, so the game's (maximum, minimum) order never matters.
  std::int64_t range(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    if (span == 0 || span > 0xffffffffULL) return lo + static_cast<std::int64_t>(next());
    const auto n = static_cast<std::uint32_t>(span);
    const std::uint32_t limit = static_cast<std::uint32_t>(-n) % n;  // 2^32 mod n
    std::uint32_t r;
    do r = next();
    while (r < limit);
    return lo + static_cast<std::int64_t>(r % n);
  }

 private:
  std::uint64_t state_ = 0;
};

}  // namespace platform
