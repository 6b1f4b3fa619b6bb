// The spinning-tile transform: a flat tile turned in space and projected with perspective.
#include <cmath>

#include "platform/portable_math.hpp"
#include "shell/stages.hpp"

namespace quendrabel {

void spin_sprite(Game& g, platform::SpriteId sprite, float width, float height, float distance, float angle_z,
                 float angle_y, float angle_x, float pivot_u, float pivot_v) {
  const float a = platform::radians(angle_z), b = platform::radians(angle_y), gm = platform::radians(angle_x);
  // The same bits on every system, so that a replay's frames are too.
  const float ca = static_cast<float>(platform::portable_cos(a)),
              sa = static_cast<float>(platform::portable_sin(a));
  const float cb = static_cast<float>(platform::portable_cos(b)),
              sb = static_cast<float>(platform::portable_sin(b));
  const float cg = static_cast<float>(platform::portable_cos(gm)),
              sg = static_cast<float>(platform::portable_sin(gm));
  // The first two columns of Rx(angle_x) * Ry(angle_y) * Rz(angle_z): the tile has no depth of
  // its own, so the third column never meets a non-zero coordinate.
  const float m00 = cb * ca, m01 = -cb * sa;
  const float m10 = sg * sb * ca + cg * sa, m11 = cg * ca - sg * sb * sa;
  const float m20 = sg * sa - cg * sb * ca, m21 = cg * sb * sa + sg * ca;

  const float left = -pivot_u * width, right = (1 - pivot_u) * width;
  const float top = -pivot_v * height, bottom = (1 - pivot_v) * height;
  const float us[4] = {left, right, right, left};
  const float vs[4] = {top, top, bottom, bottom};
  platform::Corners corners;
  for (int i = 0; i < 4; ++i) {
    const float u = us[i], v = vs[i];
    const float z = u * m20 + v * m21 + distance;
    corners[static_cast<std::size_t>(i)] = {(u * m00 + v * m01) * distance / z,
                                            (u * m10 + v * m11) * distance / z, z};
  }
  g.p.transform_sprite(sprite, corners);
}

}  // namespace quendrabel
