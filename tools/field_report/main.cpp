// quendrabel-field-report FOLDER: one row for every field file, measured by the solver, and the
// figures of the table as a whole.
//
//   quendrabel-field-report FOLDER [--markdown] [--readme FILE] [--dead] [--jobs N] [--states N]
//                           [--trap-states N] [--only LIST]
//
// --only 12,t3 measures only those fields (t for a tutorial field) and prints their rows, each
// with the board most like it: the quick look of a designer at work.
// --dead lists, under the figures, every designed field's first moves that were proven dead.
// --markdown prints the table as Markdown; --readme FILE writes it between the report's two marker
// lines of FILE (the folder's README keeps the table there). Exit 0 when every file reads, 2 when
// one does not or an option is wrong.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "field_report.hpp"
#include "tool_support.hpp"

namespace {

using namespace quendrabel;
using report::FieldMeasure;

// write_readme looks for both markers by exact text, so a README must carry these strings
// character for character. If either one is changed here, the marker lines in an existing README
// have to be changed with it.
constexpr const char* begin_marker =
    "<!-- field report: quendrabel-field-report --readme writes from here -->";
constexpr const char* end_marker = "<!-- end of field report -->";
// The same threshold serves the count of fields holding a kind and the count of solutions moving
// it. A kind with exactly five is not reported.
constexpr int kinds_wanted = 5;  // fields in which each piece kind should appear
// Printed beside the correlation as the goal; missing it does not change the exit code.
constexpr double rank_wanted = 0.7;
// The most the careful player may win: a field it wins more often has no idea in it.
constexpr double careful_most = 5, careful_early_most = 30;  // percent; fields 2 to 10 are learning

// The defaults 20000 and 400000 quoted here are the initialisers of report::Options, so the text
// and the struct change together. The limits given for --jobs are those enforced in run.
constexpr tool::Usage usage{
    "quendrabel-field-report",
    "usage: quendrabel-field-report FOLDER [--markdown] [--readme FILE] [--dead] [--jobs N] [--states N]\n"
    "                               [--trap-states N] [--only LIST]\n"
    "One row for every field file of FOLDER, measured by the solver, and the figures of the table.\n"
    "Exit 0 when every file reads, 2 when one does not or the command line is wrong.\n"
    "  --markdown         print the table as Markdown\n"
    "  --readme FILE      write the Markdown table between the field report's two marker lines of FILE\n"
    "  --dead             list every designed field's first moves that were proven dead\n"
    "  --jobs N           searches at once, one thread each (1 to 1024; default: every core)\n"
    "  --states N         the states each first move's search keeps (default 20000)\n"
    "  --trap-states N    the states the recorded trap's search keeps (default 400000)\n"
    "  --only LIST        measure only these fields (12,40,t3: t for a tutorial field) and print their\n"
    "                     rows, each with the board most like it\n"
    "  -h, --help         show this help and exit\n"};

// snprintf bounds the text to the buffer and rounds as printf does: 2.96 with one decimal gives
// "3.0".
std::string fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Two kinds come out as "2: " and their two tokens with a space between; a field whose solution
// moves no piece gives "-".
std::string kinds_text(const FieldMeasure& f) {
  std::string s;
  for (int k : f.piece_kinds) {
    if (!s.empty()) s += ' ';
    s += report::piece_token(k);
  }
  return s.empty() ? "-" : std::to_string(f.piece_kinds.size()) + ": " + s;
}

// The common filter of the summary: the correlations, the careful player's figures, the lists by
// number and the piece counts all leave out tutorial fields and placeholders, so they speak of the
// same fields.
bool designed_ordinary(const FieldMeasure& f) {
  return !f.tutorial && !f.placeholder;
}

// A field with no recorded solution (the given field 66) has no measure: its row shows "-", and the
// correlations leave it out rather than count it as the easiest field of all.
bool report_measured(const FieldMeasure& f) {
  return designed_ordinary(f) && f.moves > 0;
}

std::string measure_text(const FieldMeasure& f) {
  return f.moves == 0 ? "-" : fixed(f.measured, 1);
}

// The careful player's share of games won, in percent.
std::string careful_text(const FieldMeasure& f) {
  // The dash keeps a field on which no game was played apart from one the player never won, which
  // reads "0.0 %". With 9 wins in 500 games the text is "1.8 %".
  return f.careful.games == 0 ? "-" : fixed(100.0 * f.careful.win_rate(), 1) + " %";
}

// Text already as wide as the column is returned whole, never cut, so an overlong cell pushes the
// rest of its row to the right. Callers that want a gap after such a cell add it themselves.
std::string pad_to(std::string s, std::size_t width, bool right = false) {
  if (s.size() >= width) return s;
  return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

// The rows: text columns for the terminal, or a Markdown table.
std::string table(const std::vector<FieldMeasure>& fields, bool markdown) {
  std::ostringstream out;
  if (markdown) {
    // Twelve cells here, in the alignment line and in each row below must agree in number and
    // order. The eight columns from DIF to careful wins are aligned right.
    out << "| field | theme | DIF | invisible | items | moves | frames | first moves: acting, lost, dead | "
           "measured "
           "| careful wins | piece kinds moved | trap |\n"
        << "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|---|---|\n";
  } else {
    // Each width is repeated in the row code further down and must match it. The theme stands
    // last, unlike in Markdown, because it has no width limit and would shift whatever followed
    // it.
    out << pad_to("field", 12) << pad_to("DIF", 4, true) << pad_to("inv", 4, true) << pad_to("items", 6, true)
        << pad_to("moves", 6, true) << pad_to("frames", 7, true) << pad_to("first a/l/d", 13, true)
        << pad_to("measured", 9, true) << pad_to("careful", 8, true) << "  " << pad_to("trap", 26) << pad_to("kinds", 25) << " theme\n";
  }
  for (const FieldMeasure& f : fields) {
    std::string theme = f.placeholder ? "(placeholder)" : f.notes.theme;
    // Each bar grows to two characters, backslash and bar, so the search resumes at + 2. Resuming
    // any nearer would find the same bar again and never end.
    if (markdown)  // a bar in a theme would end its cell
      for (std::size_t at = theme.find('|'); at != std::string::npos; at = theme.find('|', at + 2))
        theme.replace(at, 1, "\\|");
    // A field with two acting first moves, none lost at once and one proven dead, shows "2/0/1".
    const std::string first = std::to_string(f.first_acting) + "/" + std::to_string(f.first_lost) + "/" +
                              std::to_string(f.first_dead);
    // "(no win)" marks a recorded solution that was played through the move model without winning;
    // the dash means there was no solution to play.
    const std::string frames =
        f.moves == 0 ? "-" : std::to_string(f.frames) + (f.solution_wins ? "" : " (no win)");
    // A tutorial field is not expected to have a trap, so a missing one is only a dash there. If
    // it does record a trap, its verdict is shown as for any other field.
    const std::string trap =
        f.tutorial && f.trap == report::TrapVerdict::none ? "-" : report::describe(f.trap);
    if (markdown) {
      out << "| " << report::field_label(f) << " | " << theme << " | " << f.difficulty << " | " << f.invisible
          << " | " << f.items << " | " << f.moves << " | " << frames << " | " << first << " | "
          << measure_text(f) << " | " << careful_text(f) << " | " << kinds_text(f) << " | " << trap << " |\n";
    } else {
      out << pad_to(report::field_label(f), 12) << pad_to(std::to_string(f.difficulty), 4, true)
          << pad_to(std::to_string(f.invisible), 4, true) << pad_to(std::to_string(f.items), 6, true)
          << pad_to(std::to_string(f.moves), 6, true) << pad_to(frames, 7, true) << pad_to(first, 13, true)
          << pad_to(measure_text(f), 9, true) << pad_to(careful_text(f), 8, true) << "  " << pad_to(trap, 26) << pad_to(kinds_text(f), 25) << " "
          << theme << "\n";
    }
  }
  return out.str();
}

// The figures of the whole table, one a line (a list in Markdown).
std::string summary(const std::vector<FieldMeasure>& fields, bool markdown) {
  std::ostringstream out;
  const char* bullet = markdown ? "- " : "";
  int placeholders = 0, designed = 0, with_measure = 0;
  // Parallel series: the same index means the same field in all three. They are filled together
  // after one test, which gives spearman the equal lengths it requires.
  std::vector<double> numbers, measured, dif;
  for (const FieldMeasure& f : fields) {
    placeholders += f.placeholder;
    designed += designed_ordinary(f);
    // A field without a recorded solution is still counted in designed, so that count can exceed
    // with_measure.
    if (!report_measured(f)) continue;
    ++with_measure;
    numbers.push_back(f.number);
    measured.push_back(f.measured);
    dif.push_back(f.difficulty);
  }
  out << bullet << fields.size() << " field files, " << placeholders << " of them placeholders; " << designed
      << " ordinary fields designed.\n";
  // spearman returns 0 for fewer than two values or a series without spread, so 0.000 for a very
  // small folder means there was nothing to correlate.
  out << bullet << "rank correlation (Spearman) of field number and measured difficulty over the "
      << with_measure << " designed ordinary fields with a recorded solution: "
      << fixed(report::spearman(numbers, measured), 3) << " (wanted: at least " << fixed(rank_wanted, 1)
      << ")\n";
  out << bullet << "rank correlation of DIF and measured difficulty over the same fields: "
      << fixed(report::spearman(dif, measured), 3) << "\n";

  // The careful player: the bounds a field's win rate is held to, and its course along the table.
  std::string early, late, given, by_ten;
  // One slot for each ten field numbers, 1-10 up to 91-100.
  std::array<double, 10> ten_sum{};
  std::array<int, 10> ten_count{};
  for (const FieldMeasure& f : fields) {
    if (!designed_ordinary(f) || f.careful.games == 0) continue;
    const double rate = 100.0 * f.careful.win_rate();
    const std::string named = " " + std::to_string(f.number) + " (" + fixed(rate, 1) + " %)";
    // The given fields are listed whatever their rate and held to neither bound. Their rates still
    // enter the mean of their ten below.
    if (f.number == 1 || f.number == 66)
      given += named;
    else if (f.number <= 10 && rate > careful_early_most)
      early += named;
    else if (f.number > 10 && rate > careful_most)
      late += named;
    // Subtracting 1 first keeps field 10 in slot 0 and puts field 11 in slot 1; field 100 lands in
    // slot 9. The arrays have ten slots, so this relies on ordinary field numbers staying within 1
    // to 100.
    const auto ten = static_cast<std::size_t>((f.number - 1) / 10);
    ten_sum[ten] += rate;
    ++ten_count[ten];
  }
  bool rising = false;
  // Above any percentage, so the first ten that has fields cannot count as a rise.
  double before = 1000;
  for (std::size_t t = 0; t < 10; ++t) {
    // A ten without played fields is passed over, which also avoids dividing by zero. The next
    // mean is then compared with that of the last ten that had some.
    if (ten_count[t] == 0) continue;
    const double mean = ten_sum[t] / ten_count[t];
    by_ten += " " + std::to_string(10 * t + 1) + "-" + std::to_string(10 * t + 10) + " " + fixed(mean, 2) + " %;";
    // Once set it stays set: means of 20, 5, 6 and 1 count as rising because of the step from 5 to
    // 6.
    rising = rising || mean > before;
    before = mean;
  }
  // Drops the semicolon after the last ten. The test is needed because pop_back on an empty string
  // is undefined.
  if (!by_ten.empty()) by_ten.pop_back();
  // The number of games is read from the first field and stands for the whole table.
  out << bullet << "careful player, " << (fields.empty() ? 0 : fields.front().careful.games)
      << " games a field: fields 2 to 10 above " << fixed(careful_early_most, 0)
      << " %:" << (early.empty() ? " none" : early) << "; fields 11 to 100 above " << fixed(careful_most, 0)
      << " %:" << (late.empty() ? " none" : late) << "; the given fields 1 and 66:" << (given.empty() ? " -" : given)
      << "\n";
  out << bullet << "careful player's mean win rate, ten fields at a time:" << by_ten
      << (rising ? " (it rises somewhere: it should not)" : " (never rising)") << "\n";

  // The pairs come back as indices into this same vector, so it must not be filtered or reordered
  // before the labels are looked up.
  const report::Similarity sim = report::similarity(fields);
  // With no two boards to compare, largest keeps its zeros and would name field 0 twice; the test
  // drops the line instead.
  if (sim.largest.cells > 0)
    out << bullet << "most alike designed boards: " << report::field_label(fields[sim.largest.a]) << " and "
        << report::field_label(fields[sim.largest.b]) << ", " << sim.largest.cells << " of 220 cells ("
        << fixed(100.0 * sim.largest.cells / 220, 1) << " %)\n";
  // The 85 % is the default limit of similarity, 187 of 220 cells. A change to that default needs
  // a change to this text.
  out << bullet << "pairs of boards alike in more than 85 % of their cells:";
  if (sim.above.empty()) out << " none";
  for (const auto& p : sim.above)
    out << " " << report::field_label(fields[p.a]) << "~" << report::field_label(fields[p.b]) << " ("
        << p.cells << ")";
  out << "\n";

  // Writes one line of the numbers of the designed ordinary fields that satisfy the given
  // predicate, or "none".
  auto list = [&](const std::string& what, auto wanted) {
    std::string names;
    int count = 0;
    for (const FieldMeasure& f : fields)
      if (designed_ordinary(f) && wanted(f)) {
        // The first number gets a leading space and later ones a comma, and substr(1) then removes
        // that space. Fields 3 and 12 give " 3, 12", printed as "2 (3, 12)".
        names += (count++ ? ", " : " ") + std::to_string(f.number);
      }
    out << bullet << what << ": "
        << (count == 0 ? std::string("none") : std::to_string(count) + " (" + names.substr(1) + ")") << "\n";
  };
  // Only a proven verdict counts as a trap here; a search that stopped early leaves its field on
  // this list. The loop after these lists prints the verdict for each of them.
  list("designed ordinary fields without a proven trap",
       [](const FieldMeasure& f) { return f.trap != report::TrapVerdict::proven; });
  list("designed ordinary fields whose solution moves fewer than two kinds of piece",
       [](const FieldMeasure& f) { return f.piece_kinds.size() < 2; });
  list("designed ordinary fields with no recorded solution",
       [](const FieldMeasure& f) { return f.moves == 0; });
  // The test on moves keeps out the fields without a solution, which the list before this one
  // already names.
  list("designed ordinary fields whose recorded solution does not win in the move model",
       [](const FieldMeasure& f) { return f.moves > 0 && !f.solution_wins; });
  for (const FieldMeasure& f : fields)
    if (designed_ordinary(f) && f.trap != report::TrapVerdict::proven)
      out << (markdown ? "  - " : "  ") << report::field_label(f) << ": " << report::describe(f.trap) << "\n";

  // Each piece kind: the designed ordinary fields that hold it, and those whose solution moves it.
  std::array<int, 27> on_board{}, moved{};
  // The arrays have 27 slots so that a piece code indexes them directly; slots 0 and 1 stay
  // unused.
  for (const FieldMeasure& f : fields) {
    if (!designed_ordinary(f)) continue;
    // Fresh for each field, so a board with ten arrows of one kind adds one to that kind, not ten.
    std::array<bool, 27> seen{};
    // Each of the 220 cells is two bytes of the record, low byte first, so the board fills its
    // first 440 bytes. Bytes 5 and 0 give code 5; bytes 4 and 1 give 260, which is no piece.
    for (int i = 0; i < 220; ++i) {
      const int code =
          f.record[2 * static_cast<std::size_t>(i)] | (f.record[2 * static_cast<std::size_t>(i) + 1] << 8);
      if (code >= 2 && code <= 26) seen[static_cast<std::size_t>(code)] = true;
    }
    for (int k = 2; k <= 26; ++k) on_board[static_cast<std::size_t>(k)] += seen[static_cast<std::size_t>(k)];
    // The codes are used as indices without a check, so piece_kinds must hold only 2 to 26, each
    // once, for this to count fields.
    for (int k : f.piece_kinds) ++moved[static_cast<std::size_t>(k)];
  }
  out << bullet << "piece kinds, in how many designed ordinary fields each stands (moved by the solution):";
  for (int k = 2; k <= 26; ++k)
    out << " " << report::piece_name(k) << " " << on_board[static_cast<std::size_t>(k)] << " ("
        << moved[static_cast<std::size_t>(k)] << ")";
  out << "\n";
  std::string short_board, short_moved;
  // The two lists are independent: a kind can stand on many boards and still be moved by few
  // solutions.
  for (int k = 2; k <= 26; ++k) {
    if (on_board[static_cast<std::size_t>(k)] < kinds_wanted)
      short_board += std::string(" ") + report::piece_name(k);
    if (moved[static_cast<std::size_t>(k)] < kinds_wanted)
      short_moved += std::string(" ") + report::piece_name(k);
  }
  out << bullet << "piece kinds in fewer than " << kinds_wanted
      << " designed ordinary fields:" << (short_board.empty() ? " none" : short_board) << "\n";
  out << bullet << "piece kinds that fewer than " << kinds_wanted
      << " designed ordinary fields' solutions move:" << (short_moved.empty() ? " none" : short_moved)
      << "\n";
  return out.str();
}

// Replaces what lies between the marker lines and keeps the rest of the file. Binary mode on both
// streams leaves the existing line ends as they are.
bool write_readme(const std::string& path, const std::string& body) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  // The whole text has to be in memory before the output stream opens, since that empties the same
  // file.
  const std::string text = s.str();
  const std::size_t begin = text.find(begin_marker), end = text.find(end_marker);
  // Missing or swapped markers are refused before anything is written, which leaves the file
  // untouched.
  if (begin == std::string::npos || end == std::string::npos || end < begin) {
    std::fprintf(stderr, "%s: the two marker lines of the field report are missing:\n%s\n%s\n",
                 tool::quoted(path, tool::Quote::name).c_str(), begin_marker, end_marker);
    return false;
  }
  // The cut begins after the line end of the begin marker and stops at the first character of the
  // end marker. Both markers survive, so the next run finds them again.
  const std::size_t after_begin = text.find('\n', begin) + 1;
  const std::string updated = text.substr(0, after_begin) + body + text.substr(end);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << updated;
  return static_cast<bool>(out);
}

// "12,t3" as the fields' table indices.
bool parse_only(std::string_view text, std::vector<int>& out) {
  // Each round takes the text up to the next comma. For "12,t3" the first item is "12" and "t3"
  // remains; the second round finds no comma, takes the rest and empties the text, which ends the
  // loop.
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    // front() needs the test for an empty item, which two commas in a row produce.
    const bool tutorial = !item.empty() && item.front() == 't';
    if (tutorial) item.remove_prefix(1);
    long long n = 0;
    // A tutorial number may be 1 to 11, an ordinary one 1 to 100; one bad item rejects the whole
    // list.
    if (!tool::whole_number(item, 1, tutorial ? 11 : 100, n)) return false;
    // Appending means that a second --only adds to the first.
    out.push_back(field_record_index(tutorial, static_cast<int>(n)));
  }
  // An empty list is refused because run takes an empty options.only to mean that the option was
  // not given.
  return !out.empty();
}

