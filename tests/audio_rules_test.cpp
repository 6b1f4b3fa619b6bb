// The music rules and the sound switch, watched through the headless backend's sound record.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "replay.hpp"
#include "screens/sounds.hpp"
#include "shell/stages.hpp"

namespace quendrabel {
namespace {

using platform::SoundRecord;

// Reads back the headless platform's record of sound operations to check when the sounds load, how
// the two music tracks start, fade and stop, and what the sound switch holds back. One test
// replays a whole session past the intro; the others drive the music steps by hand through
// MusicRig, set the screen and flag fields in the game state and then look at what was recorded.
// Entries pile up until clear_sounds is called, so a test clears them before the frames it wants
// to judge. The helpers here filter that record by sound and operation, keeping its order, and
// build the expected volume lists.
std::vector<SoundRecord> ops_of(const std::vector<SoundRecord>& all, int id, const std::string& op) {
  std::vector<SoundRecord> out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out),
               [&](const SoundRecord& r) { return r.id == id && r.op == op; });
  return out;
}

// Repeats are kept and the order is the record's, so comparing the result with a list checks the
// number, the order and the values of the entries at once.
std::vector<std::int64_t> values(const std::vector<SoundRecord>& records) {
  std::vector<std::int64_t> out;
  for (const SoundRecord& r : records) out.push_back(r.value);
  return out;
}

// Both ends are included, hence the + 1: range(0, 24) has 25 values. The end must not lie more
// than one below the start, or the size would go negative and turn into a huge unsigned count.
std::vector<std::int64_t> range(std::int64_t from, std::int64_t to) {
  std::vector<std::int64_t> out(static_cast<std::size_t>(to - from + 1));
  std::iota(out.begin(), out.end(), from);
  return out;
}

// 0 to 24, 24 again (where the slope's shortfall first rounds down), then 25 to 49.
std::vector<std::int64_t> title_fade_in() {
  // 25 values, the repeated 24 and 25 more make 51, one for each frame of the fade.
  std::vector<std::int64_t> v = range(0, 24);
  v.push_back(24);
  const std::vector<std::int64_t> rest = range(25, 49);
  v.insert(v.end(), rest.begin(), rest.end());
  return v;
}

// The music work of one frame, in the order the frame runs it, on a game whose sounds are loaded.
// The screens are set directly, so that the rules are tested apart from the menus.
struct MusicRig {
  // The order of these three members matters, since they are initialised as declared: g is built
  // from p, and s is bound to a field of g.
  platform::HeadlessPlatform p;
  Game g{p, embedded_data()};
  GameState& s = g.s;

  MusicRig() {
    s.music_on = 1;
    load_sounds(g);
    // Loading writes load, rate and volume entries of its own; dropping them lets a test start
    // from an empty record.
    p.clear_sounds();
  }
  // The new frame begins first, so that what the steps record carries its number. Starting comes
  // before stopping, so a title started on a screen that does not play it is stopped again within
  // the same frame.
  void frame() {
    p.begin_frame();
    update_music(g, MusicStep::title_start);
    update_music(g, MusicStep::fade_and_menu);
    update_music(g, MusicStep::stop);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  std::vector<SoundRecord> ops(int id, const std::string& op) const { return ops_of(p.sounds(), id, op); }
};

TEST(AudioLoading, TheIntrosLastFrameLoadsEverythingOnceThenTheTitleFadesIn) {
  replay::Session session;
  // The intro's last frame, 850, goes on past its present: the sounds load there, and not before.
  ASSERT_TRUE(session.run_to(849));
  EXPECT_TRUE(session.platform().sounds().empty()) << "nothing may load or play during the intro";
  ASSERT_TRUE(session.run_to(850));
  const std::vector<SoundRecord> first = session.platform().sounds();
  EXPECT_EQ(session.state().sounds_loaded, 1);
  for (const SoundRecord& r : first) {
    EXPECT_EQ(r.frame, 850);
  }

  std::vector<std::string> order;
  // Only the operation and the id go into the compared text, so this list fixes the order; sizes,
  // rates and volumes are checked separately below.
  for (const SoundRecord& r : first) order.push_back(r.op + " " + std::to_string(r.id));
  std::vector<std::string> expected;
  const std::vector<int> effects = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18};
  for (int id : effects) expected.push_back("load " + std::to_string(id));
  expected.push_back("rate 4");
  expected.push_back("rate 5");
  for (int id : effects) expected.push_back("volume " + std::to_string(id));
  // The two music tracks load after the effects and get no volume at loading. The loop and the one
  // volume entry that follow are the title's start and the first step of its fade, in this same
  // frame.
  expected.insert(expected.end(), {"load 20", "load 21", "loop 20", "volume 20"});
  EXPECT_EQ(order, expected);

