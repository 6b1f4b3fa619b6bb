// The field-file parser and the table builder: the legend, the header, and every fault they reject.
#include "board/field_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace quendrabel {
namespace {

// A small ordinary field that uses every token of the legend once (rows 1 to 3).
const std::string base_text =
    "field 7\n"                                                         // 1
    "difficulty 4\n"                                                    // 2
    "invisible 2\n"                                                     // 3
    "speed_drain 0.02\n"                                                // 4
    "slots 93 94 95 96 97 98 99 292 - - - - - -\n"                      // 5
    "board\n"                                                           // 6
    " 1 | . # > < v ^ <> ^v + * N Og Oo Ob Om @ Sg So St Sp\n"          // 7
    " 2 | Z hur hul hdl hdr td tu og oo ob om sg so st sp . . . . .\n"  // 8
    " 3 | 93 94 95 96 97 98 99 292 . . . . . . . . . . . .\n"           // 9
    " 4 | . . . . . . . . . . . . . . . . . . . .\n"                    // 10
    " 5 | . . . . . . . . . . . . . . . . . . . .\n"                    // 11
    " 6 | . . . . . . . . . . . . . . . . . . . .\n"                    // 12
    " 7 | . . . . . . . . . . . . . . . . . . . .\n"                    // 13
    " 8 | . . . . . . . . . . . . . . . . . . . .\n"                    // 14
    " 9 | . . . . . . . . . . . . . . . . . . . .\n"                    // 15
    "10 | . . . . . . . . . . . . . . . . . . . .\n"                    // 16
    "11 | . . . . . . . . . . . . . . . . . . . .\n";                   // 17

// Reads one board cell back from a record. Cells are 16-bit, low byte first, stored row by row
// with 20 to a row, while columns and rows count from 1. Column 1 of row 3 is at byte 2 * 40 = 80;
// column 20 of row 11 is at 438, just before the slots at 440.
std::uint16_t cell_at(const std::array<std::uint8_t, 474>& rec, int c, int r) {
  const std::size_t at = 2 * static_cast<std::size_t>(20 * (r - 1) + (c - 1));
  return static_cast<std::uint16_t>(rec[at] | (rec[at + 1] << 8));
}

// Changes the first match only. If there is none, the running test fails and the text comes back
// as it was; otherwise a mistyped edit would leave a valid field and the real check would fail for
// a confusing reason.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "'" << from << "' is not in the text";
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(FieldFile, ParsesEveryTokenAndTheHeader) {
  std::array<std::uint8_t, 474> rec{};
  FieldFileError error;
  ASSERT_TRUE(parse_field_text(base_text, "base.txt", rec, error)) << describe_field_error(error);
  // Row 1 of base_text lists its tokens in code order, so column c holds code c - 1, from 0 for
  // '.' to 19 for Sp.
  for (int c = 1; c <= 20; ++c) EXPECT_EQ(cell_at(rec, c, 1), c - 1) << "row 1, column " << c;
  // The codes run on from 20 for Z to 26 for tu.
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(cell_at(rec, c, 2), 19 + c) << "row 2, column " << c;
  // The pads form a range of their own: column 8 gives 492 + 8 = 500 and column 15 gives 507.
  for (int c = 8; c <= 15; ++c) EXPECT_EQ(cell_at(rec, c, 2), 492 + c) << "row 2, column " << c;
  const int items[] = {93, 94, 95, 96, 97, 98, 99, 292};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(cell_at(rec, k + 1, 3), items[k]);
    // The 14 slots follow the board from byte 440, two bytes each with the low byte first, so slot
    // 8 is at bytes 454 and 455. The slots end at 467, just before the difficulty at 468.
    EXPECT_EQ(rec[440 + 2 * k] | (rec[441 + 2 * k] << 8), items[k]) << "slot " << k + 1;
  }
  // An unused slot, written '-', is stored as 0.
  for (int k = 8; k < 14; ++k) EXPECT_EQ(rec[440 + 2 * k] | (rec[441 + 2 * k] << 8), 0);
  EXPECT_EQ(cell_at(rec, 20, 11), 0);
  EXPECT_EQ(rec[468], 4);
  EXPECT_EQ(rec[469], 2);
  float drain;
  std::memcpy(&drain, &rec[470], 4);  // little-endian, as the table is and this machine is
  EXPECT_EQ(drain, 0.02f);
}

