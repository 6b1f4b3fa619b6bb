// Where the game's memory goes at the main menu, measured inside one process: the frame loop runs
// from start-up to the menu (900 frames) with the store and the canvas the window's software
// renderer uses, drawing into a frame of its own, and the SDL mixer with whatever audio driver SDL
// finds (SDL_AUDIODRIVER=dummy where there is none). It prints the decoded sprites by group of the
// catalogue, beside what they would take as straight pixels at their shown size, the decoded
// sounds, and its own VmRSS, VmHWM and threads. No window: the real one is measured from outside
// by bench/window_memory.sh, which runs this too for the breakdown.
//
//   memory_bench [FRAMES]
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/scripted_input.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sprite_store.hpp"
#include "shell/game.hpp"

namespace {

using namespace platform;

long status_kib(const char* field) {
  std::ifstream f("/proc/self/status");
  const std::string key = std::string(field) + ":";
  for (std::string line; std::getline(f, line);)
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  return -1;
}

// The game as the window runs it on the processor, minus the window.
class MeasuredPlatform final : public ScriptedPlatform {
 public:
  MeasuredPlatform() : ScriptedPlatform(1), frame_words_(1024u * 749u, 0xFF000000u) {
    canvas_.attach(frame_words_.data(), 1024, 749, 1024 * 4);
  }
  SpriteStore& store() { return store_; }
  SdlAudio* audio() { return audio_.get(); }
  std::size_t frame_bytes() const { return frame_words_.size() * 4; }
  void begin_frame() { ++frame_; }

  bool open_window(int, int, const std::string&) override {
    audio_ = std::make_unique<SdlAudio>();
    return true;
  }
  void set_window_topmost() override {}
  bool open_windowed_screen(int, int) override { return true; }
  WindowEvent poll_window_event() override { return WindowEvent::none; }
  void clear_screen(Rgb c) override { canvas_.clear(c); }
  void flip_buffers() override { canvas_.finish(); }
  void load_sprite(SpriteId id, std::span<const std::uint8_t> png, AlphaMode m) override {
    store_.load(id, png, m);
  }
  void create_sprite(SpriteId id, int w, int h) override { store_.create(id, w, h); }
  void copy_sprite(SpriteId src, SpriteId dst) override { store_.copy(src, dst); }
  void zoom_sprite(SpriteId id, int w, int h) override { store_.zoom(id, w, h); }
  void rotate_sprite(SpriteId id, float d, RotateMode m) override { store_.rotate(id, d, m); }
  void transform_sprite(SpriteId id, const Corners& c) override { store_.transform(id, c); }
  void start_drawing_on_sprite(SpriteId id) override { store_.start_drawing(id); }
  void draw_circle(int x, int y, int r, Rgb c) override { store_.draw_circle(x, y, r, c); }
  void plot(int x, int y, Rgb c) override { store_.plot(x, y, c); }
  void stop_drawing() override { store_.stop_drawing(); }
  void load_sound(SoundId id, std::span<const std::uint8_t> b) override { audio_->load(id, b); }
  void play_sound(SoundId id, bool looped) override { audio_->play(id, looped); }
  void stop_sound(SoundId id) override { audio_->stop(id); }
  void sound_volume(SoundId id, int v) override { audio_->volume(id, v); }
  void sound_frequency(SoundId id, int hz) override { audio_->frequency(id, hz); }
  bool sound_object(SoundId id) override { return audio_->loaded(id); }

 protected:
  void draw_sprite(SpriteId id, int x, int y, int intensity, std::optional<Rgb> tint) override {
    store_.display(id, x, y, intensity, tint, 1024, 749);
  }

 private:
  std::vector<std::uint32_t> frame_words_;
  Canvas canvas_;
  SpriteStore store_{&canvas_};
  std::unique_ptr<SdlAudio> audio_;
};

struct Group {
  int first, last;
  const char* what;
};
constexpr Group groups[] = {
    {101, 119, "walls, bomb, nuke, balls, blocks and pads"},
    {120, 137, "sparks and their turned copies"},
    {138, 146, "decoy cell, zappers, lightning piece"},
    {147, 178, "full-screen lightning strike"},
    {179, 210, "grey smoke"},
    {211, 219, "banner, intro images, HUD icons"},
    {220, 230, "arrow pieces and HUD labels"},
    {231, 233, "backdrops"},
    {234, 235, "note icons"},
    {236, 244, "white wisps"},
    {245, 260, "clouds"},
    {261, 284, "sparkles"},
    {285, 293, "white wisps, the copies"},
    {294, 303, "panels, UP and DOWN bars"},
    {304, 503, "item icons"},
    {504, 535, "slot frames, dial, footprints, bars, menu buttons"},
    {536, 599, "explosion"},
    {600, 647, "orb"},
    {648, 711, "star blast"},
    {712, 743, "dust"},
    {506, 508, "star dots"},
    {749, 754, "marker, gauge bars, pointers, needle"},
    {2010, 5015, "digits and meter segments"},
};

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 900;
  if (SDL_Init(0) != 0) return 1;
  MeasuredPlatform p;
  quendrabel::Game g(p, quendrabel::embedded_data());
  p.begin_frame();
  if (!quendrabel::start_up(g)) return 1;
  for (int f = 0; f < frames; ++f) {
    p.begin_frame();
    if (!quendrabel::run_frame(g)) break;
  }
  // The decoding threads end a moment after their last job.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long rss = status_kib("VmRSS"), hwm = status_kib("VmHWM"), threads = status_kib("Threads");
  const long anon = status_kib("RssAnon"), file = status_kib("RssFile");

  std::set<const void*> counted;
  std::size_t all_held = 0, all_straight = 0;
  int all_sprites = 0;
  std::printf(
      "decoded sprites at the menu, by group of the catalogue (MB: held now / straight RGBA at shown "
      "size)\n");
  for (const Group& gr : groups) {
    std::size_t held = 0, straight = 0;
    int n = 0;
    for (int id = gr.first; id <= gr.last; ++id) {
      if (gr.first == 504 && id >= 506 && id <= 508) continue;  // the star dots have a line of their own
      const Sprite* s = p.store().find(id);
      if (!s) continue;
      ++n;
      straight += static_cast<std::size_t>(s->res_w) * static_cast<std::size_t>(s->res_h) * 4;
      for (const Storage& b : p.store().storage(id))
        if (counted.insert(b.block).second) held += b.bytes;
    }
    std::printf("  %4d-%-4d %3d sprites %8.2f / %8.2f  %s\n", gr.first, gr.last, n, held / 1e6,
                straight / 1e6, gr.what);
    all_held += held;
    all_straight += straight;
    all_sprites += n;
  }
  std::printf("  all       %3d sprites %8.2f / %8.2f\n", all_sprites, all_held / 1e6, all_straight / 1e6);
  std::printf("decoded sounds: %.2f MB\n", p.audio() ? p.audio()->bytes_held() / 1e6 : 0.0);
  std::printf("frame buffer: %.2f MB (the window's own surface instead, in the game)\n",
              p.frame_bytes() / 1e6);
  std::printf(
      "this process, no window, after %d frames: VmRSS %.1f MB, VmHWM %.1f MB, threads %ld (anonymous %.1f "
      "MB,"
      " files %.1f MB)\n",
      frames, rss / 1024.0, hwm / 1024.0, threads, anon / 1024.0, file / 1024.0);
  SDL_Quit();
  return 0;
}
