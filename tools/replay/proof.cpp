// Recorded solutions played through the real frame loop, from start-up, with a player's input only.
#include "proof.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

#include "rules/rules.hpp"
#include "screens/screen_mode.hpp"

namespace quendrabel::replay {

namespace {

// A button the proof clicks, at its middle, with its name for the report.
struct Button {
  const char* name;
  screen::Button at;
  constexpr int x() const { return at.x(); }
  constexpr int y() const { return at.y(); }
};
constexpr Button start_game_button{"START GAME", screen::button::start_game};
constexpr Button tutorial_button{"TUTORIAL", screen::button::tutorial};
constexpr Button play_resume_button{"PLAY / RESUME", screen::button::play_resume};
constexpr Button up_button{"UP", screen::button::up};
constexpr Button middle_bar{"the field's bar", screen::button::middle_bar};
constexpr Button down_button{"DOWN", screen::button::down};
constexpr Button clock_toggle{"the clock toggle", screen::button::clock_toggle};
constexpr Button choice_field_button{"CHOICE FIELD", screen::button::choice_field};
constexpr Button field_completed_button{"FIELD COMPLETED", screen::button::end_screen};

// The middle of a board cell, on the 51-pixel grid the board is drawn on.
constexpr int cell_middle(int index) {
  return (index - 1) * 51 + 25;
}

// How long FIELD COMPLETED is watched after the win: longer than the slowest effect that can still
// end in a loss (the radiation's 65 steps of 2 frames), so a win that an earlier move's blast or
// radiation undoes is not taken for one.
constexpr std::int64_t settle_frames = 150;

constexpr int key_name_count = 9;
constexpr const char* key_names[key_name_count] = {"Escape", "P",    "Pause", "Return", "Space",
                                                   "Up",     "Down", "Left",  "Right"};

// As a frame begins: would a new selection be taken, with no effect still changing cells?
bool ready(const GameState& s) {
  if (s.screen_mode != screen::playing || s.interaction_state != 0 || s.field_won != 0) return false;
  if (s.ring_fx_on != 0 || s.lightning_fx_on != 0 || s.flash_fx_on != 0) return false;
  for (i8 on : s.zapper_fx_on)
    if (on != 0) return false;
  return s.collect_fx_step < 1 || s.collect_fx_step > 15;
}

// Ready, and nothing on the board still moving at all: the moment a person sees the result of the
// last move and starts on the next.
bool quiet(const GameState& s) {
  return ready(s) && s.blast_fx_on == 0 && s.nuke_fx_on == 0 && s.swap_fx_on == 0 && s.vanish_fx_on == 0;
}

SessionOptions session_options(const ProofField& field, const ProofOptions& options) {
  SessionOptions o;
  o.seed = options.seed;
  // An ordinary field is the start-up field; a tutorial field is chosen on its own screen.
  if (!field.tutorial) o.field = field.number;
  o.field_record = options.field_record;
  return o;
}

std::string frame_text(std::int64_t frame) {
  return "frame " + std::to_string(frame);
}

class Run {
 public:
  Run(const ProofField& field, const ProofOptions& options, GameData data)
      : field_(field), options_(options), session_(session_options(field, options), data) {}

  // The fields in turn, the first being the one the run was made for.
  ProofResult play(const std::vector<ProofField>& fields) {
    if (options_.pace < 1) {
      fail(ProofOutcome::never_ready, "a pace of " + std::to_string(options_.pace) + " frames is below 1");
    } else if (session_.ended()) {
      fail(ProofOutcome::menu_failed, "the game did not start");
    } else if (play_fields(fields)) {
      result_.outcome = ProofOutcome::won;
    }
    result_.frames = session_.frame();
    // A win that did not hold keeps the figures of its frame.
    if (won_on_ == 0) {
      result_.speed_left = s().speed;
      if (first_play_ > 0) result_.frames_of_play = session_.frame() - first_play_ + 1;
    }
    return std::move(result_);
  }

 private:
  const GameState& s() { return session_.state(); }

  bool play_fields(const std::vector<ProofField>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0 && !next_field(fields[i])) return false;
      if (!enter_field() || !play_moves() || !settle()) return false;
    }
    return true;
  }

