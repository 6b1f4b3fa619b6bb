// Sprite storage and drawing over an SDL renderer, shared by the SDL and headless backends.
#include "platform/sprite_store.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <set>
#include <vector>

#include "platform/system.hpp"

namespace platform {

namespace {

// Sprites up to this many pixels keep their pixels after their textures are made: the tinted ones
// (labels, meter segments, digits) need them for their silhouettes, and they are small. Larger
// ones drop them, which halves what the effect animations hold.
constexpr int keep_pixels_limit = 64 * 64;
constexpr int keep_alpha_limit = 256 * 256;

// Pixels given back are returned to the system once this much has gathered in the heaps.
constexpr std::size_t trim_after_bytes = 1 << 20;

// A fault on a mapped file brings in the pages around it too, as far as this around the faulting
// one: those go back with the bytes that were read.
constexpr std::uintptr_t fault_around_bytes = 64 * 1024;

std::shared_ptr<Image> writable(std::shared_ptr<Image>& p) {
  if (p && p.use_count() > 1) p = std::make_shared<Image>(*p);
  return p;
}

SDL_Texture* make_texture(SDL_Renderer* r, const Image& img) {
  SDL_Texture* t =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace

struct DecodeJob final : Task {
  std::span<const std::uint8_t> png;
  std::span<const std::uint8_t> pages;  // what to hand back once it is read: png and around it
  AlphaMode mode = AlphaMode::per_pixel;
  bool for_canvas = false;  // the result premultiplied and cropped, the straight pixels dropped
  // Guarded by the task's lock:
  Scalings scalings;  // the last may change until the job has started
  int sharers = 1;    // sprites waiting for it: a copy shares its source's job
  // The result: straight pixels, or for the canvas the premultiplied visible rectangle (null
  // when nothing is visible) and where it lies. Both null when the PNG could not be decoded.
  std::shared_ptr<Image> image;
  std::shared_ptr<const Pixels> premul;
  Rect crop;
  bool decoded = false;

  void run() override;
};

namespace {

// The pixels as decoded, keyed and scaled through the sizes in turn; false if the PNG is bad.
bool make_pixels(std::span<const std::uint8_t> png, AlphaMode mode, const Scalings& scalings, Image& img) {
  if (!decode_png(png, img)) return false;
  if (mode == AlphaMode::black_key) apply_black_key(img);
  for (const auto& [w, h] : scalings)
    if (w > 0 && (w != img.width || h != img.height)) img = resample(img, w, h);
  return true;
}

}  // namespace

void DecodeJob::run() {
  Scalings sizes;
  {
    std::lock_guard lock(m);
    sizes = scalings;
  }
  auto img = std::make_shared<Image>();
  std::shared_ptr<const Pixels> made;
  Rect visible;
  const bool ok = make_pixels(png, mode, sizes, *img);
  page_out(pages);
  if (ok && for_canvas) {
    visible = opaque_bounds(*img);
    if (visible.w > 0)
      made = std::make_shared<const Pixels>(pack(premultiply(platform::crop(*img, visible))));
    img.reset();
  } else if (!ok) {
    img.reset();
  }
  std::lock_guard lock(m);
  image = std::move(img);
  premul = std::move(made);
  crop = visible;
  decoded = ok;
}

namespace {

// What a sprite holds now, a finished decoding not yet taken up included.
std::vector<Storage> storage_of(const Sprite& s) {
  std::vector<Storage> out;
  if (s.pixels) out.push_back({s.pixels.get(), s.pixels->rgba.size()});
  if (s.premul) out.push_back({s.premul.get(), s.premul->bytes()});
  if (!s.crop_alpha.empty()) out.push_back({s.crop_alpha.data(), s.crop_alpha.size()});
  if (s.pending) {
    std::lock_guard lock(s.pending->m);
    if (s.pending->image) out.push_back({s.pending->image.get(), s.pending->image->rgba.size()});
    if (s.pending->premul) out.push_back({s.pending->premul.get(), s.pending->premul->bytes()});
  }
  // A texture's size as its pixels would take in memory (drivers keep them on the GPU or here).
  for (SDL_Texture* t : {s.texture, s.silhouette}) {
    int w = 0, h = 0;
    if (t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0)
      out.push_back({t, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4});
  }
  return out;
}

}  // namespace

SpriteStore::SpriteStore() = default;
SpriteStore::SpriteStore(SDL_Renderer* renderer, std::shared_ptr<Background> background)
    : renderer_(renderer), background_(background ? std::move(background) : std::make_shared<Background>()) {}
SpriteStore::SpriteStore(Canvas* canvas, std::shared_ptr<Background> background)
    : canvas_(canvas), background_(background ? std::move(background) : std::make_shared<Background>()) {}

SpriteStore::~SpriteStore() {
  // Jobs still queued are given up, and those under way waited for: nothing they touch may go
  // first. (A job shared by a copy is met twice, and given up the first time.)
  std::set<DecodeJob*> given_up;
  for (auto& [id, s] : sprites_) {
    if (s.pending && !given_up.count(s.pending.get())) {
      if (background_->withdraw(s.pending))
        given_up.insert(s.pending.get());
      else
        s.pending->wait_done();
    }
    release(s);
  }
}

void SpriteStore::decode(Sprite& s) {
  // A copy and its source, unscaled apart, make the same pixels: made once, for both.
  if (s.twinned) {
    for (auto& [id, twin] : sprites_) {
      if (&twin == &s || !twin.twinned || twin.png.data() != s.png.data() ||
          twin.png.size() != s.png.size() || twin.mode != s.mode || twin.scalings != s.scalings)
        continue;
      if (canvas_ && twin.premul) {
        s.premul = twin.premul;
        s.crop = twin.crop;
        s.prepared = true;
        return;
      }
      if (twin.pending) {
        std::lock_guard lock(twin.pending->m);
        ++twin.pending->sharers;
        s.pending = twin.pending;
        return;
      }
    }
  }
  auto job = std::make_shared<DecodeJob>();
  job->png = s.png;
  job->pages = around(s.png);
  job->mode = s.mode;
  job->for_canvas = canvas_ != nullptr;
  job->scalings = s.scalings;
  s.pending = job;
  background_->submit(std::move(job));
}

void SpriteStore::resolve(Sprite& s, bool asked) {
  if (asked) s.looked_at = true;
  if (!s.pending) {
    if (s.prepared || s.pixels || s.png.empty() || !draws()) return;
    decode(s);               // wanted now and never expected: made here, below
    if (!s.pending) return;  // a twin's pixels
  }
  std::shared_ptr<DecodeJob> job = std::move(s.pending);
  s.pending.reset();
  // Not begun: made here rather than waited for behind the others.
  background_->finish(job);
  background_->raise_failure();
  std::lock_guard lock(job->m);
  if (job->for_canvas) {
    s.premul = job->premul;
    s.crop = job->crop;
    s.prepared = job->decoded;
    return;
  }
  s.pixels = job->image;
  if (!s.pixels) return;  // undecodable: a sprite that draws nothing
  if (s.pixels->width != s.res_w || s.pixels->height != s.res_h)
    s.pixels = std::make_shared<Image>(resample(*s.pixels, s.res_w, s.res_h));
}

void SpriteStore::release(Sprite& s) {
  if (s.texture) SDL_DestroyTexture(s.texture);
  if (s.silhouette) SDL_DestroyTexture(s.silhouette);
  s.texture = s.silhouette = nullptr;
  s.premul.reset();
  s.prepared = false;
}

void SpriteStore::drop(Sprite& s) {
  if (s.png.empty() || s.painted) return;
  for (const Storage& b : storage_of(s)) given_back_ += b.bytes;
  if (s.pending) {
    std::shared_ptr<DecodeJob> job = std::move(s.pending);
    s.pending.reset();
    bool last = false;
    {
      std::lock_guard lock(job->m);
      last = --job->sharers == 0;
    }
    if (last) background_->withdraw(job);
  }
  release(s);
  s.pixels.reset();
  std::vector<std::uint8_t>().swap(s.crop_alpha);
}

void SpriteStore::place(SpriteId id, Sprite s) {
  s.wanted = holds(expected_, id);
  if (auto it = sprites_.find(id); it != sprites_.end()) {
    drop(it->second);
    release(it->second);
  }
  auto [it, added] = sprites_.insert_or_assign(id, std::move(s));
  if (added) load_order_.emplace_back(id, &it->second);
}

void SpriteStore::load(SpriteId id, std::span<const std::uint8_t> png, AlphaMode mode) {
  Sprite s;
  s.mode = mode;
  const bool sized = png_size(png, s.res_w, s.res_h);
  if (!png.empty()) {
    const std::uint8_t* end = png.data() + png.size();
    if (!extent_begin_ || png.data() < extent_begin_) extent_begin_ = png.data();
    if (!extent_end_ || end > extent_end_) extent_end_ = end;
  }
  // Reading the header brought its page in, and its neighbours; none is needed until the sprite
  // is wanted, and they go back at the next expect, all at once.
  expects_since_load_ = 0;
  if (!sized) return;
  s.shown_w = s.res_w;
  s.shown_h = s.res_h;
  s.png = png;
  s.scalings = {{s.res_w, s.res_h}};
  place(id, std::move(s));
}

void SpriteStore::create(SpriteId id, int width, int height) {
  Sprite s;
  s.mode = AlphaMode::black_key;
  s.res_w = s.shown_w = width;
  s.res_h = s.shown_h = height;
  s.painted = true;
  auto img = std::make_shared<Image>();
  img->width = width;
  img->height = height;
  img->rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  s.pixels = std::move(img);
  place(id, std::move(s));
}

void SpriteStore::copy(SpriteId src, SpriteId dst) {
  auto it = sprites_.find(src);
  if (it == sprites_.end() || src == dst) return;
  const Sprite& from = it->second;
  Sprite s;
  s.pending = from.pending;  // the copy takes the same decoded pixels when they come
  if (s.pending) {
    std::lock_guard lock(s.pending->m);
    ++s.pending->sharers;
  }
  s.mode = from.mode;
  s.shown_w = from.shown_w;
  s.shown_h = from.shown_h;
  s.res_w = from.res_w;
  s.res_h = from.res_h;
  s.png = from.png;
  s.scalings = from.scalings;
  s.painted = from.painted;
  // The copy is made of the source's pixels as they are: a later zoom scales those on.
  s.looked_at = true;
  s.twinned = true;
  it->second.twinned = true;
  s.pixels = from.pixels;  // shared until one of them is painted
  if (from.premul) {
    // The copy draws from the same premultiplied pixels.
    s.premul = from.premul;
    s.crop = from.crop;
    s.prepared = true;
  }
  place(dst, std::move(s));
}

void SpriteStore::zoom(SpriteId id, int width, int height) {
  auto it = sprites_.find(id);
  if (it == sprites_.end() || width <= 0 || height <= 0) return;
  Sprite& s = it->second;
  s.shown_w = width;
  s.shown_h = height;
  if (s.res_w == width && s.res_h == height) return;  // kept at that size already
  if (s.drawn) {
    // Drawn already: from here on it is scaled as it is drawn.
    if (!draws()) {
      s.res_w = width;
      s.res_h = height;
    }
    return;
  }
  if (!s.looked_at && !s.painted && !s.png.empty()) {
    // Nothing of it seen yet: its PNG is scaled straight to the shown size. A decoding begun
    // ahead for the old size is given up.
    bool rescaled = false;
    if (s.pending) {
      std::lock_guard lock(s.pending->m);
      if (!s.pending->started && s.pending->sharers == 1) {
        s.pending->scalings.back() = {width, height};
        rescaled = true;
      }
    }
    if (!rescaled) drop(s);
    s.scalings.back() = {width, height};
    s.res_w = width;
    s.res_h = height;
    if (s.wanted && !under_way(s) && draws()) decode(s);
    return;
  }
  if (canvas_ && !s.png.empty() && !s.painted) {
    // The canvas keeps no straight pixels of a PNG sprite: they are made again from the PNG,
    // through the sizes they went through, and scaled on from there.
    drop(s);
    s.scalings.emplace_back(width, height);
    s.res_w = width;
    s.res_h = height;
    if (s.wanted) decode(s);
    return;
  }
  resolve(s);
  // Resampled once to the shown size with a proper filter, so that drawing is one to one.
  if (!s.prepared && s.pixels) {
    s.pixels = std::make_shared<Image>(resample(*s.pixels, width, height));
    s.scalings.emplace_back(width, height);
    s.res_w = width;
    s.res_h = height;
  } else if (!draws()) {
    s.res_w = width;
    s.res_h = height;
  }
}

void SpriteStore::rotate(SpriteId id, float degrees, RotateMode mode) {
  auto it = sprites_.find(id);
  if (it == sprites_.end()) return;
  it->second.angle = mode == RotateMode::absolute ? degrees : it->second.angle + degrees;
}

void SpriteStore::transform(SpriteId id, const Corners& corners) {
  auto it = sprites_.find(id);
  if (it != sprites_.end()) it->second.corners = corners;
}

const Sprite* SpriteStore::find(SpriteId id) const {
  // Looking at a sprite means looking at its pixels: they are made or waited for. The store itself
  // is never const where it lives (each backend owns its store), so this is only lazy completion.
  auto* self = const_cast<SpriteStore*>(this);
  auto it = self->sprites_.find(id);
  if (it == self->sprites_.end()) return nullptr;
  self->resolve(it->second);
  return &it->second;
}

std::span<const std::uint8_t> SpriteStore::around(std::span<const std::uint8_t> png) const {
  if (png.empty() || !extent_begin_) return png;
  const auto mask = ~(fault_around_bytes - 1);
  const auto begin = std::max(reinterpret_cast<std::uintptr_t>(png.data()) & mask,
                              reinterpret_cast<std::uintptr_t>(extent_begin_));
  const auto end =
      std::min((reinterpret_cast<std::uintptr_t>(png.data() + png.size()) + fault_around_bytes - 1) & mask,
               reinterpret_cast<std::uintptr_t>(extent_end_));
  return {reinterpret_cast<const std::uint8_t*>(begin), end - begin};
}

const Sprite* SpriteStore::peek(SpriteId id) const {
  const auto it = sprites_.find(id);
  return it == sprites_.end() ? nullptr : &it->second;
}

std::optional<Image> SpriteStore::straight_pixels(SpriteId id) {
  auto it = sprites_.find(id);
  if (it == sprites_.end()) return std::nullopt;
  Sprite& s = it->second;
  resolve(s);
  if (s.pixels) return *s.pixels;
  Image img;
  if (!s.png.empty() && draws() && make_pixels(s.png, s.mode, s.scalings, img)) return img;
  return std::nullopt;
}

std::vector<Storage> SpriteStore::storage(SpriteId id) const {
  const auto it = sprites_.find(id);
  return it == sprites_.end() ? std::vector<Storage>{} : storage_of(it->second);
}

namespace {

// Hands back the pages of stretches of PNGs, off the game's thread.
struct PageOut final : Task {
  std::vector<std::span<const std::uint8_t>> stretches;
  void run() override {
    for (std::span<const std::uint8_t> bytes : stretches) page_out(bytes);
  }
};

// Walking every heap takes its time: not on the game's thread either.
struct TrimHeap final : Task {
  void run() override { trim_heap(); }
};

}  // namespace

void SpriteStore::hand_back(std::vector<std::span<const std::uint8_t>> stretches, bool first) {
  if (stretches.empty()) return;
  auto task = std::make_shared<PageOut>();
  task->stretches = std::move(stretches);
  background_->submit(std::move(task), first);
}

void SpriteStore::expect(const SpriteSet& ids) {
  if (!draws()) return;
  // Reading the headers brought in nearly all the PNGs' pages (the system maps the neighbours of
  // every page read): those of the sprites not wanted go back first of all; the wanted ones as
  // each is decoded.
  if (expects_since_load_ == 0) {
    std::vector<std::span<const std::uint8_t>> unwanted;
    for (auto [id, sprite] : load_order_) {
      const std::span<const std::uint8_t> png = sprite->png;
      if (png.empty() || holds(ids, id)) continue;
      if (!unwanted.empty() && png.data() == unwanted.back().data() + unwanted.back().size())
        unwanted.back() = {unwanted.back().data(), unwanted.back().size() + png.size()};
      else
        unwanted.push_back(png);
    }
    hand_back(std::move(unwanted), true);
  }
  expects_since_load_ = 1;
  bool queued = false;
  if (!expected_once_ || ids != expected_) {
    expected_ = ids;
    expected_once_ = true;
    for (auto [id, sprite] : load_order_) {
      Sprite& s = *sprite;
      s.wanted = holds(ids, id);
      if (s.wanted && !under_way(s) && !s.png.empty()) {
        decode(s);
        queued = true;
      } else if (!s.wanted && under_way(s)) {
        drop(s);
      }
    }
  }
  if (queued) {
    // Once these are decoded, whatever reading them brought in goes back too, their neighbours'
    // pages among it.
    hand_back({{extent_begin_, static_cast<std::size_t>(extent_end_ - extent_begin_)}}, false);
  }
  if (given_back_ >= trim_after_bytes) {
    // The heaps keep freed room for later; what was given back goes back to the system now.
    background_->submit(std::make_shared<TrimHeap>());
    given_back_ = 0;
  }
}

void SpriteStore::start_drawing(SpriteId id) {
  auto it = sprites_.find(id);
  drawing_ = nullptr;
  if (it == sprites_.end()) return;
  Sprite& s = it->second;
  resolve(s);
  if (!s.pixels && !s.png.empty() && draws()) {
    // Painting needs the straight pixels, which the canvas does not keep: made again.
    auto img = std::make_shared<Image>();
    if (make_pixels(s.png, s.mode, s.scalings, *img)) s.pixels = std::move(img);
  }
  if (!s.pixels) return;
  if (s.prepared) release(s);
  writable(s.pixels);
  s.painted = true;
  drawing_ = &s;
}
void SpriteStore::plot(int x, int y, Rgb colour) {
  if (!drawing_) return;
  Image& img = *drawing_->pixels;
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  std::uint8_t* p = img.at(x, y);
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
  const bool black = colour.r == 0 && colour.g == 0 && colour.b == 0;
  p[3] = drawing_->mode == AlphaMode::black_key && black ? 0 : 255;
}

void SpriteStore::draw_circle(int x, int y, int radius, Rgb colour) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius) plot(x + dx, y + dy, colour);
}

void SpriteStore::stop_drawing() {
  drawing_ = nullptr;
}

void SpriteStore::prepare(Sprite& s, bool asked) {
  if (s.prepared || !draws()) return;
  resolve(s, asked);
  if (s.prepared) return;  // the decoder made it ready for the canvas
  s.prepared = true;
  if (!s.pixels) return;
  s.crop = opaque_bounds(*s.pixels);
  if (s.crop.w == 0) return;  // nothing visible: nothing to draw
  const Image cropped = crop(*s.pixels, s.crop);
  if (canvas_) {
    // The premultiplied pixels hold the alpha a tint needs.
    s.premul = std::make_shared<const Pixels>(pack(premultiply(cropped)));
    if (s.res_w * s.res_h > keep_pixels_limit) s.pixels.reset();
    return;
  }
  s.texture = make_texture(renderer_, cropped);
  if (s.res_w * s.res_h > keep_pixels_limit) {
    // Only the alpha of mid-sized ones stays; full-screen images are never tinted.
    if (s.res_w * s.res_h <= keep_alpha_limit)
      s.crop_alpha.resize(static_cast<std::size_t>(cropped.width) * cropped.height);
    for (std::size_t i = 0; i < s.crop_alpha.size(); ++i) s.crop_alpha[i] = cropped.rgba[i * 4 + 3];
    s.pixels.reset();
  }
}

void SpriteStore::decode_waiting(std::chrono::microseconds budget) {
  if (background_ && !background_->has_threads())
    background_->run_here(std::chrono::steady_clock::now() + budget);
}

void SpriteStore::prepare_all() {
  for (auto& [id, s] : sprites_) prepare(s);
}

void SpriteStore::prepare_decoded(std::size_t pixels) {
  if (!renderer_) return;
  std::size_t made = 0;
  for (auto& [id, s] : sprites_) {
    if (s.prepared) continue;
    if (s.pending) {
      std::lock_guard lock(s.pending->m);
      if (!s.pending->done) continue;
    } else if (!s.pixels) {
      continue;  // not decoded: nothing to make textures of yet
    }
    prepare(s, false);
    made += static_cast<std::size_t>(s.res_w) * static_cast<std::size_t>(s.res_h);
    if (made >= pixels) return;
  }
}

bool touches_surface(const Sprite& s, int x, int y, int surface_w, int surface_h) {
  float x0, y0, x1, y1;
  if (s.corners) {
    x0 = x1 = (*s.corners)[0].x;
    y0 = y1 = (*s.corners)[0].y;
    for (const Corner& c : *s.corners) {
      x0 = std::min(x0, c.x);
      x1 = std::max(x1, c.x);
      y0 = std::min(y0, c.y);
      y1 = std::max(y1, c.y);
    }
  } else if (s.angle != 0.0f) {
    // Any rotation stays within the circle through the corners.
    const float r = 0.5f * std::sqrt(static_cast<float>(s.shown_w * s.shown_w + s.shown_h * s.shown_h));
    x0 = s.shown_w * 0.5f - r;
    x1 = s.shown_w * 0.5f + r;
    y0 = s.shown_h * 0.5f - r;
    y1 = s.shown_h * 0.5f + r;
  } else {
    x0 = 0;
    y0 = 0;
    x1 = static_cast<float>(s.shown_w);
    y1 = static_cast<float>(s.shown_h);
  }
  return x + x1 > 0 && y + y1 > 0 && x + x0 < surface_w && y + y0 < surface_h;
}

const Sprite* SpriteStore::display(SpriteId id, int x, int y, int intensity, std::optional<Rgb> tint,
                                   int surface_w, int surface_h) {
  if (background_) background_->raise_failure();
  auto it = sprites_.find(id);
  if (it == sprites_.end()) return nullptr;
  Sprite& s = it->second;
  if (!touches_surface(s, x, y, surface_w, surface_h)) return nullptr;
  if (!draws()) return &s;
  intensity = std::clamp(intensity, 0, 255);
  prepare(s);
  s.drawn = true;
  if (intensity == 0) return &s;
  if (canvas_) {
    draw_on_canvas(s, x, y, intensity, tint);
    return &s;
  }
  if (!s.texture) return &s;
  SDL_Texture* tex = s.texture;
  Rgb colour = rgb(255, 255, 255);
  if (tint) {
    if (!s.silhouette && (s.pixels || !s.crop_alpha.empty())) {
      Image white;
      if (s.pixels) {
        white = crop(*s.pixels, s.crop);
      } else {
        white.width = s.crop.w;
        white.height = s.crop.h;
        white.rgba.resize(s.crop_alpha.size() * 4);
        for (std::size_t i = 0; i < s.crop_alpha.size(); ++i) white.rgba[i * 4 + 3] = s.crop_alpha[i];
      }
      for (std::size_t i = 0; i + 3 < white.rgba.size(); i += 4)
        white.rgba[i] = white.rgba[i + 1] = white.rgba[i + 2] = 255;
      s.silhouette = make_texture(renderer_, white);
    }
    if (s.silhouette) {
      tex = s.silhouette;
      colour = *tint;
    }
  }
  if (s.corners)
    draw_mesh(s, tex, x, y, intensity, colour);
  else
    draw_quad(s, tex, x, y, intensity, colour);
  return &s;
}

void SpriteStore::draw_on_canvas(Sprite& s, int x, int y, int intensity, std::optional<Rgb> tint) {
  if (!s.premul) return;
  const Paint paint{intensity, tint};
  if (s.corners) {
    Quad q;
    q.corners = *s.corners;
    for (Corner& c : q.corners) {
      c.x += static_cast<float>(x);
      c.y += static_cast<float>(y);
    }
    // The unit square spans the whole sprite; the pixels are its visible part.
    q.full_w = static_cast<float>(s.res_w);
    q.full_h = static_cast<float>(s.res_h);
    q.crop_x = static_cast<float>(s.crop.x);
    q.crop_y = static_cast<float>(s.crop.y);
    canvas_->draw(*s.premul, q, paint);
    return;
  }
  const bool one_for_one = s.shown_w == s.res_w && s.shown_h == s.res_h;
  const float turn = std::fmod(s.angle, 360.0f);
  if (one_for_one && turn == 0.0f) {
    canvas_->draw(*s.premul, x + s.crop.x, y + s.crop.y, paint);
    return;
  }
  if (one_for_one && std::abs(turn) == 180.0f) {
    // A half turn about the centre puts every pixel on a pixel: the pixels read backwards, one
    // for one, with no sampling (half the backdrops are drawn so, over the whole screen).
    canvas_->draw(*s.premul, x + s.res_w - s.crop.x - s.crop.w, y + s.res_h - s.crop.y - s.crop.h, paint,
                  true);
    return;
  }
  const float fx = static_cast<float>(s.shown_w) / static_cast<float>(s.res_w);
  const float fy = static_cast<float>(s.shown_h) / static_cast<float>(s.res_h);
  Placement pl;
  pl.x = x + s.crop.x * fx;
  pl.y = y + s.crop.y * fy;
  pl.w = s.crop.w * fx;
  pl.h = s.crop.h * fy;
  pl.angle = s.angle;
  // Turned about the centre of the whole sprite, not of its visible part.
  pl.cx = s.shown_w * 0.5f - s.crop.x * fx;
  pl.cy = s.shown_h * 0.5f - s.crop.y * fy;
  canvas_->draw(*s.premul, pl, paint);
}

void SpriteStore::draw_quad(Sprite& s, SDL_Texture* tex, int x, int y, int intensity, Rgb colour) {
  const float fx = static_cast<float>(s.shown_w) / static_cast<float>(s.res_w);
  const float fy = static_cast<float>(s.shown_h) / static_cast<float>(s.res_h);
  const SDL_FRect dst{x + s.crop.x * fx, y + s.crop.y * fy, s.crop.w * fx, s.crop.h * fy};
  SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(intensity));
  SDL_SetTextureColorMod(tex, colour.r, colour.g, colour.b);
  if (s.angle == 0.0f) {
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
  } else {
    // Turned about the centre of the whole sprite, not of its visible part.
    const SDL_FPoint centre{s.shown_w * 0.5f - s.crop.x * fx, s.shown_h * 0.5f - s.crop.y * fy};
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, s.angle, &centre, SDL_FLIP_NONE);
  }
}

