// Field files: the text form of one field, its parser, and the folder compiled into the field table.
//
// The format and its token legend are described in assets/fields/README.md. Every check that
// concerns one field is made by the parser, so a hand-written file given to the replay tool is held
// to the same rules as the shipped table; the checks that need the whole folder are made by
// build_field_table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quendrabel {

// One recorded move: select the piece on (col, row) and press the key. `use` is Space, which every
// tool accepts; the four directions fire arrows (and work on tools too).
enum class MoveKey : std::uint8_t { right, left, up, down, use };
inline constexpr const char* move_key_names[] = {"right", "left", "up", "down", "use"};
struct FieldMove {
  std::uint8_t col = 0;  // 1 to 20
  std::uint8_t row = 0;  // 1 to 11
  MoveKey key = MoveKey::use;
  bool operator==(const FieldMove&) const = default;
};
// "COL ROW KEY", the syntax of a solution line.
std::string describe_move(const FieldMove& move);

struct FieldFileError {
  std::string file;
  int line = 0;  // 1-based; 0 when the fault belongs to no one line (a missing record)
  std::string message;
  // The file is over the size limit, so it is the caller's misuse rather than a faulty field.
  bool too_large = false;
};

inline constexpr int field_file_record_size = 474;
inline constexpr int field_file_tutorials = 11;
inline constexpr int field_file_ordinary = 100;
inline constexpr int field_file_records = field_file_tutorials + field_file_ordinary;

// Parses one field file into its 474-byte record; false with the error filled in. A file over
// tool::field_file_limit (64 KB) is refused once that much has been read, with `too_large` set.
bool parse_field_file(const std::string& path, std::array<std::uint8_t, 474>& record, FieldFileError& error);
// The same from text already in memory (name is used in errors).
bool parse_field_text(const std::string& text, const std::string& name, std::array<std::uint8_t, 474>& record,
                      FieldFileError& error);

// Everything a field file says, for the compiler: the record and where it belongs in the table.
struct ParsedField {
  bool tutorial = false;
  int number = 0;       // tutorial 1 to 11, or ordinary 1 to 100
  int number_line = 0;  // the header line that gave the number
  int invisible_line = 0;
  int slots_line = 0;
  std::array<int, 12> row_lines{};  // the file line of each board row, 1 to 11
  bool placeholder = false;
  std::array<std::uint8_t, 474> record{};
  bool has_solution = false;        // a 'solution' line follows the board
  std::vector<FieldMove> solution;  // its moves, in order
  std::vector<int> solution_lines;  // the file line of each move
  // 'solution clock': the line wins only at the clock's half drain, for a given field whose own
  // drain runs out before its fastest known win.
  bool solution_needs_clock = false;
};
bool parse_field(const std::string& text, const std::string& name, ParsedField& field, FieldFileError& error);

// The index (0-based) of a field's record in the table: tutorials first, then fields 1 to 100.
constexpr int field_record_index(bool tutorial, int number) {
  return tutorial ? number - 1 : field_file_tutorials + number - 1;
}

// One field file by name with its text.
struct FieldSource {
  std::string name;
  std::string text;
};

// What the table as a whole looks like; the finished designs aim at the figures in the README.
struct FieldTableReport {
  int item_kinds = 0;                        // how many of the 200 item kinds occur somewhere
  bool kind_222_occurs = false;              // the finished table never uses kind 222
  int ordinary_with_14 = 0;                  // ordinary fields with all 14 slots filled
  int ordinary_visible = 0;                  // ordinary fields with invisible 0
  std::array<int, 16> ordinary_invisible{};  // ordinary fields by invisible value
  std::vector<int> tutorial_invisible;       // tutorial fields with invisible other than 0
  std::vector<std::string> repeated_pieces;  // "field N: 2 x block_green", pads and blocks only
  std::vector<std::string> balls_without_pad;
  int tutorial_placeholders = 0;
  int ordinary_placeholders = 0;
  // Set once no placeholder remains: from then on a table that misses a figure above is refused.
  bool enforced = false;
};

// Parses every source, puts each record in its place and checks that each of the 111 places is
// filled exactly once. The table is 111 × 474 bytes on success. Once no placeholder remains it also
// holds the table as a whole to its designed figures (the README lists them) and fails naming the
// first one it finds broken; while designs are still to come it only reports them, so that a
// half-designed table still builds.
bool build_field_table(const std::vector<FieldSource>& sources, std::vector<std::uint8_t>& table,
                       FieldTableReport& report, FieldFileError& error);

// build_field_table over the folder's field files: tutorial_*.txt and field_*.txt.
bool compile_field_folder(const std::string& folder, std::vector<std::uint8_t>& table,
                          FieldTableReport& report, FieldFileError& error);

// The report as the compiler prints it, one fact a line.
std::string describe_field_table(const FieldTableReport& report);

// "file:line: message", or "file: message" without a line.
std::string describe_field_error(const FieldFileError& error);

}  // namespace quendrabel