// Comments, Windows line ends, the placeholder note and a trailing solution change nothing in the
// record; the solution's moves are read in order with their lines.
TEST(FieldFile, CommentsPlaceholderAndSolutionAreNotPartOfTheRecord) {
  std::string text = "; a comment line\n" + replaced(base_text, "invisible 2", "invisible 2 ; walls fade");
  text = replaced(text, "board\n", "placeholder still to be designed\nboard\n; ruler\n\n");
  text += "solution ; the shortest known\n 3 1 right\n\n20 11 use ; last\n";
  std::string crlf;
  // Every line end gets a carriage return; the parser must not take it as part of the last token
  // of a line.
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);

  std::array<std::uint8_t, 474> plain{};
  FieldFileError error;
  ASSERT_TRUE(parse_field_text(base_text, "base.txt", plain, error)) << describe_field_error(error);
  ParsedField field;
  ASSERT_TRUE(parse_field(crlf, "fancy.txt", field, error)) << describe_field_error(error);
  // The whole record must equal that of the undecorated text, byte for byte.
  EXPECT_EQ(field.record, plain);
  EXPECT_TRUE(field.placeholder);
  EXPECT_FALSE(field.tutorial);
  EXPECT_EQ(field.number, 7);
  EXPECT_EQ(field.number_line, 2);
  EXPECT_TRUE(field.has_solution);
  const std::vector<FieldMove> moves = {{3, 1, MoveKey::right}, {20, 11, MoveKey::use}};
  EXPECT_EQ(field.solution, moves);
  EXPECT_EQ(field.solution_lines, (std::vector<int>{23, 25}));
  EXPECT_EQ(describe_move(field.solution[1]), "20 11 use");
  EXPECT_FALSE(field.solution_needs_clock);

  // A line that wins only at the clock's half drain says so on its section's line.
  ParsedField clocked;
  ASSERT_TRUE(parse_field(replaced(text, "solution ;", "solution clock ;"), "clock.txt", clocked, error))
      << describe_field_error(error);
  EXPECT_TRUE(clocked.solution_needs_clock);
  EXPECT_EQ(clocked.solution, moves);
}

// A path that cannot be read must give false, an error that carries the path just as it was
// passed, and some message.
TEST(FieldFile, MissingFileIsNamed) {
  std::array<std::uint8_t, 474> rec{};
  FieldFileError error;
  EXPECT_FALSE(parse_field_file("no/such/field_001.txt", rec, error));
  EXPECT_EQ(error.file, "no/such/field_001.txt");
  EXPECT_FALSE(error.message.empty());
}

// The fixture table's fading walls: fields 1 to 57 keep theirs, 58 to 100 cycle through the values
// a fading ordinary field may take; only tutorial field 10 fades among the tutorials.
constexpr int fading_values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14};
// The 43 fields from 58 to 100 go round the eleven values: field 58 gets 1, field 68 gets 14 and
// field 69 gets 1 again. Field 100 gets index 42 % 11 = 9, which is 12. The value 10 is not in the
// list, so a fault below can use it as one that no field has.
int fixture_invisible(bool tutorial, int n) {
  if (tutorial) return n == 10 ? 5 : 0;
  return n <= 57 ? 0 : fading_values[(n - 58) % 11];
}

// One field of the fixture table: rows 1 and 2 hold every piece and pad once (as base_text does),
// row 3 the items, row 4 the pieces a listed field repeats.
std::string fixture_text(bool tutorial, int n, const std::vector<int>& items, const std::string& row2,
                         const std::string& row4) {
  // Item k goes both into slot k + 1 and into column k + 1 of row 3, because the parser rejects an
  // item found in just one of the two places. The list may hold at most 14 items, or those past
  // the slots would be on the board alone.
  std::string slots = "slots", row3 = " 3 |";
  for (int k = 0; k < 14; ++k) {
    const bool item = k < static_cast<int>(items.size());
    slots += ' ';
    slots += item ? std::to_string(items[static_cast<std::size_t>(k)]) : std::string("-");
  }
  for (int c = 0; c < 20; ++c) {
    row3 += ' ';
    row3 += c < static_cast<int>(items.size()) ? std::to_string(items[static_cast<std::size_t>(c)]) : ".";
  }
  // Tutorials need difficulty 0 and a drain of 0.001, while ordinary fields need other ranges, so
  // both depend on the kind. The lines fall as in base_text, with the board line at 6 and row 4 at
  // 10, so the fault list can use the same line numbers for either text.
  std::string text = (tutorial ? "tutorial " : "field ") + std::to_string(n) + "\n" +
                     (tutorial ? "difficulty 0\n" : "difficulty 4\n") + "invisible " +
                     std::to_string(fixture_invisible(tutorial, n)) + "\n" +
                     (tutorial ? "speed_drain 0.001\n" : "speed_drain 0.02\n") + slots + "\nboard\n" +
                     " 1 | . # > < v ^ <> ^v + * N Og Oo Ob Om @ Sg So St Sp\n" + row2 + "\n" + row3 + "\n" +
                     row4 + "\n";
  // Rows 5 to 11 are empty; a one-digit label gets a leading space, as in base_text.
  for (int r = 5; r <= 11; ++r) {
    if (r < 10) text += ' ';
    text += std::to_string(r) + " | . . . . . . . . . . . . . . . . . . . .\n";
  }
  return text;
}

