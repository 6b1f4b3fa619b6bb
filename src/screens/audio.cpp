// Sound: loading the catalogue, the one sound switch, and the two music tracks' fades.
#include <array>

#include "screens/sounds.hpp"
#include "shell/bundle.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

namespace {

struct EffectVolume {
  platform::SoundId id;
  int volume;
};

// The effects in loading order, with the volume each keeps for the whole run.
constexpr std::array<EffectVolume, 17> effect_volumes = {{
    {sound::button, 50},    {sound::step, 30},       {sound::launch, 69},    {sound::smoke, 50},
    {sound::collect, 45},   {sound::blast, 35},      {sound::lost, 40},      {sound::won, 39},
    {sound::radiation, 45}, {sound::swap, 55},       {sound::zap, 19},       {sound::go, 14},
    {sound::vanish, 45},    {sound::lightning, 45},  {sound::after_flash, 60}, {sound::thunder, 30},
    {sound::click, 40},
}};

// Volumes are set and stored as the game's signed byte; the platform clamps what lies outside
// 0 to 100 (the last step of the title fade-out asks for -5).
i8 set_track_volume(Game& g, platform::SoundId id, double level) {
  const auto v = static_cast<int>(platform::round_even(level));
  g.p.sound_volume(id, v);
  return static_cast<i8>(v);
}

void start_title(Game& g) {
  GameState& s = g.s;
  if (s.music_on != 1) return;
  if (s.title_music_started == 0) {
    g.p.play_sound(sound::music_title, true);
    s.title_music_started = 1;
  }
  if (s.screen_mode == 0 && s.title_music_fade < 51) {
    ++s.title_music_fade;
    s.title_music_volume =
        set_track_volume(g, sound::music_title, static_cast<double>(s.title_music_fade) * 0.97959183 - 0.97959183);
  }
}

void fade_title_and_start_menu(Game& g) {
  GameState& s = g.s;
  // The fade-out runs whatever the sound switch says: it only ever lowers a running track.
  if (s.main_menu_choice == 3 && s.screen_mode == 12 && s.title_music_fade < 11) {
    ++s.title_music_fade;
    s.title_music_volume =
        set_track_volume(g, sound::music_title, static_cast<double>(s.title_music_fade) * -5.3333333 + 53.33333333);
  }
  if (s.music_on == 1 && s.screen_mode == 12) {
    if (s.menu_music_started == 0) {
      g.p.play_sound(sound::music_menu, true);
      s.menu_music_started = 1;
    }
    if (s.menu_music_fade < 51) {
      ++s.menu_music_fade;
      s.menu_music_volume = set_track_volume(
          g, sound::music_menu, static_cast<double>(s.menu_music_fade) * 0.36734693 - 0.36734690000000003);
    }
  }
}

// The title plays only in the main menu (and fades out in the game menu); the game-menu track in
// the game menu and on the field-choice screen. Stopping leaves the started flags alone, so a
// stopped track waits for whatever clears its flag.
void stop_foreign_tracks(Game& g) {
  const i8 mode = g.s.screen_mode;
  if (mode == 0 || mode == 12) return;
  if (g.p.sound_object(sound::music_title)) g.p.stop_sound(sound::music_title);
  if (mode != 14 && g.p.sound_object(sound::music_menu)) g.p.stop_sound(sound::music_menu);
}

}  // namespace

platform::SoundSet sounds_ahead(const GameState& s) {
  platform::SoundSet set;
  set.set();
  // The main menu (and the intro before it) is always reached through a reset, which ends every
  // effect, and is a countdown away from play: only the menus' sounds are near there.
  if (s.intro_done == 0 || s.screen_mode == 0) {
    set.reset();
    for (platform::SoundId id :
         {sound::button, sound::step, sound::click, sound::go, sound::music_title, sound::music_menu})
      set.set(static_cast<std::size_t>(id));
  }
  return set;
}

void load_sounds(Game& g) {
  const Bytes bundle = g.data.sound_bundle;
  for (const EffectVolume& e : effect_volumes)
    g.p.load_sound(e.id, find_in_bundle(bundle, static_cast<std::uint32_t>(e.id)));
  // Fixed rates against the stored 48 000 and 44 100: the smoke plays lower, the collect higher.
  g.p.sound_frequency(sound::smoke, 46200);
  g.p.sound_frequency(sound::collect, 45200);
  for (const EffectVolume& e : effect_volumes) g.p.sound_volume(e.id, e.volume);
  g.p.load_sound(sound::music_title, find_in_bundle(bundle, sound::music_title));
  g.p.load_sound(sound::music_menu, find_in_bundle(bundle, sound::music_menu));
  g.s.sounds_loaded = 1;
}

void update_music(Game& g, MusicStep step) {
  switch (step) {
    case MusicStep::title_start:
      start_title(g);
      break;
    case MusicStep::fade_and_menu:
      fade_title_and_start_menu(g);
      break;
    case MusicStep::stop:
      stop_foreign_tracks(g);
      break;
  }
}

void restart_title_music(GameState& s) {
  s.title_music_started = 0;
  s.title_music_fade = 0;
}

void restart_menu_music(GameState& s) {
  s.menu_music_started = 0;
  s.menu_music_fade = 0;
}

void play_effect(Game& g, platform::SoundId id) {
  if (g.s.music_on == 1) g.p.play_sound(id, false);
}

}  // namespace quendrabel