  // From FIELD COMPLETED back to the main menu, where the next field is chosen afresh.
  bool next_field(const ProofField& next) {
    if (!click(
            field_completed_button, [](const GameState& g) { return g.screen_mode == screen::main_menu; },
            "lead back to the main menu"))
      return false;
    field_ = next;
    made_ = -1;
    made_on_ = first_play_ = won_on_ = 0;
    return true;
  }

  bool fail(ProofOutcome outcome, std::string detail) {
    result_.outcome = outcome;
    result_.move = made_;
    result_.detail = std::move(detail);
    return false;
  }

  // A command for the next frame.
  void input(Command::Kind kind, int a, int b = 0) {
    const Command c{session_.frame() + 1, kind, a, b};
    session_.add_commands({c});
    result_.input.push_back(c);
  }

  bool step() {
    if (session_.frame() >= options_.max_frames)
      return fail(ProofOutcome::never_ready,
                  "no outcome within " + std::to_string(options_.max_frames) + " frames");
    if (!session_.step())
      return fail(ProofOutcome::menu_failed, "the game ended on " + frame_text(session_.frame()));
    return true;
  }

  // Runs frames until the state satisfies `done` as a frame begins.
  bool wait_for(const std::function<bool(const GameState&)>& done, ProofOutcome on_timeout,
                const std::string& what) {
    for (std::int64_t waited = 0; !done(s()); ++waited) {
      if (waited >= options_.max_wait)
        return fail(on_timeout, what + " within " + std::to_string(options_.max_wait) + " frames");
      if (!step()) return false;
    }
    return true;
  }

  // Points at the button, presses on the next frame and releases on the one after; the press must
  // have done what the button does by the end of its frame.
  bool click(const Button& b, const std::function<bool(const GameState&)>& acted, const std::string& what) {
    input(Command::Kind::mouse, b.x(), b.y());
    if (!step()) return false;
    input(Command::Kind::press, platform::mouse::left);
    if (!step()) return false;
    const bool ok = acted(s());
    const std::int64_t pressed_on = session_.frame();
    input(Command::Kind::release, platform::mouse::left);
    if (!step()) return false;
    if (!ok)
      return fail(ProofOutcome::menu_failed,
                  std::string(b.name) + " pressed on " + frame_text(pressed_on) + " did not " + what);
    return true;
  }

  // UP or DOWN on a number screen until the number read from the state is the target.
  bool step_bars_to(int target, int count, const std::function<int(const GameState&)>& number,
                    const std::string& what) {
    for (int n = 0; number(s()) != target; ++n) {
      const int from = number(s());
      if (n >= count)
        return fail(ProofOutcome::menu_failed, what + " " + std::to_string(target) + " is not on the bars");
      const int to = from < target ? from + 1 : from - 1;
      if (!click(
              from < target ? up_button : down_button, [&](const GameState& g) { return number(g) == to; },
              "step to " + what + " " + std::to_string(to)))
        return false;
    }
    return true;
  }

  // A field other than the one loaded (a session's later fields) is chosen on its own screen.
  bool choose_field() {
    const int target = field_.number;
    if (!wait_for([](const GameState& g) { return g.game_menu_age >= screen::choice_field_min_age; },
                  ProofOutcome::menu_failed, "CHOICE FIELD did not take presses"))
      return false;
    if (!click(
            choice_field_button, [](const GameState& g) { return g.screen_mode == screen::choice_field; },
            "open the field-choice screen"))
      return false;
    if (!step_bars_to(
            target, s().field_count, [](const GameState& g) { return int{g.field_number}; }, "field"))
      return false;
    return click(
        middle_bar,
        [](const GameState& g) { return g.screen_mode == screen::game_menu && g.tutorial_mode == 0; },
        "open field " + std::to_string(target) + "'s game menu");
  }

