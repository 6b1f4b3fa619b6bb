// The field-file parser and the field-table builder that the compiler and the replay tool share.
#include "board/field_file.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string_view>

#include "platform/platform.hpp"
#include "tool_support.hpp"

namespace quendrabel {

namespace {

// A record is 474 bytes, laid out from these sizes: 11 rows of 20 two-byte cells fill bytes 0 to
// 439, 14 two-byte slots fill 440 to 467, then come difficulty at 468, invisible at 469 and the
// four bytes of speed_drain from 470. The literal offsets below depend on it, so changing a size
// here means changing them too.
constexpr int columns = 20;
constexpr int rows = 11;
constexpr int slot_count = 14;
// Both ends are included, which makes 292 - 93 + 1 = 200 item kinds.
constexpr int item_first = 93;
constexpr int item_last = 292;

struct Token {
  std::string_view text;
  std::uint16_t code;
};

// The board legend; README.md shows the same table to the people who write fields.
constexpr Token legend[] = {
    {".", 0},    {"#", 1},    {">", 2},    {"<", 3},    {"v", 4},    {"^", 5},    {"<>", 6},
    {"^v", 7},   {"+", 8},    {"*", 9},    {"N", 10},   {"Og", 11},  {"Oo", 12},  {"Ob", 13},
    {"Om", 14},  {"@", 15},   {"Sg", 16},  {"So", 17},  {"St", 18},  {"Sp", 19},  {"Z", 20},
    {"hur", 21}, {"hul", 22}, {"hdl", 23}, {"hdr", 24}, {"td", 25},  {"tu", 26},  {"og", 500},
    {"oo", 501}, {"ob", 502}, {"om", 503}, {"sg", 504}, {"so", 505}, {"st", 506}, {"sp", 507},
};

// Runs parallel to pad_and_block_codes, so index i names the piece whose code stands at i there.
// The four ball pads must stay first and in ball order, because the missing-pad check uses the
// ball's index 0 to 3 to name its pad.
constexpr const char* pad_and_block_names[] = {"ball_pad_green",   "ball_pad_orange",  "ball_pad_blue",
                                               "ball_pad_magenta", "block_pad_green",  "block_pad_orange",
                                               "block_pad_teal",   "block_pad_purple", "block_green",
                                               "block_orange",     "block_teal",       "block_purple"};

// Takes a long so that a cell's number is judged before it is narrowed to 16 bits. The upper bound
// of 507 is also what keeps cell_counts inside its array of 508.
bool code_in_range(long v) {
  return (v >= 0 && v <= 26) || (v >= item_first && v <= item_last) || (v >= 500 && v <= 507);
}
bool is_item(int v) {
  return v >= item_first && v <= item_last;
}

// Breaks a line into words at spaces and tabs, with runs of them counting as one gap. The words
// are views into the caller's text, so they are valid only while that text lives.
std::vector<std::string_view> split(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Trailing blanks leave i equal to start; without this test they would add an empty word and
    // upset the word counts that the callers check.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Succeeds only when the number uses up the whole word: "12" passes, while "12a" stops short of
// the end, "+12" is not accepted by from_chars, and a value too big for long sets ec. A minus sign
// is accepted, so callers must check the range themselves. After a failure v may still have
// changed, as "12a" stores 12.
bool whole_integer(std::string_view t, long& v) {
  const char* end = t.data() + t.size();
  auto [p, ec] = std::from_chars(t.data(), end, v);
  return ec == std::errc() && p == end;
}

// Stores the low byte first whatever the host's byte order: 500 is 0x01f4 and is written as f4 01.
void put16(std::array<std::uint8_t, 474>& rec, std::size_t at, std::uint16_t v) {
  rec[at] = static_cast<std::uint8_t>(v & 0xff);
  rec[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t get16(const std::array<std::uint8_t, 474>& rec, std::size_t at) {
  return static_cast<std::uint16_t>(rec[at] | (rec[at + 1] << 8));
}

// Parses one field in a single forward pass: the constructor cuts the text into lines, and run()
// takes them through header, board and optional solution. It keeps references to the name, result
// and error and views into the text, so all four must outlive it.
class Parser {
 public:
  Parser(const std::string& text, const std::string& name, ParsedField& out, FieldFileError& error)
      : name_(name), out_(out), error_(error) {
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      if (start == end && end == text.size() && start > 0) break;  // the final newline ends a line
      std::string_view line(text.data() + start, end - start);
      // The carriage return has to go because split does not treat it as a blank; it would
      // otherwise stick to the last word and make "board" unrecognisable.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // A comment runs from ';' to the end of the line.
      if (const auto semi = line.find(';'); semi != std::string_view::npos) line = line.substr(0, semi);
      // Blank and comment-only lines are kept too, so that index + 1 is the line number in the
      // file.
      lines_.push_back(line);
      if (end == text.size()) break;
      start = end + 1;
    }
  }

  // The four loops share i, each going on where the one before stopped. The first fault ends the
  // parse, with its message in error_ and out_ only partly filled.
  bool run() {
    // Starts from a clean result, so nothing from an earlier use of the same ParsedField survives.
    out_ = ParsedField{};
    std::size_t i = 0;
    int board_line = 0;
    for (; i < lines_.size(); ++i) {
      const auto words = split(lines_[i]);
      if (words.empty()) continue;
      const int line = static_cast<int>(i) + 1;
      if (words[0] == "board") {
        if (words.size() != 1) return fail(line, "'board' takes nothing after it");
        board_line = line;
        // The break skips the loop's own increment, so without this step the 'board' line would be
        // read again as the first row.
        ++i;
        break;
      }
      if (!header(words, line)) return false;
    }
    // Zero can mean "not found" because line numbers start at 1.
    if (board_line == 0) return fail(static_cast<int>(lines_.size()), "no 'board' section");
    if (!header_complete(board_line)) return false;

    int row = 0;
    // Stops after the eleventh row even if more lines follow. Blank lines between rows are skipped
    // and do not count as rows.
    for (; i < lines_.size() && row < rows; ++i) {
      const auto words = split(lines_[i]);
      if (words.empty()) continue;
      ++row;
      // Rows are counted from 1, here and in row_lines. The copy in out_ lets the table checks
      // name a line after this parser is gone.
      cell_lines_[row] = static_cast<int>(i) + 1;
      out_.row_lines[static_cast<std::size_t>(row)] = cell_lines_[row];
      if (!board_row(words, row, static_cast<int>(i) + 1)) return false;
    }
    if (row < rows)
      return fail(static_cast<int>(lines_.size()), "the board has " + std::to_string(row) + " rows, not 11");
    // Only blank lines may come before the solution section. A twelfth board row ends up here as
    // well and is refused as an unexpected word.
    for (; i < lines_.size(); ++i) {
      const auto words = split(lines_[i]);
      if (words.empty()) continue;
      if (words[0] == "solution" && (words.size() == 1 || (words.size() == 2 && words[1] == "clock"))) {
        out_.has_solution = true;
        out_.solution_needs_clock = words.size() == 2;
        ++i;
        break;
      }
      return fail(static_cast<int>(i) + 1, "unexpected " + tool::quoted(words[0]) +
                                               " after the board (only a 'solution' section may follow)");
    }
    for (; i < lines_.size(); ++i) {
      const auto words = split(lines_[i]);
      if (words.empty()) continue;
      if (!solution_move(words, static_cast<int>(i) + 1)) return false;
    }
    // Runs last because it compares the finished board with the slots. The order also means that a
    // malformed solution line is reported before an item mismatch.
    return items_match();
  }

 private:
  // Returns false so that a caller can record the fault and leave in one statement.
  bool fail(int line, const std::string& message) {
    error_ = FieldFileError{name_, line, message};
    return false;
  }

  // The line of the first use doubles as the "seen" flag, with 0 for not seen, so the message can
  // point back to it.
  bool once(int& seen, int line, std::string_view key) {
    if (seen != 0)
      return fail(line,
                  "'" + std::string(key) + "' given twice (first on line " + std::to_string(seen) + ")");
    seen = line;
    return true;
  }

  bool one_integer(const std::vector<std::string_view>& words, int line, long& v) {
    if (words.size() != 2 || !whole_integer(words[1], v))
      return fail(line, tool::quoted(words[0]) + " needs one whole number");
    return true;
  }

  bool header(const std::vector<std::string_view>& words, int line) {
    const std::string_view key = words[0];
    long v = 0;
    if (key == "field" || key == "tutorial") {
      // Both keys share number_line_, so a file cannot give two numbers or be a field and a
      // tutorial at once. The odd quotes in the argument complete the pair that once() puts around
      // it, giving 'field' or 'tutorial' in the message.
      if (!once(number_line_, line, "field' or 'tutorial")) return false;
      if (!one_integer(words, line, v)) return false;
      out_.tutorial = key == "tutorial";
      const long last = out_.tutorial ? field_file_tutorials : field_file_ordinary;
      if (v < 1 || v > last)
        return fail(line, std::string(key) + " number " + std::to_string(v) + " is not within 1 to " +
                              std::to_string(last));
      out_.number = static_cast<int>(v);
      // Kept for build_field_table, which points here when two files define the same field.
      out_.number_line = line;
      return true;
    }
    if (key == "placeholder") {
      // The rest of the line is a note for the designer.
      if (!once(placeholder_line_, line, key)) return false;
      out_.placeholder = true;
      return true;
    }
    if (key == "difficulty" || key == "invisible") {
      // The two keys differ only in their flag and their byte, 468 or 469. The reference makes
      // once() mark the right one.
      int& seen = key == "difficulty" ? difficulty_line_ : invisible_line_;
      if (!once(seen, line, key) || !one_integer(words, line, v)) return false;
      if (v < 0 || v > 15)
        return fail(line, std::string(key) + " " + std::to_string(v) + " is not within 0 to 15");
      out_.record[key == "difficulty" ? 468 : 469] = static_cast<std::uint8_t>(v);
      return true;
    }
    if (key == "speed_drain") {
      if (!once(speed_line_, line, key)) return false;
      if (words.size() != 2) return fail(line, "'speed_drain' needs one number");
      // The nearest float whatever the locale, so the table is the same anywhere.
      float f = 0;
      if (!platform::whole_float(words[1], f)) return fail(line, "'speed_drain' needs one number");
      // The float is kept beside its bytes so that header_complete can check the range without
      // decoding the record.
      speed_drain_ = f;
      // Copies the bit pattern, then writes it lowest byte first by shifting, so the record does
      // not depend on the host's byte order. For 0.001 the bits are 0x3a83126f, stored as 6f 12 83
      // 3a.
      std::uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      for (int b = 0; b < 4; ++b) out_.record[470 + b] = static_cast<std::uint8_t>(bits >> (8 * b));
      return true;
    }
    if (key == "slots") {
      if (!once(slots_line_, line, key)) return false;
      // The key itself is one word, so a correct line has 15.
      if (words.size() != 1 + slot_count)
        return fail(line, "'slots' needs 14 entries (an item code, or '-' for an empty slot), not " +
                              std::to_string(words.size() - 1));
      // Once a '-' has been met, a later item is a gap and is refused. This is what lets
      // header_complete count items by stopping at the first zero.
      bool empty_seen = false;
      for (int k = 0; k < slot_count; ++k) {
        const std::string_view t = words[static_cast<std::size_t>(k) + 1];
        std::uint16_t code = 0;
        if (t != "-") {
          if (!whole_integer(t, v) || !is_item(static_cast<int>(v)))
            return fail(line, "slot " + std::to_string(k + 1) + ": " + tool::quoted(t) +
                                  " is not an item code (93 to 292) or '-'");
          if (empty_seen)
            return fail(line, "slot " + std::to_string(k + 1) +
                                  " is filled after an empty slot; slots fill from slot 1 without gaps");
          code = static_cast<std::uint16_t>(v);
          // Looks only at the slots already filled, which is enough to meet each pair once. The
          // messages count slots from 1, hence the + 1.
          for (int j = 0; j < k; ++j)
            if (slots_[j] == code)
              return fail(line, "item " + std::to_string(code) + " is listed twice (slots " +
                                    std::to_string(j + 1) + " and " + std::to_string(k + 1) + ")");
        } else {
          empty_seen = true;
        }
        // An empty slot is stored as 0, which is no item code. The value goes both into slots_,
        // for the later checks, and into the record, where slot 14 (k = 13) takes bytes 466 and
        // 467, just before difficulty.
        slots_[k] = code;
        put16(out_.record, 440 + 2 * static_cast<std::size_t>(k), code);
      }
      return true;
    }
    if (key == "board" || key == "solution") return fail(line, "'" + std::string(key) + "' out of place");
    return fail(line, "unknown header line " + tool::quoted(key));
  }

  // Called at the 'board' line, because header lines may come in any order and the limits depend
  // on whether the field is a tutorial. A missing line is reported at 'board', a wrong value at
  // the line that gave it. 'placeholder' is optional and so is not asked for.
  bool header_complete(int board_line) {
    if (number_line_ == 0) return fail(board_line, "no 'field N' or 'tutorial N' line before the board");
    if (difficulty_line_ == 0) return fail(board_line, "no 'difficulty' line before the board");
    if (invisible_line_ == 0) return fail(board_line, "no 'invisible' line before the board");
    if (speed_line_ == 0) return fail(board_line, "no 'speed_drain' line before the board");
    if (slots_line_ == 0) return fail(board_line, "no 'slots' line before the board");
    out_.invisible_line = invisible_line_;
    out_.slots_line = slots_line_;

    // The ranges the shipped table keeps: tutorials are gentle and all alike, ordinary fields vary.
    const int difficulty = out_.record[468];
    // The filled slots come first without gaps, so the length of that run is the number of items.
    // The upper limit of 14 needs no test, as there are no more slots.
    int items = 0;
    while (items < slot_count && slots_[items] != 0) ++items;
    if (out_.tutorial) {
      if (difficulty != 0)
        return fail(difficulty_line_, "a tutorial field has difficulty 0, not " + std::to_string(difficulty));
      // The exact comparison works because the text 0.001 and the literal both round to the same
      // nearest float.
      if (speed_drain_ != 0.001f) return fail(speed_line_, "a tutorial field has speed_drain 0.001");
      if (items < 2) return fail(slots_line_, "a tutorial field lists 2 to 14 items");
    } else {
      if (difficulty < 1) return fail(difficulty_line_, "an ordinary field has difficulty 1 to 15, not 0");
      // Written as a negated range so that a NaN, for which both comparisons are false, is refused
      // as well.
      if (!(speed_drain_ >= 0.014f && speed_drain_ <= 0.054f))
        return fail(speed_line_, "an ordinary field has speed_drain 0.014 to 0.054");
      if (items < 8) return fail(slots_line_, "an ordinary field lists 8 to 14 items");
    }
    return true;
  }

  // "R | t1 t2 ... t20": the row's number keeps a long grid readable and catches a lost row.
  bool board_row(const std::vector<std::string_view>& words, int row, int line) {
    // The bar must stand as a word of its own, with blanks around it. A label that differs from
    // the running row count shows that a row was lost, repeated or moved.
    long label = 0;
    if (words.size() < 2 || words[1] != "|" || !whole_integer(words[0], label))
      return fail(line, "a board row starts with its row number and '|'");
    if (label != row)
      return fail(line, "board row " + std::to_string(row) + " is labelled " + std::to_string(label));
    // A full row has 22 words: the label, the bar and 20 cells.
    if (words.size() != columns + 2)
      return fail(line, "board row " + std::to_string(row) + " has " + std::to_string(words.size() - 2) +
                            " cells, not 20");
    for (int c = 0; c < columns; ++c) {
      const std::string_view t = words[static_cast<std::size_t>(c) + 2];
      // Legend codes are never negative, so -1 after the search means that the token is not in the
      // legend and must be a plain number. Items have no legend token, so they are written by
      // code, such as 93.
      long code = -1;
      for (const Token& tok : legend)
        if (tok.text == t) code = tok.code;
      if (code < 0) {
        if (!whole_integer(t, code))
          return fail(line, "column " + std::to_string(c + 1) + ": unknown token " + tool::quoted(t));
        // Checked before the cast to 16 bits below, which would otherwise wrap a negative or too
        // large number into some other code.
        if (!code_in_range(code))
          return fail(line, "column " + std::to_string(c + 1) + ": cell code " + std::to_string(code) +
                                " is not within 0 to 26, 93 to 292 or 500 to 507");
      }
      // Cells are stored row by row, with row counted from 1 and c from 0. Row 2, first column is
      // cell 20, at byte 40; row 11, last column is cell 219, at byte 438, the last cell before
      // the slots.
      put16(out_.record, 2 * static_cast<std::size_t>(columns * (row - 1) + c),
            static_cast<std::uint16_t>(code));
    }
    return true;
  }

  // "COL ROW KEY": the table never holds the solution, but a bad move is caught where it is written.
  bool solution_move(const std::vector<std::string_view>& words, int line) {
    long col = 0, row = 0;
    if (words.size() != 3 || !whole_integer(words[0], col) || !whole_integer(words[1], row))
      return fail(line, "a solution move is 'COLUMN ROW KEY'");
    // Both ranges are checked before the values are narrowed to 8 bits.
    if (col < 1 || col > columns)
      return fail(line, "column " + std::to_string(col) + " is not within 1 to 20");
    if (row < 1 || row > rows) return fail(line, "row " + std::to_string(row) + " is not within 1 to 11");
    FieldMove move{static_cast<std::uint8_t>(col), static_cast<std::uint8_t>(row), MoveKey::use};
    bool known = false;
    // The index of the name becomes the enumerator, so move_key_names must list its five names in
    // the order of MoveKey. The 'use' set above is only a starting value, since an unknown key is
    // refused.
    for (int k = 0; k < 5; ++k)
      if (words[2] == move_key_names[k]) {
        move.key = static_cast<MoveKey>(k);
        known = true;
      }
    if (!known)
      return fail(line, "key " + tool::quoted(words[2]) + " is not one of right, left, up, down, use");
    // The two vectors grow together: the line at an index belongs to the move at the same index.
    out_.solution.push_back(move);
    out_.solution_lines.push_back(line);
    return true;
  }

  // Every slot item lies on the board exactly once, and the board holds no other item.
  bool items_match() {
    std::map<int, int> first_line;  // item code -> line of its first cell
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= columns; ++c) {
        // Here c is counted from 1, unlike in board_row, which is why 1 is taken off.
        const int code = get16(out_.record, 2 * static_cast<std::size_t>(columns * (r - 1) + c - 1));
        if (!is_item(code)) continue;
        const int line = cell_lines_[r];
        if (std::find(slots_.begin(), slots_.end(), code) == slots_.end())
          return fail(line, "item " + std::to_string(code) + " (row " + std::to_string(r) + ", column " +
                                std::to_string(c) + ") is on the board but in no slot");
        if (auto it = first_line.find(code); it != first_line.end())
          return fail(line, "item " + std::to_string(code) + " is on the board twice (again at row " +
                                std::to_string(r) + ", column " + std::to_string(c) + ")");
        first_line[code] = line;
      }
    // The other direction: the loop above proves that each board item has a slot, this one that
    // each filled slot has its item on the board. With the refusal of repeats the two sets are
    // then equal.
    for (int k = 0; k < slot_count; ++k)
      if (slots_[k] != 0 && !first_line.contains(slots_[k]))
        return fail(slots_line_, "item " + std::to_string(slots_[k]) + " of slot " + std::to_string(k + 1) +
                                     " is not on the board");
    return true;
  }

  const std::string& name_;
  ParsedField& out_;
  FieldFileError& error_;
  std::vector<std::string_view> lines_;
  // One entry more than there are rows, so that it can be indexed by the row number from 1; entry
  // 0 is not used for a row.
  std::array<int, rows + 1> cell_lines_{};
  std::array<std::uint16_t, slot_count> slots_{};
  float speed_drain_ = 0;
  // Each holds the line where its key was first given, or 0 while it has not been seen. once()
  // relies on that 0, and header_complete uses it to find what is missing.
  int number_line_ = 0, placeholder_line_ = 0, difficulty_line_ = 0, invisible_line_ = 0, speed_line_ = 0,
      slots_line_ = 0;
};

bool read_text(const std::string& path, std::string& text, FieldFileError& error) {
  const tool::ReadResult read = tool::read_bounded(path, tool::field_file_limit, text);
  if (read) return true;
  error = FieldFileError{path, 0, read.reason};
  error.too_large = read.error == tool::ReadError::too_large;
  return false;
}

// The folder also holds CMakeLists.txt and README.md; only these names are fields.
bool is_field_file_name(const std::string& name) {
  // The match is case-sensitive, and the rest of the name is not looked at: the number comes from
  // the header line inside the file, not from its name.
  const bool txt = name.size() > 4 && name.ends_with(".txt");
  return txt && (name.starts_with("tutorial_") || name.starts_with("field_"));
}

std::string field_name(bool tutorial, int number) {
  return (tutorial ? "tutorial field " : "field ") + std::to_string(number);
}

// A field's cells by code.
using CellCounts = std::array<int, 508>;
// Counts the 220 board cells, not the slots. Codes are used directly as indexes, so the record
// must come from a successful parse, which lets no code above 507 through.
CellCounts cell_counts(const ParsedField& f) {
  CellCounts count{};
  for (int i = 0; i < columns * rows; ++i) ++count[get16(f.record, 2 * static_cast<std::size_t>(i))];
  return count;
}

// In step with pad_and_block_names: eight pads first, then the four blocks 16 to 19.
constexpr int pad_and_block_codes[] = {500, 501, 502, 503, 504, 505, 506, 507, 16, 17, 18, 19};
// Ball b has cell code 11 + b and its pad has 500 + b, so ball_blue, b = 2, is 13 with pad 502.
constexpr const char* ball_names[] = {"ball_green", "ball_orange", "ball_blue", "ball_magenta"};

// Adds one field to running totals, so it must be called once per field on a report that starts
// empty. kinds is indexed by item code and shared between the calls, which is how a kind used in
// many fields counts once.
void add_to_report(const ParsedField& f, FieldTableReport& report, std::array<bool, 301>& kinds) {
  const auto& rec = f.record;
  int items = 0;
  const CellCounts count = cell_counts(f);
  for (int k = 0; k < slot_count; ++k) {
    const int code = get16(rec, 440 + 2 * static_cast<std::size_t>(k));
    if (code != 0) {
      ++items;
      kinds[static_cast<std::size_t>(code)] = true;
    }
  }
  // Placeholders are still counted in the figures up to the early return below; only the lists of
  // pieces leave them out.
  const int invisible = rec[469];
  if (f.tutorial) {
    if (invisible != 0) report.tutorial_invisible.push_back(f.number);
    if (f.placeholder) ++report.tutorial_placeholders;
  } else {
    if (items == slot_count) ++report.ordinary_with_14;
    ++report.ordinary_invisible[static_cast<std::size_t>(invisible)];
    if (invisible == 0) ++report.ordinary_visible;
    if (f.placeholder) ++report.ordinary_placeholders;
  }
  // A placeholder repeats field 1, so its pieces say nothing about the designs.
  if (f.placeholder) return;
  for (int i = 0; i < 12; ++i)
    if (count[static_cast<std::size_t>(pad_and_block_codes[i])] > 1)
      report.repeated_pieces.push_back(
          field_name(f.tutorial, f.number) + ": " +
          std::to_string(count[static_cast<std::size_t>(pad_and_block_codes[i])]) + " x " +
          pad_and_block_names[i]);
  // Noted once per ball colour, however many such balls there are.
  for (int b = 0; b < 4; ++b)
    if (count[11 + static_cast<std::size_t>(b)] > 0 && count[500 + static_cast<std::size_t>(b)] == 0)
      report.balls_without_pad.push_back(field_name(f.tutorial, f.number) + ": " + ball_names[b]);
}

// The designed exceptions to "one cell of each pad and block, and every ball with its pad". A field
// named here must have exactly this; every other field, tutorials included, none of it.
struct ListedRepeat {
  int field;
  int code;  // 0: any one block kind
  int cells;
};
// These are numbers of ordinary fields. Field 74 has two entries, for codes 504 and 16, and each
// of them must hold. The wording of repeats_note repeats this list and has to change with it.
constexpr ListedRepeat listed_repeats[] = {{26, 0, 2},  {30, 0, 2},   {63, 0, 2},   {74, 504, 2},
                                           {74, 16, 4}, {79, 501, 2}, {81, 503, 2}, {96, 501, 2}};
struct ListedPadless {
  int field;
  int ball;  // 0 to 3: green, orange, blue, magenta
};
constexpr ListedPadless listed_padless[] = {{26, 0}, {26, 3}, {79, 0}};
constexpr const char* repeats_note =
    "only fields 26, 30 and 63 (two cells of one block), 74 (two block_pad_green, four block_green), 79 and "
    "96 "
    "(two ball_pad_orange) and 81 (two ball_pad_magenta) repeat a pad or block";
constexpr const char* padless_note =
    "only field 26 (ball_green, ball_magenta) and field 79 (ball_green) have a ball without its pad";
// Narrower than the header check, which takes any value from 0 to 15: here 10, 11, 13 and 15 are
// refused for ordinary fields.
constexpr int invisible_allowed[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14};
// 199 is the 200 item kinds less the unused one, 222.
constexpr int designed_with_14 = 88, designed_kinds = 199, designed_visible = 57, unused_kind = 222;
constexpr int fading_tutorial = 10, fading_tutorial_value = 5;

std::string piece_name(int code) {
  for (int i = 0; i < 12; ++i)
    if (pad_and_block_codes[i] == code) return pad_and_block_names[i];
  return "code " + std::to_string(code);
}

// The line of the last board row that holds the code: where the repeat shows.
int last_row_line(const ParsedField& f, int code) {
  // Searches from the bottom row up, so with a piece in rows 3 and 7 the line of row 7 is
  // returned. If the code is nowhere on the board the result is 0, which describe_field_error
  // prints without a line number.
  for (int r = rows; r >= 1; --r)
    for (int c = 0; c < columns; ++c)
      if (get16(f.record, 2 * static_cast<std::size_t>(columns * (r - 1) + c)) == code)
        return f.row_lines[static_cast<std::size_t>(r)];
  return 0;
}

bool fail_in(const std::string& file, int line, const std::string& message, FieldFileError& error) {
  error = FieldFileError{file, line, message};
  return false;
}

// The checks that concern one field but need the table's list of exceptions.
bool check_field_in_table(const ParsedField& f, const std::string& file, FieldFileError& error) {
  // Expects a finished field, since a placeholder would fail the lists of exceptions;
  // build_field_table therefore gets here only when no placeholder is left.
  const std::string name = field_name(f.tutorial, f.number);
  const int invisible = f.record[469];
  if (f.tutorial) {
    const int want = f.number == fading_tutorial ? fading_tutorial_value : 0;
    if (invisible != want)
      return fail_in(file, f.invisible_line,
                     name + " has invisible " + std::to_string(invisible) + "; the table is designed with " +
                         std::to_string(want) + " (only tutorial field 10's walls fade, at 5)",
                     error);
  } else if (std::find(std::begin(invisible_allowed), std::end(invisible_allowed), invisible) ==
             std::end(invisible_allowed)) {
    return fail_in(file, f.invisible_line,
                   name + " has invisible " + std::to_string(invisible) +
                       "; an ordinary field's walls stay (0) or fade at 1 to 9, 12 or 14",
                   error);
  }
  for (int k = 0; k < slot_count; ++k)
    if (get16(f.record, 440 + 2 * static_cast<std::size_t>(k)) == unused_kind)
      return fail_in(file, f.slots_line, name + " uses item kind 222, which the table never uses", error);

  const CellCounts count = cell_counts(f);
  // Tutorials and ordinary fields are numbered separately, but the lists mean ordinary ones.
  // Number 0 matches no entry, so a tutorial never gets an exception through an equal number.
  const int listed_number = f.tutorial ? 0 : f.number;
  bool any_block_listed = false, any_block_doubled = false;
  for (const ListedRepeat& l : listed_repeats)
    if (l.field == listed_number && l.code == 0) any_block_listed = true;
  for (const int code : pad_and_block_codes) {
    const int cells = count[static_cast<std::size_t>(code)];
    // -1 means that the list has no entry for this code. A listed count is exact: field 74 with
    // three cells of code 16 fails just as with five, because four are expected.
    int listed = -1;
    for (const ListedRepeat& l : listed_repeats)
      if (l.field == listed_number && l.code == code) listed = l.cells;
    if (listed >= 0) {
      if (cells != listed)
        return fail_in(file, cells > 0 ? last_row_line(f, code) : 0,
                       name + " has " + std::to_string(cells) + " cells of " + piece_name(code) +
                           "; it is designed with " + std::to_string(listed),
                       error);
      continue;
    }
    // One cell or none is the normal case for a piece that is not listed.
    if (cells <= 1) continue;
    const bool block = code >= 16 && code <= 19;
    // A field listed with code 0 may double one block kind of its choice. In field 26, two cells
    // of code 16 use up the allowance; two cells of code 18 as well, or three of any one kind, go
    // on to the error.
    if (any_block_listed && block && cells == 2 && !any_block_doubled) {
      any_block_doubled = true;
      continue;
    }
    return fail_in(
        file, last_row_line(f, code),
        name + " has " + std::to_string(cells) + " cells of " + piece_name(code) + "; " + repeats_note,
        error);
  }
  // The exception is a duty too: a listed field without a doubled block is refused. No cell is at
  // fault, so no line is given.
  if (any_block_listed && !any_block_doubled)
    return fail_in(file, 0, name + " is designed with two cells of one block kind, and has no block twice",
                   error);

  // Checks both ways: a ball without its pad must be listed, and a listed one must really lack its
  // pad. Field 26 is listed for b = 0 and b = 3, so it needs green and magenta balls and may have
  // neither of their pads.
  for (int b = 0; b < 4; ++b) {
    const int ball = count[11 + static_cast<std::size_t>(b)], pad = count[500 + static_cast<std::size_t>(b)];
    const bool padless = ball > 0 && pad == 0;
    bool listed = false;
    for (const ListedPadless& l : listed_padless)
      listed = listed || (l.field == listed_number && l.ball == b);
    const std::string pad_name = pad_and_block_names[b];
    if (padless && !listed)
      return fail_in(file, last_row_line(f, 11 + b),
                     name + " has " + ball_names[b] + " without its pad (" + pad_name + "); " + padless_note,
                     error);
    if (listed && !padless)
      return fail_in(file, 0,
                     name + " is designed with " + ball_names[b] + " and no " + pad_name + ", and has " +
                         (ball == 0 ? "no " + std::string(ball_names[b]) : "the pad too"),
                     error);
  }
  return true;
}

// The figures of the table as a whole, checked once every field is designed.
bool check_table(const std::vector<const ParsedField*>& in_order, const std::vector<std::string>& files,
                 const FieldTableReport& report, const std::array<bool, 301>& kinds, FieldFileError& error) {
  // The single fields go first, because their faults can name a file and often a line, while the
  // totals below can name neither. files[i] must be the source of in_order[i].
  for (std::size_t i = 0; i < in_order.size(); ++i)
    if (!check_field_in_table(*in_order[i], files[i], error)) return false;
  if (report.ordinary_with_14 != designed_with_14)
    return fail_in("", 0,
                   std::to_string(report.ordinary_with_14) +
                       " of the 100 ordinary fields have 14 items; the table is designed with 88",
                   error);
  // The field checks above have already refused kind 222, so the count cannot pass 199, and a
  // difference means that some other kind is missing.
  if (report.item_kinds != designed_kinds) {
    std::string missing;
    // absent counts all the missing kinds, while shown stops at 12. With 15 missing, the message
    // lists 12 and ends in ", ...".
    int shown = 0, absent = 0;
    for (int k = item_first; k <= item_last; ++k)
      if (k != unused_kind && !kinds[static_cast<std::size_t>(k)]) {
        ++absent;
        if (shown < 12) missing += (shown++ ? ", " : " ") + std::to_string(k);
      }
    return fail_in(
        "", 0,
        std::to_string(report.item_kinds) +
            " of the 200 item kinds occur; the table is designed with 199, every kind but 222 (never "
            "used:" +
            missing + (absent > shown ? ", ..." : "") + ")",
        error);
  }
  if (report.ordinary_visible != designed_visible)
    return fail_in(
        "", 0,
        std::to_string(report.ordinary_visible) +
            " ordinary fields have invisible 0; the table is designed with 57, and 43 whose walls fade",
        error);
  return true;
}

}  // namespace

// Gives the move in the form of a solution line, such as "3 7 use".
std::string describe_move(const FieldMove& move) {
  return std::to_string(move.col) + " " + std::to_string(move.row) + " " +
         move_key_names[static_cast<int>(move.key)];
}

// The parser lives only for this call and leaves no views behind in the result. When it returns
// false, field may be partly filled.
bool parse_field(const std::string& text, const std::string& name, ParsedField& field,
                 FieldFileError& error) {
  return Parser(text, name, field, error).run();
}

// Parses into a local field, so that record is written only on success and keeps its old content
// after a fault.
bool parse_field_text(const std::string& text, const std::string& name, std::array<std::uint8_t, 474>& record,
                      FieldFileError& error) {
  ParsedField field;
  if (!parse_field(text, name, field, error)) return false;
  record = field.record;
  return true;
}

// The path also serves as the name in error messages. A failed read stops the && before anything
// is parsed.
bool parse_field_file(const std::string& path, std::array<std::uint8_t, 474>& record, FieldFileError& error) {
  std::string text;
  return read_text(path, text, error) && parse_field_text(text, path, record, error);
}

// Parses the sources in the order given, then places the records by field number, so the table
// does not depend on that order. It succeeds only if each field is defined exactly once. A fault
// found before the table is assigned leaves the old table as it was, but the report is reset at
// once.
bool build_field_table(const std::vector<FieldSource>& sources, std::vector<std::uint8_t>& table,
                       FieldTableReport& report, FieldFileError& error) {
  report = FieldTableReport{};
  // Given its full size up front and never resized, because in_order keeps pointers to its
  // elements.
  std::vector<ParsedField> fields(sources.size());
  // Maps a record's place in the table to the index of its source, with -1 for none yet. It serves
  // to find duplicates, then gaps, then the order of copying.
  std::array<int, field_file_records> owner;
  owner.fill(-1);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (!parse_field(sources[i].text, sources[i].name, fields[i], error)) return false;
    const int index = field_record_index(fields[i].tutorial, fields[i].number);
    if (const int other = owner[static_cast<std::size_t>(index)]; other >= 0) {
      error =
          FieldFileError{sources[i].name, fields[i].number_line,
                         field_name(fields[i].tutorial, fields[i].number) + " is also defined in " +
                             tool::quoted(sources[static_cast<std::size_t>(other)].name, tool::Quote::name)};
      return false;
    }
    owner[static_cast<std::size_t>(index)] = static_cast<int>(i);
  }
  // Duplicates are already refused, so after this loop each record has exactly one source.
  // Tutorials come first in the table, and the number is worked back from the index: the record
  // right after the last tutorial is field 1. An empty source list fails here on tutorial field 1.
  for (int index = 0; index < field_file_records; ++index)
    if (owner[static_cast<std::size_t>(index)] < 0) {
      const bool tutorial = index < field_file_tutorials;
      const int number = tutorial ? index + 1 : index - field_file_tutorials + 1;
      error = FieldFileError{"", 0, "no file defines " + field_name(tutorial, number)};
      return false;
    }

