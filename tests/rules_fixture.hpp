// A field from tests/fields played from the first frame of play, driven by a replay script.
//
// The fixture skips the intro and the menus by setting `intro_done`, `screen_mode` 1 and a full
// speed gauge, then runs the real frame loop. Before each frame it applies that frame's script
// lines to the headless backend, takes the input snapshots, and puts the board cell under the
// pointer into `hover_col` and `hover_row` with the game's own mapping while no piece is selected,
// as the pointer stage does; so the scripts work the same whether or not the input stages are
// complete in this build.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board/field_file.hpp"
#include "replay.hpp"

namespace quendrabel::testing {

inline replay::SessionOptions field_options(const std::string& file) {
  replay::SessionOptions options;
  std::array<std::uint8_t, 474> record{};
  FieldFileError error;
  const std::string path = std::string(QUENDRABEL_SOURCE_DIR) + "/tests/fields/" + file;
  if (!parse_field_file(path, record, error)) ADD_FAILURE() << describe_field_error(error);
  options.field_record = record;
  return options;
}

// Pointer position over the middle of cell (col, row).
inline int cell_x(int col) {
  return (col - 1) * 51 + 25;
}
inline int cell_y(int row) {
  return (row - 1) * 51 + 25;
}

class Play {
 public:
  explicit Play(const std::string& field_file) : Play(field_options(field_file)) {}
  explicit Play(replay::SessionOptions options) : session_(options) {
    GameState& s = session_.state();
    s.intro_done = 1;
    s.screen_mode = 1;
    s.speed = 100.0f;
  }

  // Adds script lines; frames count from 1, the first frame of play.
  void script(std::string_view text) {
    std::vector<replay::Command> more;
    replay::ScriptError error;
    ASSERT_TRUE(replay::parse_script(text, more, error)) << "line " << error.line << ": " << error.message;
    commands_.insert(commands_.end(), more.begin(), more.end());
    std::stable_sort(commands_.begin() + static_cast<std::ptrdiff_t>(next_), commands_.end(),
                     [](const replay::Command& a, const replay::Command& b) { return a.frame < b.frame; });
  }

  // Selects the piece at (col, row) on `frame` and holds `key` from then until `frame` + 1.
  void fire(std::int64_t frame, int col, int row, std::string_view key) {
    const std::string f = std::to_string(frame), n = std::to_string(frame + 1);
    script(f + " mouse " + std::to_string(cell_x(col)) + " " + std::to_string(cell_y(row)) + "\n" + f +
           " press left\n" + f + " keydown " + std::string(key) + "\n" + n + " release left\n" + n +
           " keyup " + std::string(key) + "\n");
  }

  void run_to(std::int64_t frame) {
    platform::HeadlessPlatform& p = session_.platform();
    GameState& s = session_.state();
    while (session_.frame() < frame) {
      const std::int64_t now = session_.frame() + 1;
      while (next_ < commands_.size() && commands_[next_].frame <= now) {
        const replay::Command& c = commands_[next_++];
        using K = replay::Command::Kind;
        if (c.kind == K::mouse) p.set_mouse(c.a, c.b);
        if (c.kind == K::press || c.kind == K::release) p.set_button(c.a, c.kind == K::press);
        if (c.kind == K::keydown || c.kind == K::keyup) p.set_key(c.a, c.kind == K::keydown);
      }
      p.examine_mouse();
      p.examine_keyboard();
      if (s.interaction_state == 0) {
        s.mouse_px = p.mouse_x();
        s.mouse_py = p.mouse_y();
        s.hover_col = platform::to_int((s.mouse_px + 25.0) * 0.019526040790519998 + 0.5323537833973999);
        s.hover_row = static_cast<u16>(
            platform::to_int((s.mouse_py + 25.0) * 0.019526040790519998 + 0.5323537833973999));
        if (s.hover_col > 20 || s.hover_row > 11) s.hover_col = s.hover_row = 0;
      }
      ASSERT_TRUE(session_.step());
    }
  }

  GameState& s() { return session_.state(); }
  u16 at(int col, int row) { return s().board[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)]; }
  replay::Session& session() { return session_; }

  // The frames on which sound `id` was played.
  std::vector<std::int64_t> plays(int id) {
    std::vector<std::int64_t> frames;
    for (const auto& r : session_.platform().sounds())
      if (r.op == "play" && r.id == id) frames.push_back(r.frame);
    return frames;
  }

 private:
  replay::Session session_;
  std::vector<replay::Command> commands_;
  std::size_t next_ = 0;
};

}  // namespace quendrabel::testing
