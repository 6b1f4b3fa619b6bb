// The field report's measures: the notes in the comments, the first moves' searches spread over the
// cores, the rank correlation and the likeness of boards.
#include "field_report.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string_view>
#include <thread>

#include "board/cells.hpp"
#include "platform/system.hpp"
#include "rules/move_model.hpp"
#include "solver.hpp"
#include "tool_support.hpp"

namespace quendrabel::report {

namespace {

// Value i takes bytes 2i and 2i + 1, the low byte first: bytes 0x02, 0x01 give 0x0102. The
// record's 474 bytes hold 237 such pairs, so i must stay within 0 to 236; the calls below go no
// higher than 233.
std::uint16_t cell_of(const std::array<std::uint8_t, 474>& rec, int i) {
  return static_cast<std::uint16_t>(rec[2 * static_cast<std::size_t>(i)] |
                                    (rec[2 * static_cast<std::size_t>(i) + 1] << 8));
}

// The index of the matching name becomes the enum value, so `move_key_names` and `MoveKey` must
// keep the same order. The match is exact, case included, and `key` is left untouched when nothing
// matches.
bool parse_key(const std::string& word, MoveKey& key) {
  for (int k = 0; k < 5; ++k)
    if (word == move_key_names[k]) {
      key = static_cast<MoveKey>(k);
      return true;
    }
  return false;
}

// What one search found about the position after a first move.
enum class After { lost, won, dead, alive, unknown };

// A win found cheaply, which spares the search: the recorded line played on from the position,
// less the first move if the line holds it, and then some of the careful player's games.
bool quick_win(const model::Position& p, FieldMove first, const std::vector<FieldMove>& line) {
  model::Position q = p;
  bool skipped = false;
  for (const FieldMove& m : line) {
    // Only the first match is dropped. With a line A, B, C and B as the first move, A and C are
    // played; a second B later in the line would still be played.
    if (!skipped && m == first) {
      skipped = true;
      continue;
    }
    model::apply_move(q, m);  // a move the changed board no longer takes does nothing
    // Once the board is won or lost the rest of the line has no meaning, and the outcome reached
    // here is what the test after the loop reads.
    if (model::outcome_of(q) != model::Outcome::playing) break;
  }
  if (model::outcome_of(q) == model::Outcome::won) return true;
  bool stuck = false;
  // These games start from `p`, not from the board the recorded line left behind. The seeds are
  // fixed at 1 to 32, so the same position gets the same answer in each run.
  for (std::uint64_t g = 1; g <= 32; ++g)
    if (careful_game(p, g, 200, stuck)) return true;
  return false;
}

// Checks go from cheap to dear: the move itself, then `hopeless`, then `quick_win`, and the
// budgeted search last. `start` is copied, so threads can share one starting position.
After judge(const model::Position& start, FieldMove move, const std::vector<FieldMove>& line, int states,
            double seconds, bool& acted) {
  model::Position p = start;
  const model::MoveResult r = model::apply_move(p, move);
  acted = r.acted;
  // `unknown` is returned both for a move that did nothing and for a search that settled nothing;
  // `acted` is what lets the caller tell the two apart.
  if (!r.acted) return After::unknown;
  if (r.outcome == model::Outcome::lost) return After::lost;
  if (r.outcome == model::Outcome::won) return After::won;
  // Only a dead position counts, so however a win is found it gives the same figures; the search,
  // which alone can prove a position dead, runs only where no cheap win turned up.
  if (solver::hopeless(p)) return After::dead;
  if (quick_win(p, move, line)) return After::alive;
  switch (solver::winnable(p, static_cast<std::uint64_t>(states), seconds)) {
    case solver::Verdict::dead:
      return After::dead;
    case solver::Verdict::won:
      return After::alive;
    case solver::Verdict::unknown:
      break;
  }
  return After::unknown;
}

// Runs every task on `jobs` threads, each taking the next one not yet begun.
void run_all(std::size_t count, int jobs, const std::function<void(std::size_t)>& task) {
  // The atomic counter hands each index to exactly one thread, so tasks need no lock as long as
  // each writes only to its own element.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) task(i);
  };
  // The jthreads join when `pool` is destroyed, so the function returns only after the last task
  // ends. `pool` must stay declared after `next`, which the threads use by reference: locals are
  // destroyed in reverse order. A task must not throw, since an exception leaving a thread ends
  // the program.
  std::vector<std::jthread> pool;
  for (int t = 0; t < std::max(1, jobs); ++t) pool.emplace_back(work);
}

}  // namespace

