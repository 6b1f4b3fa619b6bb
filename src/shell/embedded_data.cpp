// The field table, the art bundle and the sound bundle as the build embedded them.
#include "shell/game.hpp"

extern "C" {
extern const unsigned char quendrabel_field_table_begin[], quendrabel_field_table_end[];
extern const unsigned char quendrabel_art_bundle_begin[], quendrabel_art_bundle_end[];
extern const unsigned char quendrabel_sound_bundle_begin[], quendrabel_sound_bundle_end[];
}

namespace quendrabel {

namespace {
Bytes span_of(const unsigned char* begin, const unsigned char* end) {
  return Bytes(begin, static_cast<std::size_t>(end - begin));
}
}  // namespace

GameData embedded_data() {
  return GameData{span_of(quendrabel_field_table_begin, quendrabel_field_table_end),
                  span_of(quendrabel_art_bundle_begin, quendrabel_art_bundle_end),
                  span_of(quendrabel_sound_bundle_begin, quendrabel_sound_bundle_end)};
}

}  // namespace quendrabel