  for (const SoundRecord& r : first) {
    if (r.op == "load") {
      EXPECT_GT(r.value, 44) << "sound " << r.id << " has no bytes in the bundle";
    }
  }
  EXPECT_EQ(values(ops_of(first, sound::smoke, "rate")), std::vector<std::int64_t>{46200});
  EXPECT_EQ(values(ops_of(first, sound::collect, "rate")), std::vector<std::int64_t>{45200});
  const std::vector<std::pair<int, int>> volumes = {{1, 50}, {2, 30},  {3, 69},  {4, 50},  {5, 45},  {6, 35},
                                                    {7, 40}, {8, 39},  {9, 45},  {10, 55}, {11, 19}, {12, 14},
                                                    {13, 45}, {14, 45}, {15, 60}, {16, 30}, {18, 40}};
  for (auto [id, volume] : volumes)
    EXPECT_EQ(values(ops_of(first, id, "volume")), std::vector<std::int64_t>{volume}) << "sound " << id;

  // The fade takes 51 frames, so it is over long before 960. The frames left over must add no
  // further volume entry, which the exact comparison below would show.
  ASSERT_TRUE(session.run_to(960));
  const std::vector<SoundRecord> title = ops_of(session.platform().sounds(), sound::music_title, "volume");
  EXPECT_EQ(values(title), title_fade_in());
  // This stops the test if the count is wrong, before title[0] is read. The loop then demands one
  // entry per frame with no gap.
  ASSERT_EQ(title.size(), 51u);
  for (std::size_t k = 0; k < title.size(); ++k) EXPECT_EQ(title[k].frame, title[0].frame + static_cast<std::int64_t>(k));
  EXPECT_EQ(session.state().title_music_volume, 49);
  EXPECT_EQ(ops_of(session.platform().sounds(), sound::music_title, "loop").size(), 1u);
  // 17 effects and two music tracks make the 19 loads, counted over the session up to frame 960.
  EXPECT_EQ(std::count_if(session.platform().sounds().begin(), session.platform().sounds().end(),
                          [](const SoundRecord& r) { return r.op == "load"; }),
            19)
      << "the sounds load once";
}