  bool enter_field() {
    // The intro takes no input: it is watched to its end.
    if (!wait_for([](const GameState& g) { return g.intro_done == 1 && g.screen_mode == screen::main_menu; },
                  ProofOutcome::menu_failed, "the main menu did not appear"))
      return false;
    // START GAME waits out the menu's first frames.
    if (!wait_for([](const GameState& g) { return g.main_menu_frames > screen::main_menu_grace_frames; },
                  ProofOutcome::menu_failed, "the main menu did not settle"))
      return false;
    const auto in_game_menu = [](const GameState& g) { return g.screen_mode == screen::game_menu; };
    if (!field_.tutorial) {
      if (!click(start_game_button, in_game_menu, "open the game menu")) return false;
      if (s().field_number != field_.number && !choose_field()) return false;
    } else {
      if (!click(
              tutorial_button, [](const GameState& g) { return g.screen_mode == screen::tutorial_select; },
              "open the tutorial-select screen"))
        return false;
      const int target = field_.number;
      if (!step_bars_to(
              target, s().tutorial_field_count, [](const GameState& g) { return int{g.tutorial_field}; },
              "tutorial field"))
        return false;
      if (!click(
              middle_bar,
              [](const GameState& g) { return g.screen_mode == screen::game_menu && g.tutorial_mode == 1; },
              "open tutorial field " + std::to_string(target) + "'s game menu"))
        return false;
    }
    const std::size_t record =
        static_cast<std::size_t>(field_record_index(field_.tutorial, field_.number)) * field_record_size;
    if (s().level_read_ptr != record)
      return fail(ProofOutcome::menu_failed, "the game menu holds the record at byte " +
                                                 std::to_string(s().level_read_ptr) + ", not " +
                                                 std::to_string(record));
    if (options_.clock_off && s().clock_on != 0 &&
        !click(
            clock_toggle,
            [](const GameState& g) { return g.clock_on == 0 && g.speed_drain < g.speed_drain_base; },
            "turn the clock off and halve the drain"))
      return false;
    if (!click(
            play_resume_button, [](const GameState& g) { return g.screen_mode == screen::countdown; },
            "start the countdown"))
      return false;
    if (!wait_for(ready, ProofOutcome::never_ready, "play did not begin after the countdown")) return false;
    first_play_ = session_.frame() + 1;
    return true;
  }

  // Whether an end screen has come; with the outcome it means set. FIELD COMPLETED after the last
  // move is the win, which the caller goes on to watch.
  bool ended() {
    const GameState& g = s();
    std::string when = " on " + frame_text(session_.frame());
    // What shows now may come of an earlier move: how long ago the last one was made tells.
    if (made_ >= 0) when += ", " + std::to_string(session_.frame() - made_on_) + " frames after its input";
    const int n = static_cast<int>(field_.moves.size());
    switch (g.screen_mode) {
      case screen::impossible:
        return !fail(ProofOutcome::lost, "the IMPOSSIBLE screen" + when);
      case screen::time_up:
        return !fail(ProofOutcome::time_up, "the speed ran out" + when);
      case screen::field_completed:
        if (made_ + 1 < n)
          return !fail(ProofOutcome::won_early, "FIELD COMPLETED" + when + " with " +
                                                    std::to_string(n - made_ - 1) + " moves still to make");
        won_on_ = session_.frame();
        result_.speed_left = g.speed;
        result_.frames_of_play = won_on_ - first_play_ + 1;
        return true;
      default:
        return false;
    }
  }

  // After the last move made: frames until the field is ready (or quiet) again, or an end screen.
  bool wait_ready_or_end(bool (*done)(const GameState&) = ready) {
    for (std::int64_t waited = 0;; ++waited) {
      if (ended()) return won_on_ > 0;
      if (done(s())) return true;
      if (waited >= options_.max_wait)
        return fail(ProofOutcome::never_ready,
                    std::string("not ") + (done == quiet ? "quiet" : "ready") + " again within " +
                        std::to_string(options_.max_wait) + " frames of the move");
      if (!step()) return false;
    }
  }