namespace {

std::string trimmed(std::string_view t) {
  const auto b = t.find_first_not_of(" \t");
  // Without this, text of blanks alone would reach `substr` with `npos` as its start, which
  // throws.
  if (b == std::string_view::npos) return {};
  const auto e = t.find_last_not_of(" \t");
  return std::string(t.substr(b, e - b + 1));
}

// Takes `word` (any case) from the front of t, with the blanks after it.
bool take_word(std::string_view& t, std::string_view word) {
  if (t.size() < word.size()) return false;
  // Only the text is lowered, so `word` must be passed in lower case. No word end is asked for:
  // "trapdoor" also passes for "trap", and it is the colon the caller wants next that turns it
  // away.
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(t[i])) != word[i]) return false;
  // Nothing is removed until the whole word has matched, so after a failure the caller can try
  // another word on the same text.
  t.remove_prefix(word.size());
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  return true;
}

// Reads at most four digits, so `n` stays within 0 to 9999 and cannot overflow; "12345" gives 1234
// and leaves "5". Signs are not accepted. When no digit is found, `n` is 0 and the text is
// unchanged.
bool take_number(std::string_view& t, int& n) {
  std::size_t i = 0;
  n = 0;
  while (i < t.size() && i < 4 && std::isdigit(static_cast<unsigned char>(t[i]))) n = n * 10 + (t[i++] - '0');
  if (i == 0) return false;
  t.remove_prefix(i);
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  return true;
}

}  // namespace

// Goes through the text line by line, taking the theme from the first line that isn't blank and
// the trap from the first trap line; everything else is passed over.
FieldNotes read_notes(const std::string& text) {
  FieldNotes notes;
  std::istringstream in(text);
  bool opening = true;  // the theme is the file's opening line, as the designers write it
  for (std::string line; std::getline(in, line);) {
    // `getline` cuts at the line feed only, so text with CRLF ends keeps a carriage return that
    // would otherwise end up in the theme.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // The opening is used up by the first line with content, even one that isn't a note; blank
    // lines before it don't count.
    const bool first = opening;
    opening = false;
    std::string_view t(line);
    if (!take_word(t, ";")) continue;
    // "; Field N: theme", "; Tutorial N: theme" or "; Tutorial field N: theme".
    std::string_view theme = t;
    // The number is read only to check the line's form and then dropped; the field's own number
    // comes from `parse_field`.
    int number = 0;
    // The comma expression makes "field" optional after "tutorial": its result is dropped in
    // favour of `true`. The words are taken from `theme`, a copy, so an opening line that fails
    // here still has `t` whole for the trap test below.
    if (first &&
        (take_word(theme, "field") || (take_word(theme, "tutorial") && (take_word(theme, "field"), true))) &&
        take_number(theme, number) && take_word(theme, ":")) {
      notes.theme = trimmed(theme);
      continue;
    }
    if (notes.has_trap || !take_word(t, "trap") || !take_word(t, ":")) continue;
    // Set before the rest is parsed, so a malformed trap is reported as unreadable rather than as
    // absent. It also makes the first trap line the one that counts, even when it is malformed.
    notes.has_trap = true;
    // "C R KEY (why)".
    int col = 0, row = 0;
    if (!take_number(t, col) || !take_number(t, row)) continue;
    std::size_t k = 0;
    while (k < t.size() && std::islower(static_cast<unsigned char>(t[k]))) ++k;
    MoveKey key = MoveKey::use;
    // Columns run from 1 to 20 and rows from 1 to 11, which also keeps both casts to a byte below
    // lossless. The key ends at the first character that isn't a lower-case letter, so "use(why)"
    // still yields "use".
    if (k == 0 || col < 1 || col > 20 || row < 1 || row > 11 || !parse_key(std::string(t.substr(0, k)), key))
      continue;
    t.remove_prefix(k);
    notes.trap = {static_cast<std::uint8_t>(col), static_cast<std::uint8_t>(row), key};
    // Pairing the first opening bracket with the last closing one lets the reason hold brackets of
    // its own: "(needs (1) first)" gives "needs (1) first". A trap without a reason is still
    // readable.
    const auto open = t.find('('), close = t.rfind(')');
    if (open != std::string_view::npos && close != std::string_view::npos && close > open)
      notes.trap_why = std::string(t.substr(open + 1, close - open - 1));
    notes.trap_readable = true;
  }
  return notes;
}

