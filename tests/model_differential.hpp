// The move model against the frame loop: random boards and random moves played both ways.
//
// Each case makes a board with walls, items, pieces of every kind (sometimes two of one kind, often
// on the edges), and pads (sometimes missing, sometimes two). Then it plays random moves, mostly
// moves that act, sometimes a key a piece ignores or a cell that is no piece. The game plays each
// move as a paced player would: the pointer onto the cell as soon as a selection can be taken, the
// button and the key on the next frame, and then it waits until a selection can be taken again.
// After every move the board's 220 cells, the found items, the outcome and, for moves that act and
// do not lose, the frames are compared.
#pragma once

#include <array>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/cells.hpp"
#include "replay.hpp"
#include "rules/move_model.hpp"
#include "rules/rules.hpp"

namespace quendrabel::testing {

using Record = std::array<std::uint8_t, 474>;

class CaseRandom {
 public:
  explicit CaseRandom(std::uint64_t seed) : engine_(seed) {}
  // Uniform in lo..hi, the same on every machine.
  int in(int lo, int hi) { return lo + static_cast<int>(engine_() % static_cast<std::uint64_t>(hi - lo + 1)); }
  bool chance(int percent) { return in(1, 100) <= percent; }

 private:
  std::mt19937_64 engine_;
};

inline void put_cell(Record& rec, int col, int row, u16 code) {
  const std::size_t at = 2 * static_cast<std::size_t>(20 * (row - 1) + (col - 1));
  rec[at] = static_cast<std::uint8_t>(code & 0xff);
  rec[at + 1] = static_cast<std::uint8_t>(code >> 8);
}
inline u16 get_cell(const Record& rec, int col, int row) {
  const std::size_t at = 2 * static_cast<std::size_t>(20 * (row - 1) + (col - 1));
  return static_cast<u16>(rec[at] | (rec[at + 1] << 8));
}

// A random field; its drain is so low that time never runs out.
inline Record random_field(CaseRandom& rnd) {
  Record rec{};
  // Small boards in a corner crowd the pieces together and onto the edges; open ones let arrows run.
  const int cols = rnd.chance(40) ? rnd.in(3, 8) : 20, rows = rnd.chance(40) ? rnd.in(3, 6) : 11;
  const int left = rnd.chance(50) ? 1 : 21 - cols, top = rnd.chance(50) ? 1 : 12 - rows;
  std::vector<std::pair<int, int>> free;
  for (int c = 1; c <= 20; ++c)
    for (int r = 1; r <= 11; ++r) {
      const bool inside = c >= left && c < left + cols && r >= top && r < top + rows;
      if (!inside) {
        put_cell(rec, c, r, cell::wall);
      } else if (rnd.chance(rnd.in(5, 30))) {
        put_cell(rec, c, r, cell::wall);
      } else {
        free.push_back({c, r});
      }
    }
  auto place = [&](u16 code) {
    if (free.empty()) return;
    const std::size_t i = static_cast<std::size_t>(rnd.in(0, static_cast<int>(free.size()) - 1));
    put_cell(rec, free[i].first, free[i].second, code);
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
  };
  const int items = rnd.in(1, 6);
  std::vector<u16> slots;
  while (static_cast<int>(slots.size()) < items && !free.empty()) {
    const u16 code = static_cast<u16>(rnd.in(cell::item_first, cell::item_last));
    if (std::find(slots.begin(), slots.end(), code) != slots.end()) continue;
    slots.push_back(code);
    place(code);
  }
  for (std::size_t k = 0; k < slots.size(); ++k) {
    rec[440 + 2 * k] = static_cast<std::uint8_t>(slots[k] & 0xff);
    rec[441 + 2 * k] = static_cast<std::uint8_t>(slots[k] >> 8);
  }
  // Arrows most, then every tool; a ball or block gets its pad most of the time, now and then two.
  const int pieces = rnd.in(2, 10);
  for (int i = 0; i < pieces; ++i) {
    const u16 code = static_cast<u16>(rnd.chance(50) ? rnd.in(cell::arrow_right, cell::arrow_any)
                                                     : rnd.in(cell::bomb, cell::tee_up));
    place(code);
    if (cell::is_ball(code) || cell::is_block(code)) {
      const u16 pad = static_cast<u16>(code + (cell::is_ball(code) ? cell::ball_to_pad : cell::block_to_pad));
      if (rnd.chance(80)) place(pad);
      if (rnd.chance(10)) place(pad);
    }
  }
  rec[468] = 1;
  const float drain = 0.0001f;
  std::memcpy(&rec[470], &drain, sizeof drain);
  return rec;
}

// One move the model and the game disagree on.
struct Disagreement {
  int move = 0;
  std::string what;
};

inline std::string board_text(const Board& b) {
  std::ostringstream out;
  for (int r = 1; r <= 11; ++r) {
    for (int c = 1; c <= 20; ++c) out << ' ' << b[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
    out << '\n';
  }
  return out.str();
}

// What the moves played covered: moves that acted by the piece's cell code, and the rest.
struct Coverage {
  std::array<int, 27> acted{};
  int did_nothing = 0, lost = 0, won = 0;
  void add(const Coverage& o) {
    for (std::size_t i = 0; i < acted.size(); ++i) acted[i] += o.acted[i];
    did_nothing += o.did_nothing;
    lost += o.lost;
    won += o.won;
  }
};

// Plays random moves on one random field both ways; empty when they agree throughout.
class DifferentialCase {
 public:
  explicit DifferentialCase(std::uint64_t seed) : rnd_(seed), record_(random_field(rnd_)) {
    replay::SessionOptions options;
    options.field_record = record_;
    session_ = std::make_unique<replay::Session>(options);
    GameState& s = session_->state();
    s.intro_done = 1;
    s.screen_mode = 1;
    s.speed = 100.0f;
    model_ = model::position_of(s);
  }

  std::vector<Disagreement> run(int max_moves) {
    std::vector<Disagreement> found;
    for (int m = 0; m < max_moves && model::outcome_of(model_) == model::Outcome::playing; ++m) {
      const FieldMove move = pick_move();
      moves_.push_back(move);
      const u16 piece = model_.board[move.col][move.row];
      const model::MoveResult expected = model::apply_move(model_, move);
      if (!expected.acted) ++coverage_.did_nothing;
      else if (piece < coverage_.acted.size()) ++coverage_.acted[piece];
      coverage_.lost += expected.outcome == model::Outcome::lost;
      coverage_.won += expected.outcome == model::Outcome::won;
      const std::string fault = play_in_game(move, expected);
      if (!fault.empty()) {
        found.push_back({m, fault});
        break;
      }
    }
    return found;
  }

  std::string describe() const {
    std::ostringstream out;
    out << "start board:\n";
    for (int r = 1; r <= 11; ++r) {
      for (int c = 1; c <= 20; ++c) out << ' ' << get_cell(record_, c, r);
      out << '\n';
    }
    out << "moves:";
    for (const FieldMove& m : moves_) out << " [" << describe_move(m) << "]";
    return out.str();
  }

  int moves_played() const { return static_cast<int>(moves_.size()); }
  const Coverage& coverage() const { return coverage_; }

 private:
  FieldMove pick_move() {
    std::vector<FieldMove> acting;
    model::acting_moves(model_, acting);
    if (!acting.empty() && rnd_.chance(85))
      return acting[static_cast<std::size_t>(rnd_.in(0, static_cast<int>(acting.size()) - 1))];
    return {static_cast<u8>(rnd_.in(1, 20)), static_cast<u8>(rnd_.in(1, 11)), static_cast<MoveKey>(rnd_.in(0, 4))};
  }

  GameState& s() { return session_->state(); }
  bool step() { return session_->step(); }

  // Runs frames until a selection can be taken or the field is decided; the frames it took.
  int wait_until_open(int limit) {
    for (int n = 0; n < limit; ++n) {
      if (rules::selection_open(s()) || s().screen_mode != 1) return n;
      step();
    }
    return -1;
  }

  bool game_destroyed() {
    for (std::size_t k = 1; k <= 14; ++k) {
      const u16 item = s().slot_items[k];
      if (item < 90 || s().item_found[item] != 0) continue;
      bool on_board = false;
      for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 11; ++r) on_board = on_board || s().board[c][r] == item;
      if (!on_board) return true;
    }
    return false;
  }

  std::string play_in_game(FieldMove move, const model::MoveResult& expected) {
    platform::HeadlessPlatform& p = session_->platform();
    if (wait_until_open(400) < 0) return "the game never let a selection be taken";
    // The pointer stage reads the position the input stage took a frame before.
    p.set_mouse((move.col - 1) * 51 + 25, (move.row - 1) * 51 + 25);
    step();
    const std::int64_t pressed = session_->frame() + 1;
    p.set_button(platform::mouse::left, true);
    p.set_key(replay::scan_code_of(move.key), true);
    step();
    p.set_button(platform::mouse::left, false);
    p.set_key(replay::scan_code_of(move.key), false);
    if (s().interaction_state == 1) {
      // A key the piece ignores, or a blocked arrow: the player cancels.
      p.set_button(platform::mouse::right, true);
      step();
      p.set_button(platform::mouse::right, false);
    }
    std::int64_t won_on = 0;
    for (int n = 0; n < 400 && !(rules::selection_open(s()) || s().screen_mode != 1); ++n) step();
    if (s().field_won != 0) won_on = session_->frame();
    if (expected.outcome == model::Outcome::lost)
      for (int n = 0; n < 300 && s().screen_mode == 1; ++n) step();

    std::ostringstream fault;
    const std::string what = "move [" + describe_move(move) + "]: ";
    for (int c = 1; c <= 20; ++c)
      for (int r = 1; r <= 11; ++r)
        if (s().board[c][r] != model_.board[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]) {
          fault << what << "cell (" << c << ", " << r << ") is " << s().board[c][r] << " in the game, "
                << model_.board[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] << " in the model\n"
                << "game board:\n"
                << board_text(s().board) << "model board:\n"
                << board_text(model_.board);
          return fault.str();
        }
    for (std::size_t k = 0; k < 14; ++k) {
      const u16 item = model_.slot_items[k];
      if (item < 90) continue;
      const bool in_model = (model_.found >> k) & 1u;
      if ((s().item_found[item] != 0) != in_model)
        return what + "item " + std::to_string(item) + (in_model ? " found only in the model" : " found only in the game");
    }
    const model::Outcome game = s().screen_mode == 13                          ? model::Outcome::won
                                : s().screen_mode == 11 || game_destroyed() ? model::Outcome::lost
                                                                              : model::Outcome::playing;
    if (game != expected.outcome)
      return what + "outcome " + std::to_string(static_cast<int>(game)) + " in the game, " +
             std::to_string(static_cast<int>(expected.outcome)) + " in the model";
    if (expected.acted && expected.outcome != model::Outcome::lost) {
      const std::int64_t frames =
          expected.outcome == model::Outcome::won ? won_on - pressed + 1 : session_->frame() + 1 - pressed;
      if (frames != expected.frames)
        return what + std::to_string(frames) + " frames in the game, " + std::to_string(expected.frames) +
               " in the model";
    }
    return {};
  }

  CaseRandom rnd_;
  Record record_;
  std::unique_ptr<replay::Session> session_;
  model::Position model_;
  std::vector<FieldMove> moves_;
  Coverage coverage_;
};

}  // namespace quendrabel::testing