  bool play_moves() {
    const int n = static_cast<int>(field_.moves.size());
    for (int i = 0; i < n; ++i) {
      const FieldMove& m = field_.moves[static_cast<std::size_t>(i)];
      if (options_.from_quiet && !wait_ready_or_end(quiet)) return false;
      // The frame about to run is ready: the pointer goes to the piece now, the input comes later.
      input(Command::Kind::mouse, cell_middle(m.col), cell_middle(m.row));
      for (int k = 0; k < options_.pace; ++k) {
        if (!step()) return false;
        if (ended()) return false;
      }
      if (!ready(s()))
        return fail(ProofOutcome::never_ready, "the field stopped being ready before the move");
      made_on_ = session_.frame() + 1;
      if (m.col < 1 || m.col > 20 || m.row < 1 || m.row > 11) {
        made_ = i;
        return fail(ProofOutcome::no_piece, "the cell is off the board");
      }
      const u16 code = s().board[m.col][m.row];
      if (rules::kind_of_code(code) == 0) {
        made_ = i;
        return fail(ProofOutcome::no_piece, "the cell holds code " + std::to_string(code) + ", no piece");
      }
      const int key = scan_code_of(m.key);
      input(Command::Kind::press, platform::mouse::left);
      input(Command::Kind::keydown, key);
      if (!step()) return false;
      made_ = i;
      if (ended()) return won_on_ > 0;
      if (s().interaction_state == 1)
        return fail(ProofOutcome::still_selected,
                    "the piece was still selected after its key on " + frame_text(session_.frame()));
      // Both are let go on the next frame, which may already be ready for the next move.
      input(Command::Kind::release, platform::mouse::left);
      input(Command::Kind::keyup, key);
      if (!wait_ready_or_end()) return false;
      if (won_on_ > 0) return true;
    }
    return fail(ProofOutcome::moves_ran_out, n == 0 ? "the solution has no moves" : "the field is not won");
  }

  // Watches FIELD COMPLETED stay, then holds the win to the speed it must leave.
  bool settle() {
    for (std::int64_t k = 0; k < settle_frames; ++k) {
      if (!step()) return false;
      if (s().screen_mode != screen::field_completed)
        return fail(ProofOutcome::lost, "FIELD COMPLETED on " + frame_text(won_on_) + " gave way to screen " +
                                            std::to_string(s().screen_mode) + " on " +
                                            frame_text(session_.frame()));
    }
    char bound[32];
    if (result_.speed_left < options_.min_speed_left) {
      std::snprintf(bound, sizeof bound, "%.1f", static_cast<double>(options_.min_speed_left));
      return fail(ProofOutcome::speed_short, std::string("won with less than ") + bound + " speed left");
    }
    if (result_.speed_left > options_.max_speed_left) {
      std::snprintf(bound, sizeof bound, "%.1f", static_cast<double>(options_.max_speed_left));
      return fail(ProofOutcome::speed_long, std::string("won with more than ") + bound + " speed left");
    }
    return true;
  }

  ProofField field_;  // the field being played
  const ProofOptions& options_;
  Session session_;
  ProofResult result_;
  int made_ = -1;             // the last move whose input was given
  std::int64_t made_on_ = 0;  // and the frame of that input
  std::int64_t first_play_ = 0, won_on_ = 0;
};

}  // namespace

ProofField proof_field(const ParsedField& parsed, std::string name) {
  return ProofField{std::move(name), parsed.tutorial,       parsed.number,
                    parsed.solution, parsed.solution_lines, parsed.solution_needs_clock};
}

namespace {
ProofOptions run_at(int pace, bool from_quiet, bool clock_off, float min_speed_left,
                    float max_speed_left = 100.0f) {
  ProofOptions o;
  o.pace = pace;
  o.from_quiet = from_quiet;
  o.clock_off = clock_off;
  o.min_speed_left = min_speed_left;
  o.max_speed_left = max_speed_left;
  return o;
}
}  // namespace

int person_pace(int number) {
  return number <= 30 ? 90 : number <= 70 ? 60 : 40;
}

ProofOptions fast_run() {
  return run_at(12, false, false, 0.0f);
}
ProofOptions person_run(int number) {
  return run_at(person_pace(number), true, false, 5.0f, 60.0f);
}
ProofOptions slow_run() {
  return run_at(120, true, true, 10.0f);
}
ProofOptions clock_brisk_run() {
  return run_at(12, false, true, 10.0f);
}
ProofOptions clock_slow_run() {
  return run_at(30, false, true, 0.0f);
}

std::vector<ProofRun> proof_runs(const ProofField& field) {
  if (field.needs_clock) return {{"clock, brisk", clock_brisk_run(), true}, {"clock, slow", clock_slow_run(), true}};
  ProofOptions person = person_run(field.tutorial ? 2 : field.number);
  // A tutorial's gauge barely moves, so only its floor means anything.
  if (field.tutorial) person.max_speed_left = 100.0f;
  // Field 1's drain is given, not set for a person's pace: its slower runs are told, not held to.
  const bool given_drain = !field.tutorial && field.number == 1;
  return {{"fast", fast_run(), true}, {"person", person, !given_drain}, {"slow", slow_run(), !given_drain}};
}