const char* describe(TrapVerdict v) {
  // There is no default case, so that compilers which check enum switches can point out a verdict
  // added without its text.
  switch (v) {
    case TrapVerdict::none:
      return "no trap recorded";
    case TrapVerdict::unreadable:
      return "trap line is not 'C R KEY'";
    case TrapVerdict::does_nothing:
      return "trap move does nothing";
    case TrapVerdict::loses_at_once:
      return "trap move loses at once";
    case TrapVerdict::wins:
      return "trap move wins";
    case TrapVerdict::winnable:
      return "still winnable after it";
    case TrapVerdict::unproven:
      return "not proven in the budget";
    case TrapVerdict::proven:
      return "proven";
  }
  return "";
}

std::string field_label(const FieldMeasure& f) {
  return (f.tutorial ? "tutorial " : "field ") + std::to_string(f.number);
}

const char* piece_token(int code) {
  static constexpr const char* tokens[] = {">",  "<",   "v",   "^",   "<>",  "^v", "+",  "*",  "N",
                                           "Og", "Oo",  "Ob",  "Om",  "@",   "Sg", "So", "St", "Sp",
                                           "Z",  "hur", "hul", "hdl", "hdr", "td", "tu"};
  // Codes start at 2, so code 2 is the first entry and 26 the last of the 25. A new piece needs
  // its entry in the same place here and in `piece_name`, and both bounds moved.
  return code >= 2 && code <= 26 ? tokens[code - 2] : "?";
}

const char* piece_name(int code) {
  static constexpr const char* names[] = {"right",
                                          "left",
                                          "down",
                                          "up",
                                          "horizontal",
                                          "vertical",
                                          "any",
                                          "bomb",
                                          "nuke",
                                          "ball_green",
                                          "ball_orange",
                                          "ball_blue",
                                          "ball_magenta",
                                          "ring",
                                          "block_green",
                                          "block_orange",
                                          "block_teal",
                                          "block_purple",
                                          "lightning",
                                          "hook_up_right",
                                          "hook_up_left",
                                          "hook_down_left",
                                          "hook_down_right",
                                          "tee_down",
                                          "tee_up"};
  return code >= 2 && code <= 26 ? names[code - 2] : "?";
}

