// Sprite storage and drawing over an SDL renderer, shared by the SDL and headless backends.
#include "platform/sprite_store.hpp"

#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Sprites up to this many pixels keep their pixels after their textures are made: the tinted ones
// (labels, meter segments, digits) need them for their silhouettes, and they are small. Larger
// ones drop them, which halves what the effect animations hold.
constexpr int keep_pixels_limit = 64 * 64;
constexpr int keep_alpha_limit = 256 * 256;

std::shared_ptr<Image> writable(std::shared_ptr<Image>& p) {
  if (p && p.use_count() > 1) p = std::make_shared<Image>(*p);
  return p;
}

SDL_Texture* make_texture(SDL_Renderer* r, const Image& img) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width,
                                     img.height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// Cores this process may run on (taskset and containers narrow them).
unsigned usable_cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

struct DecodeJob {
  std::vector<std::uint8_t> png;  // a copy: the caller's bytes need not outlive the load
  AlphaMode mode = AlphaMode::per_pixel;
  std::mutex m;  // guards what follows
  std::condition_variable cv;
  int target_w = 0, target_h = 0;  // the size to scale to; may change until the job has started
  int sharers = 1;                 // sprites waiting for it: a copy shares its source's job
  bool started = false, done = false;
  std::shared_ptr<Image> image;  // null when the PNG could not be decoded
};