const char* outcome_name(ProofOutcome outcome) {
  switch (outcome) {
    case ProofOutcome::won:
      return "won";
    case ProofOutcome::lost:
      return "lost";
    case ProofOutcome::time_up:
      return "time up";
    case ProofOutcome::still_selected:
      return "piece still selected";
    case ProofOutcome::no_piece:
      return "no piece to select";
    case ProofOutcome::never_ready:
      return "never ready again";
    case ProofOutcome::won_early:
      return "won before the last move";
    case ProofOutcome::moves_ran_out:
      return "the moves ran out without a win";
    case ProofOutcome::speed_short:
      return "too little speed left";
    case ProofOutcome::speed_long:
      return "too much speed left";
    case ProofOutcome::menu_failed:
      return "the menus did not lead to the field";
  }
  return "?";
}

ProofResult play_solution(const ProofField& field, const ProofOptions& options, GameData data) {
  return Run(field, options, data).play({field});
}

ProofResult play_session(const std::vector<ProofField>& fields, const ProofOptions& options, GameData data) {
  if (fields.empty()) {
    ProofResult r;
    r.outcome = ProofOutcome::moves_ran_out;
    r.detail = "the session has no fields";
    return r;
  }
  return Run(fields.front(), options, data).play(fields);
}

FieldProof prove_field(const ProofField& field, GameData data,
                       const std::optional<std::array<std::uint8_t, field_record_size>>& record) {
  FieldProof proof;
  for (ProofRun run : proof_runs(field)) {
    if (record) run.options.field_record = record;
    proof.runs.push_back({run, play_solution(field, run.options, data)});
  }
  return proof;
}

bool FieldProof::passed() const {
  return std::all_of(runs.begin(), runs.end(),
                     [](const Played& p) { return !p.run.required || p.result.passed(); });
}

float drain_target(int number) {
  return 50.0f - 35.0f * static_cast<float>(number - 2) / 98.0f;
}

std::string with_drain(const std::string& text, const std::string& drain) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string_view line(text.data() + at, end - at);
    out += line.starts_with("speed_drain") ? "speed_drain " + drain + (line.ends_with('\n') ? "\n" : "")
                                           : std::string(line);
    at = end;
  }
  return out;
}

namespace {

std::string drain_text(double drain) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", drain);
  return buf;
}

// Every run of the file's line with its drain replaced.
bool runs_at(const std::string& text, const std::string& name, const std::string& drain, GameData data,
             FieldProof& proof, std::string& why) {
  ParsedField parsed;
  FieldFileError error;
  if (!parse_field(with_drain(text, drain), name, parsed, error)) {
    why = describe_field_error(error);
    return false;
  }
  proof = prove_field(proof_field(parsed, name), data, parsed.record);
  return true;
}

const ProofResult* result_of(const FieldProof& proof, std::string_view run) {
  for (const auto& p : proof.runs)
    if (p.run.name == run) return &p.result;
  return nullptr;
}

}  // namespace

