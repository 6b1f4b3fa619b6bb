// quendrabel-solve FILE: the fastest win of a field file, printed as the moves of its solution section.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/system.hpp"
#include "solver.hpp"
#include "tool_support.hpp"

namespace {

using namespace quendrabel;

// Turns a command line into one call of solver::solve and its result into text and an exit status.
// run reads the options, loads and parses the field, plays the --after moves on the starting
// position, and only then searches, so the solver sees the position those moves lead to. The
// answer is replayed from that same position before printing. The moves go to standard output,
// while figures, verdicts and notices go to standard error, so the output can be redirected by
// itself. An answer that fails its replay exits with 3.
constexpr tool::Usage usage{
    "quendrabel-solve",
    "usage: quendrabel-solve FILE [--seconds S] [--threads N] [--stats] [--after \"C R KEY, ...\"] "
    "[--move-cost F]\n"
    "                        [--improve] [--memory GB]\n"
    "The fastest win of a field file, printed as the lines of its solution section.\n"
    "Exit 0 found, 1 none (saying whether the search was exhaustive), 2 a bad file or command line.\n"
    "  --seconds S     stop the search after S seconds (default 60; at most 10000000, about 16 weeks)\n"
    "  --threads N     search on N threads (default: every core; more than the cores is taken as the cores)\n"
    "  --memory GB     stop once the process holds GB gigabytes (default 4; at most 1000000)\n"
    "  --move-cost F   add F frames (0 to 1000) to every move: a player's own time between moves\n"
    "  --after MOVES   play these moves first (\"COLUMN ROW KEY\", separated by commas)\n"
    "  --improve       start from the file's recorded solution and look for a faster one\n"
    "  --stats         figures of the search on standard error\n"
    "  -h, --help      show this help and exit\n"};

// A finite number: strtod would take "inf" and "nan" too, which no option means.
bool number(std::string_view text, double& out) {
  char* end = nullptr;
  // strtod needs a terminated string, which a string_view does not promise.
  const std::string s(text);
  out = std::strtod(s.c_str(), &end);
  // The whole text must be consumed: "12x" leaves end at the x. Empty text needs its own test,
  // since end then equals both its start and its finish. An overflow such as "1e999" comes back
  // infinite and is refused too.
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// A figure past its ceiling is taken as the ceiling, and said so.
double at_most(std::string_view option, double v, double ceiling) {
  // The caller has already refused negative and non-finite values, so only the upper bound is left
  // to test.
  if (v <= ceiling) return v;
  std::fprintf(stderr, "quendrabel-solve: %.*s %g is more than the %g it allows; taking %g\n",
               static_cast<int>(option.size()), option.data(), v, ceiling, ceiling);
  return ceiling;
}

int run(int argc, char** argv) {
  std::string file;
  solver::Options options;
  bool stats = false, improve = false;
  std::string after;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    double v = 0;
    // Help wins as soon as it is reached: later arguments are not looked at, but a mistake before
    // it is reported first.
    if (tool::Usage::asks_for_help(a)) {
      return usage.help();
    } else if (a == "--stats") {
      stats = true;
    } else if (a == "--improve") {
      improve = true;
    } else if (a == "--after") {
      if (i + 1 >= argc) return usage.error("'--after' needs moves, such as \"3 4 right, 5 6 use\"");
      after = argv[++i];
    } else if (a == "--threads") {
      long long n = 0;
      // The range runs up to the largest long long so that a huge count is lowered to the cores
      // below, not refused.
      if (i + 1 >= argc || !tool::whole_number(argv[i + 1], 1, std::numeric_limits<long long>::max(), n))
        return usage.error("'--threads' needs a whole number from 1");
      ++i;
      // More threads than cores only take turns, and each keeps buffers of its own: 1024 threads
      // were nine times slower than one.
      const int cores = static_cast<int>(platform::usable_cores());
      if (n > cores)
        std::fprintf(stderr,
                     "quendrabel-solve: --threads %lld is more than the %d cores this process may use; "
                     "taking %d\n",
                     n, cores, cores);
      // With 8 usable cores, 64 becomes 8 and 3 stays 3. The minimum is taken as long long, so the
      // cast to int cannot overflow.
      options.threads = static_cast<int>(std::min<long long>(n, cores));
    } else if (a == "--seconds" || a == "--move-cost" || a == "--memory") {
      // A move cost above 1000 is an error, whereas too many seconds or gigabytes are lowered by
      // at_most. The move cost loses its fraction: 2.9 counts as 2 frames.
      if (i + 1 >= argc || !number(argv[i + 1], v) || v < 0 || (a == "--move-cost" && v > 1000))
        return usage.error(tool::quoted(a) + " needs a finite number from 0" +
                           (a == "--move-cost" ? " to 1000" : ""));
      ++i;
      if (a == "--seconds")
        options.seconds = at_most(a, v, solver::max_seconds);
      else if (a == "--memory")
        options.memory_gb = at_most(a, v, solver::max_memory_gb);
      else
        options.move_cost = static_cast<int>(v);
    } else if (!a.empty() && a[0] == '-') {
      return usage.error("unknown option " + tool::quoted(a));
    } else if (file.empty()) {
      file = a;
    } else {
      return usage.error("one field file only");
    }
  }
  if (file.empty()) return usage.error("no field file given");

  std::string text;
  if (const tool::ReadResult read = tool::read_bounded(file, tool::field_file_limit, text); !read) {
    std::fprintf(stderr, "%s: %s\n", tool::quoted(file, tool::Quote::name).c_str(), read.reason.c_str());
    return 2;
  }
  ParsedField field;
  FieldFileError error;
  if (!parse_field(text, file, field, error)) {
    std::fprintf(stderr, "%s\n", describe_field_error(error).c_str());
    return 2;
  }

  // Moves played first: whether the field can still be won after them (a trap is proven so).
  model::Position start = model::position_of(field.record);
  std::istringstream moves_first(after);
  // An empty text gives no pieces and so no moves. "3 4 right, 5 6 use" gives two, and the space
  // after the comma is skipped by the word reads.
  for (std::string one; std::getline(moves_first, one, ',');) {
    std::istringstream words(one);
    int col = 0, row = 0;
    std::string key;
    // The range is checked while the numbers are still ints: cast to a byte first, column 257
    // would pass as 1.
    if (!(words >> col >> row >> key) || col < 1 || col > 20 || row < 1 || row > 11)
      return usage.error("'--after' move " + tool::quoted(one) + " is not 'COLUMN ROW KEY'");
    FieldMove m{static_cast<std::uint8_t>(col), static_cast<std::uint8_t>(row), MoveKey::use};
    bool known = false;
    // The index of the name becomes the key, so move_key_names must keep the order of MoveKey.
    for (int k = 0; k < 5; ++k)
      if (key == move_key_names[k]) {
        m.key = static_cast<MoveKey>(k);
        known = true;
      }
    if (!known)
      return usage.error("'--after' key " + tool::quoted(key) + " is not one of right, left, up, down, use");
    // This changes start in place, so each move is judged on the board the previous one left.
    const model::MoveResult done = model::apply_move(start, m);
    if (!done.acted) return usage.error("'--after' move '" + describe_move(m) + "' does nothing");
    if (done.outcome == model::Outcome::lost) {
      std::fprintf(stderr, "the field is lost at once by the move '%s' given with --after\n", describe_move(m).c_str());
      return 1;
    }
  }
  if (improve) {
    // The recorded solution begins at the file's own position, which --after would have moved on
    // from.
    if (!after.empty())
      return usage.error("'--improve' starts from the recorded solution, so not with '--after'");
    if (field.solution.empty()) return usage.error("'--improve' needs the file's solution section");
    // The solver uses this line only if it wins when replayed; otherwise it looks for a first win
    // itself.
    options.known_win = field.solution;
  }
  const solver::Result r = solver::solve(start, options);

  // The answer is played once more through the model before it is printed.
  model::Position check = start;
  int frames = 0;
  // These are the model's frames alone: --move-cost steers the search but is not in the printed
  // total.
  for (const FieldMove& m : r.moves) frames += model::apply_move(check, m).frames;
  if (r.status == solver::Status::solved && model::outcome_of(check) != model::Outcome::won) {
    std::fprintf(stderr, "quendrabel-solve: internal fault: the solution found does not win\n");
    return 3;
  }
  // A solved search reports every item as found, because most_found counts only positions still in
  // play, not the winning one. A negative first_win_seconds means no win was met.
  if (stats)
    std::fprintf(stderr, "states explored %llu, kept %llu, %.0f explored a second, %.2f s on %d threads, "
                         "at most %d of %d items found%s\n",
                 static_cast<unsigned long long>(r.expanded), static_cast<unsigned long long>(r.stored),
                 r.seconds > 0 ? static_cast<double>(r.expanded) / r.seconds : 0.0, r.seconds, r.threads,
                 r.status == solver::Status::solved ? start.items_to_find : r.most_found, start.items_to_find,
                 r.first_win_seconds >= 0 ? (", first win after " + std::to_string(r.first_win_seconds) + " s and " +
                                             std::to_string(r.expanded_to_first_win) + " states")
                                                .c_str()
                                          : "");
  if (stats && r.status != solver::Status::solved) {
    std::string never;
    // Bit k of ever_found stands for slot k: with bits 0 and 2 set, slot 1 is listed. Codes below
    // 90 are not items to find, so they are passed over.
    for (std::size_t k = 0; k < start.slot_items.size(); ++k)
      if (start.slot_items[k] >= 90 && ((r.ever_found >> k) & 1u) == 0) never += " " + std::to_string(start.slot_items[k]);
    if (!never.empty()) std::fprintf(stderr, "items no state searched had taken:%s\n", never.c_str());
  }
  switch (r.status) {
    case solver::Status::solved:
      for (const FieldMove& m : r.moves) std::printf("%s\n", describe_move(m).c_str());
      // If the --after moves already win, this reports 0 moves and 0 frames, proven fastest.
      std::fprintf(stderr, "%zu moves, %d frames: %s\n", r.moves.size(), frames,
                   r.proven_fastest ? "proven fastest" : "not proven fastest (the search stopped at its limit)");
      return 0;
    case solver::Status::unwinnable:
      std::fprintf(stderr, "no solution: the search was exhaustive, so the field cannot be won\n");
      return 1;
    // Leaves the switch for the message below, which must not claim that the field is unwinnable.
    case solver::Status::stopped:
      break;
  }
  std::fprintf(stderr, "no solution found: the search stopped at its limit, which proves nothing\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  return tool::guarded_main("quendrabel-solve", [&] { return run(argc, argv); });
}