// A few threads taking decode jobs first in, first out.
class Decoder {
 public:
  Decoder() {
    // Decoded images are large and short-lived: taken straight from the system and given back
    // when freed, they leave no holes in the heaps (glibc would otherwise raise this threshold
    // as such blocks are freed, and serve the next ones from the heap).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // One core is left to the game's own thread, which draws the intro meanwhile; more than four
    // threads gain little and each keeps a heap of its own.
    const unsigned n = std::clamp(usable_cores(), 2u, 5u) - 1;
    for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { work(); });
  }
  ~Decoder() {
    {
      std::lock_guard lock(m_);
      stop_ = true;
      queue_.clear();
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void submit(std::shared_ptr<DecodeJob> job) {
    {
      std::lock_guard lock(m_);
      queue_.push_back(std::move(job));
    }
    cv_.notify_one();
  }

 private:
  void work() {
    for (;;) {
      std::shared_ptr<DecodeJob> job;
      {
        std::unique_lock lock(m_);
        if (queue_.empty() && busy_ == 0 && !trimmed_) {
          // All decoded: give back what the full-size intermediates left in the threads' heaps.
          trimmed_ = true;
          lock.unlock();
          malloc_trim(0);
          lock.lock();
        }
        cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        trimmed_ = false;
      }
      int tw, th;
      {
        std::lock_guard lock(job->m);
        job->started = true;
        tw = job->target_w;
        th = job->target_h;
      }
      auto img = std::make_shared<Image>();
      if (decode_png(job->png, *img)) {
        if (job->mode == AlphaMode::black_key) apply_black_key(*img);
        if (tw > 0 && (tw != img->width || th != img->height)) *img = resample(*img, tw, th);
      } else {
        img.reset();
      }
      std::vector<std::uint8_t>().swap(job->png);
      {
        std::lock_guard lock(job->m);
        job->image = std::move(img);
        job->done = true;
      }
      job->cv.notify_all();
      job.reset();
      std::lock_guard lock(m_);
      --busy_;
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::shared_ptr<DecodeJob>> queue_;
  bool stop_ = false;
  int busy_ = 0;  // jobs being decoded now
  bool trimmed_ = true;
  std::vector<std::thread> threads_;
};

SpriteStore::SpriteStore() = default;
SpriteStore::SpriteStore(SDL_Renderer* renderer) : renderer_(renderer) {}
SpriteStore::SpriteStore(Canvas* canvas) : canvas_(canvas) {}

SpriteStore::~SpriteStore() {
  decoder_.reset();  // stops and joins the threads before anything they might touch goes
  for (auto& [id, s] : sprites_) release(s);
}

void SpriteStore::resolve(Sprite& s) {
  if (!s.pending) return;
  std::shared_ptr<DecodeJob> job = std::move(s.pending);
  s.pending.reset();
  {
    std::unique_lock lock(job->m);
    job->cv.wait(lock, [&] { return job->done; });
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
  s.premul_half_turned.reset();
  s.prepared = false;
}

void SpriteStore::load(SpriteId id, std::span<const std::uint8_t> png, AlphaMode mode) {
  Sprite s;
  s.mode = mode;
  if (!png_size(png, s.res_w, s.res_h)) return;
  s.shown_w = s.res_w;
  s.shown_h = s.res_h;
  if (draws()) {
    auto job = std::make_shared<DecodeJob>();
    job->png.assign(png.begin(), png.end());
    job->mode = mode;
    s.pending = job;
    if (!decoder_) decoder_ = std::make_unique<Decoder>();
    decoder_->submit(std::move(job));
  }
  if (auto it = sprites_.find(id); it != sprites_.end()) release(it->second);
  sprites_[id] = std::move(s);
}

void SpriteStore::create(SpriteId id, int width, int height) {
  Sprite s;
  s.mode = AlphaMode::black_key;
  s.res_w = s.shown_w = width;
  s.res_h = s.shown_h = height;
  auto img = std::make_shared<Image>();
  img->width = width;
  img->height = height;
  img->rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  s.pixels = std::move(img);
  if (auto it = sprites_.find(id); it != sprites_.end()) release(it->second);
  sprites_[id] = std::move(s);
}

void SpriteStore::copy(SpriteId src, SpriteId dst) {
  auto it = sprites_.find(src);
  if (it == sprites_.end() || src == dst) return;
  Sprite s;
  s.pending = it->second.pending;  // the copy takes the same decoded pixels when they come
  if (s.pending) {
    std::lock_guard lock(s.pending->m);
    ++s.pending->sharers;
  }
  s.mode = it->second.mode;
  s.shown_w = it->second.shown_w;
  s.shown_h = it->second.shown_h;
  s.res_w = it->second.res_w;
  s.res_h = it->second.res_h;
  s.pixels = it->second.pixels;  // shared until one of them is painted
  if (it->second.premul) {
    // Large sprites keep no pixels once prepared: the copy draws from the same premultiplied ones.
    s.premul = it->second.premul;
    s.crop = it->second.crop;
    s.prepared = true;
  }
  if (auto d = sprites_.find(dst); d != sprites_.end()) release(d->second);
  sprites_[dst] = std::move(s);
}

void SpriteStore::zoom(SpriteId id, int width, int height) {
  auto it = sprites_.find(id);
  if (it == sprites_.end() || width <= 0 || height <= 0) return;
  Sprite& s = it->second;
  s.shown_w = width;
  s.shown_h = height;
  if (s.pending) {
    if (s.res_w == width && s.res_h == height) return;  // being decoded at that size already
    std::lock_guard lock(s.pending->m);
    if (!s.pending->started && s.pending->sharers == 1) {
      // Still queued: the decoder scales it straight to the shown size.
      s.pending->target_w = s.res_w = width;
      s.pending->target_h = s.res_h = height;
      return;
    }
  }
  resolve(s);
  // Resampled once to the shown size with a proper filter, so that drawing is one to one.
  if (!s.prepared && s.pixels && (s.res_w != width || s.res_h != height)) {
    s.pixels = std::make_shared<Image>(resample(*s.pixels, width, height));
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
  // Looking at a sprite means looking at its pixels: it waits for them. The store itself is never
  // const where it lives (each backend owns its store), so this is only lazy completion.
  auto* self = const_cast<SpriteStore*>(this);
  auto it = self->sprites_.find(id);
  if (it == self->sprites_.end()) return nullptr;
  self->resolve(it->second);
  return &it->second;
}

void SpriteStore::start_drawing(SpriteId id) {
  auto it = sprites_.find(id);
  drawing_ = nullptr;
  if (it == sprites_.end()) return;
  resolve(it->second);
  if (!it->second.pixels) return;
  Sprite& s = it->second;
  if (s.prepared) release(s);
  writable(s.pixels);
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

void SpriteStore::stop_drawing() { drawing_ = nullptr; }

void SpriteStore::prepare(Sprite& s) {
  if (s.prepared || !draws()) return;
  resolve(s);
  s.prepared = true;
  if (!s.pixels) return;
  s.crop = opaque_bounds(*s.pixels);
  if (s.crop.w == 0) return;  // nothing visible: nothing to draw
  const Image cropped = crop(*s.pixels, s.crop);
  if (canvas_) {
    // The premultiplied pixels hold the alpha a tint needs.
    s.premul = std::make_shared<const Pixels>(premultiply(cropped));
    if (s.res_w * s.res_h > keep_pixels_limit) s.pixels.reset();
    return;
  }
  s.texture = make_texture(renderer_, cropped);
  if (s.res_w * s.res_h > keep_pixels_limit) {
    // Only the alpha of mid-sized ones stays; full-screen images are never tinted.
    if (s.res_w * s.res_h <= keep_alpha_limit) s.crop_alpha.resize(static_cast<std::size_t>(cropped.width) * cropped.height);
    for (std::size_t i = 0; i < s.crop_alpha.size(); ++i) s.crop_alpha[i] = cropped.rgba[i * 4 + 3];
    s.pixels.reset();
  }
}

void SpriteStore::prepare_all() {
  for (auto& [id, s] : sprites_) prepare(s);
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
  auto it = sprites_.find(id);
  if (it == sprites_.end()) return nullptr;
  Sprite& s = it->second;
  if (!touches_surface(s, x, y, surface_w, surface_h)) return nullptr;
  if (!draws()) return &s;
  intensity = std::clamp(intensity, 0, 255);
  prepare(s);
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
    // A half turn about the centre puts every pixel on a pixel: the pixels in reverse order, one
    // for one, with no sampling (half the backdrops are drawn so, over the whole screen).
    if (!s.premul_half_turned) {
      auto turned = std::make_shared<Pixels>(*s.premul);
      std::reverse(turned->argb.begin(), turned->argb.end());
      s.premul_half_turned = std::move(turned);
    }
    canvas_->draw(*s.premul_half_turned, x + s.res_w - s.crop.x - s.crop.w, y + s.res_h - s.crop.y - s.crop.h, paint);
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
  const float s0 = static_cast<float>(s.crop.x) / s.res_w, s1 = static_cast<float>(s.crop.x + s.crop.w) / s.res_w;
  const float t0 = static_cast<float>(s.crop.y) / s.res_h, t1 = static_cast<float>(s.crop.y + s.crop.h) / s.res_h;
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