DrainChoice choose_drain(const std::string& text, const std::string& name, GameData data) {
  DrainChoice choice;
  ParsedField parsed;
  FieldFileError error;
  if (!parse_field(text, name, parsed, error)) {
    choice.why = describe_field_error(error);
    return choice;
  }
  if (parsed.tutorial || parsed.number == 1 || parsed.solution_needs_clock) {
    choice.given = true;
    choice.why = "its drain is not chosen from its runs";
    return choice;
  }
  // The frames a run drains do not depend on the drain while it wins, so one try at the least drain
  // gives each run's frames, and from them every drain's speed left.
  constexpr double least = 0.014, most = 0.054;
  FieldProof probe;
  if (!runs_at(text, name, drain_text(least), data, probe, choice.why)) return choice;
  for (const auto& p : probe.runs)
    if (p.run.required && !p.result.passed() && p.result.outcome != ProofOutcome::speed_long) {
      choice.why = std::string("at the least drain the ") + p.run.name + " run fails: " +
                   describe_proof(proof_field(parsed, name), p.run.options, p.result);
      return choice;
    }
  const ProofResult* person = result_of(probe, "person");
  const ProofResult* slow = result_of(probe, "slow");
  const double person_frames = (100.0 - person->speed_left) / least;
  const double slow_frames = (100.0 - slow->speed_left) / (least / 2);
  // A tenth of a speed point to spare at each bound, against the rounding of the gauge's steps.
  const double low = std::max(least, 40.1 / person_frames);
  const double high = std::min({most, 94.9 / person_frames, 2 * 89.9 / slow_frames});
  if (low > high) {
    choice.why = "no drain leaves the person 5 to 60 and the slow run 10";
    return choice;
  }
  const double wanted = (100.0 - drain_target(parsed.number)) / person_frames;
  // Four decimals, kept inside the bounds, then confirmed by playing every run at it.
  double d = std::nearbyint(std::clamp(wanted, low, high) * 1e4) / 1e4;
  if (d < low) d += 1e-4;
  if (d > high) d -= 1e-4;
  choice.drain = drain_text(d);
  if (!runs_at(text, name, choice.drain, data, choice.proof, choice.why)) return choice;
  if (!choice.proof.passed()) {
    choice.why = "the runs at " + choice.drain + " do not all pass";
    return choice;
  }
  choice.chosen = true;
  return choice;
}

std::string describe_proof(const ProofField& field, const ProofOptions& options, const ProofResult& result) {
  std::string out = field.name + ", pace " + std::to_string(options.pace) +
                    (options.from_quiet ? " from quiet" : "") + (options.clock_off ? ", clock off" : "") + ": " +
                    outcome_name(result.outcome);
  const auto n = field.moves.size();
  if (result.move >= 0 && static_cast<std::size_t>(result.move) < n) {
    const auto i = static_cast<std::size_t>(result.move);
    out += " at move " + std::to_string(i + 1) + " of " + std::to_string(n) + " '" +
           describe_move(field.moves[i]) + "'";
    if (i < field.lines.size()) out += " (line " + std::to_string(field.lines[i]) + ")";
  }
  if (!result.detail.empty()) out += ": " + result.detail;
  char tail[128];
  std::snprintf(tail, sizeof tail, "; speed left %.2f after %lld frames of play (%lld frames)",
                static_cast<double>(result.speed_left), static_cast<long long>(result.frames_of_play),
                static_cast<long long>(result.frames));
  return out + tail;
}

std::string script_text(const std::vector<Command>& commands) {
  std::string out;
  for (const Command& c : commands) {
    out += std::to_string(c.frame) + " ";
    const char* button = c.a == platform::mouse::right ? "right" : "left";
    const char* key = "?";
    for (const char* name : key_names)
      if (key_scan_code(name) == c.a) key = name;
    switch (c.kind) {
      case Command::Kind::mouse:
        out += "mouse " + std::to_string(c.a) + " " + std::to_string(c.b);
        break;
      case Command::Kind::press:
        out += std::string("press ") + button;
        break;
      case Command::Kind::release:
        out += std::string("release ") + button;
        break;
      case Command::Kind::keydown:
        out += std::string("keydown ") + key;
        break;
      case Command::Kind::keyup:
        out += std::string("keyup ") + key;
        break;
      case Command::Kind::close:
        out += "close";
        break;
      case Command::Kind::wheel:
        out += "wheel " + std::to_string(c.a);
        break;
      case Command::Kind::away:
        out += "away";
        break;
      case Command::Kind::hide:
        out += "hide";
        break;
      case Command::Kind::show:
        out += "show";
        break;
    }
    out += "\n";
  }
  return out;
}

std::vector<std::string> field_file_paths(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> tutorials, fields;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".txt") continue;
    if (name.starts_with("tutorial_")) tutorials.push_back(e.path().string());
    if (name.starts_with("field_")) fields.push_back(e.path().string());
  }
  // The numbers are zero-padded, so the names sort in the table's order.
  std::sort(tutorials.begin(), tutorials.end());
  std::sort(fields.begin(), fields.end());
  tutorials.insert(tutorials.end(), fields.begin(), fields.end());
  return tutorials;
}

std::string shipped_field_folder() {
  return QUENDRABEL_FIELD_FOLDER;
}

}  // namespace quendrabel::replay
