// The spinning-tile transform: the worked corners, the flat and quarter-turn cases, and the order
// of the three rotations against a plain matrix product.
#include <cmath>
#include <numbers>

#include "scene_fixture.hpp"

namespace quendrabel {
namespace {

using scene_test::Scene;

constexpr int tile = 105;

struct Spin {
  float w, h, d, az, ay, ax, pu, pv;
};

platform::Corners corners_of(Scene& scene, const Spin& a) {
  scene.run_stage([&](Game& g) {
    spin_sprite(g, tile, a.w, a.h, a.d, a.az, a.ay, a.ax, a.pu, a.pv);
    g.p.display_sprite(tile, 500, 300, 255);
  });
  const auto d = scene.draws_of(tile);
  EXPECT_EQ(d.size(), 1u);
  EXPECT_TRUE(d.at(0).corners.has_value());
  return d.at(0).corners.value_or(platform::Corners{});
}

using Mat = std::array<std::array<double, 3>, 3>;
Mat mul(const Mat& a, const Mat& b) {
  Mat m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
  return m;
}
Mat rx(double g) {
  return {{{1, 0, 0}, {0, std::cos(g), -std::sin(g)}, {0, std::sin(g), std::cos(g)}}};
}
Mat ry(double b) {
  return {{{std::cos(b), 0, std::sin(b)}, {0, 1, 0}, {-std::sin(b), 0, std::cos(b)}}};
}
Mat rz(double a) {
  return {{{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}}};
}

// The tile's corners turned by m and projected onto the plane at distance d.
platform::Corners project(const Mat& m, const Spin& a) {
  const double l = -a.pu * a.w, r = (1 - a.pu) * a.w, t = -a.pv * a.h, b = (1 - a.pv) * a.h;
  const double us[4] = {l, r, r, l}, vs[4] = {t, t, b, b};
  platform::Corners out;
  for (int i = 0; i < 4; ++i) {
    const double x = m[0][0] * us[i] + m[0][1] * vs[i], y = m[1][0] * us[i] + m[1][1] * vs[i];
    const double z = m[2][0] * us[i] + m[2][1] * vs[i] + a.d;
    out[static_cast<std::size_t>(i)] = {static_cast<float>(x * a.d / z), static_cast<float>(y * a.d / z),
                                        static_cast<float>(z)};
  }
  return out;
}

void expect_corners(const platform::Corners& got, const std::array<std::array<float, 3>, 4>& want,
                    float tol) {
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(got[i].x, want[i][0], tol) << "corner " << i;
    EXPECT_NEAR(got[i].y, want[i][1], tol) << "corner " << i;
    EXPECT_NEAR(got[i].z, want[i][2], tol) << "corner " << i;
  }
}

TEST(Spin, GivesTheWorkedCornersOfTheBoardPieces) {
  Scene scene;
  // Blocks: 60 degrees about the vertical axis at distance 300.
  expect_corners(corners_of(scene, {50, 50, 300, 0, 60, 0, 0.5f, 0.5f}),
                 {{{-11.66f, -23.32f, 321.65f},
                   {13.47f, -26.94f, 278.35f},
                   {13.47f, 26.94f, 278.35f},
                   {-11.66f, 23.32f, 321.65f}}},
                 0.01f);
  // Balls: 25 degrees about the horizontal axis at distance 100.
  expect_corners(corners_of(scene, {50, 50, 100, 0, 0, 25, 0.5f, 0.5f}),
                 {{{-27.95f, -25.33f, 89.43f},
                   {27.95f, -25.33f, 89.43f},
                   {22.61f, 20.49f, 110.57f},
                   {-22.61f, 20.49f, 110.57f}}},
                 0.01f);
}

TEST(Spin, FlatAndQuarterTurnedTiles) {
  Scene scene;
  // Exactly the flat sprite about the pivot, at depth D.
  const auto flat = corners_of(scene, {50, 50, 100, 0, 0, 0, 0.5f, 0.5f});
  const platform::Corners want_flat = {{{-25, -25, 100}, {25, -25, 100}, {25, 25, 100}, {-25, 25, 100}}};
  EXPECT_EQ(flat, want_flat);
  // A pivot at the top-left corner and a tile that is not square.
  expect_corners(corners_of(scene, {40, 20, 300, 0, 0, 0, 0, 0}),
                 {{{0, 0, 300}, {40, 0, 300}, {40, 20, 300}, {0, 20, 300}}}, 0);
  // A quarter turn about the viewing axis is clockwise on screen.
  expect_corners(corners_of(scene, {50, 50, 100, 90, 0, 0, 0.5f, 0.5f}),
                 {{{25, -25, 100}, {25, 25, 100}, {-25, 25, 100}, {-25, -25, 100}}}, 1e-4f);
}

TEST(Spin, TurnsInPlaneFirstThenAboutTheVerticalThenTheHorizontalAxis) {
  Scene scene;
  const Spin cases[] = {
      {50, 50, 100, 30, 40, 0, 0.5f, 0.5f},
      {50, 50, 300, 20, 0, 35, 0.5f, 0.5f},
      {50, 50, 150, 15, -50, 20, 0.25f, 0.75f},
      {60, 30, 200, -70, 10, -25, 0.5f, 0.5f},
  };
  for (const Spin& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.az << " " << c.ay << " " << c.ax);
    const double a = c.az * std::numbers::pi / 180, b = c.ay * std::numbers::pi / 180,
                 g = c.ax * std::numbers::pi / 180;
    const auto got = corners_of(scene, c);
    const auto want = project(mul(rx(g), mul(ry(b), rz(a))), c);
    const auto reversed = project(mul(rz(a), mul(ry(b), rx(g))), c);
    float off_reversed = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-3f);
      EXPECT_NEAR(got[i].y, want[i].y, 1e-3f);
      EXPECT_NEAR(got[i].z, want[i].z, 1e-3f);
      off_reversed =
          std::max(off_reversed, std::abs(got[i].x - reversed[i].x) + std::abs(got[i].y - reversed[i].y));
    }
    EXPECT_GT(off_reversed, 0.5f);  // the other order would be told apart
  }
}

}  // namespace
}  // namespace quendrabel