// 111 valid sources, one per record, that together meet every figure of the finished table: 88
// ordinary fields with 14 items, 199 item kinds (292 only in field 100, 222 nowhere), 57 fields
// with invisible 0, and the listed repeats and padless balls in fields 26, 30, 63, 74, 79, 81 and 96.
std::vector<FieldSource> full_table_sources() {
  const std::string row2 = " 2 | Z hur hul hdl hdr td tu og oo ob om sg so st sp . . . . .";
  auto row4 = [](const std::string& pieces) {
    std::string row = " 4 |" + pieces;
    // Each token in pieces must have one space before it, since the spaces are what is counted. "
    // sg Sg Sg Sg" gives 4 tokens and 16 dots follow, making the 20 cells that a row needs.
    const int tokens = pieces.empty() ? 0 : static_cast<int>(std::count(pieces.begin(), pieces.end(), ' '));
    for (int c = tokens; c < 20; ++c) row += " .";
    return row;
  };
  // 93 to 291 without 222 makes 198 kinds. With 292, which field 100 adds, that is the 199 of the
  // finished table.
  std::vector<int> kinds;  // every kind but 222 and 292, taken round in turn
  for (int k = 93; k <= 291; ++k)
    if (k != 222) kinds.push_back(k);
  std::size_t next = 0;
  // The position is kept between calls, so each call goes on where the last one stopped. A field
  // takes at most 14 in a row out of 198 and so never gets a kind twice. In all 1408 are taken,
  // which is more than seven rounds, so each kind in the list is used.
  auto take = [&](int count) {
    std::vector<int> items;
    for (int i = 0; i < count; ++i) items.push_back(kinds[next++ % kinds.size()]);
    return items;
  };
  std::vector<FieldSource> sources;
  // Tutorials go first, so tutorial n is sources[n - 1] and field n is sources[n + 10]. The tests
  // below pick fields by these indexes.
  for (int n = 1; n <= 11; ++n)
    sources.push_back(
        {"tutorial_" + std::to_string(n) + ".txt", fixture_text(true, n, take(8), row2, row4(""))});
  for (int n = 1; n <= 100; ++n) {
    std::string second = row2, fourth = row4("");
    if (n == 26) {
      // Swapping a pad for '.' keeps the row at 20 cells. The green and the magenta ball lose
      // their pads here, and the extra Sg in row 4 makes the second green block.
      second = replaced(replaced(row2, " og ", " . "), " om ", " . ");
      fourth = row4(" Sg");
    } else if (n == 30 || n == 63) {
      fourth = row4(" St");
    } else if (n == 74) {
      // With the Sg of row 1 this makes four green blocks, and with the sg of row 2 two green
      // pads, so field 74 adds two entries to the list of repeats.
      fourth = row4(" sg Sg Sg Sg");
    } else if (n == 79) {
      // The green ball loses its pad, while the extra oo repeats a pad that row 2 already has.
      second = replaced(row2, " og ", " . ");
      fourth = row4(" oo");
    } else if (n == 96) {
      fourth = row4(" oo");
    } else if (n == 81) {
      fourth = row4(" om");
    }
    // Field 100 has a fixed item list: it is the one place where 292 is used, and the faults below
    // edit it by its exact text. Fields 1 to 88 take 14 items and 89 to 99 take 8.
    const std::vector<int> items =
        n == 100 ? std::vector<int>{93, 94, 95, 96, 97, 98, 99, 292} : take(n <= 88 ? 14 : 8);
    sources.push_back({"field_" + std::to_string(n) + ".txt", fixture_text(false, n, items, second, fourth)});
  }
  return sources;
}