void SpriteStore::draw_mesh(Sprite& s, SDL_Texture* tex, int x, int y, int intensity, Rgb colour) {
  // SDL maps geometry affinely, so the quad is cut into a grid whose vertices are placed by the
  // perspective projection of their texture position: p = sum(w_i z_i p_i) / sum(w_i z_i).
  constexpr int n = 8;
  const Corners& c = *s.corners;
  const float s0 = static_cast<float>(s.crop.x) / s.res_w,
              s1 = static_cast<float>(s.crop.x + s.crop.w) / s.res_w;
  const float t0 = static_cast<float>(s.crop.y) / s.res_h,
              t1 = static_cast<float>(s.crop.y + s.crop.h) / s.res_h;
  const SDL_Color vc{colour.r, colour.g, colour.b, static_cast<Uint8>(intensity)};
  std::vector<SDL_Vertex> verts;
  verts.reserve((n + 1) * (n + 1));
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
      const float ss = s0 + (s1 - s0) * u, tt = t0 + (t1 - t0) * v;
      const float w[4] = {(1 - ss) * (1 - tt), ss * (1 - tt), ss * tt, (1 - ss) * tt};
      float zs = 0, px = 0, py = 0;
      for (int k = 0; k < 4; ++k) {
        zs += w[k] * c[k].z;
        px += w[k] * c[k].z * c[k].x;
        py += w[k] * c[k].z * c[k].y;
      }
      if (zs == 0) zs = 1;
      const float vx = x + px / zs, vy = y + py / zs;
      verts.push_back(SDL_Vertex{SDL_FPoint{vx, vy}, vc, SDL_FPoint{u, v}});
    }
  std::vector<int> idx;
  idx.reserve(n * n * 6);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = j * (n + 1) + i, b = a + 1, d = a + (n + 1), e = d + 1;
      idx.insert(idx.end(), {a, b, e, a, e, d});
    }
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

}  // namespace platform