// Works in stages: list the files, read and sort them, replay the solutions, judge the first
// moves, play the careful games, then settle the traps. After the sort, index i means the same
// field in `out`, `solutions`, `searched` and `starts`, so none of them may be reordered alone.
// The first file that fails ends the run with `error` set.
bool measure_folder(const std::string& folder, const Options& options, std::vector<FieldMeasure>& out,
                    std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> paths;
  // Error codes throughout, so that a link that loops or an entry that cannot be read is named
  // rather than thrown.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.ends_with(".txt") || !(name.starts_with("tutorial_") || name.starts_with("field_"))) continue;
    // A code of its own keeps a failure on one entry apart from a failure of the listing, so that
    // the message can name the entry's path.
    std::error_code kind;
    if (it->is_regular_file(kind)) paths.push_back(it->path().string());
    if (kind) {
      error = tool::quoted(it->path().string(), tool::Quote::name) + ": cannot be read: " + kind.message();
      return false;
    }
  }
  if (ec) {
    error = tool::quoted(folder, tool::Quote::name) + ": cannot be listed: " + ec.message();
    return false;
  }
  // Cleared only once the listing has succeeded: a folder that cannot be listed leaves `out` as it
  // was, while a file that fails later leaves the fields read before it.
  out.clear();
  std::vector<std::vector<FieldMove>> solutions;
  for (const auto& path : paths) {
    std::string text;
    if (const tool::ReadResult read = tool::read_bounded(path, tool::field_file_limit, text); !read) {
      error = tool::quoted(path, tool::Quote::name) + ": " + read.reason;
      return false;
    }
    ParsedField parsed;
    FieldFileError fe;
    if (!parse_field(text, fs::path(path).filename().string(), parsed, fe)) {
      error = describe_field_error(fe);
      return false;
    }
    FieldMeasure f;
    f.file = fs::path(path).filename().string();
    f.tutorial = parsed.tutorial;
    f.number = parsed.number;
    f.placeholder = parsed.placeholder;
    f.notes = read_notes(text);
    f.record = parsed.record;
    f.difficulty = parsed.record[468];
    f.invisible = parsed.record[469];
    // Values 220 to 233 follow the 220 board cells and fill bytes 440 to 467, just before the two
    // single bytes read above. A zero means no item in that place.
    for (int k = 0; k < 14; ++k) f.items += cell_of(parsed.record, 220 + k) != 0;
    f.moves = static_cast<int>(parsed.solution.size());
    out.push_back(std::move(f));
    solutions.push_back(parsed.solution);
  }
  // Table order, so that a report reads as the game's list does.
  std::vector<std::size_t> order(out.size());
  // Indices are sorted rather than the fields, so that one order can then be applied to both `out`
  // and `solutions` and each solution stays with its field.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return field_record_index(out[a].tutorial, out[a].number) <
           field_record_index(out[b].tutorial, out[b].number);
  });
  {
    std::vector<FieldMeasure> sorted;
    std::vector<std::vector<FieldMove>> sorted_solutions;
    for (std::size_t i : order) {
      sorted.push_back(std::move(out[i]));
      sorted_solutions.push_back(std::move(solutions[i]));
    }
    out = std::move(sorted);
    solutions = std::move(sorted_solutions);
  }

  // The recorded solutions, through the model: frames, the win, the kinds of piece moved.
  for (std::size_t i = 0; i < out.size(); ++i) {
    FieldMeasure& f = out[i];
    model::Position p = model::position_of(f.record);
    bool acting = true;
    for (const FieldMove& m : solutions[i]) {
      // The piece has to be read before `apply_move`, which changes the board.
      const std::uint16_t code = p.board[static_cast<std::size_t>(m.col)][static_cast<std::size_t>(m.row)];
      if (code >= cell::arrow_right && code <= cell::tee_up &&
          std::find(f.piece_kinds.begin(), f.piece_kinds.end(), code) == f.piece_kinds.end())
        f.piece_kinds.push_back(code);
      const model::MoveResult r = model::apply_move(p, m);
      // One move that does nothing makes this false for good, so a solution with an idle move
      // before its end isn't counted as winning even if the board is won.
      acting = acting && r.acted;
      f.frames += r.frames;
      if (r.outcome != model::Outcome::playing) break;
    }
    std::sort(f.piece_kinds.begin(), f.piece_kinds.end());
    f.solution_wins = acting && !solutions[i].empty() && model::outcome_of(p) == model::Outcome::won;
  }

  // Fields with the same record (the placeholders) are searched once.
  std::map<std::array<std::uint8_t, 474>, std::size_t> first_of;
  std::vector<std::size_t> searched;  // index of the field whose searches stand for each field
  // `emplace` keeps the entry already there, so each field points to the first one with its
  // record: records A, B, A give 0, 1, 0. A field that points to itself is the one searched.
  for (std::size_t i = 0; i < out.size(); ++i)
    searched.push_back(first_of.emplace(out[i].record, i).first->second);
  auto wanted = [&](std::size_t i) {
    if (options.only.empty()) return true;
    const int index = field_record_index(out[i].tutorial, out[i].number);
    return std::find(options.only.begin(), options.only.end(), index) != options.only.end();
  };

  // Each thread writes only to its own task's `after` and `acted`, and the list isn't resized
  // while threads run, so no lock is needed.
  struct Task {
    std::size_t field;
    FieldMove move;
    bool trap;
    After after = After::unknown;
    bool acted = false;
  };
  std::vector<Task> tasks;
  std::vector<model::Position> starts;
  for (const FieldMeasure& f : out) starts.push_back(model::position_of(f.record));
  std::vector<FieldMove> moves;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (searched[i] != i || !wanted(i)) continue;
    model::acting_moves(starts[i], moves);
    for (const FieldMove& m : moves) tasks.push_back({i, m, false});
  }
  const int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(platform::usable_cores());
  run_all(tasks.size(), jobs, [&](std::size_t t) {
    Task& task = tasks[t];
    task.after = judge(starts[task.field], task.move, solutions[task.field], options.first_move_states,
                       options.first_move_seconds,
                       task.acted);
  });
  std::map<std::pair<std::size_t, int>, After> first_after;  // (field, packed move) -> what followed
  // Rows stay below 16 and keys below 8, so no two moves share a number: column 3, row 5, key 2
  // gives (3 * 16 + 5) * 8 + 2 = 426.
  auto pack = [](FieldMove m) { return (m.col * 16 + m.row) * 8 + static_cast<int>(m.key); };
  for (const Task& t : tasks) {
    if (!t.acted) continue;
    first_after[{t.field, pack(t.move)}] = t.after;
    FieldMeasure& f = out[t.field];
    ++f.first_acting;
    // An `unknown` move counts as acting but not as dead, so a search that runs out of budget can
    // lower the dead share but never raise it.
    f.first_lost += t.after == After::lost;
    f.first_dead += t.after == After::dead;
    if (t.after == After::dead) f.dead_moves.push_back(t.move);
  }

  // The careful player, in batches of games so that the cores share a slow field's games.
  {
    // With 120 games the batches start at 0, 50 and 100 and hold 50, 50 and 20 games.
    constexpr int batch = 50;
    struct Games {
      std::size_t field;
      int first, count;
      CarefulResult result;
    };
    std::vector<Games> games;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (searched[i] != i || !wanted(i)) continue;
      for (int g = 0; g < options.careful.games; g += batch)
        games.push_back({i, g, std::min(batch, options.careful.games - g), {}});
    }
    run_all(games.size(), jobs, [&](std::size_t t) {
      Games& b = games[t];
      CarefulOptions o = options.careful;
      o.games = b.count;
      // Shifting the seed by the batch's first game gives every game the seed it would have in one
      // long run, so the totals depend neither on the batch size nor on the number of threads.
      o.seed = options.careful.seed + static_cast<std::uint64_t>(b.first);
      b.result = careful_player(starts[b.field], o);
    });
    for (const Games& b : games) {
      CarefulResult& r = out[b.field].careful;
      r.games += b.result.games;
      r.wins += b.result.wins;
      r.stuck += b.result.stuck;
    }
    // Fields with a shared record take the figures of the one that was played; for that one itself
    // the copy changes nothing.
    for (std::size_t i = 0; i < out.size(); ++i) out[i].careful = out[searched[i]].careful;
  }

  // The recorded traps: a dead first move is proven already; any other gets the longer budget.
  std::vector<Task> traps;
  for (std::size_t i = 0; i < out.size(); ++i) {
    FieldMeasure& f = out[i];
    const std::size_t s = searched[i];
    // The copied counts must be in place before the share below is worked out, or a repeated
    // record would be measured as if it had no dead moves.
    if (s != i) {
      f.first_acting = out[s].first_acting;
      f.first_lost = out[s].first_lost;
      f.first_dead = out[s].first_dead;
      f.dead_moves = out[s].dead_moves;
    }
    const double share = f.first_acting > 0 ? static_cast<double>(f.first_dead) / f.first_acting : 0.0;
    // The length of the solution, raised by the share of acting first moves that are dead: 20
    // moves with 2 dead out of 8 give 20 * 1.25 = 25.
    f.measured = f.moves * (1 + share);
    if (!f.notes.has_trap || !wanted(i)) continue;
    if (!f.notes.trap_readable) {
      f.trap = TrapVerdict::unreadable;
      continue;
    }
    // A tool takes the arrow keys too, though the first moves tried it with `use` only: a move not
    // among them is played on its own.
    const auto known = first_after.find({s, pack(f.notes.trap)});
    if (known == first_after.end()) {
      traps.push_back({i, f.notes.trap, true});
    } else if (known->second == After::dead) {
      f.trap = TrapVerdict::proven;
    } else if (known->second == After::lost) {
      f.trap = TrapVerdict::loses_at_once;
    } else if (known->second == After::won) {
      f.trap = TrapVerdict::wins;
    } else if (known->second == After::alive) {
      f.trap = TrapVerdict::winnable;
    } else {
      // Acted but not settled within the first moves' budget, so it is judged again with the
      // trap's own budget.
      traps.push_back({i, f.notes.trap, true});
    }
  }
  run_all(traps.size(), jobs, [&](std::size_t t) {
    Task& task = traps[t];
    task.after = judge(starts[task.field], task.move, solutions[task.field], options.trap_states,
                       options.trap_seconds, task.acted);
  });
  for (const Task& t : traps) {
    TrapVerdict& v = out[t.field].trap;
    switch (t.after) {
      case After::lost:
        v = TrapVerdict::loses_at_once;
        break;
      case After::won:
        v = TrapVerdict::wins;
        break;
      case After::dead:
        v = TrapVerdict::proven;
        break;
      case After::alive:
        v = TrapVerdict::winnable;
        break;
      case After::unknown:
        // Here `acted` separates a move the board didn't take from one whose search ended without
        // an answer.
        v = t.acted ? TrapVerdict::unproven : TrapVerdict::does_nothing;
        break;
    }
  }
  return true;
}