// The rows of the fields asked for, each with the other board most like it.
std::string only_rows(const std::vector<FieldMeasure>& fields, const std::vector<int>& only) {
  // Rows follow the table's order, not that of the list, and a field named twice appears once. A
  // field asked for that the folder does not hold simply has no row.
  std::vector<FieldMeasure> rows;
  for (const FieldMeasure& f : fields)
    if (std::find(only.begin(), only.end(), field_record_index(f.tutorial, f.number)) != only.end())
      rows.push_back(f);
  std::string out = table(rows, false);
  for (const FieldMeasure& f : rows) {
    // Only a strictly higher count replaces the best, so among equals the first in table order is
    // named. If no board shares a cell, the text stays "none" with 0.
    int best = 0;
    std::string with = "none";
    for (const FieldMeasure& g : fields) {
      // rows holds copies, so a field recognises itself by its kind and number rather than by
      // address. Placeholders are left out because they copy field 1 and would crowd out the real
      // neighbour.
      if (g.placeholder || (g.tutorial == f.tutorial && g.number == f.number)) continue;
      const int alike = report::cells_alike(f, g);
      if (alike > best) {
        best = alike;
        with = report::field_label(g);
      }
    }
    out += report::field_label(f) + ": most like " + with + ", " + std::to_string(best) + " of 220 cells (" +
           fixed(100.0 * best / 220, 1) + " %); careful player stuck in " + std::to_string(f.careful.stuck) +
           " of " + std::to_string(f.careful.games) + " games\n";
  }
  return out;
}

}  // namespace

