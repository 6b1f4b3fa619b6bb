// The SDL2 backend: window, renderer, 60-frame pacing, input snapshots, and sound through SdlAudio.
//
// The window holds the game's fixed surface at whatever size it has: made smaller where the
// screen is too small, full screen at the desktop's size. The surface is scaled into the largest
// rectangle of its shape, centred on black, and the pointer is mapped back into its pixels.
#include "platform/sdl/sdl_platform.hpp"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_present.hpp"
#include "platform/sdl/sdl_window_icon.hpp"
#include "platform/sdl/software_renderers.hpp"
#include "platform/sdl/window_fit.hpp"
#include "platform/sdl/x11_probe.hpp"
#include "platform/sprite_store.hpp"
#include "platform/system.hpp"
#if defined(__EMSCRIPTEN__)
#include "platform/web/page.hpp"
#endif

namespace platform {

namespace {

struct KeyMap {
  int scan;
  SDL_Scancode sdl;
};
constexpr std::array<KeyMap, 16> key_map = {{
    {scan::escape, SDL_SCANCODE_ESCAPE},
    {scan::p, SDL_SCANCODE_P},
    {scan::enter, SDL_SCANCODE_RETURN},
    {scan::space, SDL_SCANCODE_SPACE},
    {scan::pause, SDL_SCANCODE_PAUSE},
    {scan::up, SDL_SCANCODE_UP},
    {scan::left, SDL_SCANCODE_LEFT},
    {scan::right, SDL_SCANCODE_RIGHT},
    {scan::down, SDL_SCANCODE_DOWN},
    {scan::r, SDL_SCANCODE_R},
    {scan::f1, SDL_SCANCODE_F1},
    {scan::f11, SDL_SCANCODE_F11},
    {scan::home, SDL_SCANCODE_HOME},
    {scan::page_up, SDL_SCANCODE_PAGEUP},
    {scan::end, SDL_SCANCODE_END},
    {scan::page_down, SDL_SCANCODE_PAGEDOWN},
}};

// Whether the renderer does its drawing on the processor after all: SDL's software renderer,
// OpenGL without a GPU driver (Mesa's llvmpipe and softpipe), or Direct3D on WARP or on wine over
// llvmpipe, which cost more than the rest of the game together. A render driver the player names
// is kept, unless it is "software".
bool drawn_in_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked && *asked) return false;
  if (std::strncmp(info.name, "direct3d", 8) == 0) return direct3d_drawn_in_software(renderer);
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  // The renderer's context is the current one once it is made.
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  return get_string && software_gl_renderer(reinterpret_cast<const char*>(get_string(GL_RENDERER)));
}

bool named(const char* value) {
  return value && *value;
}

bool same_name(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

// Video drivers that put a window in front of a person. SDL falls back on others (offscreen,
// dummy) when there is no display, where the game would run unseen and could not be closed.
// Whether the window is to be made for this render driver's GL, its attributes set so: the
// window is then created and mapped once, never made again when the renderer is.
bool prepare_gl_window(const char* render_driver) {
  if (same_name(render_driver, "opengles2")) {
    // The attributes the GLES2 renderer asks for.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    return true;
  }
  return same_name(render_driver, "opengl");
}

bool shows_a_window(const char* driver) {
  if (!driver) return false;
  for (const char* d :
       {"x11", "wayland", "KMSDRM", "RPI", "vivante", "directfb", "windows", "winrt", "cocoa", "emscripten"})
    if (same_name(driver, d)) return true;
  return false;
}

// The video drivers of this SDL that show a window, in SDL's order of preference, for its hint.
// Wayland is tried only where a session names its display, since its library complains on
// standard error wherever there is none.
std::string window_drivers() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* d = SDL_GetVideoDriver(i);
    if (!shows_a_window(d) || (same_name(d, "wayland") && !named(std::getenv("WAYLAND_DISPLAY")))) continue;
    if (!list.empty()) list += ',';
    list += d;
  }
  return list;
}

bool has_driver(const char* name) {
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (same_name(SDL_GetVideoDriver(i), name)) return true;
  return false;
}