TEST(AudioMusic, StartGameFadesTheTitleOutAndBringsTheGameMenuTrackIn) {
  MusicRig rig;
  rig.frames(60);  // main menu: the title is at 49
  ASSERT_EQ(rig.s.title_music_volume, 49);
  rig.p.clear_sounds();
  // START GAME, pressed and accepted.
  rig.s.main_menu_choice = 3;
  // With its started flag and fade counter at 0, the game-menu track may start and fade in from
  // the beginning.
  rig.s.menu_music_started = 0;
  rig.s.menu_music_fade = 0;
  rig.s.screen_mode = 12;
  // One counter serves both of the title's fades. It had run to its end during the fade-in, and
  // setting it to 0 lets the fade-out run.
  rig.s.title_music_fade = 0;
  rig.frames(70);

  // The values fit 48 less 16/3 a frame, rounded: 48, 42.67 gives 43, 37.33 gives 37, and so on to
  // 0 in the tenth frame. The eleventh comes to -5.33, kept as -5 in the state but recorded as 0.
  EXPECT_EQ(values(rig.ops(sound::music_title, "volume")),
            (std::vector<std::int64_t>{48, 43, 37, 32, 27, 21, 16, 11, 5, 0, 0}));
  EXPECT_EQ(rig.s.title_music_volume, -5) << "the record keeps the formula's value; the platform clamps";
  EXPECT_TRUE(rig.ops(sound::music_title, "stop").empty()) << "the title runs on silently in the game menu";
  EXPECT_TRUE(rig.ops(sound::music_title, "loop").empty());

  ASSERT_EQ(rig.ops(sound::music_menu, "loop").size(), 1u);
  // The two fades overlap: the new track starts in the very frame in which the title first gets
  // quieter.
  EXPECT_EQ(rig.ops(sound::music_menu, "loop")[0].frame, rig.ops(sound::music_title, "volume")[0].frame);
  const std::vector<std::int64_t> menu = values(rig.ops(sound::music_menu, "volume"));
  ASSERT_EQ(menu.size(), 51u);
  EXPECT_EQ(menu.front(), 0);
  EXPECT_EQ(menu.back(), 18);
  // From 0 to 18 in 50 steps of 0 or 1 means 18 rises and 32 repeats, so the fade neither jumps
  // nor dips.
  for (std::size_t k = 1; k < menu.size(); ++k) {
    EXPECT_GE(menu[k] - menu[k - 1], 0);
    EXPECT_LE(menu[k] - menu[k - 1], 1);
  }
  EXPECT_EQ(rig.s.menu_music_volume, 18);
}

// What one frame must do on a given screen when both tracks are marked as started.
struct StopCase {
  int screen_mode;
  bool title_stops, menu_stops;
};

TEST(AudioMusic, EachScreenStopsTheTracksItDoesNotPlay) {
  // The title is left running on screens 0 and 12, the game-menu track on 0, 12 and 14; the other
  // screens listed stop both.
  const std::vector<StopCase> cases = {{0, false, false},  {1, true, true},  {10, true, true},
                                       {11, true, true},   {12, false, false}, {13, true, true},
                                       {14, true, false},  {15, true, true},  {17, true, true}};
  for (const StopCase& c : cases) {
    SCOPED_TRACE("screen_mode " + std::to_string(c.screen_mode));
    MusicRig rig;
    // With both flags already set the start steps have nothing to do, so the loop checks below
    // must find no entry, even on screens 0 and 12.
    rig.s.title_music_started = 1;
    rig.s.menu_music_started = 1;
    rig.s.screen_mode = static_cast<i8>(c.screen_mode);
    rig.frame();
    EXPECT_EQ(rig.ops(sound::music_title, "stop").size(), c.title_stops ? 1u : 0u);
    EXPECT_EQ(rig.ops(sound::music_menu, "stop").size(), c.menu_stops ? 1u : 0u);
    EXPECT_TRUE(rig.ops(sound::music_title, "loop").empty());
    EXPECT_TRUE(rig.ops(sound::music_menu, "loop").empty());
    // Stopping leaves the flags set: a stopped track stays stopped until something clears them.
    EXPECT_EQ(rig.s.title_music_started, 1);
    EXPECT_EQ(rig.s.menu_music_started, 1);
  }
}

// Screen 1 stops both tracks once they are loaded, as the table above shows. This test does
// without MusicRig because its constructor loads the sounds.
TEST(AudioMusic, TracksThatAreNotLoadedAreNotStopped) {
  platform::HeadlessPlatform p;
  Game g{p, embedded_data()};
  g.s.music_on = 1;
  g.s.screen_mode = 1;
  update_music(g, MusicStep::stop);
  EXPECT_TRUE(ops_of(p.sounds(), sound::music_title, "stop").empty());
  EXPECT_TRUE(ops_of(p.sounds(), sound::music_menu, "stop").empty());
}

