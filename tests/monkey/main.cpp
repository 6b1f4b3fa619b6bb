// quendrabel-monkey: random plausible input over every field, the invariants checked after each frame.
#include <chrono>
#include <cstdio>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "monkey.hpp"

namespace {

// Exit code 2 keeps a bad command line apart from a broken invariant or an exception, which both
// make main return 1.
int usage_error(const std::string& message) {
  std::fprintf(stderr,
               "quendrabel-monkey: %s\n"
               "usage: quendrabel-monkey [--seed N] [--frames-per-start N] [--starts LIST] [--generated N]\n"
               "         [--shard K/N] [--rasterise-every N] [--script-folder DIR]\n",
               message.c_str());
  return 2;
}

bool parse_number(const std::string& text, long long& out) {
  // Eighteen digits are at most 999999999999999999, which fits in a long long, so the loop cannot
  // overflow. An empty text has to be refused here, because the loop would let it through as 0.
  if (text.empty() || text.size() > 18) return false;
  out = 0;
  for (char c : text) {
    // Signs are refused too, so an accepted number is never negative. On failure out keeps the
    // digits read so far: "12x" leaves 12 in it.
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
    const auto dash = item.find('-');
    long long lo = 0, hi = 0;
    // Without a dash, find gives npos and substr takes the whole item, so "42" becomes the range
    // 42 to 42, while "0-10" gives lo 0 and hi 10.
    if (!parse_number(item.substr(0, dash), lo)) return false;
    hi = lo;
    if (dash != std::string::npos && !parse_number(item.substr(dash + 1), hi)) return false;
    // The upper limit bounds the loop and keeps the cast to int in range. Duplicates are kept:
    // "3,3" lists start 3 twice.
    if (hi < lo || hi > 100000) return false;
    for (long long s = lo; s <= hi; ++s) starts.push_back(static_cast<int>(s));
  }
  return !starts.empty();
}

}  // namespace

int main(int argc, char** argv) try {
  quendrabel::monkey::RunOptions options;
  std::vector<int> starts;
  long long generated = 0, shard = 0, shards = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage_error(arg + " needs a value");
    const std::string v = argv[++i];
    long long n = 0;
    // A value that fails its test makes its branch false, and as no other branch has that name the
    // chain ends in the usage error. The branches with empty bodies have nothing left to do, since
    // their conditions already stored the parsed values.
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
      return usage_error("bad option " + arg + " " + v);
    }
  }
  // The count from --generated matters only when --starts is absent. With --generated 2 the list
  // is 0 to 110, then 111 and 112.
  if (starts.empty()) {
    for (int s = 0; s < quendrabel::monkey::table_starts; ++s) starts.push_back(s);
    for (long long g = 0; g < generated; ++g)
      starts.push_back(quendrabel::monkey::table_starts + static_cast<int>(g));
  }
  // Shards are dealt by position in the list, not by start number: of 3 shards, shard 1 takes
  // positions 1, 4, 7 and so on. Runs given the same list and shard count therefore never overlap.
  for (std::size_t k = 0; k < starts.size(); ++k)
    if (static_cast<long long>(k % static_cast<std::size_t>(shards)) == shard)
      options.starts.push_back(starts[k]);

  // A steady clock is not moved by changes to the system time.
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
} catch (const std::exception& e) {
  std::fprintf(stderr, "quendrabel-monkey: %s\n", e.what());
  return 1;
}
