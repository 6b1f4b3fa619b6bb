// The image generator: draws every PNG of the asset catalogue on all cores and writes the bundle.
//
//   quendrabel_art OUT.bundle SANS_BOLD.ttf SANS.ttf SCRIPT.otf [--only ID,ID,...] [--dir DIR]
//
// --dir also writes each image as DIR/ID.png, for looking at single images while drawing them.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bundle_writer.hpp"
#include "images.hpp"
#include "tool_support.hpp"

namespace {

using art::Pixels;

constexpr tool::Usage usage{
    "quendrabel_art",
    "usage: quendrabel_art OUT.bundle SANS_BOLD.ttf SANS.ttf SCRIPT.otf [--only ID,ID,...] [--dir DIR]\n"
    "Draws every image of the asset catalogue, on all cores, into the art bundle OUT.bundle.\n"
    "  --only IDS   only these images (identifiers separated by commas)\n"
    "  --dir DIR    also write each image as DIR/ID.png\n"
    "  -h, --help   show this help and exit\n"};

// One image to draw. The size declared here is a promise about what draw returns: the worker in
// run() compares the two and fails the whole run on a difference, so a drawing function and its
// catalogue line have to change together.
struct Job {
  int id, w, h;
  bool keyed;    // black key: written without alpha
  double cost;   // rough relative drawing time, to start the slow ones first
  std::function<Pixels()> draw;
};

// Builds the full job list without drawing anything; each draw is called later, on a worker
// thread. Lambdas therefore capture loop variables by value, as the loops are long over by then.
// The place of a job in this list also fixes the place of its image among the entries handed to
// the bundle.
std::vector<Job> catalogue() {
  std::vector<Job> j;
  // The cost argument is a weight per pixel, scaled here by the area. A backdrop comes to 4 * 1024
  // * 749 = 3067904 and a strike frame to 1.5 * 1024 * 749 = 1150464, so the backdrops start
  // first.
  auto add = [&](int id, int w, int h, double cost, std::function<Pixels()> f, bool keyed = false) {
    j.push_back({id, w, h, keyed, cost * w * h, std::move(f)});
  };
  using namespace art;
  add(101, 128, 128, 1, wall_tile);
  add(102, 100, 100, 1, bomb_piece);
  add(103, 128, 128, 1, nuke_piece);
  // Pads and pieces alternate, pads on even identifiers: c = 0 gives 104, 105, 112 and 113, and c
  // = 3 gives 110, 111, 118 and 119. Balls thus fill 104 to 111 and blocks 112 to 119.
  for (int c = 0; c < 4; ++c) {
    add(104 + 2 * c, 50, 50, 1, [c] { return ball_pad(c); });
    add(105 + 2 * c, 128, 128, 1, [c] { return ball_piece(c); });
    add(112 + 2 * c, 50, 50, 1, [c] { return block_pad(c); });
    add(113 + 2 * c, 128, 128, 1, [c] { return block_piece(c); });
  }
  for (int f = 0; f < 9; ++f) add(120 + f, 170, 170, 3, [f] { return spark(f); });
  add(138, 256, 256, 0.2, decoy_black, true);
  add(139, 128, 128, 1, ring_zapper);
  for (int k = 0; k < 6; ++k) add(140 + k, 128, 128, 1, [k] { return pattern_piece(k); });
  add(146, 128, 128, 1, lightning_piece);
  for (int f = 0; f < 32; ++f) add(147 + f, 1024, 749, 1.5, [f] { return strike(f); });
  for (int f = 0; f < 32; ++f) add(179 + f, 256, 256, 4, [f] { return grey_smoke(f); });
  add(211, 310, 60, 1, [] { return plain_panel(310, 60, {0.95, 0.1, 0.15}, {0.55, 0.15, 0.9}, nullptr); });
  add(212, 512, 512, 2, intro_emblem);
  add(213, 233, 47, 1, [] { return intro_line("non-violent game", 233, 47); });
  add(214, 286, 50, 1, [] { return intro_line("Quendrabel 1.0", 286, 50); });
  add(215, 309, 34, 1, [] { return intro_line("a puzzle game of arrows and items", 309, 34); });
  add(216, 24, 24, 1, [] { return eye_icon(true); });
  add(217, 24, 24, 1, [] { return eye_icon(false); });
  add(218, 20, 20, 1, [] { return clock_icon(true); });
  add(219, 20, 20, 1, [] { return clock_icon(false); });
  for (int k = 0; k < 7; ++k) add(220 + k, 119, 119, 1, [k] { return arrow_piece(k); });
  // For labels the keyed flag is given twice, once to the drawing and once to the job that encodes
  // it, and the two agree on each line; TUT leaves both false.
  add(227, 88, 44, 1, [] { return label("FIELD", 88, 44, true); }, true);
  add(228, 106, 94, 1, [] { return label("DIF", 106, 94, true); }, true);
  add(229, 265, 70, 1, [] { return label("INVISIBLE", 265, 70, true); }, true);
  add(230, 37, 33, 1, [] { return label("TUT", 37, 33, false); });
  for (int k = 0; k < 3; ++k) add(231 + k, 1024, 749, 4, [k] { return backdrop(k); });
  add(234, 24, 24, 1, [] { return note_icon(true); });
  add(235, 24, 24, 1, [] { return note_icon(false); });
  for (int f = 0; f < 9; ++f) add(236 + f, 170, 170, 4, [f] { return wisps(f); });
  for (int f = 0; f < 16; ++f) add(245 + f, 128, 128, 4, [f] { return cloud(f); });
  for (int f = 0; f < 24; ++f) add(261 + f, 256, 256, 2, [f] { return sparkles(f); });
  add(294, 310, 60, 1, [] { return plain_panel(310, 60, {0.15, 0.75, 0.3}, nullptr); });
  add(297, 310, 60, 1, [] { return plain_panel(310, 60, {0.95, 0.8, 0.15}, nullptr); });
  // The hovered form of a bar button lies three above its plain one: UP is 295 and 298, DOWN is
  // 296 and 299.
  add(295, 310, 58, 1, [] { return bar_button("UP", false); });
  add(298, 310, 58, 1, [] { return bar_button("UP", true); });
  add(296, 310, 58, 1, [] { return bar_button("DOWN", false); });
  add(299, 310, 58, 1, [] { return bar_button("DOWN", true); });
  add(300, 310, 60, 1, [] { return plain_panel(310, 60, {0.1, 0.6, 0.62}, "TUTORIAL"); });
  add(301, 310, 60, 1, [] { return plain_panel(310, 60, {0.3, 1.0, 1.0}, "TUTORIAL"); });
  add(302, 398, 150, 1, [] { return grey_button("CHOICE FIELD"); });
  add(303, 398, 150, 1, [] { return grey_button("RANDOM FIELD"); });
  // Identifiers follow the order of item_pictures(), item 0 at 304 and item 199 at 503, so moving
  // a picture in that list moves it to another identifier.
  for (int i = 0; i < 200; ++i) add(304 + i, 256, 256, 1.5, [i] { return item_icon(i); });
  add(504, 786, 87, 1, slot_frame);
  add(505, 786, 87, 1, slot_frame);
  add(512, 327, 304, 1, dial);
  add(513, 256, 256, 1, [] { return footprints(true); });
  add(514, 256, 256, 1, [] { return footprints(false); });
  struct Button {
    int id;
    const char* words;
    int style;  // 0 menu blue, 1 red, 2 amber, 3 green
  };
  const Button buttons[] = {{515, "START GAME", 0}, {517, "QUIT GAME", 0},      {519, "TUTORIAL", 0},
                            {521, "IMPOSSIBLE", 1}, {523, "TIME UP", 2},        {525, "FIELD COMPLETED", 3},
                            {527, "PLAY / RESUME", 0}, {529, "CHOICE FIELD", 0}, {531, "RANDOM FIELD", 0},
                            {533, "RETURN TO MENU", 0}};
  // Each button takes two identifiers, plain and then hovered, which is why the table counts in
  // twos: START GAME is 515 and 516. The lambda copies the Button because the table is gone when
  // the job runs; its words are string literals and outlive it.
  for (const Button& b : buttons) {
    const bool small = b.id == 521 || b.id == 525;
    const int w = small ? 372 : 398, h = small ? 124 : 150;
    for (int hover = 0; hover < 2; ++hover)
      add(b.id + hover, w, h, 1, [b, w, h, hover] { return menu_button(b.words, w, h, b.style, hover != 0); });
  }
  add(535, 153, 18, 1, credit_line);
  for (int f = 0; f < 64; ++f) add(536 + f, 512, 512, 1.2, [f] { return explosion(f); });
  for (int f = 0; f < 48; ++f) add(600 + f, 256, 256, 2, [f] { return orb(f); });
  for (int f = 0; f < 64; ++f) add(648 + f, 256, 256, 2, [f] { return star_blast(f); });
  for (int f = 0; f < 32; ++f) add(712 + f, 143, 348, 4, [f] { return dust(f); });
  add(749, 253, 253, 1, selection_marker);
  add(750, 17, 3, 1, [] { return gradient_bar(true); });
  add(751, 17, 3, 1, [] { return gradient_bar(false); });
  add(752, 64, 64, 1, pointer_arrow);
  add(753, 32, 32, 1, pointer_glass);
  add(754, 146, 22, 1, needle);
  for (int k = 0; k < 15; ++k) add(5001 + k, 39, 62, 1, [k] { return meter_segment(k); });
  for (int k = 0; k < 11; ++k) add(6001 + k, 544, 28, 1, [k] { return lesson_caption(k); });
  add(6100, 720, 530, 1, controls_card);
  return j;
}

}  // namespace