// One broken input and the error it must give. Without table_file the edits go to base_text and
// the parser alone is run; with it a full table is built around the edited source.
struct Fault {
  const char* what;
  std::vector<std::pair<std::string, std::string>> edits;  // applied in order, first match each
  // Counted from 1 in the text after the edits; 0 means that the fault belongs to no single line.
  int line;
  const char* message;               // a fragment of the expected message
  const char* table_file = nullptr;  // set: the edits go to this source of a full table
  bool drop = false;                 // with table_file: leave that source out instead
  bool table_wide = false;           // with table_file: the fault belongs to no one file
};

TEST(FieldFile, RejectsEachKindOfFaultWithFileAndLine) {
  // Two cells are matched so that a fault can swap them for two others and keep the count at 20.
  // Replacing both with one dot gives the row of 19 cells.
  const std::string row4 = " 4 | . .";
  const std::string last_row = "11 | . . . . . . . . . . . . . . . . . . . .\n";
  const Fault faults[] = {
      {"cell code out of range", {{row4, " 4 | 300 ."}}, 10, "cell code 300 is not within"},
      {"cell code between the ranges", {{row4, " 4 | 27 ."}}, 10, "cell code 27 is not within"},
      {"unknown token", {{row4, " 4 | Q ."}}, 10, "unknown token 'Q'"},
      {"slot code not an item", {{"slots 93", "slots 1"}}, 5, "not an item code"},
      {"gap in the slots", {{"99 292 - -", "99 - 292 -"}}, 5, "without gaps"},
      {"slot item not on the board", {{"99 292 .", "99 . ."}}, 5, "item 292 of slot 8 is not on the board"},
      {"item on the board twice", {{row4, " 4 | 93 ."}}, 10, "item 93 is on the board twice"},
      {"unlisted item on the board",
       {{row4, " 4 | 150 ."}},
       10,
       "item 150 (row 4, column 1) is on the board but in no slot"},
      {"item listed twice", {{"slots 93 94", "slots 93 93"}}, 5, "item 93 is listed twice"},
      {"difficulty above 15", {{"difficulty 4", "difficulty 16"}}, 2, "not within 0 to 15"},
      {"ordinary field with difficulty 0", {{"difficulty 4", "difficulty 0"}}, 2, "difficulty 1 to 15"},
      {"tutorial field with difficulty",
       {{"field 7", "tutorial 7"}, {"speed_drain 0.02", "speed_drain 0.001"}},
       2,
       "tutorial field has difficulty 0"},
      {"invisible above 15", {{"invisible 2", "invisible 16"}}, 3, "invisible 16 is not within 0 to 15"},
      {"speed_drain too high", {{"speed_drain 0.02", "speed_drain 0.06"}}, 4, "0.014 to 0.054"},
      {"speed_drain too low", {{"speed_drain 0.02", "speed_drain 0.001"}}, 4, "0.014 to 0.054"},
      {"tutorial speed_drain",
       {{"field 7", "tutorial 7"}, {"difficulty 4", "difficulty 0"}},
       4,
       "speed_drain 0.001"},
      {"too few items", {{"98 99 292 -", "- - - -"}, {"98 99 292 .", ". . . ."}}, 5, "8 to 14 items"},
      {"field number out of range", {{"field 7", "field 101"}}, 1, "not within 1 to 100"},
      {"tutorial number out of range", {{"field 7", "tutorial 12"}}, 1, "not within 1 to 11"},
      {"not a number", {{"difficulty 4", "difficulty four"}}, 2, "one whole number"},
      {"header line given twice", {{"invisible 2\n", "invisible 2\ninvisible 3\n"}}, 4, "given twice"},
      {"header line missing", {{"invisible 2\n", ""}}, 5, "no 'invisible'"},
      {"unknown header line", {{"board\n", "colour red\nboard\n"}}, 6, "unknown header line 'colour'"},
      {"row with too few cells", {{row4, " 4 | ."}}, 10, "has 19 cells, not 20"},
      {"row without its label", {{row4, " . ."}}, 10, "row number and '|'"},
      {"rows out of order", {{row4, " 5 | . ."}}, 10, "board row 4 is labelled 5"},
      {"board cut short", {{"11 | . . . . . . . . . . . . . . . . . . . .\n", ""}}, 16, "10 rows, not 11"},
      {"text after the board",
       {{"11 | . . . . . . . . . . . . . . . . . . . .\n",
         "11 | . . . . . . . . . . . . . . . . . . . .\nslots 1\n"}},
       18,
       "after the board"},
      {"solution move without its key", {{last_row, last_row + "solution\n3 1\n"}}, 19, "'COLUMN ROW KEY'"},
      {"solution column off the board", {{last_row, last_row + "solution\n21 1 up\n"}}, 19, "column 21"},
      {"solution row off the board", {{last_row, last_row + "solution\n1 0 up\n"}}, 19, "row 0"},
      {"solution key unknown", {{last_row, last_row + "solution\n1 1 Space\n"}}, 19, "key 'Space'"},
      {"solution section twice", {{last_row, last_row + "solution\nsolution\n"}}, 19, "'COLUMN ROW KEY'"},
      {"solution with an unknown word", {{last_row, last_row + "solution fast\n"}}, 18, "after the board"},
      {"two files for one field",
       {{"field 8", "field 7"}},
       1,
       "field 7 is also defined in field_7.txt",
       "field_8.txt"},
      {"a field without a file", {}, 0, "no file defines field 50", "field_50.txt", true},
      // The table's designed figures, each broken alone in a table with no placeholder left.
      {"a fading tutorial field besides 10",
       {{"invisible 0", "invisible 1"}},
       3,
       "tutorial field 3 has invisible 1; the table is designed with 0",
       "tutorial_3.txt"},
      {"tutorial field 10 with walls that stay",
       {{"invisible 5", "invisible 0"}},
       3,
       "tutorial field 10 has invisible 0; the table is designed with 5",
       "tutorial_10.txt"},
      {"a fading value no field uses",
       {{"invisible " + std::to_string(fixture_invisible(false, 100)), "invisible 10"}},
       3,
       "field 100 has invisible 10",
       "field_100.txt"},
      {"item kind 222",
       {{"99 292 -", "99 222 -"}, {"99 292 .", "99 222 ."}},
       5,
       "uses item kind 222",
       "field_100.txt"},
      {"a pad twice in a field not listed",
       {{" 4 | . .", " 4 | og ."}},
       10,
       "field 5 has 2 cells of ball_pad_green",
       "field_5.txt"},
      {"a listed repeat short of its count",
       {{" 4 | sg Sg Sg Sg", " 4 | sg Sg Sg ."}},
       10,
       "field 74 has 3 cells of block_green; it is designed with 4",
       "field_74.txt"},
      {"a listed block repeat missing",
       {{" 4 | Sg", " 4 | ."}},
       0,
       "two cells of one block kind",
       "field_26.txt"},
      {"a ball without its pad in a field not listed",
       {{" ob ", " . "}},
       7,
       "field 5 has ball_blue without its pad",
       "field_5.txt"},
      {"a listed padless ball with its pad",
       {{" . oo ob", " og oo ob"}},
       0,
       "field 79 is designed with ball_green and no ball_pad_green, and has the pad too",
       "field_79.txt"},
      {"one field too many with 14 items",
       {{"99 292 - - - - - -", "99 292 101 102 103 104 105 106"},
        {"99 292 . . . . . .", "99 292 101 102 103 104 105 106"}},
       0,
       "89 of the 100 ordinary fields have 14 items",
       "field_100.txt",
       false,
       true},
      {"an item kind that no field uses",
       {{"99 292 -", "99 100 -"}, {"99 292 .", "99 100 ."}},
       0,
       "198 of the 200 item kinds occur; the table is designed with 199, every kind but 222 (never used: "
       "292)",
       "field_100.txt",
       false,
       true},
      {"one field too many with walls that stay",
       {{"invisible " + std::to_string(fixture_invisible(false, 100)), "invisible 0"}},
       0,
       "58 ordinary fields have invisible 0",
       "field_100.txt",
       false,
       true},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    FieldFileError error;
    if (f.table_file == nullptr) {
      std::string text = base_text;
      // Later edits work on the result of earlier ones, which lets a fault change the slots and
      // then the same items on the board.
      for (const auto& [from, to] : f.edits) text = replaced(text, from, to);
      std::array<std::uint8_t, 474> rec{};
      EXPECT_FALSE(parse_field_text(text, "bad.txt", rec, error));
      EXPECT_EQ(error.file, "bad.txt");
    } else {
      // Built afresh for each fault, so that one fault's edits cannot reach the next.
      std::vector<FieldSource> sources = full_table_sources();
      std::vector<FieldSource> used;
      for (auto& s : sources) {
        if (s.name == f.table_file) {
          // The source is left out altogether, which must be noticed although the other 110 are
          // valid.
          if (f.drop) continue;
          for (const auto& [from, to] : f.edits) s.text = replaced(s.text, from, to);
        }
        used.push_back(s);
      }
      std::vector<std::uint8_t> table;
      FieldTableReport report;
      EXPECT_FALSE(build_field_table(used, table, report, error));
      // A fault of the table as a whole, or a field that no source defines, has no file to name.
      // When two sources define one field, the later one, field_8.txt, is blamed and the message
      // names the earlier.
      EXPECT_EQ(error.file, f.drop || f.table_wide ? "" : f.table_file);
    }
    EXPECT_EQ(error.line, f.line);
    EXPECT_NE(error.message.find(f.message), std::string::npos) << error.message;
  }
}

