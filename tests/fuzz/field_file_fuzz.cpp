// libFuzzer target: any bytes as a field file. The parser must never crash, hang or read out of
// bounds; an error must be one short printable line; and a field it accepts must hold what the
// game relies on: known cell codes, and a slot row that lists exactly the items on the board.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/field_file.hpp"
#include "fuzz_checks.hpp"

namespace {

bool known_cell(unsigned c) {
  return c <= 26 || (c >= 93 && c <= 292) || (c >= 500 && c <= 507);
}

unsigned at16(const std::array<std::uint8_t, 474>& rec, std::size_t at) {
  return static_cast<unsigned>(rec[at] | (rec[at + 1] << 8));
}

void check_accepted(const quendrabel::ParsedField& f) {
  const auto& rec = f.record;
  std::array<int, 301> on_board{};
  for (std::size_t i = 0; i < 220; ++i) {
    const unsigned c = at16(rec, 2 * i);
    fuzz::require(known_cell(c), "an accepted field holds an unknown cell code");
    if (c >= 93 && c <= 292) ++on_board[c];
  }
  std::array<int, 301> listed{};
  for (std::size_t k = 0; k < 14; ++k) {
    const unsigned item = at16(rec, 440 + 2 * k);
    fuzz::require(item == 0 || (item >= 93 && item <= 292), "an accepted slot holds no item");
    if (item != 0) ++listed[item];
  }
  fuzz::require(rec[468] <= 15 && rec[469] <= 15, "an accepted difficulty or invisible is past 15");
  if (f.placeholder) return;
  for (std::size_t c = 93; c <= 292; ++c)
    fuzz::require(listed[c] == on_board[c] && listed[c] <= 1,
                  "an accepted field's slot row and board disagree about an item");
  for (const quendrabel::FieldMove& m : f.solution)
    fuzz::require(m.col >= 1 && m.col <= 20 && m.row >= 1 && m.row <= 11,
                  "an accepted move is off the board");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  quendrabel::ParsedField field;
  quendrabel::FieldFileError error;
  if (quendrabel::parse_field(text, "fuzz.txt", field, error))
    check_accepted(field);
  else
    fuzz::require_safe_message(quendrabel::describe_field_error(error));
  return 0;
}
