// quendrabel-replay: the real frame loop on the headless backend, driven by a script, with dumps.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/field_file.hpp"
#include "platform/image.hpp"
#include "replay.hpp"
#include "tool_support.hpp"
#include "window_platform.hpp"

namespace {

using quendrabel::replay::Command;

// A run this long takes hours at full speed; anything longer is a typing slip.
constexpr long long max_frames = 1'000'000'000;

// The ranges in this text are checked separately in run(), and the upper limit of --frames is
// max_frames, so a changed limit has to be changed in each place.
constexpr tool::Usage usage{
    "quendrabel-replay",
    "usage: quendrabel-replay --frames N [OPTION...]\n"
    "Runs the game's frame loop headless, as fast as it can, from start-up.\n"
    "  --frames N             run N frames (0 to 1000000000), then exit\n"
    "  --seed N               seed the random source (default 1)\n"
    "  --script FILE          input commands, one a line: FRAME mouse X Y, FRAME press|release\n"
    "                         left|right, FRAME keydown|keyup NAME, FRAME wheel NOTCHES, FRAME\n"
    "                         away|hide|show (the window loses the focus, is minimised, is shown),\n"
    "                         FRAME close\n"
    "  --field N              start with field N (1 to 100)\n"
    "  --tutorial N           start with tutorial field N (1 to 11)\n"
    "  --field-file FILE      every reset loads this field file instead of the table's record\n"
    "  --dump LIST            the game state as JSON after each listed frame (LIST: 1,5,9 or all)\n"
    "  --draws LIST           every sprite drawn in each listed frame, as JSON\n"
    "  --sounds               every sound operation, as JSON\n"
    "  --screenshot F:PATH    frame F as presented, written as PNG\n"
    "  --window               show the run in a window at 60 frames a second instead\n"
    "  -h, --help             show this help and exit\n"};

// A file named on the command line that cannot be used: one line, as misuse.
int file_error(const std::string& message) {
  std::fprintf(stderr, "quendrabel-replay: %s\n", message.c_str());
  return 2;
}

// std::stoll throws on text without leading digits and on overflow, and both become false.
// Comparing `used` with the length rejects a tail: "12x" converts to 12 with 2 of 3 characters
// used. Leading spaces and a plus sign pass. `out` may have been overwritten even when the result
// is false, as with "-1".
bool parse_count(const std::string& text, long long& out) {
  try {
    std::size_t used = 0;
    out = std::stoll(text, &used);
    return used == text.size() && out >= 0;
  } catch (...) {
    return false;
  }
}

// A list of frame numbers separated by commas, or "all".
bool parse_frames(const std::string& text, std::set<long long>& frames, bool& all) {
  // The set stays empty here, so a caller must look at `all` before taking the first or last
  // frame.
  if (text == "all") {
    all = true;
    return true;
  }
  std::stringstream in(text);
  std::string item;
  // An empty item between commas, as in "1,,5", fails in parse_count. A trailing comma, as in
  // "1,5,", yields no further item and is accepted.
  while (std::getline(in, item, ',')) {
    long long n = 0;
    if (!parse_count(item, n)) return false;
    frames.insert(n);
  }
  // Empty text gives no items and is refused, so success without "all" means at least one frame in
  // the set.
  return !frames.empty();
}

// One --dump or --draws request. `on` records that the option was given; the set drops duplicates
// and keeps the frames in order, which the range check in run() uses.
struct FrameList {
  std::set<long long> frames;
  bool all = false;
  bool on = false;
  bool has(long long f) const { return on && (all || frames.count(f) != 0); }
};

// Whether PATH can be written, found out before a run that may take minutes: the file is opened
// for appending (so nothing in it is lost) and removed again if it was not there before.
bool writable(const std::string& path, std::string& why) {
  namespace fs = std::filesystem;
  // With an error_code these queries report failure without throwing. A path that cannot be
  // examined goes on to fopen, whose errno then supplies the reason.
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    why = "is a directory";
    return false;
  }
  const fs::file_status status = fs::status(path, ec);
  // A pipe or a device is trusted as it is: opening a pipe to try it would wait for its reader.
  if (fs::exists(status) && !fs::is_regular_file(status)) return true;
  // A link is never removed, even one whose target the probe has just created.
  const bool existed = fs::exists(fs::symlink_status(path, ec));
  // Append mode creates a missing file, which is why its existence is recorded first.
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    why = std::strerror(errno);
    return false;
  }
  std::fclose(f);
  if (!existed) fs::remove(path, ec);
  return true;
}

