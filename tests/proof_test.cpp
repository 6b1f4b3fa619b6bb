// The proof: every field file's recorded solution, played through the real game from start-up as
// a player plays it, wins the field the game ships: at a brisk pace with the field's own drain, at a
// person's pace with it, and at a slow one with the clock turned off.
#include "proof.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/field_file.hpp"

namespace quendrabel {
namespace {

namespace fs = std::filesystem;
using replay::ProofOutcome;

const std::string fields_folder = std::string(QUENDRABEL_SOURCE_DIR) + "/assets/fields";

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool parse_path(const std::string& path, ParsedField& field, FieldFileError& error) {
  return parse_field(read_text(path), fs::path(path).filename().string(), field, error);
}

std::vector<std::string> field_names() {
  std::vector<std::string> names;
  for (const std::string& path : replay::field_file_paths(fields_folder))
    names.push_back(fs::path(path).stem().string());
  return names;
}

// Field 66's design is given, and its own drain runs out before the fastest win the solver has
// found, so its line is recorded as needing the clock. No other field may lean on the clock.
const std::vector<std::string> given_needing_the_clock = {"field_066.txt"};

bool named_needing_the_clock(const std::string& path) {
  for (const std::string& name : given_needing_the_clock)
    if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
      return true;
  return false;
}

// Counted once, for the line that says how much of the proof is still to come.
TEST(ProofSummary, EveryPlaceHoldsOneFieldFile) {
  const auto paths = replay::field_file_paths(fields_folder);
  ASSERT_EQ(static_cast<int>(paths.size()), field_file_records);
  std::vector<bool> filled(field_file_records, false);
  int placeholders = 0, solved = 0, with_clock = 0;
  for (const std::string& path : paths) {
    ParsedField field;
    FieldFileError error;
    ASSERT_TRUE(parse_path(path, field, error)) << describe_field_error(error);
    const auto index = static_cast<std::size_t>(field_record_index(field.tutorial, field.number));
    EXPECT_FALSE(filled[index]) << path << " takes a place already taken";
    filled[index] = true;
    placeholders += field.placeholder;
    const bool recorded = field.has_solution && !field.solution.empty();
    solved += !field.placeholder && recorded;
    EXPECT_TRUE(field.placeholder || recorded) << path << " is designed but records no solution";
    EXPECT_EQ(field.solution_needs_clock, named_needing_the_clock(path))
        << path
        << (field.solution_needs_clock ? " leans on the clock, which only a given field may"
                                       : " should record its line as 'solution clock'");
    with_clock += field.solution_needs_clock;
  }
  std::printf(
      "proof: %d of %d fields are placeholders, skipped; %d carry a solution, %d of them won with the "
      "clock\n",
      placeholders, field_file_records, solved, with_clock);
}

class FieldProof : public ::testing::TestWithParam<std::string> {};

TEST_P(FieldProof, WinsAtEveryPace) {
  const std::string name = GetParam() + ".txt";
  ParsedField parsed;
  FieldFileError error;
  ASSERT_TRUE(parse_path(fields_folder + "/" + name, parsed, error)) << describe_field_error(error);
  if (parsed.placeholder) GTEST_SKIP() << name << " is a placeholder: its design is still to come";
  ASSERT_TRUE(parsed.has_solution && !parsed.solution.empty())
      << name << " is designed but records no solution: add a 'solution' section";

  // The game plays its embedded table, so the file must be what the build compiled into it.
  const Bytes table = embedded_data().field_table;
  const std::size_t at =
      static_cast<std::size_t>(field_record_index(parsed.tutorial, parsed.number)) * field_record_size;
  ASSERT_GE(table.size(), at + field_record_size);
  ASSERT_EQ(std::memcmp(table.data() + at, parsed.record.data(), field_record_size), 0)
      << name << " differs from the table this build embeds: rebuild";

  const replay::ProofField field = replay::proof_field(parsed, name);
  const replay::FieldProof proof = replay::prove_field(field);
  for (const auto& played : proof.runs) {
    const std::string said = replay::describe_proof(field, played.run.options, played.result);
    if (played.run.required) {
      EXPECT_TRUE(played.result.passed()) << played.run.name << " run: " << said;
    }
    std::printf("%s run%s: %s\n", played.run.name, played.run.required ? "" : " (told only)", said.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Proof, FieldProof, ::testing::ValuesIn(field_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// ---- The proof's own verdicts, on fixtures of tests/fields entered as tutorial field 1 ----

struct Failing {
  const char* name;
  const char* file;  // in tests/fields
  std::vector<FieldMove> moves;
  bool half_drain;  // the slow run, else the fast one
  float drain;      // in place of the file's, when not 0
  ProofOutcome outcome;
  int move;  // the move named
};

class ProofVerdict : public ::testing::TestWithParam<Failing> {};

TEST_P(ProofVerdict, NamesTheMoveAndWhatHappened) {
  const Failing& c = GetParam();
  replay::ProofOptions options = c.half_drain ? replay::slow_run() : replay::fast_run();
  std::array<std::uint8_t, field_file_record_size> record{};
  FieldFileError error;
  ASSERT_TRUE(parse_field_file(std::string(QUENDRABEL_SOURCE_DIR) + "/tests/fields/" + c.file, record, error))
      << describe_field_error(error);
  // The drain is the record's last four bytes, where load_field reads it.
  if (c.drain != 0.0f) std::memcpy(record.data() + field_record_size - 4, &c.drain, sizeof c.drain);
  options.field_record = record;

  const replay::ProofField field{c.file, true, 1, c.moves, {}};
  const replay::ProofResult r = replay::play_solution(field, options);
  const std::string said = replay::describe_proof(field, options, r);
  EXPECT_FALSE(r.passed()) << said;
  EXPECT_EQ(r.outcome, c.outcome) << said;
  EXPECT_EQ(r.move, c.move) << said;
  const std::string named = "move " + std::to_string(c.move + 1) + " of " + std::to_string(c.moves.size()) +
                            " '" + describe_move(c.moves[static_cast<std::size_t>(c.move)]) + "'";
  EXPECT_NE(said.find(named), std::string::npos) << said;
  EXPECT_NE(said.find(replay::outcome_name(c.outcome)), std::string::npos) << said;
}

using K = MoveKey;
const Failing failing[] = {
    // The row-6 arrow takes 100 and stops at the wall; three items are left.
    {"cut_short", "rules_arrows.txt", {{5, 6, K::right}}, false, 0, ProofOutcome::moves_ran_out, 0},
    // The arrow_down in column 3 has the wall right under it.
    {"blocked_arrow",
     "rules_arrows.txt",
     {{5, 6, K::right}, {3, 8, K::down}},
     false,
     0,
     ProofOutcome::still_selected,
     1},
    // Space is no key of an arrow.
    {"wrong_key", "rules_arrows.txt", {{5, 6, K::use}}, true, 0, ProofOutcome::still_selected, 0},
    {"empty_cell",
     "rules_arrows.txt",
     {{5, 6, K::right}, {1, 1, K::up}},
     false,
     0,
     ProofOutcome::no_piece,
     1},
    // The lightning strikes the item beside it: IMPOSSIBLE, before its flash has let the field go.
    {"lightning_beside_an_item",
     "rules_lightning.txt",
     {{10, 6, K::use}, {10, 7, K::left}},
     false,
     0,
     ProofOutcome::lost,
     0},
    // Two speed a frame: the gauge is spent while the first arrow is still on its way.
    {"time_runs_out",
     "rules_arrows.txt",
     {{5, 6, K::right}, {11, 7, K::left}},
     false,
     2.0f,
     ProofOutcome::time_up,
     0},
};

INSTANTIATE_TEST_SUITE_P(Proof, ProofVerdict, ::testing::ValuesIn(failing),
                         [](const ::testing::TestParamInfo<Failing>& info) {
                           return std::string(info.param.name);
                         });

// A win is held to the speed its run asks for, and the run's input is all a player has: replayed
// as a plain script, it ends on the same screen with the same speed.
TEST(ProofRun, IsAPlayersInputAndHoldsTheWinToItsSpeed) {
  ParsedField parsed;
  FieldFileError error;
  ASSERT_TRUE(parse_path(fields_folder + "/tutorial_01.txt", parsed, error)) << describe_field_error(error);
  const replay::ProofField field = replay::proof_field(parsed, "tutorial_01.txt");
  replay::ProofOptions options = replay::slow_run();
  const replay::ProofResult won = replay::play_solution(field, options);
  ASSERT_TRUE(won.passed()) << replay::describe_proof(field, options, won);

  std::vector<replay::Command> commands;
  replay::ScriptError script_error;
  ASSERT_TRUE(replay::parse_script(replay::script_text(won.input), commands, script_error))
      << "line " << script_error.line << ": " << script_error.message;
  replay::Session session;
  session.add_commands(commands);
  ASSERT_TRUE(session.run_to(won.frames));
  EXPECT_EQ(session.state().screen_mode, 13);
  EXPECT_EQ(session.state().tutorial_field, 1);
  EXPECT_EQ(session.state().speed, won.speed_left);
  EXPECT_EQ(session.state().clock_on, 0);

  options.min_speed_left = 100.0f;  // more than a field can leave once play has begun
  const replay::ProofResult slow = replay::play_solution(field, options);
  EXPECT_EQ(slow.outcome, ProofOutcome::speed_short) << replay::describe_proof(field, options, slow);
  EXPECT_EQ(slow.move, 3);
  EXPECT_EQ(slow.speed_left, won.speed_left);
}

// A drain chosen from a field's own runs keeps every run within its bounds, and lands near the
// person's target where the bounds allow; the file changes in its speed_drain line alone.
TEST(ProofDrain, ChosenFromTheRunsKeepsEveryRunWithinItsBounds) {
  const std::string text = read_text(fields_folder + "/field_050.txt");
  const replay::DrainChoice choice = replay::choose_drain(text, "field_050.txt");
  ASSERT_TRUE(choice.chosen) << choice.why;
  const float drain = std::stof(choice.drain);
  EXPECT_GE(drain, 0.014f);
  EXPECT_LE(drain, 0.054f);
  ASSERT_EQ(choice.proof.runs.size(), 3u);
  for (const auto& played : choice.proof.runs)
    EXPECT_TRUE(played.result.passed()) << played.run.name << ": " << played.result.detail;
  EXPECT_NEAR(choice.proof.runs[1].result.speed_left, replay::drain_target(50), 1.0f);

  // A drain the file cannot already have, so that the line must change.
  const std::string rewritten = replay::with_drain(text, "0.0123456");
  std::istringstream before(text), after(rewritten);
  int changed = 0;
  for (std::string a, b; std::getline(before, a) && std::getline(after, b);)
    if (a != b) {
      ++changed;
      EXPECT_EQ(b, "speed_drain 0.0123456");
    }
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(std::count(rewritten.begin(), rewritten.end(), '\n'), std::count(text.begin(), text.end(), '\n'));

  // A given drain is not chosen.
  const replay::DrainChoice given =
      replay::choose_drain(read_text(fields_folder + "/field_001.txt"), "field_001.txt");
  EXPECT_FALSE(given.chosen);
  EXPECT_TRUE(given.given);

  // Nor is one for a line that does not win: that is a failure, not a given drain.
  const std::string cut = text.substr(0, text.find("solution\n")) + "solution\n19 6 left\n5 10 up\n";
  const replay::DrainChoice lost = replay::choose_drain(cut, "field_050.txt");
  EXPECT_FALSE(lost.chosen);
  EXPECT_FALSE(lost.given) << lost.why;
}

// A session plays its fields one after another in one game, the later ones chosen through the
// menus; another field's moves played in a field's place do not win it.
TEST(ProofRun, ASessionPlaysItsFieldsInOneGame) {
  std::vector<replay::ProofField> fields;
  for (const char* name : {"field_002.txt", "field_005.txt"}) {
    ParsedField parsed;
    FieldFileError error;
    ASSERT_TRUE(parse_path(fields_folder + "/" + name, parsed, error)) << describe_field_error(error);
    fields.push_back(replay::proof_field(parsed, name));
  }
  const replay::ProofOptions options = replay::fast_run();
  const replay::ProofResult won = replay::play_session(fields, options);
  ASSERT_TRUE(won.passed()) << replay::describe_proof(fields.back(), options, won);

  std::vector<replay::Command> commands;
  replay::ScriptError script_error;
  ASSERT_TRUE(replay::parse_script(replay::script_text(won.input), commands, script_error));
  replay::SessionOptions start;
  start.field = 2;
  replay::Session session(start);
  session.add_commands(commands);
  ASSERT_TRUE(session.run_to(won.frames));
  EXPECT_EQ(session.state().screen_mode, 13);
  EXPECT_EQ(session.state().field_number, 5);
  EXPECT_EQ(session.state().level_read_ptr,
            static_cast<std::size_t>(field_record_index(false, 5)) * field_record_size);

  std::swap(fields[1].moves, fields[0].moves);
  fields[1].lines.clear();
  const replay::ProofResult mixed = replay::play_session({fields[0], fields[1]}, options);
  EXPECT_FALSE(mixed.passed());
  EXPECT_NE(mixed.outcome, ProofOutcome::menu_failed) << replay::describe_proof(fields[0], options, mixed);
}

}  // namespace
}  // namespace quendrabel