// Why there is no display, in the player's terms.
std::string no_display_reason() {
  // Without X or Wayland (on Windows), SDL's own words say it best.
  if (!has_driver("x11") && !has_driver("wayland")) return SDL_GetError();
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!named(display) && !named(wayland)) return "no display (DISPLAY is not set)";
  std::string why = "no display (nothing answers at";
  if (named(display)) why += std::string(" DISPLAY=") + display;
  if (named(wayland)) why += std::string(named(display) ? " or" : "") + " WAYLAND_DISPLAY=" + wayland;
  return why + ")";
}

#if defined(__EMSCRIPTEN__)
constexpr bool web_page = true;
#else
constexpr bool web_page = false;
#endif

class SdlPlatform final : public Platform {
 public:
  SdlPlatform() {
    // Unless a driver is named, only those that show a window are tried: SDL would fall back on
    // its offscreen driver.
    explicit_driver_ = named(std::getenv("SDL_VIDEODRIVER"));
    if (!explicit_driver_) SDL_SetHint(SDL_HINT_VIDEODRIVER, window_drivers().c_str());
    // No timer subsystem: its thread would only wait, since the game's clock and pauses use the
    // performance counter and SDL_Delay, which need none.
    initialised_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!initialised_) {
      if (explicit_driver_)
        std::fprintf(stderr, "%s: cannot start the display: %s\n", program_name(), SDL_GetError());
      else
        std::fprintf(stderr, "%s: cannot open a window: %s\n", program_name(), no_display_reason().c_str());
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Without an accelerated renderer the game draws into the window surface itself. SDL would
    // otherwise keep that surface as a texture of an OpenGL renderer, which on a machine without
    // a GPU driver is itself drawn in software, at several times the cost of the whole frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The game is paced by its own clock; the screen saver has no business during play.
    SDL_DisableScreenSaver();
    // Leaving full screen for another window pauses the game; it need not vanish from the desktop.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    random_.reseed(static_cast<std::uint64_t>(now) ^ SDL_GetPerformanceCounter());
    frequency_ = SDL_GetPerformanceFrequency();
  }