// The same run as the headless one, shown at 60 frames per second.
int run_in_window(const quendrabel::replay::SessionOptions& options, const std::vector<Command>& commands,
                  long long frames) {
  quendrabel::replay::WindowPlatform p(options.seed);
  quendrabel::Game game(p, quendrabel::embedded_data());
  // The casts to u8 lose nothing, because run() has already held the field to 1 to 100 and the
  // tutorial field to 1 to 11.
  const bool started = quendrabel::start_up(game, [&](quendrabel::GameState& s) {
    if (options.field) s.field_number = static_cast<quendrabel::u8>(*options.field);
    if (options.tutorial) {
      s.tutorial_mode = 1;
      s.tutorial_field = static_cast<quendrabel::u8>(*options.tutorial);
    }
  });
  if (!started) return 1;
  std::size_t next = 0;
  for (long long f = 1; f <= frames; ++f) {
    p.begin_frame();
    // One cursor walks the list, so the commands must be in frame order: with frames 3, 3 and 7,
    // frame 3 takes two and stops at the third. A command for frame 0 is applied on frame 1.
    while (next < commands.size() && commands[next].frame <= f)
      quendrabel::replay::apply_command(p, commands[next++]);
    if (!quendrabel::run_frame(game)) break;
  }
  return 0;
}

