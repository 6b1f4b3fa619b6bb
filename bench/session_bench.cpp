// A long session as a player plays it, measured frame by frame: 20 fields spread over the range
// (5, 10, ... 100), each played through its recorded solution in one run of the game from start-up,
// with the intro and the menus between them, then back to the main menu for ten seconds. The input
// is what a player gives (the proof's own clicks and keys); frames are paced at 60 a second and
// the pauses after presses sleep, so that decoding in the background gets the time it gets in the
// game.
//
// It reports the CPU time of the game's own thread in every frame (the worst, the 99th percentile,
// and how many took more than 8 ms), the most threads seen, and at three points (the main menu
// before START GAME, the frame of play with the most resident memory, and the main menu after the
// last field) the memory by kind, and, without a window, the decoded sprites by group of the
// catalogue and the sounds.
//
//   session_bench [--window] [--fields N] [--script FILE]
//
// Without --window the game runs on the store, canvas and mixer that the window's software
// renderer uses, drawing into a frame of its own; with --window it runs in a real window through
// the SDL backend, with SDL's own choices (there the frame's CPU includes the present, and with it
// the last quarter millisecond of the pacing, which waits awake). The mixer takes whatever audio
// driver SDL finds (SDL_AUDIODRIVER=dummy where there is none). --fields plays only the first N of
// the 20; --script writes the session's input as a replay script for quendrabel-replay and exits.
#include <SDL.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/field_file.hpp"
#include "platform/canvas.hpp"
#include "platform/scripted_input.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sprite_store.hpp"
#include "proof.hpp"
#include "screens/screen_mode.hpp"
#include "shell/game.hpp"
#include "window_platform.hpp"

namespace {

using namespace platform;
using quendrabel::replay::Command;

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::map<std::string, long> status_kib() {
  std::map<std::string, long> out;
  std::ifstream f("/proc/self/status");
  for (std::string line; std::getline(f, line);) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream v(line.substr(colon + 1));
    long n = 0;
    if (v >> n) out[line.substr(0, colon)] = n;
  }
  return out;
}

long resident_kib() {
  std::ifstream f("/proc/self/statm");
  long size = 0, resident = 0;
  f >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int thread_count() {
  return static_cast<int>(status_kib()["Threads"]);
}

// Kilobytes of the bytes' pages that are in this process's memory now.
long resident_kib_of(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return 0;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto first = reinterpret_cast<std::uintptr_t>(bytes.data()) / page;
  const auto last = (reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size() - 1) / page;
  std::ifstream f("/proc/self/pagemap", std::ios::binary);
  f.seekg(static_cast<std::streamoff>(first * 8));
  std::vector<std::uint64_t> entries(last - first + 1);
  f.read(reinterpret_cast<char*>(entries.data()), static_cast<std::streamsize>(entries.size() * 8));
  long n = 0;
  for (std::uint64_t e : entries) n += static_cast<long>(e >> 63);
  return n * static_cast<long>(page / 1024);
}

// The resident memory by kind, from the kernel's own accounts and the heap's.
struct Kinds {
  std::vector<std::pair<std::string, double>> rows;  // MB
  void add(std::string name, double mb) { rows.emplace_back(std::move(name), mb); }
};

Kinds memory_kinds(const quendrabel::GameData& data) {
  Kinds k;
  auto st = status_kib();
  k.add("VmRSS", st["VmRSS"] / 1024.0);
  k.add("VmHWM so far", st["VmHWM"] / 1024.0);
  char exe[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  const std::string self = n > 0 ? std::string(exe, static_cast<std::size_t>(n)) : "";
  double executable = 0, libraries = 0, anon_heap = 0, anon_other = 0, stacks = 0, shm = 0, files = 0;
  std::ifstream f("/proc/self/smaps");
  std::string name;
  for (std::string line; std::getline(f, line);) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
      // address perms offset dev inode [name]
      std::istringstream in(line);
      std::string range, perms, offset, dev, inode;
      in >> range >> perms >> offset >> dev >> inode;
      std::getline(in, name);
      name.erase(0, name.find_first_not_of(' '));
      continue;
    }
    if (line.rfind("Rss:", 0) != 0) continue;
    const double mb = std::stod(line.substr(4)) / 1024.0;
    if (name == self)
      executable += mb;
    else if (name == "[heap]")
      anon_heap += mb;
    else if (name == "[stack]")
      stacks += mb;
    else if (name.rfind("/SYSV", 0) == 0)
      shm += mb;
    else if (name.find(".so") != std::string::npos)
      libraries += mb;
    else if (name.empty() || name[0] == '[')
      anon_other += mb;
    else
      files += mb;
  }
  const double art = resident_kib_of(data.art_bundle) / 1024.0,
               sound = resident_kib_of(data.sound_bundle) / 1024.0;
  k.add(" executable's code and data", executable - art - sound);
  k.add(" embedded art bundle's pages", art);
  k.add(" embedded sound bundle's pages", sound);
  k.add(" libraries", libraries);
  k.add(" window surface (shared memory)", shm);
  k.add(" other files", files);
  k.add(" anonymous: main heap", anon_heap);
  k.add(" anonymous: other (threads' heaps, large blocks, stacks)", anon_other + stacks);
  const struct mallinfo2 mi = mallinfo2();
  k.add("heap: in use in the heaps", static_cast<double>(mi.uordblks) / 1e6 / 1.048576);
  k.add("heap: free, still held", static_cast<double>(mi.fordblks) / 1e6 / 1.048576);
  k.add("heap: large blocks mapped apart", static_cast<double>(mi.hblkhd) / 1e6 / 1.048576);
  return k;
}