static int run(int argc, char** argv) {
  // Looked for in every position and before any other check, so a request for help wins over
  // mistakes elsewhere on the line.
  for (int i = 1; i < argc; ++i)
    if (tool::Usage::asks_for_help(argv[i])) return usage.help();
  // The first four arguments are file names, so an option put there is reported as such instead of
  // being taken for a path. A file whose name starts with a dash can be given as ./-name.
  for (int i = 1; i < argc && i < 5; ++i)
    if (argv[i][0] == '-') return usage.error("unknown option " + tool::quoted(argv[i]));
  if (argc < 5) return usage.error("an output file and three fonts are needed");
  // The program name and four files make 5, and each option with its value adds 2, so a complete
  // line has an odd count: 7 with --dir DIR alone.
  if (argc % 2 == 0) return usage.error("every option takes a value");
  const std::string out_path = argv[1];
  std::set<int> only;
  std::string dir;
  for (int i = 5; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt == "--only") {
      std::stringstream ss(argv[i + 1]);
      for (std::string t; std::getline(ss, t, ',');) {
        long long id = 0;
        if (!tool::whole_number(t, 0, 9999, id))
          return usage.error("--only needs image identifiers separated by commas, not " +
                             tool::quoted(argv[i + 1]));
        // The range check above keeps the cast lossless. Repeated identifiers collapse in the set,
        // and a second --only adds to the first, whereas a second --dir replaces the earlier one.
        only.insert(static_cast<int>(id));
      }
    } else if (opt == "--dir") {
      dir = argv[i + 1];
    } else {
      return usage.error("unknown option " + tool::quoted(opt));
    }
  }
  // Every drawing thread opens the fonts; a font missing is said once, here, before any starts.
  for (int i = 2; i < 5; ++i)
    if (std::error_code ec; !std::filesystem::is_regular_file(argv[i], ec)) {
      // The error_code form returns false instead of throwing, so a path that cannot be examined
      // ends here too.
      std::fprintf(stderr, "quendrabel_art: font %s is not a file\n",
                   tool::quoted(argv[i], tool::Quote::name).c_str());
      return 2;
    }
  art::set_fonts(argv[2], argv[3], argv[4]);

  std::vector<Job> jobs = catalogue();
  // The bundle is built from the jobs that remain, so with --only it holds just the chosen images.
  if (!only.empty())
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [&](const Job& j) { return !only.count(j.id); }), jobs.end());
  // Slowest first, so that no long image is left for the end while the other cores idle.
  std::vector<std::size_t> order(jobs.size());
  // Indices are sorted rather than the jobs, which keeps the jobs, and so the entries, in
  // catalogue order whatever the drawing order.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return jobs[a].cost > jobs[b].cost; });

  // Sized before the threads start and never resized while they run, so each worker can fill its
  // own slot without a lock.
  std::vector<bundle::Entry> entries(jobs.size());
  // fetch_add gives each position to one worker only. The counter runs past the end, once for each
  // worker that finds nothing left, and that is how the loop stops.
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  // An exception leaving a thread's function would end the process through std::terminate, so the
  // workers run inside this and the main thread raises the error again after joining them.
  tool::FirstError thrown;
  auto worker = [&] {
    thrown.run([&] {
      for (std::size_t k; (k = next.fetch_add(1)) < order.size();) {
        const Job& job = jobs[order[k]];
        const Pixels p = job.draw();
        if (p.w != job.w || p.h != job.h) {
          std::fprintf(stderr, "art: image %d came out %dx%d, not %dx%d\n", job.id, p.w, p.h, job.w, job.h);
          failed = true;
          // Going on lets one run report every image of the wrong size. The slot left unfilled
          // does no harm, since a failed run returns before the bundle is written.
          continue;
        }
        entries[order[k]] = {static_cast<std::uint32_t>(job.id), art::encode(p, job.keyed)};
        if (!dir.empty()) {
          // Opening a stream does not create directories, so DIR has to exist beforehand.
          std::ofstream f(dir + "/" + std::to_string(job.id) + ".png", std::ios::binary);
          const auto& b = entries[order[k]].bytes;
          f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        }
      }
    });
  };
  // As many threads as cores this process may use (taskset and containers narrow them).
  unsigned n = std::max(1u, std::thread::hardware_concurrency());
  cpu_set_t set;
  // If the call fails, the count from hardware_concurrency stands; that one may be 0 when unknown,
  // hence the floor of 1 above.
  if (sched_getaffinity(0, sizeof set, &set) == 0) n = static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
  // The workers use run()'s locals by reference, and destroying a thread not yet joined ends the
  // process, so all are joined before rethrow() or a return can leave this function.
  for (auto& t : threads) t.join();
  thrown.rethrow();
  if (failed) return 1;
  if (!bundle::write_if_changed(out_path, bundle::encode(std::move(entries)))) {
    std::fprintf(stderr, "art: cannot write %s\n", tool::quoted(out_path, tool::Quote::name).c_str());
    return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  return tool::guarded_main("quendrabel_art", [&] { return run(argc, argv); });
}
