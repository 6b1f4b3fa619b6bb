// The headless backend: what a test or the replay tool sees of a frame, without a window.
#include "platform/headless/headless_platform.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/sprite_store.hpp"

namespace platform {

// The frame being drawn and the last one presented, as the software renderer makes them.
struct HeadlessPlatform::Offscreen {
  // Both hold one 32-bit word a pixel, w by h. The canvas draws into frame only; shown is what
  // presented() reads.
  std::vector<std::uint32_t> frame, shown;
  Canvas canvas;
  // Declared after canvas so that it is destroyed first: when rasterising, the store holds a
  // pointer to that canvas.
  std::unique_ptr<SpriteStore> sprites;
  // Presented, then not yet cleared: what is drawn next goes over the presented frame, as on a
  // window. The two are swapped at each present and copied back only then, so a frame that
  // starts with a clear (every frame of the game) costs no copy.
  bool drawn_over_shown = false;
  // Both buffers start the same opaque black, so drawn_over_shown may keep its value: copying
  // shown into frame changes nothing here. The attach comes last because assign may move the
  // words.
  void size(int w, int h) {
    frame.assign(static_cast<std::size_t>(w) * h, 0xFF000000);
    shown = frame;
    canvas.attach(frame.data(), w, h, w * 4);
  }
  void present() {
    // A second swap would bring back the frame before the last one.
    if (drawn_over_shown) return;  // nothing drawn since the last present: it stands
    // A clear may still be owed, and it must reach these words before the swap makes them the
    // shown ones.
    canvas.finish();
    std::swap(frame, shown);
    // Swapping vectors swaps their storage, so the canvas would otherwise go on drawing into what
    // is now shown.
    canvas.attach(frame.data(), canvas.width(), canvas.height(), canvas.width() * 4);
    drawn_over_shown = true;
  }
  void before_drawing() {
    if (!drawn_over_shown) return;
    // The two are of equal size, so the words are copied into the storage the canvas is already
    // attached to.
    frame = shown;
    drawn_over_shown = false;
  }
};

// Without rasterise the frame buffers stay empty and the store gets no canvas; draws are then only
// recorded.
HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : ScriptedPlatform(options.seed), options_(options), offscreen_(std::make_unique<Offscreen>()) {
  if (options_.rasterise) {
    offscreen_->size(width_, height_);
    offscreen_->sprites = std::make_unique<SpriteStore>(&offscreen_->canvas);
  } else {
    offscreen_->sprites = std::make_unique<SpriteStore>();
  }
}

// Defined here because destroying offscreen_ needs Offscreen to be a complete type.
HeadlessPlatform::~HeadlessPlatform() = default;

// Draw records last one frame. The sound records are not cleared here; each carries its frame
// number instead.
void HeadlessPlatform::begin_frame() {
  ++frame_;
  draws_.clear();
  expected_.clear();
}

// On false, width and height are left as they were.
bool HeadlessPlatform::sprite_size(SpriteId id, int& width, int& height) const {
  const Sprite* s = offscreen_->sprites->find(id);
  if (!s) return false;
  width = s->shown_w;
  height = s->shown_h;
  return true;
}

// The pointer leads into looked_at_, which the next call overwrites, whatever its id; null when
// there are no pixels to give.
const Image* HeadlessPlatform::sprite_pixels(SpriteId id) const {
  // The store keeps a PNG sprite's pixels premultiplied only: the straight ones are made again.
  looked_at_ = offscreen_->sprites->straight_pixels(id);
  return looked_at_ ? &*looked_at_ : nullptr;
}

bool HeadlessPlatform::open_window(int width, int height, const std::string&) {
  // Compared before width_ and height_ change. Opening at the same size keeps the frame's
  // contents; a new size must resize the buffers, as presented() reads shown by width_ and
  // height_.
  if (options_.rasterise && (width != width_ || height != height_)) offscreen_->size(width, height);
  width_ = width;
  height_ = height;
  input_.set_surface(width, height);
  return true;
}

bool HeadlessPlatform::open_windowed_screen(int, int) { return true; }

WindowEvent HeadlessPlatform::poll_window_event() {
  return take_close_request() ? WindowEvent::close : WindowEvent::none;
}

// A frame can be left undrawn by rasterise_frame_, but options_.rasterise must hold as well, or
// there are no buffers to draw into.
bool HeadlessPlatform::rasterising() const { return rasterise_frame_ && options_.rasterise; }

void HeadlessPlatform::clear_screen(Rgb c) {
  if (!rasterising()) return;
  offscreen_->drawn_over_shown = false;
  offscreen_->canvas.clear(c);
}

// An undrawn frame still reports its flip to the input, while the picture last presented stays.
void HeadlessPlatform::flip_buffers() {
  input_presented();
  if (!rasterising()) return;
  offscreen_->present();
  presented_stale_ = true;
}

// The conversion waits for the first read after a flip, so frames nobody looks at cost none. A
// later conversion overwrites the image behind the reference.
const Image& HeadlessPlatform::presented() {
  if (presented_stale_ && options_.rasterise) {
    presented_ = frame_to_rgba(offscreen_->shown.data(), width_, height_, width_ * 4);
    presented_stale_ = false;
  }
  return presented_;
}

void HeadlessPlatform::load_sprite(SpriteId id, std::span<const std::uint8_t> png, AlphaMode mode) {
  offscreen_->sprites->load(id, png, mode);
}
void HeadlessPlatform::create_sprite(SpriteId id, int w, int h) { offscreen_->sprites->create(id, w, h); }
void HeadlessPlatform::copy_sprite(SpriteId src, SpriteId dst) { offscreen_->sprites->copy(src, dst); }
void HeadlessPlatform::zoom_sprite(SpriteId id, int w, int h) { offscreen_->sprites->zoom(id, w, h); }
void HeadlessPlatform::rotate_sprite(SpriteId id, float degrees, RotateMode mode) {
  offscreen_->sprites->rotate(id, degrees, mode);
}
void HeadlessPlatform::transform_sprite(SpriteId id, const Corners& corners) {
  offscreen_->sprites->transform(id, corners);
}

// Drawn or not, a sprite is recorded only if the store has something to show for it.
void HeadlessPlatform::draw_sprite(SpriteId id, int x, int y, int intensity, std::optional<Rgb> tint) {
  SpriteStore& store = *offscreen_->sprites;
  const Sprite* s = nullptr;
  if (rasterising()) {
    // Must come before the store draws, or copying the shown frame would wipe out the sprite.
    offscreen_->before_drawing();
    s = store.display(id, x, y, intensity, tint, width_, height_);
  } else {
    // With no pixels drawn, the surface test alone leaves out a sprite that lies wholly outside.
    s = store.peek(id);
    if (s && !touches_surface(*s, x, y, width_, height_)) s = nullptr;
  }
  if (!s) return;
  draws_.push_back(DrawRecord{id, x, y, intensity, tint, s->angle, s->corners});
}

// These change a sprite, not the frame, so they run even when the frame is not rasterised.
void HeadlessPlatform::start_drawing_on_sprite(SpriteId id) { offscreen_->sprites->start_drawing(id); }
void HeadlessPlatform::draw_circle(int x, int y, int r, Rgb c) { offscreen_->sprites->draw_circle(x, y, r, c); }
void HeadlessPlatform::plot(int x, int y, Rgb c) { offscreen_->sprites->plot(x, y, c); }
void HeadlessPlatform::stop_drawing() { offscreen_->sprites->stop_drawing(); }

void HeadlessPlatform::record_sound(const char* op, SoundId id, std::int64_t value) {
  sounds_.push_back(SoundRecord{frame_, op, id, value});
}

void HeadlessPlatform::load_sound(SoundId id, std::span<const std::uint8_t> bytes) {
  record_sound("load", id, static_cast<std::int64_t>(bytes.size()));
  // An empty load, or one with an id out of range, is recorded but does not count as loaded.
  if (id >= 0 && id < static_cast<int>(sound_loaded_.size()) && !bytes.empty())
    sound_loaded_[static_cast<std::size_t>(id)] = true;
}
void HeadlessPlatform::play_sound(SoundId id, bool looped) { record_sound(looped ? "loop" : "play", id, 0); }
void HeadlessPlatform::stop_sound(SoundId id) { record_sound("stop", id, 0); }
void HeadlessPlatform::sound_volume(SoundId id, int volume) {
  // The record holds the clamped volume: 130 is kept as 100, -5 as 0.
  record_sound("volume", id, std::clamp(volume, 0, 100));
}
void HeadlessPlatform::sound_frequency(SoundId id, int hertz) { record_sound("rate", id, hertz); }
bool HeadlessPlatform::sound_object(SoundId id) {
  // The range is tested first, so an id out of range gives false and is never used as an index.
  return id >= 0 && id < static_cast<int>(sound_loaded_.size()) && sound_loaded_[static_cast<std::size_t>(id)];
}

}  // namespace platform