// Options are parsed first, then checked against each other, and only then does a game start, so
// misuse costs no run time. A screenshot path is already probed while parsing.
int run(int argc, char** argv) {
  quendrabel::replay::SessionOptions options;
  long long frames = 0;
  bool frames_given = false;
  std::vector<Command> commands;
  FrameList dump, draws;
  bool sounds = false;
  std::vector<std::pair<long long, std::string>> screenshots;
  bool window = false;

  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves `i` past the value so that the loop does not read it as an option. Whatever follows is
    // taken, even text that begins with dashes: "--script --window" names a file called --window.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (tool::Usage::asks_for_help(arg)) {
      return usage.help();
    } else if (arg == "--seed") {
      if (!value(v) || !parse_count(v, n)) return usage.error("--seed needs a non-negative number");
      options.seed = static_cast<std::uint64_t>(n);
    } else if (arg == "--frames") {
      if (!value(v) || !parse_count(v, frames) || frames > max_frames)
        return usage.error("--frames needs a number from 0 to 1000000000");
      // Zero is a valid frame count, so the number alone cannot tell whether the option was given.
      frames_given = true;
    } else if (arg == "--script") {
      if (!value(v)) return usage.error("--script needs a file");
      std::string text;
      if (const tool::ReadResult read = tool::read_bounded(v, tool::script_limit, text); !read)
        return file_error("script " + tool::quoted(v, tool::Quote::name) + " " + read.reason);
      quendrabel::replay::ScriptError error;
      if (!quendrabel::replay::parse_script(text, commands, error))
        return file_error(tool::quoted(v, tool::Quote::name) + ":" + std::to_string(error.line) + ": " +
                          error.message);
    } else if (arg == "--field") {
      if (!value(v) || !parse_count(v, n) || n < 1 || n > 100)
        return usage.error("--field needs a field number 1 to 100");
      options.field = static_cast<int>(n);
    } else if (arg == "--tutorial") {
      if (!value(v) || !parse_count(v, n) || n < 1 || n > 11)
        return usage.error("--tutorial needs a tutorial field 1 to 11");
      options.tutorial = static_cast<int>(n);
    } else if (arg == "--field-file") {
      if (!value(v)) return usage.error("--field-file needs a file");
      std::array<std::uint8_t, quendrabel::field_record_size> record{};
      quendrabel::FieldFileError error;
      if (!quendrabel::parse_field_file(v, record, error))
        return file_error(quendrabel::describe_field_error(error));
      options.field_record = record;
    } else if (arg == "--dump" || arg == "--draws") {
      FrameList& list = arg == "--dump" ? dump : draws;
      if (!value(v) || !parse_frames(v, list.frames, list.all))
        return usage.error(arg + " needs frame numbers separated by commas, or all");
      list.on = true;
    } else if (arg == "--sounds") {
      sounds = true;
    } else if (arg == "--screenshot") {
      // A missing value and a value without a colon both end as npos and share one message. The
      // first colon splits, so "12:out:a.png" means frame 12 and the path "out:a.png".
      const auto colon = value(v) ? v.find(':') : std::string::npos;
      if (colon == std::string::npos || !parse_count(v.substr(0, colon), n) || n < 1 || colon + 1 >= v.size())
        return usage.error("--screenshot needs FRAME:PATH, with a frame from 1");
      const std::string path = v.substr(colon + 1);
      if (std::string why; !writable(path, why))
        return file_error("--screenshot " + tool::quoted(path, tool::Quote::name) +
                          " cannot be written: " + why);
      // Kept as a list of pairs, so one frame can be written to several paths.
      screenshots.emplace_back(n, path);
      options.rasterise = true;
    } else if (arg == "--window") {
      window = true;
    } else {
      return usage.error("unknown option " + tool::quoted(arg));
    }
  }
  if (!frames_given) return usage.error("--frames is required");
  // A frame that the run never reaches would be silently missing from the output.
  for (const auto& [name, list] :
       {std::pair<const char*, const FrameList*>{"--dump", &dump}, {"--draws", &draws}}) {
    // Skipping "all" also keeps begin() and rbegin() off an empty set, since any other accepted
    // list has a frame in it.
    if (!list->on || list->all) continue;
    // parse_count lets 0 through, so it is caught here. The set is sorted, so its two ends speak
    // for the whole list: with --frames 10, "0,5" fails on its first frame and "1,12" on its last.
    if (*list->frames.begin() < 1) return usage.error(std::string(name) + " frames count from 1");
    if (*list->frames.rbegin() > frames)
      return usage.error(std::string(name) + " frame " + std::to_string(*list->frames.rbegin()) +
                         " is past --frames " + std::to_string(frames));
  }
  for (const auto& s : screenshots)
    if (s.first > frames)
      return usage.error("--screenshot frame " + std::to_string(s.first) + " is past --frames " +
                         std::to_string(frames));
  if (window) {
    // Options the window run would not act on are refused, so that their output is not silently
    // missing.
    if (options.field_record || !screenshots.empty() || dump.on || draws.on || sounds)
      return usage.error(
          "--window shows the run; it takes only --seed, --frames, --script, --field and --tutorial");
    return run_in_window(options, commands, frames);
  }

  quendrabel::replay::Session session(options);
  session.add_commands(commands);
  // Sound operations go out as they happen and are not kept: the game stops both music tracks on
  // every frame of play, which over a long run would otherwise add up to hundreds of megabytes.
  auto flush_sounds = [&] {
    if (sounds)
      for (const auto& op : session.platform().sounds())
        std::cout << quendrabel::replay::dump_sound(op) << '\n';
    session.platform().clear_sounds();
  };
  flush_sounds();  // the loads and volumes of start-up, if any
  // The end is tested before a step, so the frame on which the game ends still gets its sounds,
  // dumps and screenshots.
  for (long long f = 1; f <= frames && !session.ended(); ++f) {
    bool shoot = false;
    for (const auto& s : screenshots) shoot = shoot || s.first == f;
    // Set before step(), because the frame is drawn during it. With screenshots of frames 5 and 9,
    // only those two are rasterised.
    session.platform().set_rasterising(shoot);
    session.step();
    // For one frame the output order is sounds, then state, then draws.
    flush_sounds();
    if (dump.has(f)) std::cout << quendrabel::replay::dump_state(session.state(), f) << '\n';
    if (draws.has(f)) std::cout << quendrabel::replay::dump_draws(session.platform().draws(), f) << '\n';
    for (const auto& [frame, path] : screenshots) {
      if (frame != f) continue;
      const auto png = platform::encode_png(session.platform().presented());
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
      // A failed open leaves the stream in a failed state and write() then does nothing, so this
      // test catches that as well as an error in write() itself. The earlier probe cannot rule
      // either out, as the disk may change during the run.
      if (!out) {
        std::fprintf(stderr, "quendrabel-replay: cannot write %s\n",
                     tool::quoted(path, tool::Quote::name).c_str());
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return tool::guarded_main("quendrabel-replay", [&] { return run(argc, argv); });
}
