// Start-up of the art: time to the first presented frame, resident memory once every sprite is
// ready, and the naive way (every PNG decoded serially at full size) beside them.
//
//   startup_bench first-frame   prints the wall clock (ns since the epoch) at the first present;
//                               bench/startup.sh subtracts the time the process was launched
//   startup_bench ready         start-up, then every sprite drawn once: time and resident memory
//   startup_bench naive         every PNG of the bundle decoded serially at full size, kept
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/headless_platform.hpp"
#include "platform/image.hpp"
#include "shell/bundle.hpp"
#include "shell/game.hpp"
#include "shell/stages.hpp"

namespace {

long status_kib(const char* field) {
  std::ifstream f("/proc/self/status");
  const std::string key = std::string(field) + ":";
  for (std::string line; std::getline(f, line);)
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  return -1;
}
long resident_kib() { return status_kib("VmRSS"); }

double ms_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const auto t0 = std::chrono::steady_clock::now();
  if (mode == "naive") {
    const quendrabel::Bytes art = quendrabel::embedded_data().art_bundle;
    std::vector<platform::Image> images;
    for (std::uint32_t id = 0; id < 6000; ++id) {
      const auto png = quendrabel::find_in_bundle(art, id);
      if (png.empty()) continue;
      images.emplace_back();
      platform::decode_png(png, images.back());
    }
    std::printf("naive: %zu PNGs decoded at full size in %.1f ms, resident %.1f MB\n", images.size(), ms_since(t0),
                resident_kib() / 1024.0);
    return 0;
  }
  if (mode != "first-frame" && mode != "ready") {
    std::fprintf(stderr, "usage: %s first-frame|ready|naive\n", argv[0]);
    return 2;
  }
  platform::HeadlessPlatform p(platform::HeadlessOptions{.seed = 1, .rasterise = true});
  quendrabel::Game g(p, quendrabel::embedded_data());
  p.begin_frame();
  p.set_rasterising(true);
  if (!quendrabel::start_up(g)) return 1;
  quendrabel::run_frame(g);  // the intro's first frame presents itself
  const auto presented = std::chrono::system_clock::now();
  const double first_ms = ms_since(t0);
  if (mode == "first-frame") {
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::nanoseconds>(presented.time_since_epoch()).count()));
    std::fprintf(stderr, "first frame %.1f ms after main\n", first_ms);
    return 0;
  }
  // Every sprite drawn once, which waits for its decoding and makes its texture.
  p.begin_frame();
  p.clear_screen(platform::rgb(0, 0, 0));
  int drawn = 0;
  for (int id = 0; id < 6000; ++id) {
    int w, h;
    if (!p.sprite_size(id, w, h)) continue;
    p.display_sprite(id, 0, 0, 255);
    ++drawn;
  }
  p.flip_buffers();
  const double ready_ms = ms_since(t0);
  // Resident memory once the decoding threads have handed back their scratch memory.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::printf("ready: first frame %.1f ms after main, all %d sprites drawn %.1f ms after main, resident %.1f MB"
              " 200 ms later (%.1f MB heap, %.1f MB mapped files)\n",
              first_ms, drawn, ready_ms, resident_kib() / 1024.0, status_kib("RssAnon") / 1024.0,
              status_kib("RssFile") / 1024.0);
  return 0;
}