// The same sources with no fault make a whole table, each record in its place, and meet every
// figure of the finished table.
TEST(FieldFile, TableBuildsWithEachRecordInItsPlace) {
  std::vector<FieldSource> sources = full_table_sources();
  // This exchanges tutorial 4 and field 80. Records must be placed by the number in the text and
  // not by the order of the sources.
  std::swap(sources[3], sources[90]);  // the order of the files does not matter
  std::vector<std::uint8_t> table;
  FieldTableReport report;
  FieldFileError error;
  ASSERT_TRUE(build_field_table(sources, table, report, error)) << describe_field_error(error);
  // 11 tutorials and 100 ordinary fields of 474 bytes each: 111 * 474 = 52614.
  ASSERT_EQ(table.size(), 52614u);
  EXPECT_EQ(table[0 * 474 + 468], 0);   // tutorial 1
  EXPECT_EQ(table[11 * 474 + 468], 4);  // field 1
  EXPECT_EQ(table[9 * 474 + 469], 5);   // tutorial 10
  // Ordinary fields come after the 11 tutorials, so field n is record n + 10 and field 100 is
  // record 110, the last.
  EXPECT_EQ(table[(11 + 99) * 474 + 469], fixture_invisible(false, 100));
  // No source is marked as a placeholder, so the designed figures are enforced and the build
  // succeeds only because they are met.
  EXPECT_TRUE(report.enforced);
  EXPECT_EQ(report.item_kinds, 199);
  EXPECT_FALSE(report.kind_222_occurs);
  EXPECT_EQ(report.ordinary_with_14, 88);
  EXPECT_EQ(report.ordinary_visible, 57);
  EXPECT_EQ(report.tutorial_invisible, std::vector<int>{10});
  // One entry each for fields 26, 30, 63, 79, 81 and 96, and two for field 74, whose green block
  // and green pad both repeat.
  EXPECT_EQ(report.repeated_pieces.size(), 8u);
  EXPECT_EQ(
      report.balls_without_pad,
      (std::vector<std::string>{"field 26: ball_green", "field 26: ball_magenta", "field 79: ball_green"}));
}

