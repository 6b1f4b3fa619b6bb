// One golden screenshot: the main-menu scene of field 66 with seed 5, 50 frames after the intro,
// as the software renderer draws it. QUENDRABEL_UPDATE_GOLDEN=1 rewrites the stored image.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/image.hpp"
#include "scene_fixture.hpp"

namespace quendrabel {
namespace {

constexpr const char* golden_path = QUENDRABEL_SOURCE_DIR "/tests/golden/main_menu_field66_seed5.png";
constexpr const char* actual_path = QUENDRABEL_BINARY_DIR "/main_menu_field66_seed5.actual.png";

bool write_file(const char* path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

TEST(Golden, MainMenuSceneOfField66) {
  auto o = scene_test::options(5);
  o.field = 66;
  o.rasterise = true;
  replay::Session session(o);
  if (session.game().data.art_bundle.size() <= 8) GTEST_SKIP() << "built without the art bundle";
  ASSERT_TRUE(session.run_to(899));
  session.platform().set_rasterising(true);
  ASSERT_TRUE(session.step());
  const platform::Image& shot = session.platform().presented();
  ASSERT_EQ(shot.width, 1024);
  ASSERT_EQ(shot.height, 749);

  const char* update = std::getenv("QUENDRABEL_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(write_file(golden_path, platform::encode_png(shot)));
    GTEST_SKIP() << "rewrote " << golden_path;
  }

  std::ifstream in(golden_path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden image; run with QUENDRABEL_UPDATE_GOLDEN=1 to make it";
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  platform::Image golden;
  ASSERT_TRUE(platform::decode_png(bytes, golden));
  ASSERT_EQ(golden.width, shot.width);
  ASSERT_EQ(golden.height, shot.height);

  // Other builds of the software renderer may round a little differently. A piece out of place or
  // missing changes thousands of pixels by far more than 6; the dim backdrop drawn a few steps too
  // bright changes little per pixel but moves the mean past 0.2.
  std::size_t far_off = 0;
  double total = 0;
  for (std::size_t i = 0; i < shot.rgba.size(); i += 4) {
    int worst = 0;
    for (std::size_t c = 0; c < 3; ++c) {
      const int d = std::abs(int(shot.rgba[i + c]) - int(golden.rgba[i + c]));
      worst = std::max(worst, d);
      total += d;
    }
    if (worst > 6) ++far_off;
  }
  const std::size_t pixels = shot.rgba.size() / 4;
  const double mean = total / static_cast<double>(pixels * 3);
  const bool close = far_off <= pixels / 1000 && mean <= 0.2;
  if (!close) write_file(actual_path, platform::encode_png(shot));
  EXPECT_TRUE(close) << far_off << " pixels far off, mean difference " << mean << "; this run's image is "
                     << actual_path;
}

}  // namespace
}  // namespace quendrabel
