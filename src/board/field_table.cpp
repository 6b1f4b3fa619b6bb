// load_field: one 474-byte record of the field table turned into the board, slots and tuning values.
#include <cstring>

#include "board/cells.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

namespace {

// Reads little-endian values in sequence. Each call moves `at` past what it took and checks no
// bounds, so the caller must supply enough bytes.
struct Reader {
  Bytes bytes;
  std::size_t at;
  u16 u16le() {
    const u16 v = static_cast<u16>(bytes[at] | (bytes[at + 1] << 8));
    at += 2;
    return v;
  }
  u8 byte() { return bytes[at++]; }
  f32 float32() {
    // The top byte is widened to unsigned before the shift because 0x80 or more shifted by 24
    // would not fit a signed int.
    const std::uint32_t bits = static_cast<std::uint32_t>(bytes[at]) | (bytes[at + 1] << 8) |
                               (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    at += 4;
    f32 v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
};

// The topmost cell of the rightmost column that holds the code, or (0, 0).
void find_position(const Board& board, u16 code, u16& col, u16& row) {
  col = 0;
  row = 0;
  // The break leaves only the row loop, so a hit in a later column overwrites an earlier one.
  for (int c = 1; c <= 20; ++c)
    for (int r = 1; r <= 11; ++r)
      if (board[c][r] == code) {
        col = static_cast<u16>(c);
        row = static_cast<u16>(r);
        break;
      }
}

}  // namespace

void load_field(Game& g) {
  // The table is the program's own data; a read position past its end loads nothing.
  if (g.s.level_read_ptr + field_record_size > g.data.field_table.size()) return;
  load_field_record(g.s, g.data.field_table.subspan(g.s.level_read_ptr, field_record_size));
}

// The reads must follow the record's order: 440 bytes of board, 28 of slots, two single bytes and
// a 4-byte float, 474 in all.
void load_field_record(GameState& s, Bytes record) {
  Reader in{record, 0};
  // The record runs row by row, while the board is indexed column first.
  for (int r = 1; r <= 11; ++r)
    for (int c = 1; c <= 20; ++c) s.board[c][r] = in.u16le();
  for (int k = 1; k <= 14; ++k) s.slot_items[k] = in.u16le();
  s.difficulty_level = in.byte();
  s.invisible_level = in.byte();
  s.speed_drain = in.float32();
  // Slots are 55 apart, from x = 36 for slot 1 to 751 for slot 14.
  for (int k = 1; k <= 14; ++k) s.slot_x[k] = static_cast<u16>(55 * k - 19);
  s.field_difficulty = s.saved_difficulty = s.difficulty_level;
  s.speed_drain_base = s.speed_drain;
  s.field_invisibility = s.invisible_level;
  // Cleared only after field_invisibility has taken its copy, so the fade times below still follow
  // the field's own value.
  if (s.invisible_on == 0) s.invisible_level = 0;
  if (s.field_invisibility != 0) {
    const double v = s.field_invisibility;
    // Value 1 gives about 850 and 600, value 15 about 2000 and 460. At 0 both keep their previous
    // values.
    s.wall_fade_in_start = platform::to_int(v * 82.1428571 + 767.857142);
    s.wall_fade_out_start = 610 - 10 * static_cast<i64>(s.field_invisibility);
  }
  // Counts slots, not distinct kinds, so a repeated item counts twice.
  s.items_to_find = 0;
  for (int k = 1; k <= 14; ++k)
    if (s.slot_items[k] >= 90) ++s.items_to_find;
  // A piece absent from the board gets (0, 0), outside the 1-based cells.
  for (int k = 0; k < 8; ++k)
    find_position(s.board, static_cast<u16>(cell::ball_pad_green + k), s.pad_col[k], s.pad_row[k]);
  for (int k = 0; k < 4; ++k)
    find_position(s.board, static_cast<u16>(cell::block_green + k), s.block_col[k], s.block_row[k]);
}

}  // namespace quendrabel
