// The field report: every field file measured by the solver, and the figures of the table as a whole.
//
// The measured difficulty of a field is the moves of its recorded solution × (1 + the share of its
// acting first moves that lose nothing at once but leave the field unwinnable). Moves count the
// work of a win; the share of dead first moves counts how easily a player spoils the field before
// seeing its idea. A first move is dead when the solver proves it (at once by `hopeless`, or by an
// exhaustive search within a small budget of states); one it cannot prove within it counts as not
// dead, so the figure never claims a trap it did not prove.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/field_file.hpp"
#include "careful_player.hpp"

namespace quendrabel::report {

// What a field file's comments say: its theme and its recorded trap.
struct FieldNotes {
  std::string theme;  // the opening comment's text after "Field N:" or "Tutorial field N:"
  bool has_trap = false;
  bool trap_readable = false;  // "; trap: C R KEY (why)" with a move that parses
  FieldMove trap;
  std::string trap_why;
};
FieldNotes read_notes(const std::string& text);

enum class TrapVerdict {
  none,           // no trap comment
  unreadable,     // a trap comment that is not "C R KEY"
  does_nothing,   // the move does not act on the start position
  loses_at_once,  // the move destroys an item: a loss, not a trap
  wins,           // the move wins the field
  winnable,       // the solver won the field after it
  unproven,       // the search stopped before it was exhaustive
  proven,         // the field cannot be won after it
};
const char* describe(TrapVerdict v);

struct FieldMeasure {
  std::string file;
  bool tutorial = false;
  int number = 0;
  bool placeholder = false;
  FieldNotes notes;
  std::array<std::uint8_t, 474> record{};
  int difficulty = 0, invisible = 0, items = 0;
  // The recorded solution played through the move model.
  int moves = 0;
  int frames = 0;
  bool solution_wins = false;
  std::vector<int> piece_kinds;  // the codes (2 to 26) of the pieces it moves, ascending
  // Every acting first move.
  int first_acting = 0, first_lost = 0, first_dead = 0;
  std::vector<FieldMove> dead_moves;  // the first moves proven dead, in the model's order
  double measured = 0;
  TrapVerdict trap = TrapVerdict::none;
  CarefulResult careful;  // the careful player's games on the field
};

struct Options {
  // Each search stops at a number of states kept, so that the figures are the same however busy
  // the machine is; the seconds only guard against a search far slower than its states suggest.
  // They are set well above what a loaded machine needs: at 1 s a first move's search on a machine
  // busy with other builds sometimes stopped short of its states and changed a field's figure.
  int first_move_states = 20000;  // the budget of each first move's search
  int trap_states = 400000;       // the budget of the recorded trap's search
  double first_move_seconds = 30, trap_seconds = 600;
  int jobs = 0;  // searches at once, one thread each; 0: every usable core
  CarefulOptions careful;
  // When not empty, only these fields are measured (their field_record_index): a designer's quick
  // look at the fields at hand, while every other board still counts for likeness.
  std::vector<int> only;
};

// Reads and measures every tutorial_*.txt and field_*.txt of the folder, in table order. False
// with the reason when a file cannot be read or parsed.
bool measure_folder(const std::string& folder, const Options& options, std::vector<FieldMeasure>& out,
                    std::string& error);

// Spearman's rank correlation of two equally long series, ties given their mean rank; 0 when
// either series has no spread or fewer than two values.
double spearman(const std::vector<double>& x, const std::vector<double>& y);

// The cells of the 220 that two boards hold alike.
int cells_alike(const FieldMeasure& a, const FieldMeasure& b);

// Boards that share cells: the largest share of the 220 cells alike between two designed boards,
// and every pair above the limit.
struct SimilarPair {
  std::size_t a = 0, b = 0;  // indices into the measures
  int cells = 0;             // cells alike
};
struct Similarity {
  SimilarPair largest;
  std::vector<SimilarPair> above;
};
Similarity similarity(const std::vector<FieldMeasure>& fields, int cells_limit = 187);

// "field 12" or "tutorial 3".
std::string field_label(const FieldMeasure& f);
// The short name of a piece code 2 to 26 (">", "bomb", ...), for the tables.
const char* piece_name(int code);
// Its token in the field files' legend, for narrow columns.
const char* piece_token(int code);

}  // namespace quendrabel::report
