// Sprites as both backends keep them: pixels at their shown size, the rotation and four-corner
// transform that stay with each sprite, and their drawing, either through an accelerated SDL
// renderer or on the CPU with a Canvas (the software renderer).
//
// Drawing nowhere, the store keeps only what a draw record needs (sizes, angles, corners) and
// decodes nothing, which lets the headless backend run thousands of frames a second.
//
// With a renderer or a canvas, PNGs are decoded (scaled to their shown size, and for the canvas
// cropped and premultiplied too) on background threads in the order they were loaded, so the
// first frame waits only for the sprites it draws; the threads end once there is nothing left to
// decode. Everything else stays on the caller's thread: a sprite is waited for the first time it
// is drawn, painted, looked at or scaled again once its decoding has begun.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/image.hpp"
#include "platform/platform.hpp"

namespace platform {

// One PNG being decoded in the background (sprite_store.cpp).
struct DecodeJob;
class Decoder;

// The sizes a sprite's pixels were scaled through after decoding, in turn (usually just one: the
// shown size). Together with the PNG they make the pixels again, exactly, whenever needed.
using Scalings = std::vector<std::pair<int, int>>;

struct Sprite {
  AlphaMode mode = AlphaMode::per_pixel;
  int shown_w = 0, shown_h = 0;  // the size it is drawn at
  // Straight pixels: a painted sprite's; with a renderer, a PNG sprite's until its textures are
  // made, and after that only for small sprites (tints and copies need them).
  std::shared_ptr<Image> pixels;
  // The software renderer's one copy of the visible rectangle, premultiplied, dense or packed,
  // shared by copies. A PNG sprite has it as soon as it is decoded, and keeps nothing else.
  std::shared_ptr<const Pixels> premul;
  int res_w = 0, res_h = 0;  // the resolution the pixels (and the texture) are kept at
  float angle = 0;
  std::optional<Corners> corners;
  // The textures hold only the rectangle of visible pixels; crop is in resolution pixels.
  SDL_Texture* texture = nullptr;
  SDL_Texture* silhouette = nullptr;  // white with the sprite's alpha, for flat tints
  Rect crop;
  bool prepared = false;  // ready to draw: textures made, or the premultiplied pixels there
  bool drawn = false;     // drawn at least once: a later zoom scales at drawing time
  std::shared_ptr<DecodeJob> pending;
  // Once a large sprite's pixels are dropped, the alpha of its visible rectangle stays, so that a
  // flat tint can still make its silhouette (a quarter of the pixels' size).
  std::vector<std::uint8_t> crop_alpha;
  // Where a PNG sprite's pixels come from: the bytes given to load (they outlive the store).
  std::span<const std::uint8_t> png;
  Scalings scalings;
};

// The storage one sprite holds, block by block, each with its address so that blocks shared
// between a sprite and its copies count once.
struct Storage {
  const void* block = nullptr;
  std::size_t bytes = 0;
};

class SpriteStore {
 public:
  // Drawing nowhere: pixels are neither decoded nor drawn.
  SpriteStore();
  explicit SpriteStore(SDL_Renderer* renderer);
  explicit SpriteStore(Canvas* canvas);
  ~SpriteStore();
  SpriteStore(const SpriteStore&) = delete;
  SpriteStore& operator=(const SpriteStore&) = delete;

  // The PNG's bytes are read in the background and again if the pixels must be made anew (a
  // zoom after decoding, painting into the sprite): they must stay valid as long as the store.
  // The embedded bundles do; once a PNG is decoded, its pages of a read-only mapping are handed
  // back to the system, which reads them again from the file should they ever be needed.
  void load(SpriteId id, std::span<const std::uint8_t> png, AlphaMode mode);
  void create(SpriteId id, int width, int height);
  void copy(SpriteId src, SpriteId dst);
  void zoom(SpriteId id, int width, int height);
  void rotate(SpriteId id, float degrees, RotateMode mode);
  void transform(SpriteId id, const Corners& corners);
  // Draws if the sprite exists and touches the surface; returns the sprite drawn, or null.
  const Sprite* display(SpriteId id, int x, int y, int intensity, std::optional<Rgb> tint, int surface_w,
                        int surface_h);

  void start_drawing(SpriteId id);
  void draw_circle(int x, int y, int radius, Rgb colour);
  void plot(int x, int y, Rgb colour);
  void stop_drawing();

  const Sprite* find(SpriteId id) const;
  // The sprite's straight pixels at their resolution, made again from the PNG where the store
  // keeps only premultiplied ones; nothing for a sprite that does not exist or draws nothing.
  std::optional<Image> straight_pixels(SpriteId id);
  // What the sprite holds now (its decoding waited for).
  std::vector<Storage> storage(SpriteId id);
  // Makes the textures of every sprite now, instead of at its first draw.
  void prepare_all();
  // With a renderer: makes the textures of sprites whose decoding has finished, up to about
  // `pixels` pixels of them, so that no sprite keeps its straight pixels beside its texture for
  // long. Never waits. (The canvas has its pixels ready as each is decoded.)
  void prepare_decoded(std::size_t pixels);
  // Where there are no decoding threads: decodes the sprites waiting, in the order they were
  // loaded, for about that long, so that most are ready before they are first drawn. Elsewhere
  // the threads do that, and this does nothing.
  void decode_waiting(std::chrono::microseconds budget);

 private:
  void prepare(Sprite& s);
  // Waits for the sprite's decoding and takes its pixels.
  void resolve(Sprite& s);
  void release(Sprite& s);
  // Queues the decoding of s's PNG through its scalings.
  void decode(Sprite& s);
  // Sends the last loaded sprite's job to the decoder: it is held back until the next call, so
  // that the zoom that follows a load scales it straight to its shown size.
  void submit_held();
  void draw_quad(Sprite& s, SDL_Texture* tex, int x, int y, int intensity, Rgb colour);
  void draw_mesh(Sprite& s, SDL_Texture* tex, int x, int y, int intensity, Rgb colour);
  void draw_on_canvas(Sprite& s, int x, int y, int intensity, std::optional<Rgb> tint);
  bool draws() const { return renderer_ || canvas_; }

  SDL_Renderer* renderer_ = nullptr;
  Canvas* canvas_ = nullptr;
  std::unordered_map<SpriteId, Sprite> sprites_;
  Sprite* drawing_ = nullptr;
  std::shared_ptr<DecodeJob> held_;
  SpriteId held_id_ = 0;
  std::unique_ptr<Decoder> decoder_;
};

// Whether a draw of this sprite at x, y could touch a surface of the given size.
bool touches_surface(const Sprite& s, int x, int y, int surface_w, int surface_h);

}  // namespace platform