// While a placeholder remains the figures are reported, not enforced: a table that misses two of
// them still builds.
TEST(FieldFile, TableWithAPlaceholderOnlyReportsItsFigures) {
  std::vector<FieldSource> sources = full_table_sources();
  // Field 10 gets a fading value where the table is designed for walls that stay, and the added
  // placeholder line switches enforcement off for the whole table.
  sources[20].text = replaced(sources[20].text, "invisible 0", "invisible 9\nplaceholder");  // field 10
  // This gives field 5 a second green pad. The same edit is rejected in the fault list above,
  // where no placeholder remains.
  sources[15].text = replaced(sources[15].text, " 4 | . .", " 4 | og .");                    // field 5
  std::vector<std::uint8_t> table;
  FieldTableReport report;
  FieldFileError error;
  ASSERT_TRUE(build_field_table(sources, table, report, error)) << describe_field_error(error);
  EXPECT_FALSE(report.enforced);
  EXPECT_EQ(table[20 * 474 + 469], 9);
  EXPECT_EQ(report.ordinary_placeholders, 1);
  EXPECT_EQ(report.tutorial_placeholders, 0);
  // 57 less field 10, which now fades.
  EXPECT_EQ(report.ordinary_visible, 56);
  // The fixture gives the value 9 to fields 66, 77, 88 and 99; field 10 is the fifth.
  EXPECT_EQ(report.ordinary_invisible[9], 5);
  EXPECT_NE(
      std::find(report.repeated_pieces.begin(), report.repeated_pieces.end(), "field 5: 2 x ball_pad_green"),
      report.repeated_pieces.end());
  // The printed report must say that the figures were not enforced, so that a table still in
  // progress is not taken for a finished one.
  const std::string said = describe_field_table(report);
  EXPECT_NE(said.find("reported only"), std::string::npos) << said;
}

}  // namespace
}  // namespace quendrabel