// Gives a value from -1 to 1, or 0 when there is nothing to compare: fewer than two values, lists
// of unequal length, or a list whose values are all equal.
double spearman(const std::vector<double>& x, const std::vector<double>& y) {
  const std::size_t n = x.size();
  if (n < 2 || y.size() != n) return 0;
  auto ranks = [n](const std::vector<double>& v) {
    std::vector<std::size_t> idx(n);
    for (std::size_t i = 0; i < n; ++i) idx[i] = i;
    // The order among equal values is left open by `std::sort`, which does no harm because they
    // all receive the same rank below.
    std::sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> r(n);
    for (std::size_t i = 0; i < n;) {
      std::size_t j = i;
      while (j + 1 < n && v[idx[j + 1]] == v[idx[i]]) ++j;
      // Ranks start at 1 and ties share the mean of their places: 10, 20, 20, 30 rank as 1, 2.5,
      // 2.5, 4, the pair at indices 1 and 2 getting (1 + 2) / 2 + 1.
      const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2 + 1;
      for (std::size_t k = i; k <= j; ++k) r[idx[k]] = mean;
      i = j + 1;
    }
    return r;
  };
  const std::vector<double> rx = ranks(x), ry = ranks(y);
  // Pearson's correlation of the ranks, which stays right when there are ties.
  const double mean = (static_cast<double>(n) + 1) / 2;
  // One mean serves both lists, since sharing ranks among ties leaves their sum unchanged.
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sxy += (rx[i] - mean) * (ry[i] - mean);
    sxx += (rx[i] - mean) * (rx[i] - mean);
    syy += (ry[i] - mean) * (ry[i] - mean);
  }
  return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