  ~SdlPlatform() override {
    sprites_.reset();
    if (own_surface_) SDL_FreeSurface(own_surface_);
    audio_.reset();
    background_.reset();  // its thread finishes what it has begun while SDL is still up
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  bool open_window(int width, int height, const std::string& title) override {
    if (!initialised_) return false;  // already said why
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!explicit_driver_ && !shows_a_window(driver)) {
      std::fprintf(stderr, "%s: cannot open a window: %s\n", program_name(), no_display_reason().c_str());
      return false;
    }
    // The renderer is chosen before the window is shown, and the window made for it: it is
    // created and mapped once.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool gl_window = false;
    if (named(asked)) {
      try_gpu_ = !same_name(asked, "software");
      gl_window = prepare_gl_window(asked);
    } else if (!shows_a_window(driver)) {
      try_gpu_ = false;  // a driver for tests (dummy, offscreen): the canvas
    } else {
      try_gpu_ = !same_name(driver, "x11") || x_server_renders_on_a_gpu();
#if defined(__EMSCRIPTEN__)
      try_gpu_ = !web::webgl_drawn_in_software();
#endif
      // Made for GL where that is SDL's first choice (OpenGL on Linux, OpenGL ES in a browser;
      // Direct3D comes first on Windows).
      SDL_RendererInfo first;
      gl_window = try_gpu_ && SDL_GetRenderDriverInfo(0, &first) == 0 && prepare_gl_window(first.name);
    }
    width_ = width;
    height_ = height;
    // Fitted to the screen's usable area before the window is shown; its frame is known only
    // once a window manager has framed it, and fit_window then makes room for that too.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    fit::Size size{width, height};
    SDL_Rect usable;
    // In a web page the canvas is always the surface's size: the page scales it to the window.
    if (!web_page && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      size = fit::window_size(usable.w, usable.h, 0, 0, width, height);
      x = usable.x + (usable.w - size.w) / 2;
      y = usable.y + (usable.h - size.h) / 2;
    }
    Uint32 flags = SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_HIDDEN;
    if (gl_window) flags |= SDL_WINDOW_OPENGL;
    // Without a window manager the window is made the screen's size by hand instead.
    window_manager_ = !same_name(driver, "x11") || x_window_manager_runs();
    own_full_screen_ = !window_manager_;
    if (full_screen_ && !own_full_screen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), x, y, size.w, size.h, flags);
    if (!window_) {
      std::fprintf(stderr, "quendrabel: cannot open the window: %s\n", SDL_GetError());
      return false;
    }
    set_window_icon(window_);
    windowed_ = {x, y, size.w, size.h};
    if (full_screen_ && own_full_screen_) cover_screen();
    audio_ = std::make_unique<SdlAudio>(background_);
    return true;
  }

  void set_window_topmost() override {
    if (window_) SDL_SetWindowAlwaysOnTop(window_, SDL_TRUE);
  }

  bool open_windowed_screen(int width, int height) override {
    if (!window_) return false;
    if (try_gpu_) {
      // Should OpenGL turn out to be drawn on the processor after all, Mesa's drawing threads
      // would stay behind for nothing.
      if (!named(SDL_GetHint(SDL_HINT_RENDER_DRIVER))) set_environment_default("LP_NUM_THREADS", "0");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer_ && drawn_in_software(renderer_)) {
      // Our own software renderer draws several times faster than SDL's, and takes a fraction
      // of what OpenGL drawn on the processor takes.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
    if (renderer_) {
      SDL_RenderSetLogicalSize(renderer_, width, height);
      sprites_ = std::make_unique<SpriteStore>(renderer_, background_);
    } else if (attach_window_surface()) {
      sprites_ = std::make_unique<SpriteStore>(&canvas_, background_);
    } else {
      std::fprintf(stderr, "quendrabel: cannot create the drawing surface: %s\n", SDL_GetError());
      return false;
    }
    SDL_ShowWindow(window_);
    fit_window();
    return true;
  }

  WindowEvent poll_window_event() override {
    // Mouse and key events are taken off the queue here and at each snapshot: their presses are
    // kept for the snapshots, and left queued they would hold a close request back.
    take_input_events();
    SDL_Event e;
    if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) return WindowEvent::close;
    if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) return WindowEvent::none;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return WindowEvent::close;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          set_pointer_captured(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          set_pointer_captured(false);
          went_away();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          went_away();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          warped_x_ = warped_y_ = -1;  // the pixel the pointer was put on maps elsewhere now
          fit_window();
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MOVED:
          // The window manager may frame the window only now, or move it to another screen.
          fit_window();
          break;
        default:
          break;
      }
    }
    return WindowEvent::other;
  }

  void clear_screen(Rgb c) override {
    if (renderer_) {
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
      SDL_RenderClear(renderer_);
    } else if (sprites_ && attach_window_surface()) {
      canvas_.clear(c);
    }
  }

  void flip_buffers() override {
    // The presses of a frame that took no snapshot (the intro's) are let go: nothing pressed while
    // the game did not look acts long afterwards.
    if (!examined_) {
      take_input_events();
      pressed_keys_.fill(false);
      pressed_buttons_ = 0;
      alt_return_pressed_ = false;
      wheel_ = 0;
    }
    examined_ = false;
    if (renderer_) {
      pace();
      SDL_RenderPresent(renderer_);
      // The textures of what has been decoded, a few a frame, while the intro leaves time.
      sprites_->decode_waiting(decode_per_frame);
      sprites_->prepare_decoded(1024 * 1024);
    } else if (sprites_ && surface_) {
      canvas_.finish();
      if (own_surface_) scaled_present_.present(own_surface_, surface_, view_);
      pace();
      SDL_UpdateWindowSurface(window_);
      sprites_->decode_waiting(decode_per_frame);
    }
  }

  void load_sprite(SpriteId id, std::span<const std::uint8_t> png, AlphaMode mode) override {
    if (sprites_) sprites_->load(id, png, mode);
  }
  void create_sprite(SpriteId id, int w, int h) override {
    if (sprites_) sprites_->create(id, w, h);
  }
  void copy_sprite(SpriteId src, SpriteId dst) override {
    if (sprites_) sprites_->copy(src, dst);
  }
  void zoom_sprite(SpriteId id, int w, int h) override {
    if (sprites_) sprites_->zoom(id, w, h);
  }
  void rotate_sprite(SpriteId id, float degrees, RotateMode mode) override {
    if (sprites_) sprites_->rotate(id, degrees, mode);
  }
  void transform_sprite(SpriteId id, const Corners& corners) override {
    if (sprites_) sprites_->transform(id, corners);
  }
  void draw_sprite(SpriteId id, int x, int y, int intensity, std::optional<Rgb> tint) override {
    if (sprites_) sprites_->display(id, x, y, intensity, tint, width_, height_);
  }
  void expect_sprites(const SpriteSet& ids) override {
    if (sprites_) sprites_->expect(ids);
  }
  void expect_sounds(const SoundSet& ids) override {
    if (audio_) audio_->expect(ids);
  }
  void start_drawing_on_sprite(SpriteId id) override {
    if (sprites_) sprites_->start_drawing(id);
  }
  void draw_circle(int x, int y, int radius, Rgb colour) override {
    if (sprites_) sprites_->draw_circle(x, y, radius, colour);
  }
  void plot(int x, int y, Rgb colour) override {
    if (sprites_) sprites_->plot(x, y, colour);
  }
  void stop_drawing() override {
    if (sprites_) sprites_->stop_drawing();
  }

  void examine_keyboard() override {
    take_input_events();
    // Alt+Return is the full-screen key, as F11 is; Return alone is still the game's own key.
    const bool alt = held_keys_[SDL_SCANCODE_LALT] || held_keys_[SDL_SCANCODE_RALT];
    keys_.fill(false);
    for (const KeyMap& k : key_map)
      keys_[static_cast<std::size_t>(k.scan)] = held_keys_[k.sdl] || pressed_keys_[k.sdl];
    if (alt && keys_[scan::enter]) {
      keys_[scan::enter] = false;
      keys_[scan::f11] = true;
    }
    if (alt_return_pressed_) keys_[scan::f11] = true;
    bool any = false;
    for (std::size_t k = 0; k < held_keys_.size(); ++k) any = any || held_keys_[k] || pressed_keys_[k];
    keys_[scan::any] = any;
    pressed_keys_.fill(false);
    alt_return_pressed_ = false;
    examined_ = true;
    snap_away_ = away_;
    away_ = false;
  }
  bool key_down(int scan_code) override {
    return scan_code >= 0 && scan_code < static_cast<int>(keys_.size()) &&
           keys_[static_cast<std::size_t>(scan_code)];
  }
  void examine_mouse() override {
    take_input_events();
    buttons_ = held_buttons_ | pressed_buttons_;
    pressed_buttons_ = 0;
    snap_wheel_ = wheel_;
    wheel_ = 0;
    examined_ = true;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    if (x == warped_x_ && y == warped_y_) {
      // Still where the game put it: the very pixel asked for, whatever the scale rounded away.
      return;
    }
    warped_x_ = warped_y_ = -1;
    const fit::Rect v = window_view();
    mouse_x_ = fit::to_surface(x, v.x, v.w, width_);
    mouse_y_ = fit::to_surface(y, v.y, v.h, height_);
  }
  int mouse_x() override { return mouse_x_; }
  int mouse_y() override { return mouse_y_; }
  bool mouse_button(int button) override {
    if (button == mouse::left) return (buttons_ & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
    if (button == mouse::right) return (buttons_ & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0;
    return false;
  }
  void mouse_locate(int x, int y) override {
    mouse_x_ = std::clamp(x, 0, std::max(0, width_ - 1));
    mouse_y_ = std::clamp(y, 0, std::max(0, height_ - 1));
    if (!window_) return;
#if defined(__EMSCRIPTEN__)
    // A page may not move the system's pointer: the game's own stays where it was put until the
    // mouse moves from where it is.
    SDL_GetMouseState(&warped_x_, &warped_y_);
#else
    const fit::Rect v = window_view();
    warped_x_ = fit::to_window(mouse_x_, v.x, v.w, width_);
    warped_y_ = fit::to_window(mouse_y_, v.y, v.h, height_);
    SDL_WarpMouseInWindow(window_, warped_x_, warped_y_);
#endif
  }
  int mouse_wheel() override { return snap_wheel_; }

  bool window_away() override { return snap_away_; }
  bool window_shown() override {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
  }
#if defined(__EMSCRIPTEN__)
  // The browser runs no animation frame for a hidden page: there is nothing to wait for.
  void idle() override {}
#else
  void idle() override { SDL_WaitEventTimeout(nullptr, 100); }
#endif
  void set_full_screen(bool on) override {
#if defined(__EMSCRIPTEN__)
    // The page's own full screen, which keeps its fitting of the canvas (and its button).
    web::set_full_screen(on);
    return;
#endif
    if (on == full_screen_) return;
    full_screen_ = on;
    if (!window_) return;  // open_window makes it so
    if (on) {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    if (own_full_screen_) {
      if (on) {
        cover_screen();
      } else {
        // The window's own size and place, as they were.
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
      }
      return;
    }
    // A window manager puts the window back itself. Placing it here as well races its frame's
    // return: while the frame is still away, the place asked for is taken as the frame's, and the
    // window lands one frame's width off.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      std::fprintf(stderr, "%s: cannot %s full screen: %s\n", program_name(), on ? "go" : "leave",
                   SDL_GetError());
      full_screen_ = !on;
    }
  }
#if defined(__EMSCRIPTEN__)
  bool full_screen() override { return web::full_screen(); }
#else
  bool full_screen() override { return full_screen_; }
#endif

  void load_sound(SoundId id, std::span<const std::uint8_t> bytes) override {
    if (audio_) audio_->load(id, bytes);
  }
  void play_sound(SoundId id, bool looped) override {
    if (audio_) audio_->play(id, looped);
  }
  void stop_sound(SoundId id) override {
    if (audio_) audio_->stop(id);
  }
  void sound_volume(SoundId id, int volume) override {
    if (audio_) audio_->volume(id, std::clamp(volume, 0, 100));
  }
  void sound_frequency(SoundId id, int hertz) override {
    if (audio_) audio_->frequency(id, hertz);
  }
  bool sound_object(SoundId id) override { return audio_ && audio_->loaded(id); }

  std::int64_t random(std::int64_t maximum, std::int64_t minimum) override {
    return random_.range(minimum, maximum);
  }
#if defined(__EMSCRIPTEN__)
  // A page must not block: the pause holds the frames back while the page goes on (see page.hpp).
  std::int64_t elapsed_ms() override {
    return static_cast<std::int64_t>(web::now_ms());
  }
  void delay(int milliseconds) override {
    web::hold(milliseconds);
  }
#else
  std::int64_t elapsed_ms() override {
    return static_cast<std::int64_t>(SDL_GetPerformanceCounter() * 1000 / frequency_);
  }
  void delay(int milliseconds) override { SDL_Delay(static_cast<Uint32>(std::max(0, milliseconds))); }
#endif

 private:
  // The software renderer draws straight into the window's own pixels when they are 32-bit XRGB
  // (as they are on X11) and the window shows the surface one for one; otherwise into a frame of
  // its own, scaled or converted into the window at each present. The window surface is remade
  // when the window changes size, hence asked for each frame.
  bool attach_window_surface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    if (surface == surface_ && surface->pixels == surface_pixels_ && surface->w == view_room_.w &&
        surface->h == view_room_.h)
      return true;
    surface_ = surface;
    surface_pixels_ = surface->pixels;
    view_room_ = {0, 0, surface->w, surface->h};
    view_ = fit::view_in(surface->w, surface->h, width_, height_);
    if (own_surface_) SDL_FreeSurface(own_surface_);
    own_surface_ = nullptr;
    const Uint32 f = surface->format->format;
    const bool xrgb =
        (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(surface);
    // The bars beside a scaled or centred surface stay black: nothing is drawn there.
    if (view_.w != surface->w || view_.h != surface->h) SDL_FillRect(surface, nullptr, 0);
    if (xrgb && view_.w == width_ && view_.h == height_) {
      own_frame_.clear();
      own_frame_.shrink_to_fit();
      auto* origin = static_cast<std::uint8_t*>(surface->pixels) +
                     static_cast<std::ptrdiff_t>(view_.y) * surface->pitch + view_.x * 4;
      canvas_.attach(reinterpret_cast<std::uint32_t*>(origin), width_, height_, surface->pitch);
    } else {
      own_frame_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000);
      canvas_.attach(own_frame_.data(), width_, height_, width_ * 4);
      own_surface_ = SDL_CreateRGBSurfaceWithFormatFrom(own_frame_.data(), width_, height_, 32, width_ * 4,
                                                        xrgb ? f : Uint32{SDL_PIXELFORMAT_ARGB8888});
      // Copied, never blended: the canvas keeps no meaningful alpha in its words.
      if (own_surface_) SDL_SetSurfaceBlendMode(own_surface_, SDL_BLENDMODE_NONE);
    }
    return true;
  }

  // Where the surface lies in the window, for the pointer: the window's size in its own pixels,
  // which are the pointer's.
  fit::Rect window_view() const {
    int w = width_, h = height_;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return fit::view_in(w, h, width_, height_);
  }

  // Full screen where no window manager would make it: the window over the whole screen.
  void cover_screen() {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) return;
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
  }

  // Makes room for the window's frame on a screen too small for it: the window is made smaller,
  // its shape kept, and centred in the usable area. A window that fits is left as it is. Done once
  // the frame is known (or there is none), so that the window is never fought over afterwards.
  void fit_window() {
    if (web_page) return;  // the page fits the canvas to the browser's window
    if (fitted_ || !window_ || full_screen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) return;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    if (top + left + bottom + right > 0 || !window_manager_) fitted_ = true;
    const fit::Size want = fit::window_size(usable.w, usable.h, left + right, top + bottom, width_, height_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w == want.w && h == want.h) return;
    SDL_SetWindowSize(window_, want.w, want.h);
    SDL_SetWindowPosition(window_, usable.x + left + (usable.w - left - right - want.w) / 2,
                          usable.y + top + (usable.h - top - bottom - want.h) / 2);
  }

  // Takes every mouse and key event off the queue: what is held, and every press since the last
  // snapshot, which that snapshot then shows even if it was let go already.
  void take_input_events() {
    SDL_PumpEvents();
    SDL_Event events[64];
    int n;
    while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_KEYDOWN, SDL_MULTIGESTURE)) > 0)
      for (int i = 0; i < n; ++i) take_input_event(events[i]);
  }
  void take_input_event(const SDL_Event& e) {
    switch (e.type) {
      case SDL_KEYDOWN: {
        const auto k = static_cast<std::size_t>(e.key.keysym.scancode);
        if (k >= held_keys_.size()) break;
        held_keys_[k] = true;
        if (!e.key.repeat) {
          pressed_keys_[k] = true;
          if (k == SDL_SCANCODE_RETURN && (held_keys_[SDL_SCANCODE_LALT] || held_keys_[SDL_SCANCODE_RALT])) {
            pressed_keys_[k] = false;  // not a Return for the game
            alt_return_pressed_ = true;
          }
        }
        break;
      }
      case SDL_KEYUP: {
        const auto k = static_cast<std::size_t>(e.key.keysym.scancode);
        if (k < held_keys_.size()) held_keys_[k] = false;
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button <= 32) {
          held_buttons_ |= SDL_BUTTON(e.button.button);
          pressed_buttons_ |= SDL_BUTTON(e.button.button);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button <= 32) held_buttons_ &= ~SDL_BUTTON(e.button.button);
        break;
      case SDL_MOUSEWHEEL:
        wheel_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        break;
      default:
        break;
    }
  }

  // The window lost the focus, was minimised or hidden: the next snapshot says so, and nothing
  // is held any more (its key or button will be let go elsewhere).
  void went_away() {
    away_ = true;
    held_keys_.fill(false);
    held_buttons_ = 0;
  }

  void set_pointer_captured(bool captured) {
    SDL_ShowCursor(captured ? SDL_DISABLE : SDL_ENABLE);
    if (window_) SDL_SetWindowGrab(window_, captured ? SDL_TRUE : SDL_FALSE);
  }

  // Runs frame n at t0 + n/60 s whatever the display's refresh rate: every timing of the game is
  // counted in frames, so pacing by the display would make a 144 Hz screen play 2.4 times as fast.
  // After a long stall (the 199 ms pauses) the schedule restarts instead of racing to catch up.
  // In a web page the browser's animation frames set the pace instead (web_main.cpp).
  void pace() {
#if defined(__EMSCRIPTEN__)
    return;
#endif
    const Uint64 now = SDL_GetPerformanceCounter();
    if (frame_ == 0) epoch_ = now;
    ++frame_;
    const Uint64 target = epoch_ + frame_ * frequency_ / 60;
    if (now > target + 3 * frequency_ / 60) {
      epoch_ = now;
      frame_ = 0;
      return;
    }
    // Asleep until a quarter of a millisecond before the frame is due (the system's timers wake
    // a little late; Windows' Sleep keeps to whole milliseconds, hence its high-resolution timer),
    // then waiting out the rest awake.
    while (true) {
      const Uint64 t = SDL_GetPerformanceCounter();
      if (t >= target) break;
      const Uint64 left_us = (target - t) * 1000000 / frequency_;
      if (left_us > 400) sleep_for_microseconds(static_cast<std::int64_t>(left_us) - 250);
    }
  }

  // Where sprites are decoded on the game's own thread (a web page), about this long of it between
  // two frames: the whole catalogue takes a few seconds, well within the intro.
  static constexpr std::chrono::milliseconds decode_per_frame{6};

  bool initialised_ = false;
  bool explicit_driver_ = false;  // SDL_VIDEODRIVER names the video driver
  bool try_gpu_ = false;          // a GPU renderer is tried first
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // Without an accelerated renderer: the canvas over the window surface, or over a frame of its
  // own (own_surface_ wraps it) scaled into view_ of the window surface.
  SDL_Surface* surface_ = nullptr;
  void* surface_pixels_ = nullptr;
  fit::Rect view_room_, view_{0, 0, 1024, 749};
  std::vector<std::uint32_t> own_frame_;
  SDL_Surface* own_surface_ = nullptr;
  ScaledPresent scaled_present_;
  Canvas canvas_;
  // One thread, shared, for decoding sprites and converting sounds.
  std::shared_ptr<Background> background_ = std::make_shared<Background>();
  std::unique_ptr<SpriteStore> sprites_;
  std::unique_ptr<SdlAudio> audio_;
  int width_ = 1024, height_ = 749;
  std::array<bool, 256> keys_{};
  Uint32 buttons_ = 0;
  int mouse_x_ = 0, mouse_y_ = 0;
  // What the events say: held now, and pressed since the last snapshot.
  std::array<bool, SDL_NUM_SCANCODES> held_keys_{}, pressed_keys_{};
  bool alt_return_pressed_ = false;
  Uint32 held_buttons_ = 0, pressed_buttons_ = 0;
  int wheel_ = 0, snap_wheel_ = 0;
  // The window pixel the pointer was last put on, while it stays there.
  int warped_x_ = -1, warped_y_ = -1;
  bool away_ = false, snap_away_ = false;
  bool examined_ = false;  // a snapshot was taken since the last present
  bool full_screen_ = false;
  bool own_full_screen_ = false;  // made by cover_screen, there being no window manager to ask
  bool window_manager_ = true;    // one frames the window (always so but on a bare X server)
  bool fitted_ = false;           // fit_window has made room for the frame
  fit::Rect windowed_;            // the window's own place and size, for leaving full screen
  Random random_;
  Uint64 frequency_ = 1;
  Uint64 epoch_ = 0, frame_ = 0;
};

}  // namespace

std::unique_ptr<Platform> make_sdl_platform() {
  return std::make_unique<SdlPlatform>();
}

}  // namespace platform
