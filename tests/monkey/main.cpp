// quendrabel-monkey: random plausible input over every field, the invariants checked after each frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "monkey.hpp"
#include "tool_support.hpp"

namespace {

// The option list in this text stands beside two others that run keeps: the known names and the
// chain of conditions that reads the values. A new option has to go into all three.
constexpr tool::Usage usage{
    "quendrabel-monkey",
    "usage: quendrabel-monkey [--seed N] [--frames-per-start N] [--starts LIST] [--generated N]\n"
    "         [--shard K/N] [--rasterise-every N] [--script-folder DIR]\n"
    "Random plausible input over every field, the game's invariants checked after each frame.\n"
    "Exit 0 when none broke, 1 when one did, 2 for a bad command line.\n"
    "  --seed N               seed of the random input (default 1)\n"
    "  --frames-per-start N   frames played from each start\n"
    "  --starts LIST          starts and ranges such as 0-10,42 (default: every table field)\n"
    "  --generated N          also N generated fields (0 to 100000)\n"
    "  --shard K/N            only every Nth start, from the Kth (counted from 0)\n"
    "  --rasterise-every N    draw every Nth frame's pixels too (0: never)\n"
    "  --script-folder DIR    write the input of a start that broke an invariant there, as a script\n"
    "  -h, --help             show this help and exit\n"};

// Digits only, so a sign, a space or an empty text is refused. The limit of 18 digits keeps the
// result below 10^18, which fits a long long, so the sum below cannot overflow: "407" goes 4, 40,
// 407. A bad character further in leaves the digits read so far in out.
bool parse_number(const std::string& text, long long& out) {
  if (text.empty() || text.size() > 18) return false;
  out = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// Start numbers and ranges separated by commas: "0-10,42".
bool parse_starts(const std::string& text, std::vector<int>& starts) {
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    // Without a dash find gives npos, substr(0, npos) is the whole item and hi stays equal to lo,
    // so "42" is a range of one. "0-10" adds eleven starts. "5-3" is refused, and so is the empty
    // item in "1,,2", because parse_number takes no empty text.
    const auto dash = item.find('-');
    long long lo = 0, hi = 0;
    if (!parse_number(item.substr(0, dash), lo)) return false;
    hi = lo;
    if (dash != std::string::npos && !parse_number(item.substr(dash + 1), hi)) return false;
    // The cap also bounds how much one range can add to the list, and keeps the cast to int exact.
    if (hi < lo || hi > 100000) return false;
    for (long long s = lo; s <= hi; ++s) starts.push_back(static_cast<int>(s));
  }
  return !starts.empty();
}

}  // namespace

static int run(int argc, char** argv) {
  quendrabel::monkey::RunOptions options;
  std::vector<int> starts;
  long long generated = 0, shard = 0, shards = 1;
  // Help is looked for in a pass of its own, so it wins over a bad option that stands before it.
  for (int i = 1; i < argc; ++i)
    if (tool::Usage::asks_for_help(argv[i])) return usage.help();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    constexpr std::string_view known[] = {"--seed",  "--frames-per-start", "--starts",       "--generated",
                                          "--shard", "--rasterise-every",  "--script-folder"};
    // The name is checked before the value, so a misspelt option as the last word is reported as
    // unknown and not as lacking a value.
    if (std::find(std::begin(known), std::end(known), arg) == std::end(known))
      return usage.error("unknown option " + tool::quoted(arg));
    if (i + 1 >= argc) return usage.error(arg + " needs a value");
    const std::string v = argv[++i];
    long long n = 0;
    // The branches with empty bodies do their work in the condition: the parser writes straight
    // into starts, generated, shard or shards. A value that fails its parse or its range falls
    // through to the error at the end of the chain.
    if (arg == "--seed" && parse_number(v, n)) {
      options.seed = static_cast<std::uint64_t>(n);
    } else if (arg == "--frames-per-start" && parse_number(v, n) && n >= 1) {
      options.frames_per_start = n;
    } else if (arg == "--starts" && parse_starts(v, starts)) {
    } else if (arg == "--generated" && parse_number(v, generated) && generated <= 100000) {
    } else if (arg == "--shard" && v.find('/') != std::string::npos &&
               parse_number(v.substr(0, v.find('/')), shard) &&
               parse_number(v.substr(v.find('/') + 1), shards) && shards >= 1 && shard < shards) {
    } else if (arg == "--rasterise-every" && parse_number(v, n) && n <= 1000000) {
      options.rasterise_every = static_cast<int>(n);
    } else if (arg == "--script-folder" && !v.empty()) {
      options.script_folder = v;
    } else {
      return usage.error("bad option " + tool::quoted(arg) + " " + tool::quoted(v));
    }
  }
  // A --starts list replaces this whole default, the generated fields included. Their numbers
  // follow on from the table's, so the first one is start table_starts.
  if (starts.empty()) {
    for (int s = 0; s < quendrabel::monkey::table_starts; ++s) starts.push_back(s);
    for (long long g = 0; g < generated; ++g)
      starts.push_back(quendrabel::monkey::table_starts + static_cast<int>(g));
  }
  // Shards go by position in the list, not by start number: shard 2/5 takes positions 2, 7, 12 and
  // so on. The shards of one N therefore never overlap and together cover the list, whatever
  // numbers it holds.
  for (std::size_t k = 0; k < starts.size(); ++k)
    if (static_cast<long long>(k % static_cast<std::size_t>(shards)) == shard)
      options.starts.push_back(starts[k]);

  // The steady clock cannot be set back during a long run, so the duration is never negative.
  const auto t0 = std::chrono::steady_clock::now();
  const quendrabel::monkey::RunReport r = quendrabel::monkey::run(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  std::printf(
      "monkey: seed %llu, shard %lld/%lld: %lld frames over %d starts (%d sessions) in %.1f s, %.0f "
      "frames/s\n",
      static_cast<unsigned long long>(options.seed), shard, shards, static_cast<long long>(r.frames),
      r.starts, r.sessions, seconds, seconds > 0 ? static_cast<double>(r.frames) / seconds : 0.0);
  std::printf(
      "  selections %lld, items found %lld, fields won %lld, lost %lld, time up %lld, pauses %lld, "
      "frame cells written %lld\n",
      static_cast<long long>(r.selections), static_cast<long long>(r.items_found),
      static_cast<long long>(r.fields_won), static_cast<long long>(r.fields_lost),
      static_cast<long long>(r.times_up), static_cast<long long>(r.pauses),
      static_cast<long long>(r.frame_writes));
  std::printf("  frames by screen_mode:");
  for (const auto& [mode, frames] : r.frames_by_screen)
    std::printf(" %d: %lld", mode, static_cast<long long>(frames));
  std::printf("\n");
  for (const std::string& f : r.failures) std::printf("monkey: an invariant broke: %s\n", f.c_str());
  return r.failures.empty() ? 0 : 1;
}

int main(int argc, char** argv) {
  return tool::guarded_main("quendrabel-monkey", [&] { return run(argc, argv); });
}
