// What the scene tests share: a session past the intro, stand-in sprites where the art is missing,
// hand-made field records, and ways to pick draws out of a frame's record.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "replay.hpp"
#include "shell/stages.hpp"

namespace quendrabel::scene_test {

using Record = std::array<std::uint8_t, field_record_size>;

// A field record: cells by (column, row), slots 1 to 14, and the tuning values.
struct FieldSpec {
  struct Cell {
    int col, row;
    u16 code;
  };
  std::vector<Cell> cells;
  std::array<u16, 14> slots{};
  u8 difficulty = 0, invisible = 0;
  float speed_drain = 0;
};

inline Record make_record(const FieldSpec& f) {
  std::array<std::array<u16, 21>, 12> grid{};
  for (const auto& c : f.cells)
    grid[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)] = c.code;
  Record rec{};
  std::size_t at = 0;
  auto put16 = [&](u16 v) {
    rec[at++] = static_cast<std::uint8_t>(v & 0xff);
    rec[at++] = static_cast<std::uint8_t>(v >> 8);
  };
  for (int r = 1; r <= 11; ++r)
    for (int c = 1; c <= 20; ++c) put16(grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  for (u16 s : f.slots) put16(s);
  rec[at++] = f.difficulty;
  rec[at++] = f.invisible;
  std::memcpy(&rec[at], &f.speed_drain, 4);
  return rec;
}

// Sizes that matter to the draw record: a draw is recorded only if it touches the surface.
inline void add_stand_in_sprites(platform::HeadlessPlatform& p) {
  auto ensure = [&](int id, int w, int h) {
    int sw = 0, sh = 0;
    if (!p.sprite_size(id, sw, sh)) p.create_sprite(id, w, h);
  };
  for (int id = 101; id <= 146; ++id) ensure(id, 50, 50);
  for (int id = 147; id <= 233; ++id) ensure(id, 50, 50);
  for (int id = 231; id <= 233; ++id) ensure(id, 1024, 749);
  for (int id = 234; id <= 503; ++id) ensure(id, 50, 50);
  ensure(504, 800, 60);
  ensure(505, 800, 60);
  ensure(506, 2, 2);
  ensure(507, 2, 2);
  ensure(508, 1, 1);
  for (int id = 509; id <= 754; ++id) ensure(id, 40, 40);
  for (int id = 5001; id <= 5015; ++id) ensure(id, 7, 15);
}

inline replay::SessionOptions options(std::uint64_t seed = 1) {
  replay::SessionOptions o;
  o.seed = seed;
  return o;
}

// A session whose next frame is the first after the intro: the scene is drawn from then on.
class Scene {
 public:
  explicit Scene(replay::SessionOptions o = options()) : session_(std::move(o)) {
    add_stand_in_sprites(session_.platform());
    state().intro_done = 1;
  }
  GameState& state() { return session_.state(); }
  Game& game() { return session_.game(); }
  replay::Session& session() { return session_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(session_.step());
  }
  const std::vector<platform::DrawRecord>& draws() { return session_.platform().draws(); }
  std::vector<platform::DrawRecord> draws_of(int first, int last) {
    std::vector<platform::DrawRecord> out;
    for (const auto& d : draws())
      if (d.id >= first && d.id <= last) out.push_back(d);
    return out;
  }
  std::vector<platform::DrawRecord> draws_of(int id) { return draws_of(id, id); }
  // Calls a stage on its own, with a fresh draw record, for the tests that follow one stage
  // frame by frame without the stages of other subsystems around it.
  void run_stage(const std::function<void(Game&)>& stage) {
    session_.platform().begin_frame();
    stage(game());
  }

 private:
  replay::Session session_;
};

}  // namespace quendrabel::scene_test
