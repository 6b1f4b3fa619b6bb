// Playing a field's recorded solution through the real frame loop, from start-up, as a player does.
//
// A run starts the game on the headless backend, sits through the intro, clicks its way through
// the menus to the field (START GAME, or TUTORIAL and the field's bar), optionally turns the clock
// off, presses PLAY / RESUME, waits out the countdown and then makes the moves: the pointer onto
// the piece's cell, the left button and the move's key together for one frame. Only the input a
// player has is used; the state is read, never written, so the run's input is a replay script
// that quendrabel-replay plays the same way.
//
// Pace P: a move's input comes P frames after the first frame in which a new selection would be
// taken and no effect is still changing cells ("ready": playing, nothing selected or moving, the
// field not won, no ring, zapper, lightning or flash running, the collect burst past its first 15
// steps), or, counted from the quiet board, after the first frame in which nothing on the board
// moves at all (ready, and no blast, nuke, swap or vanish either): when a person would start on
// the next move.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/field_file.hpp"
#include "replay.hpp"

namespace quendrabel::replay {

// What a field's solution is played on: which field, reached through which menu, and the moves.
struct ProofField {
  std::string name;  // for messages: the file's name
  bool tutorial = false;
  int number = 0;  // tutorial 1 to 11, or ordinary 1 to 100
  std::vector<FieldMove> moves;
  std::vector<int> lines;    // each move's line in its file; may be empty
  bool needs_clock = false;  // recorded as 'solution clock': won only at the clock's half drain
};
ProofField proof_field(const ParsedField& parsed, std::string name);

struct ProofOptions {
  int pace = 12;                // frames from ready (or quiet) to a move's input; at least 1
  bool from_quiet = false;      // the pace counts from the quiet board, not from ready
  bool clock_off = false;       // click the clock toggle in the game menu: half the drain
  float min_speed_left = 0.0f;  // a win with less speed left than this fails
  float max_speed_left = 100.0f;  // and one with more: the gauge is part of the challenge
  std::uint64_t seed = 1;
  std::int64_t max_frames = 30000;  // the whole run from start-up: no field takes this long
  std::int64_t max_wait = 3000;     // for any one thing to happen: far beyond any slide or effect
  // Played in place of every record of the table (a hand-made field; the menus work as ever).
  std::optional<std::array<std::uint8_t, field_record_size>> field_record;
};

// The runs of a shipped solution:
// - fast: pace 12 from ready at the field's own drain, a brisk player: a win;
// - person: a person who knows the line, at the field's own drain, P frames after each quiet board
//   (90 on fields up to 30, 60 up to 70, 40 beyond): a win with 5 to 60 speed left;
// - slow: 120 frames after each quiet board with the clock off: a win with 10 speed left.
int person_pace(int number);
ProofOptions fast_run();
ProofOptions person_run(int number);
ProofOptions slow_run();
// A line recorded as needing the clock (a given field whose drain outruns its fastest known win)
// is played with the clock off in both runs: it proves the field can be won, not at what drain.
ProofOptions clock_brisk_run();  // pace 12 with the clock off: a win with 10 speed left
ProofOptions clock_slow_run();   // pace 30 with the clock off: a win
struct ProofRun {
  const char* name;
  ProofOptions options;
  bool required;  // false: the run is told, not held to (field 1's given drain)
};
std::vector<ProofRun> proof_runs(const ProofField& field);

enum class ProofOutcome {
  won,             // FIELD COMPLETED after the last move, and it stayed
  lost,            // the IMPOSSIBLE screen
  time_up,         // the speed gauge ran out
  still_selected,  // the move left its piece selected (a blocked arrow, a key it does not take)
  no_piece,        // the move's cell held nothing to select
  never_ready,     // the field did not become ready for the next move (or give an outcome) in time
  won_early,       // FIELD COMPLETED before every move was made
  moves_ran_out,   // every move made, and the field is not won
  speed_short,     // won with less speed left than the run asks for
  speed_long,      // won with more speed left than the run allows
  menu_failed,     // a button did not do what it does, so the field was never reached
};
const char* outcome_name(ProofOutcome outcome);

struct ProofResult {
  ProofOutcome outcome = ProofOutcome::never_ready;
  int move = -1;                    // 0-based index of the move the outcome concerns; -1 none
  std::string detail;               // what was seen, in words
  float speed_left = 0.0f;          // at the win, or where the run stopped
  std::int64_t frames = 0;          // frames run, from start-up
  std::int64_t frames_of_play = 0;  // from the first frame of play to the win or the stop
  std::vector<Command> input;       // every command given, in order: the run as a replay script
  bool passed() const { return outcome == ProofOutcome::won; }
};

// One run of the field's solution. `data` is the game's embedded data unless a test gives its own.
ProofResult play_solution(const ProofField& field, const ProofOptions& options,
                          GameData data = embedded_data());

// Fields played one after another in one run of the game, as a player plays a session: the first
// is the start-up field, and from each FIELD COMPLETED the next is reached through the main menu
// and, unless it is the one loaded, the CHOICE FIELD screen. (A tutorial field is reached through
// TUTORIAL; an ordinary field after one is not, since the game menu then stays in tutorial mode.)
// The result is the first failure's, or the last field's win; its input is the whole session's.
ProofResult play_session(const std::vector<ProofField>& fields, const ProofOptions& options,
                         GameData data = embedded_data());

// Every run of one field.
struct FieldProof {
  struct Played {
    ProofRun run;
    ProofResult result;
  };
  std::vector<Played> runs;
  bool passed() const;  // every required run passed
};
// The field is played from `record` where one is given (a file not yet compiled into the table),
// else from the table's own.
FieldProof prove_field(
    const ProofField& field, GameData data = embedded_data(),
    const std::optional<std::array<std::uint8_t, field_record_size>>& record = std::nullopt);

// The drain of an ordinary field, chosen from its own runs: the person's run is to leave about
// drain_target(number) speed, falling evenly from 50 at field 2 to 15 at field 100, within what
// every run allows (the person 5 to 60, the slow run 10) and within 0.014 to 0.054, at four
// decimals as a field file writes it. Field 1's drain is given and field 66's line needs the clock,
// so neither is chosen. `text` is the field file; the runs use its record with each drain tried.
float drain_target(int number);
struct DrainChoice {
  bool chosen = false;
  bool given = false;  // not chosen because the field's drain is not chosen from its runs
  std::string drain;  // "0.0231", as the file is to say
  std::string why;    // when none could be chosen
  FieldProof proof;   // every run at the chosen drain
};
DrainChoice choose_drain(const std::string& text, const std::string& name, GameData data = embedded_data());
// The file's text with its speed_drain line saying `drain`.
std::string with_drain(const std::string& text, const std::string& drain);

// "field_001.txt, pace 40, clock off: lost at move 3 of 19 '16 6 left' (line 27): ...; speed left
// 41.2 after 1234 frames of play (2300 frames)".
std::string describe_proof(const ProofField& field, const ProofOptions& options, const ProofResult& result);

// The commands as script lines that parse_script reads back.
std::string script_text(const std::vector<Command>& commands);

// The field files of a folder, tutorial_*.txt then field_*.txt, each in order of its number.
std::vector<std::string> field_file_paths(const std::string& folder);

// The folder of field files that this build compiled its table from.
std::string shipped_field_folder();

}  // namespace quendrabel::replay