// The game as the window runs it on the processor, minus the window; paced as the window is.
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
    audio_ = std::make_unique<SdlAudio>(background_);
    return true;
  }
  void set_window_topmost() override {}
  bool open_windowed_screen(int, int) override { return true; }
  WindowEvent poll_window_event() override {
    return take_close_request() ? WindowEvent::close : WindowEvent::none;
  }
  void clear_screen(Rgb c) override { canvas_.clear(c); }
  void flip_buffers() override {
    canvas_.finish();
    pace();
  }
  void load_sprite(SpriteId id, std::span<const std::uint8_t> png, AlphaMode m) override {
    store_.load(id, png, m);
  }
  void create_sprite(SpriteId id, int w, int h) override { store_.create(id, w, h); }
  void copy_sprite(SpriteId src, SpriteId dst) override { store_.copy(src, dst); }
  void zoom_sprite(SpriteId id, int w, int h) override { store_.zoom(id, w, h); }
  void rotate_sprite(SpriteId id, float d, RotateMode m) override { store_.rotate(id, d, m); }
  void transform_sprite(SpriteId id, const Corners& c) override { store_.transform(id, c); }
  void expect_sprites(const SpriteSet& ids) override { store_.expect(ids); }
  void expect_sounds(const SoundSet& ids) override {
    if (audio_) audio_->expect(ids);
  }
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
  void delay(int milliseconds) override {
    ScriptedPlatform::delay(milliseconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

 protected:
  void draw_sprite(SpriteId id, int x, int y, int intensity, std::optional<Rgb> tint) override {
    store_.display(id, x, y, intensity, tint, 1024, 749);
  }

 private:
  // Frame n at t0 + n/60 s, as the window's present does (asleep, since this is not measured).
  void pace() {
    using clock = std::chrono::steady_clock;
    const auto now = clock::now();
    if (presents_ == 0) epoch_ = now;
    ++presents_;
    const auto due = epoch_ + std::chrono::microseconds(presents_ * 1000000 / 60);
    if (now > due + std::chrono::milliseconds(50)) {
      epoch_ = now;
      presents_ = 0;
    } else {
      std::this_thread::sleep_until(due);
    }
  }

  std::vector<std::uint32_t> frame_words_;
  Canvas canvas_;
  std::shared_ptr<Background> background_ = std::make_shared<Background>();
  SpriteStore store_{&canvas_, background_};
  std::unique_ptr<SdlAudio> audio_;
  std::chrono::steady_clock::time_point epoch_;
  std::int64_t presents_ = 0;
};

// The replay window with the present's own CPU time counted apart.
class TimedWindowPlatform final : public quendrabel::replay::WindowPlatform {
 public:
  using WindowPlatform::WindowPlatform;
  double present_ms = 0;
  void flip_buffers() override {
    const double t0 = thread_cpu_ms();
    WindowPlatform::flip_buffers();
    present_ms += thread_cpu_ms() - t0;
  }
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
    {211, 211, "banner panel"},
    {212, 215, "intro images"},
    {216, 230, "HUD icons, arrow pieces and HUD labels"},
    {231, 233, "backdrops"},
    {234, 235, "note icons"},
    {236, 244, "white wisps"},
    {245, 260, "clouds"},
    {261, 284, "sparkles"},
    {285, 293, "white wisps, the copies"},
    {294, 303, "panels, UP and DOWN bars"},
    {304, 503, "item icons"},
    {504, 514, "slot frames, dial, footprints"},
    {515, 535, "menu buttons, credit line"},
    {536, 599, "explosion"},
    {600, 647, "orb"},
    {648, 711, "star blast"},
    {712, 743, "dust"},
    {506, 508, "star dots"},
    {749, 754, "marker, gauge bars, pointers, needle"},
    {2010, 5015, "digits and meter segments"},
    {6001, 6011, "lesson captions"},
    {6100, 6100, "controls card"},
};

// The decoded sprites by group (MB), blocks shared between sprites counted once.
std::vector<double> sprite_groups(SpriteStore& store) {
  std::set<const void*> counted;
  std::vector<double> out;
  for (const Group& gr : groups) {
    std::size_t held = 0;
    for (int id = gr.first; id <= gr.last; ++id) {
      if (gr.first == 504 && id >= 506 && id <= 508) continue;  // the star dots have a line of their own
      for (const Storage& b : store.storage(id))
        if (counted.insert(b.block).second) held += b.bytes;
    }
    out.push_back(static_cast<double>(held) / 1048576.0);
  }
  return out;
}

struct Point {
  std::string name;
  std::int64_t frame = 0;
  Kinds kinds;
  std::vector<double> groups;
  double sounds = 0, frame_buffer = 0;
  bool taken = false;
};

std::vector<quendrabel::replay::ProofField> session_fields(int count) {
  std::vector<quendrabel::replay::ProofField> fields;
  for (int n = 5; n <= 100 && static_cast<int>(fields.size()) < count; n += 5) {
    char name[32];
    std::snprintf(name, sizeof name, "field_%03d.txt", n);
    const std::string path = quendrabel::replay::shipped_field_folder() + "/" + name;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    quendrabel::ParsedField parsed;
    quendrabel::FieldFileError error;
    if (!quendrabel::parse_field(text.str(), name, parsed, error)) {
      std::fprintf(stderr, "%s\n", quendrabel::describe_field_error(error).c_str());
      std::exit(1);
    }
    fields.push_back(quendrabel::replay::proof_field(parsed, name));
  }
  return fields;
}

}  // namespace

