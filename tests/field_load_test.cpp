// load_field on the embedded table: the three given records, the wall-fade bounds, pad search.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "board/field_file.hpp"
#include "platform/headless/headless_platform.hpp"
#include "shell/game.hpp"
#include "shell/stages.hpp"

namespace quendrabel {
namespace {

using Grid = std::array<std::array<int, 20>, 11>;  // [row - 1][column - 1]
using Pos = std::array<int, 2>;                    // column, row

// One table record as load_field should leave it in the game state. A pad or block that is not on
// the board is written as column 0, row 0, which no cell has because both count from 1.
struct GivenRecord {
  const char* name;
  int record;  // 1-based, as the table numbers them
  Grid board;
  std::array<int, 14> slots;
  int difficulty, invisible;
  float speed_drain;
  int items_to_find;
  std::array<Pos, 8> pads;    // codes 500 to 507
  std::array<Pos, 4> blocks;  // codes 16 to 19
};

// The first two records have invisible 0 and no pads or blocks, so they check the untouched
// wall-fade bounds and the 0, 0 positions. The third has invisible 5, all eight pads and all four
// blocks.
const GivenRecord given[] = {
    {"tutorial field 1",
     1,
     {{{0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0},
       {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 145, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {0, 0, 0, 1, 0, 0, 107, 0, 3, 4, 5, 2, 0, 109, 0, 0, 1, 0, 0, 0},
       {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {0, 0, 0, 1, 0, 0, 0, 0, 0, 177, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}}},
     {107, 109, 145, 177, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     0,
     0,
     0.001f,
     4,
     {},
     {}},
    {"field 1",
     12,
     {{{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1},
       {1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},
       {1, 5, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 0, 1},
       {1, 1, 0, 1, 0, 0, 0, 0, 0, 4, 1, 0, 0, 1, 1, 1, 4, 1, 144, 1},
       {1, 1, 110, 1, 0, 0, 9, 0, 0, 108, 1, 1, 1, 2, 0, 114, 9, 0, 9, 1},
       {1, 1, 0, 1, 0, 107, 0, 142, 0, 115, 0, 0, 0, 8, 0, 0, 3, 1, 0, 1},
       {1, 1, 0, 1, 0, 0, 0, 0, 0, 6, 7, 1, 1, 1, 1, 1, 0, 1, 0, 1},
       {1, 1, 1, 1, 0, 0, 113, 0, 8, 105, 0, 1, 1, 2, 0, 0, 106, 0, 0, 1},
       {1, 1, 1, 1, 1, 0, 0, 98, 0, 0, 96, 0, 0, 1, 1, 1, 1, 1, 0, 1},
       {0, 104, 0, 0, 2, 0, 0, 5, 0, 112, 0, 0, 0, 0, 0, 0, 3, 1, 5, 1},
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
     {107, 108, 144, 96, 142, 98, 110, 112, 115, 113, 114, 104, 105, 106},
     3,
     0,
     0.0401f,
     14,
     {},
     {}},
    {"field 66",
     77,
     {{{0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 273, 8, 1, 0, 12, 23, 1, 1, 1, 1},
       {0, 505, 10, 0, 500, 1, 1, 0, 157, 1, 1, 504, 1, 1, 1, 0, 0, 1, 0, 13},
       {0, 1, 1, 0, 1, 1, 1, 0, 10, 0, 10, 1, 287, 9, 501, 1, 507, 1, 17, 0},
       {1, 121, 0, 0, 25, 0, 0, 0, 1, 23, 1, 24, 0, 0, 1, 0, 0, 0, 1, 0},
       {0, 9, 1, 1, 1, 0, 1, 12, 0, 1, 1, 20, 1, 15, 0, 0, 0, 178, 0, 1},
       {0, 10, 11, 13, 115, 1, 0, 23, 1, 23, 0, 1, 0, 1, 1, 23, 0, 0, 9, 6},
       {0, 0, 23, 1, 0, 0, 0, 1, 257, 0, 0, 506, 1, 1, 9, 1, 0, 1, 151, 1},
       {1, 256, 1, 207, 1, 23, 1, 1, 1, 0, 16, 0, 0, 0, 6, 0, 8, 0, 14, 502},
       {9, 1, 26, 9, 1, 0, 8, 10, 0, 0, 14, 0, 1, 255, 1, 0, 1, 20, 0, 23},
       {0, 18, 9, 503, 11, 9, 13, 1, 12, 0, 1, 125, 106, 0, 11, 0, 19, 0, 1, 1},
       {0, 6, 0, 5, 1, 1, 0, 14, 1, 0, 21, 1, 23, 0, 0, 0, 0, 0, 107, 1}}},
     {273, 157, 287, 121, 178, 115, 257, 256, 255, 106, 107, 151, 207, 125},
     13,
     5,
     0.038f,
     14,
     {{{5, 2}, {15, 3}, {20, 8}, {4, 10}, {12, 2}, {2, 2}, {12, 7}, {17, 3}}},
     {{{11, 8}, {19, 3}, {2, 10}, {17, 10}}}},
};

// A game over the given table bytes, with sentinels where load_field must leave things alone.
struct Loaded {
  // Must stay declared above g: members are built in declaration order, and g's constructor is
  // handed this object.
  platform::HeadlessPlatform platform;
  Game g;
  // record_index counts from 0, unlike GivenRecord::record, so record 77 is passed as 76.
  explicit Loaded(Bytes table, std::size_t record_index, i8 invisible_on = 1)
      : g(platform, GameData{table, {}, {}}) {
    g.s.invisible_on = invisible_on;
    // Negative, so neither can be mistaken for a computed bound; the smallest one expected in
    // these tests is 460.
    g.s.wall_fade_in_start = -7;
    g.s.wall_fade_out_start = -8;
    g.s.board[1][1] = 4444;  // overwritten by any record that is loaded
    // The board is indexed [column][row] with cells at 1 to 20 and 1 to 11, so column 0 and column
    // 21 lie just outside the loaded area.
    g.s.board[0][5] = 4242;  // the frame is never loaded
    g.s.board[21][11] = 4343;
    // All three given records list item 107 in a slot, so a load that reset the found flags of its
    // own items would show up here.
    g.s.item_found[107] = 1;  // nor are the per-item tables cleared
    g.s.wall_fade_clock = 99;
    // The read position is in bytes, so the index is scaled by the record size.
    g.s.level_read_ptr = record_index * field_record_size;
    load_field(g);
  }
};

TEST(FieldLoad, GivenRecordsLoadEveryValue) {
  for (const GivenRecord& f : given) {
    SCOPED_TRACE(f.name);
    Loaded l(embedded_data().field_table, static_cast<std::size_t>(f.record - 1));
    const GameState& s = l.g.s;
    // The assertion ends the whole test at the first wrong cell, so a shifted board gives one
    // message instead of up to 220, and the later records are not tried.
    for (int r = 1; r <= 11; ++r)
      for (int c = 1; c <= 20; ++c)
        ASSERT_EQ(s.board[c][r], f.board[r - 1][c - 1]) << "column " << c << ", row " << r;
    EXPECT_EQ(s.board[0][5], 4242);
    EXPECT_EQ(s.board[21][11], 4343);
    for (int k = 1; k <= 14; ++k) {
      EXPECT_EQ(s.slot_items[k], f.slots[k - 1]) << "slot " << k;
      EXPECT_EQ(s.slot_x[k], 55 * k - 19) << "slot " << k;
    }
    // The two ends of the slot row as plain numbers, independent of the formula above: 55 * 1 - 19
    // = 36 and 55 * 14 - 19 = 751.
    EXPECT_EQ(s.slot_x[1], 36);
    EXPECT_EQ(s.slot_x[14], 751);
    EXPECT_EQ(s.difficulty_level, f.difficulty);
    EXPECT_EQ(s.field_difficulty, f.difficulty);
    EXPECT_EQ(s.saved_difficulty, f.difficulty);
    EXPECT_EQ(s.field_invisibility, f.invisible);
    EXPECT_EQ(s.invisible_level, f.invisible);
    // Compared exactly, with no tolerance: the record must hold the very float that the literal
    // gives.
    EXPECT_EQ(s.speed_drain, f.speed_drain);
    EXPECT_EQ(s.speed_drain_base, f.speed_drain);
    if (f.invisible == 0) {
      EXPECT_EQ(s.wall_fade_in_start, -7);
      EXPECT_EQ(s.wall_fade_out_start, -8);
    } else {
      // Invisible 5 gives 610 - 50 = 560. The fade-in bound is checked in the tests below.
      EXPECT_EQ(s.wall_fade_out_start, 610 - 10 * f.invisible);
    }
    EXPECT_EQ(s.items_to_find, f.items_to_find);
    // Index k stands for code 500 + k: in field 66, code 505 sits at column 2, row 2, so
    // pad_col[5] and pad_row[5] are both 2.
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(s.pad_col[k], f.pads[k][0]) << "pad " << 500 + k;
      EXPECT_EQ(s.pad_row[k], f.pads[k][1]) << "pad " << 500 + k;
    }
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(s.block_col[k], f.blocks[k][0]) << "block " << 16 + k;
      EXPECT_EQ(s.block_row[k], f.blocks[k][1]) << "block " << 16 + k;
    }
    EXPECT_EQ(s.item_found[107], 1);
    EXPECT_EQ(s.wall_fade_clock, 99);
  }
}

// With the eye toggle off the walls stay, but the field's own cycle is ready for when it comes on.
TEST(FieldLoad, EyeToggleOffKeepsWallsButComputesTheirCycle) {
  Loaded l(embedded_data().field_table, 76, /*invisible_on=*/0);
  // The toggle zeroes only the level in effect; field_invisibility keeps the record's own 5, and
  // the bounds come from that 5.
  EXPECT_EQ(l.g.s.invisible_level, 0);
  EXPECT_EQ(l.g.s.field_invisibility, 5);
  EXPECT_EQ(l.g.s.wall_fade_out_start, 560);
  EXPECT_EQ(l.g.s.wall_fade_in_start, 1178);
  EXPECT_EQ(l.g.s.difficulty_level, 13);
}

TEST(FieldLoad, WallFadeBoundsForEveryInvisibleValue) {
  struct Bounds {
    int v;
    // The in_start values fit 850 + (v - 1) * 1150 / 14, cut to a whole number: v = 5 gives
    // 1178.57, so 1178. At 1, 8 and 15 the exact results are 850, 1425 and 2000, where a
    // floating-point result a hair too low is cut to 849, 1424 and 1999.
    i64 out_start, in_start;
  };
  // The truncation puts 1, 8 and 15 one below the whole number.
  const Bounds bounds[] = {{1, 600, 849},   {2, 590, 932},   {3, 580, 1014},  {4, 570, 1096},
                           {5, 560, 1178},  {6, 550, 1260},  {7, 540, 1342},  {8, 530, 1424},
                           {9, 520, 1507},  {10, 510, 1589}, {11, 500, 1671}, {12, 490, 1753},
                           {13, 480, 1835}, {14, 470, 1917}, {15, 460, 1999}};
  const Bytes table = embedded_data().field_table;
  for (const Bounds& b : bounds) {
    SCOPED_TRACE(b.v);
    // A private copy of record 12, whose own invisible is 0, so the byte changed below is the sole
    // source of the bounds.
    std::vector<std::uint8_t> record(table.begin() + 11 * field_record_size,
                                     table.begin() + 12 * field_record_size);
    // A record is 440 bytes of cells, 28 of slots, difficulty at 468, invisible at 469 and the
    // float drain from 470 to 473.
    record[469] = static_cast<std::uint8_t>(b.v);
    for (i8 eye : {i8{1}, i8{0}}) {
      Loaded l(Bytes(record), 0, eye);
      EXPECT_EQ(l.g.s.wall_fade_out_start, b.out_start);
      EXPECT_EQ(l.g.s.wall_fade_in_start, b.in_start);
      EXPECT_EQ(l.g.s.invisible_level, eye ? b.v : 0);
    }
  }
}

// A code on several cells is found at the topmost cell of the rightmost column that holds it.
TEST(FieldLoad, RepeatedPadsAndBlocksGiveTopmostOfRightmostColumn) {
  std::vector<std::uint8_t> record(474, 0);
  const auto put = [&](int c, int r, std::uint16_t code) {
    // Cells are stored row by row, two bytes each, low byte first. For put(5, 7, 501), at is 2 *
    // (20 * 6 + 4) = 248, and bytes 248 and 249 become 0xf5 and 0x01.
    const std::size_t at = 2 * static_cast<std::size_t>(20 * (r - 1) + (c - 1));
    record[at] = static_cast<std::uint8_t>(code & 0xff);
    record[at + 1] = static_cast<std::uint8_t>(code >> 8);
  };
  // Column 5 beats column 2, then row 3 beats row 7. Taking the last match in record order would
  // give column 2, row 9 instead.
  put(5, 7, 501);
  put(5, 3, 501);
  put(2, 9, 501);
  put(20, 11, 507);
  put(20, 1, 507);
  // This one rules out taking the first match in record order, which would be column 1, row 1; the
  // right answer is column 3, row 10.
  put(1, 1, 16);
  put(3, 11, 16);
  put(3, 10, 16);
  Loaded l{Bytes(record), 0};
  EXPECT_EQ(l.g.s.pad_col[1], 5);
  EXPECT_EQ(l.g.s.pad_row[1], 3);
  EXPECT_EQ(l.g.s.pad_col[7], 20);
  EXPECT_EQ(l.g.s.pad_row[7], 1);
  EXPECT_EQ(l.g.s.block_col[0], 3);
  EXPECT_EQ(l.g.s.block_row[0], 10);
  EXPECT_EQ(l.g.s.pad_col[0], 0);
  EXPECT_EQ(l.g.s.pad_row[0], 0);
  EXPECT_EQ(l.g.s.items_to_find, 0);
}

TEST(FieldLoad, ReadPositionPastTheTableLoadsNothing) {
  // The table holds 111 records, so index 110 is the last and 111 starts exactly at its end, the
  // first position that must be refused.
  Loaded l(embedded_data().field_table, 111);
  EXPECT_EQ(l.g.s.board[1][1], 4444);
  // Slot positions do not depend on the record's bytes, yet they are not set either: a load would
  // have made this 36.
  EXPECT_EQ(l.g.s.slot_x[1], 0);
  EXPECT_EQ(l.g.s.wall_fade_in_start, -7);
}

TEST(FieldTable, EmbeddedTableIsTheCompiledFolder) {
  const Bytes embedded = embedded_data().field_table;
  // 111 records of 474 bytes.
  ASSERT_EQ(embedded.size(), 52614u);
  std::vector<std::uint8_t> compiled;
  FieldTableReport report;
  FieldFileError error;
  ASSERT_TRUE(compile_field_folder(QUENDRABEL_SOURCE_DIR "/assets/fields", compiled, report, error))
      << describe_field_error(error);
  // Has to stop the test on a mismatch: std::equal below takes no end for the embedded table and
  // would read past it if the compiled one were longer.
  ASSERT_EQ(compiled.size(), embedded.size());
  EXPECT_TRUE(std::equal(compiled.begin(), compiled.end(), embedded.begin()));
}

}  // namespace
}  // namespace quendrabel
