// Sprites as both backends keep them: pixels at their shown size, the rotation and four-corner
// transform that stay with each sprite, and their drawing through an SDL renderer.
//
// Without a renderer the store keeps only what a draw record needs (sizes, angles, corners) and
// decodes nothing, which lets the headless backend run thousands of frames a second.
//
// With a renderer, PNGs are decoded (and scaled to their shown size) on background threads in the
// order they were loaded, so the first frame waits only for the sprites it draws. Everything else
// stays on the caller's thread: a sprite is waited for the first time it is drawn, painted, looked
// at or scaled again once its decoding has begun.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/image.hpp"
#include "platform/platform.hpp"

namespace platform {

// One PNG being decoded in the background (sprite_store.cpp).
struct DecodeJob;
class Decoder;

struct Sprite {
  AlphaMode mode = AlphaMode::per_pixel;
  int shown_w = 0, shown_h = 0;  // the size it is drawn at
  // Pixels until the textures are made, then only for small sprites (tints and copies need them).
  std::shared_ptr<Image> pixels;
  int res_w = 0, res_h = 0;  // the resolution the pixels (and the texture) are kept at
  float angle = 0;
  std::optional<Corners> corners;
  // The textures hold only the rectangle of visible pixels; crop is in resolution pixels.
  SDL_Texture* texture = nullptr;
  SDL_Texture* silhouette = nullptr;  // white with the sprite's alpha, for flat tints
  // The texture with one intensity multiplied into its alpha (software renderer only).
  SDL_Texture* baked = nullptr;
  int baked_intensity = -1;
  bool baked_over_black = false;  // the copy is opaque: the sprite as it looks over black
  Rect crop;
  bool prepared = false;  // textures made (or found empty)
  std::shared_ptr<DecodeJob> pending;
  // Once a large sprite's pixels are dropped, the alpha of its visible rectangle stays, so that a
  // flat tint can still make its silhouette (a quarter of the pixels' size).
  std::vector<std::uint8_t> crop_alpha;  // decoding not yet taken over; pixels is empty meanwhile
};

class SpriteStore {
 public:
  // renderer may be null: then pixels are neither decoded nor drawn.
  explicit SpriteStore(SDL_Renderer* renderer);
  ~SpriteStore();
  SpriteStore(const SpriteStore&) = delete;
  SpriteStore& operator=(const SpriteStore&) = delete;

  void load(SpriteId id, std::span<const std::uint8_t> png, AlphaMode mode);
  void create(SpriteId id, int width, int height);
  void copy(SpriteId src, SpriteId dst);
  void zoom(SpriteId id, int width, int height);
  void rotate(SpriteId id, float degrees, RotateMode mode);
  void transform(SpriteId id, const Corners& corners);
  // Draws if the sprite exists and touches the surface; returns the sprite drawn, or null.
  const Sprite* display(SpriteId id, int x, int y, int intensity, std::optional<Rgb> tint,
                        int surface_w, int surface_h);

  // The backend cleared the surface to black.
  void surface_cleared_to_black() { surface_black_ = true; }

  void start_drawing(SpriteId id);
  void draw_circle(int x, int y, int radius, Rgb colour);
  void plot(int x, int y, Rgb colour);
  void stop_drawing();

  const Sprite* find(SpriteId id) const;
  // Makes the textures of every sprite now, instead of at its first draw.
  void prepare_all();

 private:
  void prepare(Sprite& s);
  // Waits for the sprite's decoding and takes its pixels.
  void resolve(Sprite& s);
  void release(Sprite& s);
  void draw_quad(Sprite& s, SDL_Texture* tex, int x, int y, int intensity, Rgb colour);
  void draw_mesh(Sprite& s, SDL_Texture* tex, int x, int y, int intensity, Rgb colour);
  SDL_Texture* baked_texture(Sprite& s, int intensity, bool over_black);

  SDL_Renderer* renderer_;
  std::unordered_map<SpriteId, Sprite> sprites_;
  Sprite* drawing_ = nullptr;
  std::unique_ptr<Decoder> decoder_;
  bool snap_vertices_ = false;  // the software renderer leaves cracks between unsnapped triangles
  // The software renderer blends a texture with an alpha modulation several times slower than one
  // without, so a sprite drawn below full intensity is drawn from a copy with that intensity baked
  // into its alpha (the backdrop, the walls and the dim slot row are drawn so every frame).
  bool bake_intensity_ = false;
  // Nothing drawn since the surface was cleared to black. The first sprite then (the backdrop) is
  // copied already composed over black, without blending, which costs the software renderer a
  // fraction of a full-screen blend and gives the same pixels.
  bool surface_black_ = false;
};

// Whether a draw of this sprite at x, y could touch a surface of the given size.
bool touches_surface(const Sprite& s, int x, int y, int surface_w, int surface_h);

}  // namespace platform