int main(int argc, char** argv) {
  bool window = false;
  int field_count = 20;
  std::string script_path;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--window") {
      window = true;
    } else if (a == "--fields" && i + 1 < argc) {
      field_count = std::clamp(std::atoi(argv[++i]), 1, 20);
    } else if (a == "--script" && i + 1 < argc) {
      script_path = argv[++i];
    } else {
      std::fprintf(stderr, "usage: session_bench [--window] [--fields N] [--script FILE]\n");
      return 2;
    }
  }

  // The session, played headless first to learn its input.
  const auto fields = session_fields(field_count);
  quendrabel::replay::ProofOptions options = quendrabel::replay::fast_run();
  options.max_frames = 2'000'000;
  const quendrabel::replay::ProofResult run = quendrabel::replay::play_session(fields, options);
  if (!run.passed()) {
    std::fprintf(stderr, "the session did not win: %s\n",
                 quendrabel::replay::describe_proof(fields.back(), options, run).c_str());
    return 1;
  }
  std::vector<Command> commands = run.input;
  // Then FIELD COMPLETED's button, and ten seconds at the main menu.
  const quendrabel::screen::Button end = quendrabel::screen::button::end_screen;
  commands.push_back({run.frames + 1, Command::Kind::mouse, end.x(), end.y()});
  commands.push_back({run.frames + 2, Command::Kind::press, mouse::left, 0});
  commands.push_back({run.frames + 3, Command::Kind::release, mouse::left, 0});
  const std::int64_t frames = run.frames + 3 + 600;
  if (!script_path.empty()) {
    std::ofstream out(script_path);
    out << "# " << fields.size() << " fields through their recorded solutions from start-up at field "
        << fields.front().number << "; run with --field " << fields.front().number << " --frames " << frames
        << "\n"
        << quendrabel::replay::script_text(commands);
    std::printf("%s: %zu fields, %" PRId64 " frames, from field %d\n", script_path.c_str(), fields.size(),
                frames, fields.front().number);
    return 0;
  }

  if (SDL_Init(0) != 0) return 1;
  const quendrabel::GameData data = quendrabel::embedded_data();
  std::unique_ptr<MeasuredPlatform> headless;
  std::unique_ptr<TimedWindowPlatform> shown;
  ScriptedPlatform* p = nullptr;
  if (window) {
    shown = std::make_unique<TimedWindowPlatform>(options.seed);
    p = shown.get();
  } else {
    headless = std::make_unique<MeasuredPlatform>();
    p = headless.get();
  }
  quendrabel::Game g(*p, data);
  auto begin_frame = [&] {
    if (shown)
      shown->begin_frame();
    else
      headless->begin_frame();
  };
  begin_frame();
  if (!quendrabel::start_up(g, [&](quendrabel::GameState& s) {
        s.field_number = static_cast<quendrabel::u8>(fields.front().number);
      }))
    return 1;

  Point points[3] = {{"at the main menu, before START GAME"},
                     {"in play, at the most resident memory"},
                     {"at the main menu after the last field"}};
  auto take = [&](Point& pt, std::int64_t f) {
    pt.frame = f;
    pt.kinds = memory_kinds(data);
    if (headless) {
      pt.groups = sprite_groups(headless->store());
      pt.sounds = headless->audio() ? static_cast<double>(headless->audio()->bytes_held()) / 1048576.0 : 0.0;
      pt.frame_buffer = static_cast<double>(headless->frame_bytes()) / 1048576.0;
    }
    pt.taken = true;
  };

  struct FrameCost {
    double ms;
    std::int64_t frame;
    int screen;
  };
  std::vector<FrameCost> costs;
  costs.reserve(static_cast<std::size_t>(frames));
  std::size_t next = 0;
  int most_threads = 0;
  long most_in_play = 0;
  double present_total = 0;
  for (std::int64_t f = 1; f <= frames; ++f) {
    begin_frame();
    while (next < commands.size() && commands[next].frame <= f)
      quendrabel::replay::apply_command(*p, commands[next++]);
    const int screen = g.s.screen_mode;
    const double before_present = shown ? shown->present_ms : 0;
    const double t0 = thread_cpu_ms();
    const bool go_on = quendrabel::run_frame(g);
    const double ms = thread_cpu_ms() - t0;
    if (shown) present_total += shown->present_ms - before_present;
    costs.push_back({ms, f, g.s.intro_done ? screen : -1});
    if (!go_on) break;
    most_threads = std::max(most_threads, thread_count());
    const quendrabel::GameState& s = g.s;
    if (!points[0].taken && s.intro_done && s.screen_mode == quendrabel::screen::main_menu &&
        s.main_menu_frames == quendrabel::screen::main_menu_grace_frames)
      take(points[0], f);
    if (s.screen_mode == quendrabel::screen::playing) {
      const long rss = resident_kib();
      if (rss > most_in_play) {
        most_in_play = rss;
        take(points[1], f);
      }
    }
  }
  take(points[2], frames);

  std::vector<double> sorted;
  for (const FrameCost& c : costs) sorted.push_back(c.ms);
  std::sort(sorted.begin(), sorted.end());
  const auto at = [&](double q) {
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))];
  };
  std::vector<FrameCost> worst = costs;
  std::sort(worst.begin(), worst.end(), [](const FrameCost& a, const FrameCost& b) { return a.ms > b.ms; });
  const auto over = std::count_if(costs.begin(), costs.end(), [](const FrameCost& c) { return c.ms > 8.0; });
  std::printf(
      "%s: %zu fields (%d to %d, every 5th) through their solutions, %zu frames from start-up\n",
      window ? "in a real window, SDL's own choices" : "no window, the software renderer's store and canvas",
      fields.size(), fields.front().number, fields.back().number, costs.size());
  std::printf(
      "CPU of the game's thread a frame: worst %.2f ms, 99th percentile %.2f ms, median %.2f ms; over 8 ms: "
      "%td frames\n",
      sorted.back(), at(0.99), at(0.5), over);
  if (shown)
    std::printf(
        "  of which in the present (the copy to the window, the pacing's last moment awake): %.3f ms a frame "
        "on average\n",
        present_total / static_cast<double>(costs.size()));
  std::printf("  the worst frames:");
  for (std::size_t i = 0; i < std::min<std::size_t>(8, worst.size()); ++i)
    std::printf(" %.2f ms (frame %" PRId64 ", screen %d)%s", worst[i].ms, worst[i].frame, worst[i].screen,
                i + 1 < 8 ? "," : "");
  std::printf("\nthreads: at most %d\n", most_threads);

  std::printf("\nmemory (MB)%*s", 46, "");
  for (const Point& pt : points) std::printf(" %12s", ("frame " + std::to_string(pt.frame)).c_str());
  std::printf("\n  (%s; %s; %s)\n", points[0].name.c_str(), points[1].name.c_str(), points[2].name.c_str());
  for (std::size_t r = 0; r < points[2].kinds.rows.size(); ++r) {
    std::printf("  %-55s", points[2].kinds.rows[r].first.c_str());
    for (const Point& pt : points) std::printf(" %12.1f", pt.taken ? pt.kinds.rows[r].second : 0.0);
    std::printf("\n");
  }
  if (headless) {
    std::printf("  decoded sprites, by group of the catalogue:\n");
    for (std::size_t i = 0; i < std::size(groups); ++i) {
      char label[96];
      std::snprintf(label, sizeof label, "%4d-%-4d %s", groups[i].first, groups[i].last, groups[i].what);
      std::printf("    %-53s", label);
      for (const Point& pt : points) std::printf(" %12.2f", pt.taken ? pt.groups[i] : 0.0);
      std::printf("\n");
    }
    std::printf("  %-55s", "decoded sprites, all");
    for (const Point& pt : points) {
      double t = 0;
      for (double v : pt.groups) t += v;
      std::printf(" %12.2f", t);
    }
    std::printf("\n  %-55s", "decoded and converted sounds");
    for (const Point& pt : points) std::printf(" %12.2f", pt.sounds);
    std::printf("\n  %-55s", "frame buffer (the window's own surface, in the game)");
    for (const Point& pt : points) std::printf(" %12.2f", pt.frame_buffer);
    std::printf("\n");
  }
  SDL_Quit();
  return 0;
}
