// The move model: a move's board changes through the shared board rules, and its cost in frames.
#include "rules/move_model.hpp"

#include <algorithm>
#include <bit>
#include <memory>

#include "rules/board_rules.hpp"
#include "rules/rules.hpp"
#include "shell/stages.hpp"

namespace quendrabel::model {

namespace {

using namespace rules;

// The frames a move keeps the next selection waiting, counted from the frame of its key.
// A zapper's effect ends on frame 3 × 17; the gate opens the frame after.
constexpr int zapper_frames = 3 * (zapper_last_step + 1);
// The lightning's smoke starts on the frame its clock leaves step 8 (3 × 9) and closes the gate for
// its 33 advances of 2 frames, the first frame shared.
constexpr int lightning_frames = 3 * (lightning_flash_step + 1) + 2 * 33 - 1;
// A new selection waits until the collect burst is past its step 15: 16 frames from the take.
constexpr int collect_wait = 16;

void restore(Position& p) {
  restore_pads(p.board, p.pad_col, p.pad_row, p.block_col, p.block_row);
}

// The direction an arrow of `kind` goes for `key`, or 0 when it does not take the key.
int direction_for(int kind, MoveKey key) {
  const int dir = key == MoveKey::right ? dir_right
                  : key == MoveKey::left ? dir_left
                  : key == MoveKey::up   ? dir_up
                  : key == MoveKey::down ? dir_down
                                         : 0;
  switch (kind) {
    case 1:
      return dir == dir_right ? dir : 0;
    case 2:
      return dir == dir_left ? dir : 0;
    case 3:
      return dir == dir_down ? dir : 0;
    case 4:
      return dir == dir_up ? dir : 0;
    case 5:
      return horizontal(dir) ? dir : 0;
    case 6:
      return dir == dir_up || dir == dir_down ? dir : 0;
    default:
      return dir;
  }
}

void take(Position& p, u16 item) {
  for (std::size_t k = 0; k < p.slot_items.size(); ++k)
    if (p.slot_items[k] == item) p.found = static_cast<std::uint16_t>(p.found | (1u << k));
}

MoveResult finish(const Position& p, MoveResult r) {
  r.acted = true;
  r.outcome = outcome_of(p);
  return r;
}

MoveResult slide(Position& p, int kind, int dir, i64 col, i64 row) {
  const int length = arrow_path_length(p.board, col, row, dir);
  if (length == 1) return {};
  const LineItem item = first_item_in_line(p.board, col, row, dir);
  const bool across = horizontal(dir);
  const i64 start = across ? col : row;
  const i64 p0 = (start - 1) * 51;
  const i64 step = forward(dir) ? 3 : -3;

  at(p.board, col, row) = cell::empty;
  restore(p);

  // The pixel moves 3 a frame while the slide has not arrived; it arrives on the frame after.
  const i64 span = forward(dir) ? (length - 1) * 51 : (length - 1) * 51 - 3;
  const i64 moves = (span + 2) / 3;
  MoveResult r;
  i64 taken_on = 0;
  if (item.found) {
    const i64 line = across ? item.col : item.row;
    // The first frame whose pixel is within reach of the item, if the slide gets there.
    const i64 k = (51 * std::abs(line - start) - 25) / 3 + 1;
    if (k <= moves && slide_takes(p0 + step * k, dir, line)) {
      taken_on = k;
      at(p.board, item.col, item.row) = cell::empty;
      restore(p);
    }
  }
  const i64 landing = landing_index(p0 + step * moves, dir);
  const i64 lc = across ? landing : col, lr = across ? row : landing;
  const u16 under = at(p.board, lc, lr);
  if (under != 0 && under < 500) p.destroyed = true;  // an item the arrow did not take
  at(p.board, lc, lr) = landed_code(p.board, kind, dir, lc, lr);
  if (taken_on != 0) {
    take(p, item.code);
    r.item = item.code;
  }
  restore(p);

  const i64 arrival = moves + 1;
  r = finish(p, r);
  if (r.outcome == Outcome::won)
    r.frames = static_cast<int>(arrival);
  else
    r.frames = static_cast<int>(std::max(arrival, taken_on != 0 ? taken_on + collect_wait - 1 : 0));
  return r;
}

MoveResult use_tool(Position& p, u16 code, i64 col, i64 row) {
  MoveResult r;
  r.frames = 1;
  if (is_zapper(code)) {
    if (zapper_reach_has_item(p.board, code, col, row)) p.destroyed = true;
    for (int k = 1; k < zapper_last_step; ++k) zapper_write(p.board, code, col, row, k);
    r.frames = zapper_frames;
  } else if (code == cell::lightning) {
    if (lightning_reach_has_item(p.board, col, row)) p.destroyed = true;
    for (int k = 1; k <= lightning_flash_step; ++k)
      if (lightning_clear(p.board, col, row, k)) restore(p);
    at(p.board, col, row) = cell::empty;
    r.frames = lightning_frames;
  } else if (code == cell::nuke) {
    if (nuke_blast(p.board, col, row)) p.destroyed = true;
  } else if (code == cell::bomb) {
    at(p.board, col, row) = cell::empty;
  } else if (cell::is_ball(code)) {
    ball_swap(p.board, p.pad_col, p.pad_row, code, col, row, [](i64, i64) {});
  } else {
    block_vanish(p.board, code, col, row, [](i64, i64) {});
  }
  restore(p);
  return finish(p, r);
}

}  // namespace

Position position_of(const GameState& s) {
  Position p;
  p.board = s.board;
  p.pad_col = s.pad_col;
  p.pad_row = s.pad_row;
  p.block_col = s.block_col;
  p.block_row = s.block_row;
  std::copy(s.slot_items.begin() + 1, s.slot_items.begin() + 15, p.slot_items.begin());
  p.items_to_find = s.items_to_find;
  for (std::size_t k = 0; k < p.slot_items.size(); ++k)
    if (p.slot_items[k] >= 90 && s.item_found[p.slot_items[k]] != 0)
      p.found = static_cast<std::uint16_t>(p.found | (1u << k));
  return p;
}

Position position_of(const std::array<std::uint8_t, 474>& record) {
  // The record is a few kilobytes of state; the heap keeps it off a solver thread's stack.
  auto s = std::make_unique<GameState>();
  load_field_record(*s, Bytes(record.data(), record.size()));
  return position_of(*s);
}

int items_found(const Position& p) {
  return std::popcount(p.found);
}

Outcome outcome_of(const Position& p) {
  if (p.destroyed) return Outcome::lost;
  return items_found(p) == p.items_to_find ? Outcome::won : Outcome::playing;
}

MoveResult apply_move(Position& p, FieldMove move) {
  if (move.col < 1 || move.col > 20 || move.row < 1 || move.row > 11) return {};
  const u16 code = at(p.board, move.col, move.row);
  const int kind = kind_of_code(code);
  if (kind == 0) return {};
  if (!is_arrow_kind(kind)) return use_tool(p, code, move.col, move.row);
  const int dir = direction_for(kind, move.key);
  return dir == 0 ? MoveResult{} : slide(p, kind, dir, move.col, move.row);
}

void acting_moves(const Position& p, std::vector<FieldMove>& out) {
  out.clear();
  constexpr MoveKey directions[] = {MoveKey::right, MoveKey::left, MoveKey::up, MoveKey::down};
  for (u8 c = 1; c <= 20; ++c)
    for (u8 r = 1; r <= 11; ++r) {
      const int kind = kind_of_code(at(p.board, c, r));
      if (kind == 0) continue;
      if (!is_arrow_kind(kind)) {
        out.push_back({c, r, MoveKey::use});
        continue;
      }
      for (MoveKey key : directions) {
        const int dir = direction_for(kind, key);
        if (dir != 0 && arrow_path_length(p.board, c, r, dir) > 1) out.push_back({c, r, key});
      }
    }
}

}  // namespace quendrabel::model