  table.assign(static_cast<std::size_t>(field_file_records) * field_file_record_size, 0);
  std::array<bool, 301> kinds{};
  std::vector<const ParsedField*> in_order;
  std::vector<std::string> files;
  for (int index = 0; index < field_file_records; ++index) {
    const std::size_t source = static_cast<std::size_t>(owner[static_cast<std::size_t>(index)]);
    const ParsedField& f = fields[source];
    // Records lie one after another without gaps, so record n starts at n times the record size.
    std::copy(f.record.begin(), f.record.end(),
              table.begin() + static_cast<std::ptrdiff_t>(index) * field_file_record_size);
    add_to_report(f, report, kinds);
    in_order.push_back(&f);
    files.push_back(sources[source].name);
  }
  // Only item codes are ever marked in kinds, so the number of marks is the number of item kinds.
  report.item_kinds = static_cast<int>(std::count(kinds.begin(), kinds.end(), true));
  report.kind_222_occurs = kinds[unused_kind];
  // One placeholder of either sort turns off all the checks of check_table, including those on
  // single fields. The table is then still built, and its figures are only reported.
  report.enforced = report.tutorial_placeholders + report.ordinary_placeholders == 0;
  if (report.enforced && !check_table(in_order, files, report, kinds, error)) {
    // Cleared because it is already filled by now, and a caller should not be left holding a table
    // that was refused.
    table.clear();
    return false;
  }
  return true;
}

// Looks at the folder itself, not at folders inside it, reads each matching file and passes the
// texts on. The first fault ends the work.
bool compile_field_folder(const std::string& folder, std::vector<std::uint8_t>& table,
                          FieldTableReport& report, FieldFileError& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> paths;
  // Every call that can fail is asked for its error, so that a symlink loop or an unreadable
  // entry is named rather than thrown.
  fs::directory_iterator it(folder, ec);
  // If the folder cannot be opened, ec is set and the loop does not start; if a step fails, the
  // loop ends. The test after the loop covers both, so a listing that broke off is not taken for a
  // complete one.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& path = it->path();
    // Tested before the file type is asked for, so an unrelated entry that cannot be examined does
    // not stop the build.
    if (!is_field_file_name(path.filename().string())) continue;
    // Separate from ec, which belongs to the iteration and decides whether the loop goes on.
    std::error_code entry_ec;
    const bool regular = it->is_regular_file(entry_ec);
    if (entry_ec) {
      error = FieldFileError{path.string(), 0, "cannot be read: " + entry_ec.message()};
      return false;
    }
    // A folder or other special entry with a matching name is passed over without an error; if a
    // field is then missing, build_field_table reports it.
    if (regular) paths.push_back(path.string());
  }
  if (ec) {
    error = FieldFileError{folder, 0, "cannot be listed: " + ec.message()};
    return false;
  }
  // Sorted, so that a fault is always reported in the same file whatever the directory order.
  std::sort(paths.begin(), paths.end());
  std::vector<FieldSource> sources;
  for (const auto& path : paths) {
    FieldSource s{path, {}};
    if (!read_text(path, s.text, error)) return false;
    sources.push_back(std::move(s));
  }
  return build_field_table(sources, table, report, error);
}