TEST(AudioMusic, TurningTheSoundOnDuringPlayStartsAndStopsTheTitleInOneFrame) {
  MusicRig rig;
  rig.s.screen_mode = 1;
  rig.s.music_on = 0;
  rig.s.title_music_started = 1;
  rig.s.menu_music_started = 1;
  rig.frames(3);
  EXPECT_TRUE(rig.ops(sound::music_title, "loop").empty());
  // The sound switch turned on: every started and fade field cleared.
  rig.s.music_on = 1;
  rig.s.title_music_started = rig.s.menu_music_started = 0;
  rig.s.title_music_fade = rig.s.menu_music_fade = 0;
  rig.p.clear_sounds();
  rig.frame();
  const std::vector<SoundRecord>& all = rig.p.sounds();
  std::vector<std::string> title;
  // Whatever the title did is collected here, not just loops and stops, so a stray volume entry
  // would break the comparison too.
  for (const SoundRecord& r : all)
    if (r.id == sound::music_title) title.push_back(r.op + "@" + std::to_string(r.frame));
  const std::string at = '@' + std::to_string(rig.p.frame());
  EXPECT_EQ(title, (std::vector<std::string>{"loop" + at, "stop" + at})) << "no fade outside the main menu";
  EXPECT_TRUE(rig.ops(sound::music_menu, "loop").empty()) << "the game-menu track starts only in the game menu";
  rig.p.clear_sounds();
  rig.frames(5);
  EXPECT_TRUE(rig.ops(sound::music_title, "loop").empty()) << "its flag is set again, so it stays stopped";
}

TEST(AudioMusic, ClearedFlagsRestartATrackFromItsBeginningAtVolumeZero) {
  MusicRig rig;
  rig.s.screen_mode = 12;
  // 30 frames leave the 51-frame fade-in unfinished, so the restart below cuts into a fade that is
  // still under way.
  rig.frames(30);
  ASSERT_EQ(rig.ops(sound::music_menu, "loop").size(), 1u);
  // A pause key clears the game-menu flags and its stored volume.
  rig.s.menu_music_started = rig.s.menu_music_fade = rig.s.menu_music_volume = 0;
  rig.p.clear_sounds();
  rig.frame();
  EXPECT_EQ(rig.ops(sound::music_menu, "loop").size(), 1u);
  EXPECT_EQ(values(rig.ops(sound::music_menu, "volume")), std::vector<std::int64_t>{0});

  // Back to the main menu with the title's flags cleared, whatever its volume was.
  rig.s.screen_mode = 0;
  rig.s.title_music_started = 1;
  rig.s.title_music_fade = 51;
  rig.s.title_music_volume = 49;
  rig.frame();
  // The stored volume stays at 49 on purpose. The fade must still begin at 0, which shows that it
  // follows its counter and not the last volume.
  rig.s.title_music_started = rig.s.title_music_fade = 0;
  rig.p.clear_sounds();
  rig.frames(51);
  ASSERT_EQ(rig.ops(sound::music_title, "loop").size(), 1u);
  EXPECT_EQ(values(rig.ops(sound::music_title, "volume")), title_fade_in());
}

TEST(AudioSwitch, EffectsPlayOnlyWhileTheSoundIsOnAndTheTitleStillFadesOut) {
  MusicRig rig;
  play_effect(rig.g, sound::launch);
  play_effect(rig.g, sound::launch);
  const std::vector<SoundRecord> on = rig.ops(sound::launch, "play");
  EXPECT_EQ(on.size(), 2u) << "each call plays again from the beginning";

  rig.s.music_on = 0;
  rig.p.clear_sounds();
  play_effect(rig.g, sound::won);
  rig.s.screen_mode = 0;
  rig.frames(3);
  rig.s.main_menu_choice = 3;
  rig.s.screen_mode = 12;
  rig.s.title_music_fade = 0;
  // One frame more than the eleven of the fade-out, so a twelfth volume entry would be noticed.
  // The title was never looped in this test, yet its fade still runs.
  rig.frames(12);
  for (const SoundRecord& r : rig.p.sounds()) {
    EXPECT_NE(r.op, "play") << "sound " << r.id;
    EXPECT_NE(r.op, "loop") << "sound " << r.id;
  }
  EXPECT_EQ(rig.ops(sound::music_title, "volume").size(), 11u) << "the fade-out runs whatever the switch says";
  EXPECT_TRUE(rig.ops(sound::music_menu, "volume").empty());
}

}  // namespace
}  // namespace quendrabel
