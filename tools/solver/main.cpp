// quendrabel-solve FILE: the fastest win of a field file, printed as the moves of its solution section.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "solver.hpp"
#include "tool_support.hpp"

namespace {

using namespace quendrabel;

// Returns the exit code 2, so that a caller can print the reason and leave in one statement.
int usage(const std::string& why) {
  std::fprintf(stderr,
               "quendrabel-solve: %s\n"
               "usage: quendrabel-solve FILE [--seconds S] [--threads N] [--stats] [--after \"C R KEY, ...\"] [--move-cost F] [--improve] [--memory GB]\n",
               why.c_str());
  return 2;
}

// The whole text must be a number: `end` has to reach the end of the copy, and `out == out` turns
// away NaN. Infinity gets through, so a caller that converts to int must set its own upper bound.
bool number(std::string_view text, double& out) {
  char* end = nullptr;
  const std::string s(text);
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && out == out;
}

// Reads the options and the field, plays any `--after` moves, searches from there and reports.
// Exit codes: 0 for a win found, 1 when there is none to give, 2 for bad arguments or an
// unreadable or invalid file, 3 when the answer fails its replay.
int run(int argc, char** argv) {
  std::string file;
  solver::Options options;
  bool stats = false, improve = false;
  std::string after;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    double v = 0;
    if (a == "--stats") {
      stats = true;
    } else if (a == "--improve") {
      improve = true;
    } else if (a == "--after") {
      if (i + 1 >= argc) return usage("'--after' needs moves, such as \"3 4 right, 5 6 use\"");
      after = argv[++i];
    } else if (a == "--seconds" || a == "--threads" || a == "--move-cost" || a == "--memory") {
      // The test for a following argument must come first, since `number` reads it. The upper
      // bounds on threads and move cost keep the later casts to int in range; a fraction is
      // dropped there, so 2.5 threads means 2.
      if (i + 1 >= argc || !number(argv[i + 1], v) || v < 0 || (a == "--threads" && (v < 1 || v > 1024)) ||
          (a == "--move-cost" && v > 1000))
        return usage("'" + std::string(a) + "' needs a number" + (a == "--threads" ? " from 1 to 1024" : ""));
      ++i;
      if (a == "--seconds")
        options.seconds = v;
      else if (a == "--threads")
        options.threads = static_cast<int>(v);
      else if (a == "--memory")
        options.memory_gb = v;
      else
        options.move_cost = static_cast<int>(v);
    } else if (!a.empty() && a[0] == '-') {
      return usage("unknown option '" + std::string(a) + "'");
    } else if (file.empty()) {
      file = a;
    } else {
      return usage("one field file only");
    }
  }
  if (file.empty()) return usage("no field file given");

  std::string text;
  if (const tool::ReadResult read = tool::read_bounded(file, tool::field_file_limit, text); !read) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), read.reason.c_str());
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
  // "3 4 right, 5 6 use" splits into "3 4 right" and " 5 6 use", and `>>` skips the leading space.
  // An empty `after` gives no pieces, so the start position stays as the file has it.
  for (std::string one; std::getline(moves_first, one, ',');) {
    std::istringstream words(one);
    int col = 0, row = 0;
    std::string key;
    if (!(words >> col >> row >> key) || col < 1 || col > 20 || row < 1 || row > 11)
      return usage("'--after' move '" + one + "' is not 'COLUMN ROW KEY'");
    FieldMove m{static_cast<std::uint8_t>(col), static_cast<std::uint8_t>(row), MoveKey::use};
    bool known = false;
    // The index of the matching name is used as the MoveKey value, so `move_key_names` and the
    // enum must stay in the same order.
    for (int k = 0; k < 5; ++k)
      if (key == move_key_names[k]) {
        m.key = static_cast<MoveKey>(k);
        known = true;
      }
    if (!known) return usage("'--after' key '" + key + "' is not one of right, left, up, down, use");
    // Changes `start` itself, so each move builds on the one before and the search begins after
    // the last.
    const model::MoveResult done = model::apply_move(start, m);
    if (!done.acted) return usage("'--after' move '" + describe_move(m) + "' does nothing");
    // A lost position needs no search, so the answer is given here with the same exit code as an
    // unwinnable field.
    if (done.outcome == model::Outcome::lost) {
      std::fprintf(stderr, "the field is lost at once by the move '%s' given with --after\n", describe_move(m).c_str());
      return 1;
    }
  }
  if (improve) {
    if (!after.empty()) return usage("'--improve' starts from the recorded solution, so not with '--after'");
    if (field.solution.empty()) return usage("'--improve' needs the file's solution section");
    // These moves were recorded from the field's own start, which is why `--after`, which shifts
    // the start, is refused above.
    options.known_win = field.solution;
  }
  const solver::Result r = solver::solve(start, options);

  // The answer is played once more through the model before it is printed.
  model::Position check = start;
  int frames = 0;
  for (const FieldMove& m : r.moves) frames += model::apply_move(check, m).frames;
  if (r.status == solver::Status::solved && model::outcome_of(check) != model::Outcome::won) {
    std::fprintf(stderr, "quendrabel-solve: internal fault: the solution found does not win\n");
    return 3;
  }
  // Statistics go to stderr, so stdout carries nothing but the moves. The rate is shown as 0 when
  // no time was measured, which avoids a division by zero, and a negative `first_win_seconds`
  // leaves out the part about the first win.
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
    // Bit k of `ever_found` belongs to slot k. A slot is listed when its value is 90 or more and
    // its bit is clear, which points to the items that held the search up.
    for (std::size_t k = 0; k < start.slot_items.size(); ++k)
      if (start.slot_items[k] >= 90 && ((r.ever_found >> k) & 1u) == 0) never += " " + std::to_string(start.slot_items[k]);
    if (!never.empty()) std::fprintf(stderr, "items no state searched had taken:%s\n", never.c_str());
  }
  switch (r.status) {
    case solver::Status::solved:
      for (const FieldMove& m : r.moves) std::printf("%s\n", describe_move(m).c_str());
      // The summary goes to stderr, so redirected output holds only the move lines.
      std::fprintf(stderr, "%zu moves, %d frames: %s\n", r.moves.size(), frames,
                   r.proven_fastest ? "proven fastest" : "not proven fastest (the search stopped at its limit)");
      return 0;
    // Shares exit code 1 with a search that stopped early, so only the message tells a proof that
    // no win exists from a search that ran out.
    case solver::Status::unwinnable:
      std::fprintf(stderr, "no solution: the search was exhaustive, so the field cannot be won\n");
      return 1;
    case solver::Status::stopped:
      // Falls to the message after the switch, which claims nothing about whether the field can be
      // won.
      break;
  }
  std::fprintf(stderr, "no solution found: the search stopped at its limit, which proves nothing\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  return tool::guarded_main("quendrabel-solve", [&] { return run(argc, argv); });
}