// Meant for the report of a successful build_field_table, since the last line says that an
// enforced table meets its figures without checking them again.
std::string describe_field_table(const FieldTableReport& r) {
  std::ostringstream out;
  out << "item kinds used: " << r.item_kinds << " of 200 (the finished table: 199)\n";
  out << "item kind 222: " << (r.kind_222_occurs ? "used (the finished table never uses it)" : "never used")
      << "\n";
  out << "ordinary fields with 14 items: " << r.ordinary_with_14 << " of 100 (the finished table: 88)\n";
  out << "ordinary fields with invisible 0: " << r.ordinary_visible << " of 100 (the finished table: 57)\n";
  out << "ordinary fields by invisible value:";
  // Covers the 16 values that the header accepts and skips those with no field, so the line shows
  // pairs such as "0:57".
  for (int v = 0; v < 16; ++v)
    if (r.ordinary_invisible[static_cast<std::size_t>(v)] != 0)
      out << " " << v << ":" << r.ordinary_invisible[static_cast<std::size_t>(v)];
  out << "\n";
  out << "tutorial fields with walls that fade:";
  if (r.tutorial_invisible.empty()) out << " none";
  for (int n : r.tutorial_invisible) out << " " << n;
  out << " (the finished table: 10)\n";
  for (const auto& s : r.repeated_pieces) out << "repeated pad or block: " << s << "\n";
  for (const auto& s : r.balls_without_pad) out << "ball without pad: " << s << "\n";
  out << "placeholder fields remaining: " << r.tutorial_placeholders + r.ordinary_placeholders << " ("
      << r.tutorial_placeholders << " tutorial, " << r.ordinary_placeholders << " ordinary)\n";
  out << (r.enforced ? "the table-wide figures are enforced, and the table meets them\n"
                     : "the table-wide figures are reported only, until no placeholder remains\n");
  return out.str();
}

std::string describe_field_error(const FieldFileError& e) {
  std::string s = e.file.empty() ? std::string("fields") : tool::quoted(e.file, tool::Quote::name);
  if (e.line > 0) s += ":" + std::to_string(e.line);
  return s + ": " + e.message;
}

}  // namespace quendrabel
