// Sprites as both backends keep them: pixels at their shown size, the rotation and four-corner
// transform that stay with each sprite, and their drawing, either through an accelerated SDL
// renderer or on the CPU with a Canvas (the software renderer).
//
// Drawing nowhere, the store keeps only what a draw record needs (sizes, angles, corners) and
// decodes nothing, which lets the headless backend run thousands of frames a second.
//
// With a renderer or a canvas, PNGs are decoded by need (scaled to their shown size, and for the
// canvas cropped and premultiplied too): those the game expects to draw soon are decoded ahead on
// a background thread, which ends once there is nothing left to decode, and the pixels of those it
// no longer expects are given back, to be made again, the same, from the PNG when next wanted.
// Without threads (a Background of none) the expected ones are decoded on the caller's thread, a
// few at each expect. A sprite drawn, painted or looked at before its pixels are there is made at
// that moment: on the caller's thread if its decoding has not begun, else waited for.
#pragma once

#include <SDL.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/background.hpp"
#include "platform/canvas.hpp"
#include "platform/image.hpp"
#include "platform/platform.hpp"

namespace platform {

// One PNG being decoded in the background (sprite_store.cpp).
struct DecodeJob;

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
  // Its pixels asked for (drawn, painted, looked at, or a copy): a later zoom scales them on
  // rather than decoding the PNG straight to the new size.
  bool looked_at = false;
  bool painted = false;  // its pixels are its own (made blank, or painted): never given back
  bool wanted = false;   // in the last set the game expects to draw
  bool twinned = false;  // a copy, or copied: it may share its pixels with the other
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
  // Decoding is done on `background` (shared with the backend's other work), or without one on a
  // Background of the store's own.
  explicit SpriteStore(SDL_Renderer* renderer, std::shared_ptr<Background> background = nullptr);
  explicit SpriteStore(Canvas* canvas, std::shared_ptr<Background> background = nullptr);
  ~SpriteStore();
  SpriteStore(const SpriteStore&) = delete;
  SpriteStore& operator=(const SpriteStore&) = delete;

  // The PNG's bytes are read when the pixels are made, and again whenever they must be made anew:
  // they must stay valid as long as the store. The embedded bundles do; once a PNG is decoded,
  // its pages of a read-only mapping are handed back to the system, which reads them again from
  // the file should they be needed.
  void load(SpriteId id, std::span<const std::uint8_t> png, AlphaMode mode);
  void create(SpriteId id, int width, int height);
  void copy(SpriteId src, SpriteId dst);
  void zoom(SpriteId id, int width, int height);
  void rotate(SpriteId id, float degrees, RotateMode mode);
  void transform(SpriteId id, const Corners& corners);
  // Draws if the sprite exists and touches the surface; returns the sprite drawn, or null.
  const Sprite* display(SpriteId id, int x, int y, int intensity, std::optional<Rgb> tint, int surface_w,
                        int surface_h);

  // The sprites the coming frames may draw: the others' pixels are given back (all but painted
  // ones), and those missing are decoded ahead; without threads, some of them here and now.
  void expect(const SpriteSet& ids);

  void start_drawing(SpriteId id);
  void draw_circle(int x, int y, int radius, Rgb colour);
  void plot(int x, int y, Rgb colour);
  void stop_drawing();

  const Sprite* find(SpriteId id) const;
  // The sprite as it is: its pixels neither made nor waited for.
  const Sprite* peek(SpriteId id) const;
  // The sprite's straight pixels at their resolution, made again from the PNG where the store
  // keeps only premultiplied ones; nothing for a sprite that does not exist or draws nothing.
  std::optional<Image> straight_pixels(SpriteId id);
  // What the sprite holds now, a finished decoding not yet taken up included (nothing is waited
  // for or made).
  std::vector<Storage> storage(SpriteId id) const;
  // Makes the textures of every sprite now, instead of at its first draw.
  void prepare_all();
  // With a renderer: makes the textures of sprites whose decoding has finished, up to about
  // `pixels` pixels of them, so that no sprite keeps its straight pixels beside its texture for
  // long. Never waits. (The canvas has its pixels ready as each is decoded.)
  void prepare_decoded(std::size_t pixels);
  // Where there are no background threads: decodes the sprites waiting, in the order they were
  // expected, for about that long (one at least), so that most are ready before they are first
  // drawn. Elsewhere the thread does that, and this does nothing.
  void decode_waiting(std::chrono::microseconds budget);

 private:
  // Makes the sprite ready to draw; `asked` when the game asked for its pixels (a draw), not the
  // store for its own ends (textures made ahead).
  void prepare(Sprite& s, bool asked = true);
  // Takes the sprite's pixels: made here if their decoding has not begun, else waited for.
  void resolve(Sprite& s, bool asked = true);
  void release(Sprite& s);
  // Gives back the pixels of a sprite that can make them again from its PNG.
  void drop(Sprite& s);
  // Starts the decoding of s's PNG through its scalings, sharing a twin's (a copy's) if one has
  // it under way or done.
  void decode(Sprite& s);
  bool under_way(const Sprite& s) const { return s.prepared || s.pixels || s.pending; }
  // Hands the pages of the stretches back to the system, on the background thread: after what is
  // queued, or `first`, before it.
  void hand_back(std::vector<std::span<const std::uint8_t>> stretches, bool first);
  // Puts the sprite under its identifier, in place of any before (whose pixels go).
  void place(SpriteId id, Sprite s);
  // The bytes that reading a PNG brings into memory, and that go back with it: the blocks of the
  // system's read-around it lies in, within the PNGs loaded.
  std::span<const std::uint8_t> around(std::span<const std::uint8_t> png) const;
  void draw_quad(Sprite& s, SDL_Texture* tex, int x, int y, int intensity, Rgb colour);
  void draw_mesh(Sprite& s, SDL_Texture* tex, int x, int y, int intensity, Rgb colour);
  void draw_on_canvas(Sprite& s, int x, int y, int intensity, std::optional<Rgb> tint);
  bool draws() const { return renderer_ || canvas_; }

  SDL_Renderer* renderer_ = nullptr;
  Canvas* canvas_ = nullptr;
  std::map<SpriteId, Sprite> sprites_;
  // The sprites in the order they were first made: what is expected is decoded in that order (the
  // catalogue makes the intro's images first).
  std::vector<std::pair<SpriteId, Sprite*>> load_order_;
  Sprite* drawing_ = nullptr;
  std::shared_ptr<Background> background_;
  SpriteSet expected_;
  bool expected_once_ = false;
  std::size_t given_back_ = 0;  // bytes dropped since the heaps were last trimmed
  // Where the PNGs loaded lie, first to last (the embedded bundle, in the game).
  const std::uint8_t* extent_begin_ = nullptr;
  const std::uint8_t* extent_end_ = nullptr;
  int expects_since_load_ = 1;  // 0 after a load: the next expect hands back what loading brought in
};

// Whether a draw of this sprite at x, y could touch a surface of the given size.
bool touches_surface(const Sprite& s, int x, int y, int surface_w, int surface_h);

}  // namespace platform