static int run(int argc, char** argv) {
  std::string folder, readme;
  bool markdown = false, dead = false;
  report::Options options;
  // Arguments are handled in order, so help or an error ends the run at the first one that asks
  // for it, before any file is read.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    long long v = 0;
    if (tool::Usage::asks_for_help(a)) {
      return usage.help();
    } else if (a == "--markdown") {
      markdown = true;
    } else if (a == "--dead") {
      dead = true;
    } else if (a == "--readme") {
      if (i + 1 >= argc) return usage.error("'--readme' needs a file");
      readme = argv[++i];
    } else if (a == "--jobs" || a == "--states" || a == "--trap-states") {
      // The upper bounds also make the casts to int below fit. The value is read at i + 1 and
      // stepped over only once it has parsed.
      if (i + 1 >= argc || !tool::whole_number(argv[i + 1], 1, a == "--jobs" ? 1024 : 100'000'000, v))
        return usage.error(tool::quoted(a) + " needs a whole number");
      ++i;
      if (a == "--jobs") options.jobs = static_cast<int>(v);
      if (a == "--states") options.first_move_states = static_cast<int>(v);
      if (a == "--trap-states") options.trap_states = static_cast<int>(v);
    } else if (a == "--only") {
      if (i + 1 >= argc || !parse_only(argv[++i], options.only))
        return usage.error("'--only' needs fields such as 12,40,t3");
    } else if (!a.empty() && a[0] == '-') {
      // A lone "-" ends up here too, so it cannot be given as the folder.
      return usage.error("unknown option " + tool::quoted(a));
    } else if (folder.empty()) {
      folder = a;
    } else {
      return usage.error("one folder only");
    }
  }
  if (folder.empty()) return usage.error("no folder given");
  // Said here, with the name quoted, rather than by the listing's own error.
  if (std::error_code ec; !std::filesystem::is_directory(folder, ec)) {
    std::fprintf(stderr, "quendrabel-field-report: %s is not a folder\n",
                 tool::quoted(folder, tool::Quote::name).c_str());
    return 2;
  }

  std::vector<FieldMeasure> fields;
  std::string error;
  if (!report::measure_folder(folder, options, fields, error)) {
    // The message already names the file and, for a parse error, the line, so nothing is put
    // before it.
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // This mode returns before the README and the summary, so --readme, --markdown and --dead have
  // no effect with it. A README's full table is therefore never replaced by a partial one.
  if (!options.only.empty()) {
    std::cout << only_rows(fields, options.only);
    return 0;
  }
  if (!readme.empty()) {
    // Always Markdown, whether or not --markdown was given. The blank lines at both ends separate
    // the table and the list from the marker lines, so that they render as Markdown.
    const std::string body = "\n" + table(fields, true) + "\n" + summary(fields, true) + "\n";
    if (!write_readme(readme, body)) {
      std::fprintf(stderr, "%s: cannot be written\n", tool::quoted(readme, tool::Quote::name).c_str());
      return 2;
    }
  }
  // Printed even after a README was written; --markdown decides only this output.
  std::cout << table(fields, markdown) << (markdown ? "\n" : "") << summary(fields, markdown);
  if (dead)
    for (const FieldMeasure& f : fields) {
      // Tutorial fields are included here, unlike in the lists of the summary; a field with no
      // dead first move gets no line.
      if (f.placeholder || f.dead_moves.empty()) continue;
      std::cout << (markdown ? "- " : "") << report::field_label(f) << ", first moves proven dead:";
      for (std::size_t i = 0; i < f.dead_moves.size(); ++i)
        std::cout << (i ? ", " : " ") << describe_move(f.dead_moves[i]);
      std::cout << "\n";
    }
  return 0;
}

int main(int argc, char** argv) {
  return tool::guarded_main("quendrabel-field-report", [&] { return run(argc, argv); });
}
