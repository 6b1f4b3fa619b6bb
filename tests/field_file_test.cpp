// The field-file parser and the table builder: the legend, the header, and every fault they reject.
#include "board/field_file.hpp"

#include <gtest/gtest.h>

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

std::uint16_t cell_at(const std::array<std::uint8_t, 474>& rec, int c, int r) {
  const std::size_t at = 2 * static_cast<std::size_t>(20 * (r - 1) + (c - 1));
  return static_cast<std::uint16_t>(rec[at] | (rec[at + 1] << 8));
}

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
  for (int c = 1; c <= 20; ++c) EXPECT_EQ(cell_at(rec, c, 1), c - 1) << "row 1, column " << c;
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(cell_at(rec, c, 2), 19 + c) << "row 2, column " << c;
  for (int c = 8; c <= 15; ++c) EXPECT_EQ(cell_at(rec, c, 2), 492 + c) << "row 2, column " << c;
  const int items[] = {93, 94, 95, 96, 97, 98, 99, 292};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(cell_at(rec, k + 1, 3), items[k]);
    EXPECT_EQ(rec[440 + 2 * k] | (rec[441 + 2 * k] << 8), items[k]) << "slot " << k + 1;
  }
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
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);

  std::array<std::uint8_t, 474> plain{};
  FieldFileError error;
  ASSERT_TRUE(parse_field_text(base_text, "base.txt", plain, error)) << describe_field_error(error);
  ParsedField field;
  ASSERT_TRUE(parse_field(crlf, "fancy.txt", field, error)) << describe_field_error(error);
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
}

TEST(FieldFile, MissingFileIsNamed) {
  std::array<std::uint8_t, 474> rec{};
  FieldFileError error;
  EXPECT_FALSE(parse_field_file("no/such/field_001.txt", rec, error));
  EXPECT_EQ(error.file, "no/such/field_001.txt");
  EXPECT_FALSE(error.message.empty());
}

// 111 valid sources, one per record, made from the base field.
std::vector<FieldSource> full_table_sources() {
  std::vector<FieldSource> sources;
  for (int n = 1; n <= 11; ++n) {
    std::string t = replaced(base_text, "field 7", "tutorial " + std::to_string(n));
    t = replaced(replaced(t, "difficulty 4", "difficulty 0"), "speed_drain 0.02", "speed_drain 0.001");
    sources.push_back({"tutorial_" + std::to_string(n) + ".txt", t});
  }
  for (int n = 1; n <= 100; ++n)
    sources.push_back({"field_" + std::to_string(n) + ".txt",
                       replaced(base_text, "field 7", "field " + std::to_string(n))});
  return sources;
}

struct Fault {
  const char* what;
  std::vector<std::pair<std::string, std::string>> edits;  // applied in order, first match each
  int line;
  const char* message;               // a fragment of the expected message
  const char* table_file = nullptr;  // set: the edits go to this source of a full table
  bool drop = false;                 // with table_file: leave that source out instead
};

TEST(FieldFile, RejectsEachKindOfFaultWithFileAndLine) {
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
      {"two files for one field",
       {{"field 8", "field 7"}},
       1,
       "field 7 is also defined in field_7.txt",
       "field_8.txt"},
      {"a field without a file", {}, 0, "no file defines field 50", "field_50.txt", true},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    FieldFileError error;
    if (f.table_file == nullptr) {
      std::string text = base_text;
      for (const auto& [from, to] : f.edits) text = replaced(text, from, to);
      std::array<std::uint8_t, 474> rec{};
      EXPECT_FALSE(parse_field_text(text, "bad.txt", rec, error));
      EXPECT_EQ(error.file, "bad.txt");
    } else {
      std::vector<FieldSource> sources = full_table_sources();
      std::vector<FieldSource> used;
      for (auto& s : sources) {
        if (s.name == f.table_file) {
          if (f.drop) continue;
          for (const auto& [from, to] : f.edits) s.text = replaced(s.text, from, to);
        }
        used.push_back(s);
      }
      std::vector<std::uint8_t> table;
      FieldTableReport report;
      EXPECT_FALSE(build_field_table(used, table, report, error));
      EXPECT_EQ(error.file, f.drop ? "" : f.table_file);
    }
    EXPECT_EQ(error.line, f.line);
    EXPECT_NE(error.message.find(f.message), std::string::npos) << error.message;
  }
}

// The same sources with no fault make a whole table, each record in its place.
TEST(FieldFile, TableBuildsWithEachRecordInItsPlace) {
  std::vector<FieldSource> sources = full_table_sources();
  std::swap(sources[3], sources[90]);  // the order of the files does not matter
  sources[20].text = replaced(sources[20].text, "invisible 2", "invisible 9\nplaceholder");
  std::vector<std::uint8_t> table;
  FieldTableReport report;
  FieldFileError error;
  ASSERT_TRUE(build_field_table(sources, table, report, error)) << describe_field_error(error);
  ASSERT_EQ(table.size(), 52614u);
  EXPECT_EQ(table[0 * 474 + 468], 0);   // tutorial 1
  EXPECT_EQ(table[11 * 474 + 468], 4);  // field 1
  // sources[20] is field 10, record 21.
  EXPECT_EQ(table[20 * 474 + 469], 9);
  EXPECT_EQ(report.ordinary_placeholders, 1);
  EXPECT_EQ(report.tutorial_placeholders, 0);
  EXPECT_EQ(report.item_kinds, 8);
  EXPECT_EQ(report.ordinary_with_14, 0);
  EXPECT_EQ(report.ordinary_visible, 0);
  EXPECT_EQ(report.ordinary_invisible[2], 99);
  EXPECT_EQ(report.tutorial_invisible.size(), 11u);
}

}  // namespace
}  // namespace quendrabel
