// Names for the sound identifiers: 1 to 16 and 18 are effects, 20 and 21 the music tracks.
#pragma once

namespace quendrabel::sound {

inline constexpr int button = 1;
inline constexpr int step = 2;
inline constexpr int launch = 3;
inline constexpr int smoke = 4;
inline constexpr int collect = 5;
inline constexpr int blast = 6;
inline constexpr int lost = 7;
inline constexpr int won = 8;
inline constexpr int radiation = 9;
inline constexpr int swap = 10;
inline constexpr int zap = 11;
inline constexpr int go = 12;
inline constexpr int vanish = 13;
inline constexpr int lightning = 14;
inline constexpr int after_flash = 15;
inline constexpr int thunder = 16;
inline constexpr int click = 18;
inline constexpr int music_title = 20;
inline constexpr int music_menu = 21;

}  // namespace quendrabel::sound