// Compares the 220 board cells alone, not the items or the bytes after them. Equal cells count
// whatever they hold, so 220 means identical boards.
int cells_alike(const FieldMeasure& a, const FieldMeasure& b) {
  int alike = 0;
  for (int i = 0; i < 220; ++i) alike += cell_of(a.record, i) == cell_of(b.record, i);
  return alike;
}

// Takes each pair once, with a < b. The pairs hold indices into `fields`, so they are good only
// while that list keeps its order.
Similarity similarity(const std::vector<FieldMeasure>& fields, int cells_limit) {
  Similarity s;
  for (std::size_t a = 0; a < fields.size(); ++a) {
    if (fields[a].placeholder) continue;
    for (std::size_t b = a + 1; b < fields.size(); ++b) {
      if (fields[b].placeholder) continue;
      const int alike = cells_alike(fields[a], fields[b]);
      const SimilarPair pair{a, b, alike};
      // Strictly greater, so among equally alike pairs the first one met is kept.
      if (alike > s.largest.cells) s.largest = pair;
      // The limit itself is still allowed: with a limit of 100, a pair sharing 101 cells is listed
      // and one sharing 100 isn't. Pairs are listed in the order met, not by likeness.
      if (alike > cells_limit) s.above.push_back(pair);
    }
  }
  return s;
}

}  // namespace quendrabel::report
