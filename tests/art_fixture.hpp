// The art tests' one way to read a sprite as the generator wrote it: decoded from the embedded
// bundle, before the game's own loading steps (keying, zoom, copies) touch it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/image.hpp"
#include "shell/bundle.hpp"
#include "shell/game.hpp"

namespace quendrabel::testing {

// Sprite `id`'s PNG, decoded. A sprite the bundle does not hold gives an empty image, which is a
// failure unless the caller walks a range with gaps in it.
inline platform::Image decoded(int id, bool may_be_missing = false) {
  platform::Image img;
  const auto png = find_in_bundle(embedded_data().art_bundle, static_cast<std::uint32_t>(id));
  if (png.empty()) {
    if (!may_be_missing) ADD_FAILURE() << "sprite " << id << " is not in the art bundle";
    return img;
  }
  EXPECT_TRUE(platform::decode_png(png, img)) << id;
  return img;
}

}  // namespace quendrabel::testing
