// The decoy re-roll after a pause key: fresh cells on the board every time, never otherwise.
#include <gtest/gtest.h>

#include "replay.hpp"

namespace quendrabel {
namespace {

struct Decoys {
  std::array<u8, 11> c10, r10;
  std::array<u8, 3> c2, r2;
  std::array<u8, 6> c5, r5;
  explicit Decoys(const GameState& s)
      : c10(s.rand10_col),
        r10(s.rand10_row),
        c2(s.rand2_col),
        r2(s.rand2_row),
        c5(s.rand5_col),
        r5(s.rand5_row) {}
  bool operator==(const Decoys&) const = default;
  bool on_board() const {
    // Each group uses every index from 1 to its last.
    auto in = [](const auto& cols, const auto& rows) {
      for (std::size_t i = 1; i < cols.size(); ++i)
        if (cols[i] < 1 || cols[i] > 20 || rows[i] < 1 || rows[i] > 11) return false;
      return cols[0] == 0 && rows[0] == 0;  // index 0 is never used
    };
    return in(c10, r10) && in(c2, r2) && in(c5, r5);
  }
};

TEST(DecoyReroll, EachPauseKeyFrameRollsNewCellsAndOtherFramesKeepThem) {
  replay::SessionOptions options;
  options.seed = 37;
  options.field = 30;
  replay::Session session(options);
  std::vector<replay::Command> script;
  replay::ScriptError error;
  // START GAME, then Escape held in the game menu for four frames, then released.
  ASSERT_TRUE(
      replay::parse_script("860 mouse 500 150\n870 press left\n871 release left\n"
                           "880 keydown Escape\n884 keyup Escape\n",
                           script, error));
  session.add_commands(script);
  ASSERT_TRUE(session.run_to(879));
  ASSERT_EQ(session.state().screen_mode, 12);
  Decoys before(session.state());
  for (int f = 880; f <= 883; ++f) {
    ASSERT_TRUE(session.step());
    SCOPED_TRACE(f);
    const Decoys now(session.state());
    EXPECT_EQ(session.state().backdrop_state, 2);
    EXPECT_TRUE(now.on_board());
    EXPECT_FALSE(now == before) << "a pause key frame kept the old decoy cells";
    before = now;
  }
  for (int f = 884; f <= 890; ++f) {
    ASSERT_TRUE(session.step());
    EXPECT_TRUE(Decoys(session.state()) == before)
        << "frame " << f << " moved the decoys without a pause key";
  }
}

}  // namespace
}  // namespace quendrabel
